#pragma once
// An exclusive lock on a lock file of our own, held while the object lives: how the copies of
// the program on one data folder take turns at a file they all change (read, change, write
// back). The lock is the kernel's (flock): a copy that dies lets go of it at once, and the lock
// file left behind is no lock.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tranchex {

class ExclusiveFileLock {
 public:
  // Takes the lock, creating the lock file when it is missing, waiting at most `patience` for
  // another copy to let go. Throws FileAccessError (FileIO.h) with the reason when the lock file
  // cannot be opened (a folder that does not let us create it, anything but a regular file,
  // never followed through a symbolic link) or when the other copy holds it past the wait.
  ExclusiveFileLock(const std::filesystem::path& lockFile, std::chrono::milliseconds patience);
  ~ExclusiveFileLock();
  ExclusiveFileLock(const ExclusiveFileLock&) = delete;
  ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

 private:
  int fd_ = -1;
};

// A file of this process's own, held with an exclusive lock (flock) for as long as the object
// lives and rewritten in place, so that the lock stays on it: other processes tell a live
// owner's file from a dead one's by the lock alone, never by a process number that may be reused.
class HeldFile {
 public:
  // Creates a new file in `folder` named `prefix`, a part that makes it unique, then `suffix`;
  // never an existing name, never through a symbolic link. Throws FileAccessError with the
  // reason.
  HeldFile(const std::filesystem::path& folder, const std::string& prefix,
           const std::string& suffix);
  // Removes the file, then lets go of it.
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // The file's bytes become `bytes`. Throws FileAccessError.
  void Rewrite(std::string_view bytes);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

// What removing a file that no process should hold came to.
enum class UnheldRemoval {
  Removed,       // no one held it and its path still named it: gone
  HeldOrMoved,   // a process holds it, or its path names another file now: left alone
  UnlinkFailed,  // ours to remove, but the folder refused (errno says why)
};
// Removes the file that `fd` has open and that `path` named, as every clean-up of a dead owner's
// file must: locked by us first (not waiting), so that no live owner holds it and a maker that
// locks its new file at once keeps it, and only while `path` still names that very file (a file
// made since under the name is another's). The lock stays with `fd` until the caller closes it.
UnheldRemoval RemoveUnheldFile(int fd, const std::filesystem::path& path);

// The files of `folder` named `prefix` ... `suffix` whose owner lives (a process holds the file's
// lock). The others are no one's: removed when `removeDead` is set, else passed over.
std::vector<std::filesystem::path> LiveHeldFiles(const std::filesystem::path& folder,
                                                 const std::string& prefix,
                                                 const std::string& suffix, bool removeDead);

}  // namespace tranchex
