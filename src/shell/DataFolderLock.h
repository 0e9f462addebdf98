#pragma once
// The data folder's lock: a second copy of the program on one data folder is told at start. The
// lock file is held locked (flock) by the copy that made it, for its whole run, and holds one a
// line its process number, its program file's name, its host, the machine's id and the boot's
// id (the lines QLockFile writes, so that every version of the program reads it).
//
// A lock is judged by whether a process holds it, never by what its number names now: a number
// may since belong to any program, another copy on another data folder, a process of another
// user or one the system hides. A lock no process holds is a leftover (a crash, a power cut, a
// reboot, a copied folder). A leftover is removed only once locked by the remover and still named
// by its path, and a lock is made, locked and then found still named before it counts as taken:
// two copies starting at once never both hold the folder. A lock that cannot be judged (a share
// that takes no lock, a list of locks that cannot show its holder) is never removed: it is told.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

#include <sys/types.h>

namespace tranchex {

// The lock while this copy holds it; let go when it goes, its file removed.
class HeldDataLock {
 public:
  HeldDataLock(QByteArray path, int fd, dev_t device, ino_t inode);
  ~HeldDataLock();
  HeldDataLock(const HeldDataLock&) = delete;
  HeldDataLock& operator=(const HeldDataLock&) = delete;

 private:
  QByteArray path_;
  int fd_;
  dev_t device_;
  ino_t inode_;
};

// What taking the data folder's lock came to.
struct DataLockResult {
  enum class Kind {
    Taken,              // this copy holds the lock
    NotTaken,           // a folder where no lock can be made, and none was left: nothing to say
    HeldHere,           // a process on this machine holds it, however long it has run
    HeldElsewhere,      // another computer's lock
    NotAFile,           // the lock's name is taken by a FIFO, a folder or a link
    FolderNotWritable,  // a leftover lock that the folder does not let us remove
    Unjudged,           // a lock whose holder, if any, cannot be known here: left as it is
  } What = Kind::NotTaken;
  QString Host;    // HeldElsewhere: that computer's name
  QDateTime Since; // HeldElsewhere: when it wrote the lock
  QString Reason;  // FolderNotWritable: the system's words
};

// Where the system lists the locks that processes hold, which any user may read even of a file
// they may not open, and whether it lists every process's: a list made for a pid namespace of
// its own (a sandbox, a container) leaves out the locks of the processes outside it.
struct SystemLockList {
  QString Path;
  bool ShowsEveryProcess = false;
};

// /proc/locks, which shows every process's locks when this process runs in the system's first
// pid namespace.
SystemLockList TheSystemLockList();

// Takes the lock file at path into `lock` (left empty when not taken). A leftover is removed
// first, without a word.
DataLockResult TakeDataFolderLock(const QString& path, std::unique_ptr<HeldDataLock>& lock,
                                  const SystemLockList& locks = TheSystemLockList());

// Whether the system lists a lock held on the file at path (its device and inode), whoever holds
// it: what any user may read (/proc/locks) of a file they may not open. Nothing when the file or
// the list cannot be read.
std::optional<bool> SystemListsALockOn(const QString& path,
                                       const SystemLockList& locks = TheSystemLockList());

}  // namespace tranchex
