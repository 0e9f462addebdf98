#pragma once
// A copy of the program in a process of its own (CopyInAProcess.cpp), for the tests of several
// copies on one data folder: started on a folder, as another user, on a share without locks or
// a slow one, in a pid namespace of its own; what it says is read back, and lines of its input
// drive it.

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tranchex::test {

namespace copies {
namespace fs = std::filesystem;

// The program a copy runs and the libraries that stand for a share (one that refuses every flock,
// one whose writes are slow), copied into a folder every user can reach: a copy may run as
// "nobody", and the build folder may stand where that user cannot look (a project cloned under
// /root).
struct CopyPrograms {
  fs::path program, flockRefused, slowShare;
};

inline CopyPrograms CopyProgramsInto(const fs::path& folder) {
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  const CopyPrograms copied{folder / "tranchex-copie", folder / "verrous-refuses.so",
                            folder / "partage-lent.so"};
  fs::copy_file(TRANCHEX_COPY_PROGRAM, copied.program, fs::copy_options::overwrite_existing);
  fs::copy_file(TRANCHEX_FLOCK_REFUSED, copied.flockRefused, fs::copy_options::overwrite_existing);
  fs::copy_file(TRANCHEX_SLOW_SHARE, copied.slowShare, fs::copy_options::overwrite_existing);
  return copied;
}

// How a copy of the program in a process of its own runs.
struct CopyRun {
  bool noLocks = false;      // on a share without a lock service: every flock refused
  bool ordinaryUser = false; // as the user "nobody" when the tests run as root
  bool ownFilesOnly = false; // umask 077: its files readable by its user alone
  enum class Proc {
    Shared,         // the test's /proc
    OwnNamespace,   // started in a pid namespace of its own, with its /proc
    ProcessesOnly,  // a /proc of the processes' folders alone (subset=pid)
  } proc = Proc::Shared;
  bool slowShare = false;    // on a slow share: each file's flush to disk takes half a second
};

// In the child between fork and exec: says why it stops into the copies' log (its error output)
// and ends, with nothing but calls safe there.
[[noreturn]] inline void Fail(std::string_view why, int status) {
  const int error = errno;
  const std::string_view lead = "copy process: ";
  [[maybe_unused]] ssize_t n = ::write(2, lead.data(), lead.size());
  n = ::write(2, why.data(), why.size());
  const char* detail = ::strerrordesc_np(error);
  if (detail == nullptr) detail = "?";
  n = ::write(2, ": ", 2);
  n = ::write(2, detail, std::strlen(detail));
  n = ::write(2, "\n", 1);
  ::_exit(status);
}

// A copy of the program started in a process of its own on a data folder, once its window has
// started: what it said then. Its input closed, it closes its window and ends.
class CopyProcess {
 public:
  CopyProcess(const CopyPrograms& programs, const fs::path& folder, const CopyRun& how,
              const fs::path& log) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string_view entry(*e);
      if (entry.starts_with("LD_PRELOAD=") || entry.starts_with("TRANCHEX_HOME=") ||
          entry.starts_with("XDG_RUNTIME_DIR=") || entry.starts_with("ASAN_OPTIONS=")) {
        continue;
      }
      env.emplace_back(entry);
    }
    env.push_back("TRANCHEX_HOME=" + folder.string());
    // A sanitized build lets a library come before its runtime.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back("ASAN_OPTIONS=" + (asan != nullptr ? std::string(asan) + ":" : std::string()) +
                  "verify_asan_link_order=0");
    if (how.noLocks) env.push_back("LD_PRELOAD=" + programs.flockRefused.string());
    if (how.slowShare) env.push_back("LD_PRELOAD=" + programs.slowShare.string());
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = programs.program.string(), where = folder.string();
    char* const argv[] = {program.data(), where.data(), nullptr};

    int toCopy[2], fromCopy[2];
    if (::pipe2(toCopy, O_CLOEXEC) != 0 || ::pipe2(fromCopy, O_CLOEXEC) != 0) return;
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(toCopy[0], 0);
      ::dup2(fromCopy[1], 1);
      if (logFd >= 0) ::dup2(logFd, 2);
      // Nothing else stays open: a copy's input ends when the test closes it.
      ::close_range(3, ~0U, 0);
      if (how.proc != CopyRun::Proc::Shared) {
        const bool ownNamespace = how.proc == CopyRun::Proc::OwnNamespace;
        if (::unshare(CLONE_NEWNS | (ownNamespace ? CLONE_NEWPID : 0)) != 0) {
          Fail("unshare refused", 4);
        }
        if (ownNamespace) {
          // The namespace takes the next child, the first process in it.
          const pid_t first = ::fork();
          if (first != 0) {
            int status = 0;
            if (first < 0 || ::waitpid(first, &status, 0) != first) ::_exit(5);
            ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 5);
          }
          ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        }
        // The new /proc stays in this namespace: the mount it covers is made private first.
        // That mount, not "/", which is no mount point under chroot (a clean-room build).
        if (::mount(nullptr, "/proc", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
          Fail("/proc could not be made private", 6);
        }
        if (::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                    ownNamespace ? nullptr : "subset=pid") != 0) {
          Fail("a /proc of its own could not be mounted", 6);
        }
      }
      if (how.ownFilesOnly) ::umask(077);
      constexpr uid_t kNobody = 65534;
      if (how.ordinaryUser && ::geteuid() == 0 &&
          (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
        Fail("the user nobody could not be taken", 7);
      }
      ::execve(argv[0], argv, envp.data());
      Fail("the copy's program could not be started", 8);
    }
    if (logFd >= 0) ::close(logFd);
    ::close(toCopy[0]);
    ::close(fromCopy[1]);
    in_ = toCopy[1];
    out_ = fromCopy[0];
    // What it says up to its start.
    Notices = ReadUntil("démarré", &Started);
  }
  ~CopyProcess() { End(); }
  CopyProcess(const CopyProcess&) = delete;
  CopyProcess& operator=(const CopyProcess&) = delete;

  // A line of its input: what it is asked to do (see CopyInAProcess.cpp).
  void Send(const std::string& line) {
    const std::string bytes = line + '\n';
    if (in_ >= 0) (void)!::write(in_, bytes.data(), bytes.size());
  }
  // What it says, one NUL-ended text at a time, up to `mark` (left out); `reached` tells whether it
  // came before the copy stopped talking.
  QStringList ReadUntil(const std::string& mark, bool* reached = nullptr) {
    QStringList said;
    if (reached != nullptr) *reached = false;
    for (;;) {
      const std::size_t end = heard_.find('\0');
      if (end != std::string::npos) {
        const std::string text = heard_.substr(0, end);
        heard_.erase(0, end + 1);
        if (text == mark) {
          if (reached != nullptr) *reached = true;
          return said;
        }
        said << QString::fromStdString(text);
        continue;
      }
      char buffer[4096];
      const ssize_t n = out_ >= 0 ? ::read(out_, buffer, sizeof buffer) : 0;
      if (n <= 0) return said;
      heard_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  // Its input closed: it closes its window and ends.
  void End() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
    if (out_ >= 0) ::close(out_);
    out_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Killed: what it holds stays on disk.
  void Kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    End();
  }

  bool Started = false;
  QStringList Notices;

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string heard_;  // what it said and was not read yet
};

}  // namespace copies

using copies::CopyPrograms;
using copies::CopyProgramsInto;
using copies::CopyRun;
using copies::CopyProcess;

}  // namespace tranchex::test
