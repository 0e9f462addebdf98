#pragma once
// An exclusive lock on a lock file of our own, held while the object lives: how the copies of
// the program on one data folder take turns at a file they all change (read, change, write
// back). The lock is the kernel's (flock): a copy that dies lets go of it at once, and the lock
// file left behind is no lock.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tranchex {

class ExclusiveFileLock {
 public:
  // Takes the lock, creating the lock file when it is missing, waiting at most `patience` for
  // another copy to let go. The lock file is made readable and writable by every user its folder
  // lets write, whatever the umask (one of ours found narrower is widened so). Throws
  // FileAccessError (FileIO.h) with the reason when the lock file cannot be opened (a folder that
  // does not let us create it, another user's file closed to us, anything but a regular file,
  // never followed through a symbolic link) or when the other copy holds it past the wait.
  ExclusiveFileLock(const std::filesystem::path& lockFile, std::chrono::milliseconds patience);
  ~ExclusiveFileLock();
  ExclusiveFileLock(const ExclusiveFileLock&) = delete;
  ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

 private:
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

// Removes the files of `folder` whose names `named` takes and that no process holds
// (RemoveUnheldFile); those a live process holds stay.
void RemoveUnheldFiles(const std::filesystem::path& folder,
                       const std::function<bool(const std::string&)>& named);

}  // namespace tranchex
