// Preloaded into a copy of the program, stands for a share without a lock service: every flock
// is refused with ENOLCK.

#include <cerrno>

extern "C" int flock(int, int) {
  errno = ENOLCK;
  return -1;
}
