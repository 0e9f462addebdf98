#include "platform/FileLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "platform/FileIO.h"

namespace tranchex {
namespace {

// The lock file, opened without waiting on it (a FIFO does not hold the open) and without
// following a link. A lock file we may only read still takes the lock.
int OpenLockFile(const std::filesystem::path& path) {
  constexpr int kFlags = O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(path.c_str(), O_RDWR | kFlags, 0666);
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | kFlags, 0666);
  if (fd < 0) {
    const int error = errno;
    struct stat st {};
    if (error == EACCES && ::lstat(path.c_str(), &st) == 0 && st.st_uid != ::geteuid()) {
      // Left so by an earlier version under a narrow umask: its owner's next start mends it.
      const struct passwd* owner = ::getpwuid(st.st_uid);
      throw FileAccessError(
          "Impossible d'ouvrir le verrou " + path.string() + " : " + std::strerror(error) +
          " (seul l'utilisateur " +
          (owner != nullptr ? std::string(owner->pw_name) : std::to_string(st.st_uid)) +
          " peut l'ouvrir : son prochain Tranchex le rendra utilisable par tous, ou il peut être "
          "supprimé quand aucun Tranchex n'est ouvert sur ce dossier)");
    }
    throw FileAccessError("Impossible d'ouvrir le verrou " + path.string() + " : " +
                          std::strerror(error));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw FileAccessError("Le verrou " + path.string() + " n'est pas un fichier ordinaire");
  }
  // Usable by every user who may write the folder, whatever the umask of the copy that made it:
  // one a copy under umask 077 left to itself alone would refuse every other user's changes for
  // good. Writable too: a lock on a network share needs a file open to write. Its owner widens
  // one an earlier version left narrower.
  ShareWithFolderWriters(fd, path.has_parent_path() ? path.parent_path() : ".");
  return fd;
}

}  // namespace

ExclusiveFileLock::ExclusiveFileLock(const std::filesystem::path& lockFile,
                                     std::chrono::milliseconds patience)
    : fd_(OpenLockFile(lockFile)) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  // Never an endless wait: a copy stopped while it holds the lock must not freeze this one.
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUp) {
      ::close(fd_);
      throw FileAccessError(
          error == EWOULDBLOCK
              ? "Une autre fenêtre de Tranchex garde le verrou " + lockFile.string()
          : error == ENOLCK
              // A share without a lock service: no copy could tell another's change from its own.
              ? "Le dossier de " + lockFile.string() +
                    " ne permet pas de verrouiller un fichier (un partage sans service de "
                    "verrous ?)"
              : "Impossible de prendre le verrou " + lockFile.string() + " : " +
                    std::strerror(error));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

ExclusiveFileLock::~ExclusiveFileLock() {
  // Closing the last descriptor lets go of the lock.
  if (fd_ >= 0) ::close(fd_);
}

UnheldRemoval RemoveUnheldFile(int fd, const std::filesystem::path& path) {
  struct stat held {};
  struct stat named {};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 ||
      ::lstat(path.c_str(), &named) != 0 || named.st_dev != held.st_dev ||
      named.st_ino != held.st_ino) {
    return UnheldRemoval::HeldOrMoved;
  }
  return ::unlink(path.c_str()) == 0 ? UnheldRemoval::Removed : UnheldRemoval::UnlinkFailed;
}

void RemoveUnheldFiles(const std::filesystem::path& folder,
                       const std::function<bool(const std::string&)>& named) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!named(it->path().filename().string())) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) (void)RemoveUnheldFile(fd, it->path());
    ::close(fd);
  }
}

}  // namespace tranchex
