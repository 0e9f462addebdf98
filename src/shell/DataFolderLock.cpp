#include "shell/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "platform/FileIO.h"
#include "platform/FileLock.h"

namespace tranchex {
namespace {

// A lock file whose lines are not all written yet, and which no process holds, may be one its
// maker has just made and not yet locked (a maker locks before it writes): it is left alone this
// long after it was last written.
constexpr std::chrono::seconds kMakingTime{2};
// How long start-up waits for such a file to be locked, or to grow old, one look at a time.
constexpr std::chrono::milliseconds kLookAgain{5};
// Each round acts on what it found: a round ends when the file changed under it. Bounded, so that
// start-up never spins for ever on a folder that changes all the time.
constexpr int kRounds = 1000;

struct FileId {
  dev_t Device = 0;
  ino_t Inode = 0;
  bool operator==(const FileId&) const = default;
};

FileId IdOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

std::optional<FileId> NamedFile(const QByteArray& native) {
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) return std::nullopt;
  return IdOf(st);
}

// The start of an open file (a lock is a few lines long).
QByteArray ReadStart(int fd) {
  QByteArray bytes;
  char buffer[4096];
  const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
  if (n > 0) bytes = QByteArray(buffer, n);
  return bytes;
}

// The locks the system lists, as any user may read them. Nothing when the list cannot be read (a
// /proc mounted with only the processes' folders).
std::optional<QByteArray> ReadLockList(const SystemLockList& locks) {
  try {
    return QByteArray::fromStdString(
        ReadFileStart(QFile::encodeName(locks.Path).toStdString(), 64u * 1024u * 1024u));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// "1: FLOCK  ADVISORY  WRITE 4242 fe:00:1234 0 EOF": a lock held on the file of device fe:00
// (major and minor in hex) and inode 1234. A line whose second word is "->" is a process waiting
// for that lock, not holding it.
bool ListsALockOn(const QByteArray& list, FileId id) {
  const QByteArray wanted = QByteArray::number(major(id.Device), 16).rightJustified(2, '0') +
                            ':' +
                            QByteArray::number(minor(id.Device), 16).rightJustified(2, '0') +
                            ':' + QByteArray::number(static_cast<qulonglong>(id.Inode));
  for (const QByteArray& line : list.split('\n')) {
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() < 6 || words[1] == "->") continue;
    if (words[5] == wanted) return true;
  }
  return false;
}

// A shared lock tried on an open file, never waiting: taken (and let go at once), refused because
// a process holds it, or refused by a file system that takes no lock (errno says why).
enum class Try { Free, Held, NoLocks };
Try TryLock(int fd) {
  int tried = 0;
  while ((tried = ::flock(fd, LOCK_SH | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (tried == 0) {
    ::flock(fd, LOCK_UN);
    return Try::Free;
  }
  return errno == EWOULDBLOCK ? Try::Held : Try::NoLocks;
}

// Whether the folder of the file at `native` takes locks, tried on the folder itself: a file in it
// that we may not open cannot be tried.
bool FolderTakesLocks(const QByteArray& native) {
  const int slash = native.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray(".") : native.left(slash + 1);
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool takes = TryLock(fd) != Try::NoLocks;
  ::close(fd);
  return takes;
}

// Whether a process holds the file open and locked, as a running copy holds its lock for its
// whole run, whoever runs it. A file we may open is tried with a lock of our own, which the
// holder's refuses (never waiting); a file we may not open is looked up in the system's list.
// Nothing when neither can tell: a folder that takes no lock at all (a share without a lock
// service), where a copy runs unlocked, or a list that cannot show the holder.
std::optional<bool> Held(const QByteArray& native, int fd, FileId id,
                         const SystemLockList& locks) {
  if (fd >= 0) {
    switch (TryLock(fd)) {
      case Try::Free:
        return false;
      case Try::Held:
        return true;
      case Try::NoLocks:
        return std::nullopt;
    }
  }
  if (!FolderTakesLocks(native)) return std::nullopt;
  const std::optional<QByteArray> list = ReadLockList(locks);
  if (!list) return std::nullopt;
  if (ListsALockOn(*list, id)) return true;
  // Not listed: held by nobody, unless its holder is a process the list leaves out.
  if (!locks.ShowsEveryProcess) return std::nullopt;
  return false;
}

// The computer that wrote a lock's lines: its third line, when the lines are a lock's, a process
// number then a program and a host name. Empty for lines that are no lock's (a damaged file, bytes
// that name no computer): such a lock is judged by whether a process holds it, as any other.
QString WritingComputer(const QList<QByteArray>& lines) {
  if (lines.size() < 3) return {};
  bool isNumber = false;
  if (lines[0].toLongLong(&isNumber) <= 0 || !isNumber) return {};
  // A host name: letters, digits, hyphens, dots (and the underscores some networks allow), at
  // most 255 of them.
  const QByteArray& host = lines[2];
  if (host.isEmpty() || host.size() > 255) return {};
  for (const char c : host) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                               (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '-' && c != '.' && c != '_') return {};
  }
  return QString::fromLatin1(host);
}

// What a look at the lock file found.
struct Finding {
  enum class Kind {
    Nobody,         // no lock file
    Leftover,       // a lock no process holds, old enough to judge
    Making,         // a lock so new that its maker may not have locked it yet
    LiveHere,       // a process on this machine holds it
    OtherComputer,  // written by another computer: it cannot be checked from here
    NotAFile,       // a FIFO, a folder, a link: nothing a lock of ours would be
    Changed,        // replaced while we looked: look again
    Unknown,        // the path cannot be looked at (a folder we may not search)
    Unjudged,       // whether a process holds it cannot be known here
  } What = Kind::Nobody;
  FileId Id;
  bool MayOpen = false;
  timespec LastChange{};  // a file we may not open is known by this too
  QString Host;
  QDateTime Since;
};

Finding Look(const QString& path, const SystemLockList& locks) {
  const QByteArray native = QFile::encodeName(path);
  Finding found;
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) {
    found.What = errno == ENOENT ? Finding::Kind::Nobody : Finding::Kind::Unknown;
    return found;
  }
  // Never opened: a FIFO would hold start-up until someone writes to it.
  if (!S_ISREG(st.st_mode)) {
    found.What = Finding::Kind::NotAFile;
    return found;
  }
  found.Id = IdOf(st);
  found.LastChange = st.st_ctim;
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  found.MayOpen = fd >= 0;
  // Gone or replaced between the two looks: its number may already name a new file.
  if (fd < 0 && errno != EACCES && errno != EPERM) {
    found.What = Finding::Kind::Changed;
    return found;
  }
  struct stat opened {};
  if (fd >= 0 && (::fstat(fd, &opened) != 0 || IdOf(opened) != found.Id)) {
    ::close(fd);
    found.What = Finding::Kind::Changed;
    return found;
  }
  const QByteArray text = fd >= 0 ? ReadStart(fd) : QByteArray();
  const QList<QByteArray> lines = text.split('\n');
  const QString host = WritingComputer(lines);
  if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
    if (fd >= 0) ::close(fd);
    found.What = Finding::Kind::OtherComputer;
    found.Host = host;
    found.Since = QFileInfo(path).lastModified();
    return found;
  }
  const std::optional<bool> held = Held(native, fd, found.Id, locks);
  if (fd >= 0) ::close(fd);
  if (!held) {
    found.What = Finding::Kind::Unjudged;
    return found;
  }
  if (*held) {
    found.What = Finding::Kind::LiveHere;
    return found;
  }
  // A maker writes its lines once it holds the lock: lines ending with a line end tell a lock
  // that was locked and let go (its copy ended), whatever its number names now.
  bool isNumber = false;
  const bool written = text.endsWith('\n') && lines.size() >= 4 &&
                       lines[0].toLongLong(&isNumber) > 0 && isNumber;
  // The boot's id tells a lock from before a reboot.
  const QByteArray boot = lines.size() >= 6 ? lines[4] : QByteArray();
  const QByteArray thisBoot = QSysInfo::bootUniqueId();
  const bool beforeReboot = !boot.isEmpty() && !thisBoot.isEmpty() && boot != thisBoot;
  const auto writtenAt = std::chrono::seconds(st.st_mtim.tv_sec) +
                         std::chrono::nanoseconds(st.st_mtim.tv_nsec);
  const auto age = std::chrono::system_clock::now().time_since_epoch() - writtenAt;
  const bool young = age > -kMakingTime && age < kMakingTime;
  found.What = written || beforeReboot || !young ? Finding::Kind::Leftover
                                                 : Finding::Kind::Making;
  return found;
}

// What one step of taking the lock came to: done with a result, or look again.
using Step = std::optional<DataLockResult>;

DataLockResult Result(DataLockResult::Kind kind) { return {kind, {}, {}, {}}; }

Step FolderNotWritable(int error) {
  return DataLockResult{DataLockResult::Kind::FolderNotWritable, {}, {},
                        QString::fromLocal8Bit(std::strerror(error))};
}

// Removes a leftover, as the save's clean-up removes a killed save's temporary file: locked by
// us first, so that no copy holds it, and only while its path still names that very file. A
// leftover we may not open (another user's, read for them alone) is removed when the system
// lists no lock on it and its path still names it, unchanged since it was judged (a file made
// since under the freed number is a new file, changed later).
Step RemoveLeftover(const QString& path, const Finding& leftover, const SystemLockList& locks) {
  const QByteArray native = QFile::encodeName(path);
  // A folder that does not let the leftover go is said; any other failure is looked at again.
  const auto refused = [](int error) -> Step {
    if (error == EACCES || error == EPERM || error == EROFS) return FolderNotWritable(error);
    return std::nullopt;
  };
  if (leftover.MayOpen) {
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;  // gone meanwhile
    struct stat opened {};
    UnheldRemoval removal = UnheldRemoval::HeldOrMoved;  // replaced meanwhile
    if (::fstat(fd, &opened) == 0 && IdOf(opened) == leftover.Id)
      removal = RemoveUnheldFile(fd, native.toStdString());
    const int error = errno;
    ::close(fd);
    return removal == UnheldRemoval::UnlinkFailed ? refused(error) : std::nullopt;
  }
  struct stat named {};
  if (::lstat(native.constData(), &named) != 0 || IdOf(named) != leftover.Id ||
      named.st_ctim.tv_sec != leftover.LastChange.tv_sec ||
      named.st_ctim.tv_nsec != leftover.LastChange.tv_nsec ||
      Held(native, -1, leftover.Id, locks) != std::optional<bool>(false)) {
    return std::nullopt;
  }
  if (NamedFile(native) == leftover.Id && ::unlink(native.constData()) != 0) return refused(errno);
  return std::nullopt;
}

QByteArray LockLines() {
  char program[4096];
  const ssize_t n = ::readlink("/proc/self/exe", program, sizeof program);
  QByteArray name = n > 0 && static_cast<std::size_t>(n) < sizeof program
                        ? QByteArray(program, n)
                        : QByteArray();
  name = name.mid(name.lastIndexOf('/') + 1);
  return QByteArray::number(::getpid()) + '\n' + name + '\n' +
         QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
         QSysInfo::bootUniqueId() + '\n';
}

// Makes the lock file, locks it and writes its lines. The lock counts once the file is locked and
// its path still names it: a copy that removed it between the making and the lock (it found it
// old and unlocked) leaves us an unnamed file, and we start again.
Step MakeLock(const QString& path, std::unique_ptr<HeldDataLock>& lock) {
  const QByteArray native = QFile::encodeName(path);
  const int fd =
      ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return std::nullopt;  // made by another meanwhile: look at it
    return Result(DataLockResult::Kind::NotTaken);
  }
  // Another copy's look may hold it for a moment, or a remover that found it old and unlocked
  // (a maker stopped between the making and the lock): wait for either, never for ever.
  const auto giveUp = std::chrono::steady_clock::now() + kMakingTime;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int refused = errno;
    // A file system that takes no lock: the file is made all the same, as every version did.
    if (refused != EWOULDBLOCK && refused != EINTR) break;
    if (std::chrono::steady_clock::now() >= giveUp) {
      ::close(fd);
      return std::nullopt;  // held for long by another: the next look tells by whom
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_nlink == 0 || NamedFile(native) != IdOf(st)) {
    ::close(fd);
    return std::nullopt;
  }
  const QByteArray lines = LockLines();
  if (::write(fd, lines.constData(), static_cast<std::size_t>(lines.size())) != lines.size()) {
    ::unlink(native.constData());  // a full disk: the lock is ours, nobody else's
    ::close(fd);
    return Result(DataLockResult::Kind::NotTaken);
  }
  ::fdatasync(fd);
  lock = std::make_unique<HeldDataLock>(native, fd, st.st_dev, st.st_ino);
  return Result(DataLockResult::Kind::Taken);
}

}  // namespace

HeldDataLock::HeldDataLock(QByteArray path, int fd, dev_t device, ino_t inode)
    : path_(std::move(path)), fd_(fd), device_(device), inode_(inode) {}

HeldDataLock::~HeldDataLock() {
  // Removed while still locked, and only while its path names it: a copy starting now finds
  // either our locked file or none.
  if (NamedFile(path_) == FileId{device_, inode_}) ::unlink(path_.constData());
  ::close(fd_);
}

SystemLockList TheSystemLockList() {
  // The system's first pid namespace bears this number for good; a /proc of another namespace
  // has no "self" for a process outside it.
  char link[64];
  const ssize_t n = ::readlink("/proc/self/ns/pid", link, sizeof link);
  const bool first = n > 0 && std::string_view(link, static_cast<std::size_t>(n)) ==
                                  std::string_view("pid:[4026531836]");
  return {QStringLiteral("/proc/locks"), first};
}

DataLockResult TakeDataFolderLock(const QString& path, std::unique_ptr<HeldDataLock>& lock,
                                  const SystemLockList& locks) {
  lock.reset();
  for (int round = 0; round < kRounds; ++round) {
    const Finding found = Look(path, locks);
    Step step;
    switch (found.What) {
      case Finding::Kind::NotAFile:
        return Result(DataLockResult::Kind::NotAFile);
      case Finding::Kind::OtherComputer:
        return {DataLockResult::Kind::HeldElsewhere, found.Host, found.Since, {}};
      case Finding::Kind::LiveHere:
        return Result(DataLockResult::Kind::HeldHere);
      case Finding::Kind::Unjudged:
        return Result(DataLockResult::Kind::Unjudged);
      case Finding::Kind::Making:
        std::this_thread::sleep_for(kLookAgain);
        break;
      case Finding::Kind::Changed:
        break;
      case Finding::Kind::Leftover:
        step = RemoveLeftover(path, found, locks);
        break;
      case Finding::Kind::Nobody:
      case Finding::Kind::Unknown:
        step = MakeLock(path, lock);
        break;
    }
    if (step) return *step;
  }
  return Result(DataLockResult::Kind::NotTaken);
}

std::optional<bool> SystemListsALockOn(const QString& path, const SystemLockList& locks) {
  const std::optional<FileId> id = NamedFile(QFile::encodeName(path));
  if (!id) return std::nullopt;
  const std::optional<QByteArray> list = ReadLockList(locks);
  if (!list) return std::nullopt;
  return ListsALockOn(*list, *id);
}

}  // namespace tranchex
