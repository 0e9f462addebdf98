// Preloaded into a copy of the program, stands for a slow share: every file's flush to disk, the
// last step of a write before its file replaces the old one, takes half a second.

#include <sys/syscall.h>
#include <unistd.h>

extern "C" int fsync(int fd) {
  ::usleep(500 * 1000);
  return static_cast<int>(::syscall(SYS_fsync, fd));
}
