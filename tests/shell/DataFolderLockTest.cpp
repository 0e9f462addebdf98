// The data folder's lock at start-up, judged by whether a process holds it: a lock no process
// holds is taken over without a word, whatever its number names now (this very process, a
// namesake program, a kernel thread, a zombie, another user's process) and however it was left
// (empty, garbled, from before a reboot); a lock a live process holds is told however old it is,
// whatever program that process runs and whoever runs it, even when the lock cannot be opened;
// two copies starting at once never both hold it; another computer's lock is told with that
// computer's name and since when; a lock that is not a regular file is never opened, and start-up
// goes on saying the lock could not be taken; a leftover lock in a folder that forbids removing it
// says the folder cannot be written; a lock that cannot be judged (a share that takes no lock, a
// list of locks that cannot show its holder) is told and never removed.

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QSysInfo>
#include <QTime>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/CopyProcess.h"
#include "shell/DataFolderLock.h"
#include "shell/MainWindowFixture.h"
#include "support/AsOrdinaryUser.h"
#include "support/Fifo.h"

namespace tranchex::test {
namespace {

namespace fs = std::filesystem;

// What a lock written by a copy of the program holds: its process number, its program file's
// name, its host.
std::string LockText(qint64 pid, const QString& program, const QString& host) {
  return std::to_string(pid) + "\n" + program.toStdString() + "\n" + host.toStdString() +
         "\nmachine\nboot\n";
}

QString OurProgram() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }

void DateBack(const fs::path& file, const QDateTime& when) {
  const timeval times[2] = {{static_cast<time_t>(when.toSecsSinceEpoch()), 0},
                            {static_cast<time_t>(when.toSecsSinceEpoch()), 0}};
  ASSERT_EQ(::utimes(file.c_str(), times), 0);
}

class DataFolderLock : public MainWindowTest {
 protected:
  fs::path Lock() const { return dir.path() / "Tranchex.lock"; }
  // The first line of the lock: the process that holds it.
  std::string Holder() const {
    const std::string text = ReadBytes(Lock());
    return text.substr(0, text.find('\n'));
  }
};

// A process that ended: its number names no live copy.
qint64 EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A live process running the program file `program` (a copy of sleep), once it runs it.
pid_t RunProgram(const fs::path& program) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::execl(program.c_str(), program.filename().c_str(), "30", static_cast<char*>(nullptr));
    ::_exit(1);
  }
  const QString exe = QStringLiteral("/proc/%1/exe").arg(child);
  for (int i = 0; i < 500 && QFileInfo(QFileInfo(exe).symLinkTarget()).fileName() !=
                                 QString::fromStdString(program.filename().string());
       ++i) {
    ::usleep(2000);
  }
  return child;
}

void EndProcess(pid_t pid) {
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

// The lines a copy writes as the lock's maker: its process number, its program file's name, its
// host, the machine's id and this boot's id.
std::string LockLines(qint64 pid, const QString& program) {
  return std::to_string(pid) + "\n" + program.toStdString() + "\n" +
         QSysInfo::machineHostName().toStdString() + "\n" +
         QSysInfo::machineUniqueId().toStdString() + "\n" +
         QSysInfo::bootUniqueId().toStdString() + "\n";
}

// The number of the system's kernel thread kthreadd (2, where the system shows it), or 2 when it
// is hidden: a number no copy of the program ever runs under.
qint64 KernelThread() {
  for (qint64 pid = 1; pid < 100; ++pid) {
    const std::string comm = ReadBytes("/proc/" + std::to_string(pid) + "/comm");
    if (comm == "kthreadd\n") return pid;
  }
  return 2;
}

// A child that takes the data folder's lock and dies without letting go of its file and without
// being reaped: a zombie, whose number the lock names.
pid_t ZombieHolder(const QString& lock) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::unique_ptr<HeldDataLock> held;
    const bool taken = TakeDataFolderLock(lock, held).What == DataLockResult::Kind::Taken;
    (void)held.release();  // died: its file stays, and the system lets go of its lock
    ::_exit(taken ? 0 : 1);
  }
  siginfo_t info{};
  ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT);  // ended, not reaped
  return child;
}

std::string ProcessState(pid_t pid) {
  const std::string stat = ReadBytes("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  return close == std::string::npos ? std::string() : stat.substr(close + 2, 1);
}

// The system's list of locks tells a held lock by its file, whoever holds it: a lock this process
// holds, one a child holds, and none once the child has died (a zombie holds nothing).
TEST(DataLockDecision, TheSystemListsTheLocksHeldOnAFile) {
  TempDir dir;
  const fs::path file = dir.path() / "verrou";
  const QString path = QString::fromStdString(file.string());
  WriteBytes(file, "");
  EXPECT_EQ(SystemListsALockOn(path), std::optional<bool>(false)) << "no process holds it";

  const int held = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_EQ(SystemListsALockOn(path), std::optional<bool>(true)) << "held by this process";
  ::close(held);
  EXPECT_EQ(SystemListsALockOn(path), std::optional<bool>(false)) << "let go";

  fs::remove(file);
  const pid_t zombie = ZombieHolder(path);
  ASSERT_EQ(ProcessState(zombie), "Z");
  ASSERT_TRUE(fs::exists(file)) << "the dead child's lock file stays";
  EXPECT_EQ(SystemListsALockOn(path), std::optional<bool>(false)) << "a zombie holds nothing";
  ::waitpid(zombie, nullptr, 0);

  EXPECT_EQ(SystemListsALockOn(QString::fromStdString((dir.path() / "absent").string())),
            std::nullopt);
}

// Leftovers of every kind: empty (a power cut), garbled, a host line of bytes that name no
// computer (a damaged file: no other computer's lock), naming a process that ended or another
// program's.
TEST_F(DataFolderLock, ALockNamingNoLiveCopyIsTakenOverSilently) {
  // A live process of another program under a number the lock names.
  const pid_t other = RunProgram("/bin/sleep");
  ASSERT_GT(other, 0);
  const QString host = QSysInfo::machineHostName();
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty (a power cut)", ""},
      {"garbled", std::string("\0\xFF\x13garbage\nmore", 15)},
      {"no number", "tranchex\nhote\n"},
      {"a number alone", "12345"},
      {"a host line of bytes", "4242\ntranchex\n\xEF\xBF\xBD\x01" "A.K\xCF\x93Z\nmachine\nboot\n"},
      {"binary lines", std::string("\x89\x01\xFE\n\x00\x13\n\xC3\x28\x7F\n\xFF\n", 13)},
      {"a host name after no number", "tranchex\ntranchex\natelier-2\nmachine\nboot\n"},
      {"an ended process", LockText(EndedProcess(), OurProgram(), host)},
      {"an ended process, no host", LockText(EndedProcess(), OurProgram(), QString())},
      {"a number reused by another program", LockText(other, OurProgram(), host)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Lock(), c.bytes);
    DateBack(Lock(), QDateTime::currentDateTime().addSecs(-3600));
    prompts = ScriptedPrompts();
    Start();
    EXPECT_TRUE(prompts.NoticeTexts().isEmpty()) << prompts.NoticeTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Holder(), std::to_string(QCoreApplication::applicationPid()));
    window.reset();
    EXPECT_FALSE(fs::exists(Lock())) << "the lock goes with the window";
  }
  EndProcess(other);
}

// A lock that no process holds is a leftover, whatever its number names now: taken over without
// a word. The numbers are those of processes that run now: this very process (a copy on another
// data folder), a program whose name is the program's, another user's process, a kernel thread,
// a zombie (a copy that died and was never reaped); and a lock from before a reboot.
TEST_F(DataFolderLock, ALockNoProcessHoldsIsALeftoverWhateverItsNumberNames) {
  const fs::path program = dir.path() / "tranchex";
  fs::copy_file("/bin/sleep", program);
  const pid_t namesake = RunProgram(program);
  ASSERT_GT(namesake, 0);
  const pid_t zombie = ZombieHolder(QString::fromStdString(Lock().string()));
  ASSERT_EQ(ProcessState(zombie), "Z");
  const std::string zombieLock = ReadBytes(Lock());
  ASSERT_EQ(zombieLock.substr(0, zombieLock.find('\n')), std::to_string(zombie));
  const qint64 self = QCoreApplication::applicationPid();
  std::string beforeReboot = LockLines(self, OurProgram());
  beforeReboot.replace(beforeReboot.rfind(QSysInfo::bootUniqueId().toStdString()),
                       QSysInfo::bootUniqueId().size(), "00000000-0000-0000-0000-000000000000");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"this process, a copy on another data folder", LockLines(self, OurProgram())},
      {"a program called as the program", LockLines(namesake, QStringLiteral("tranchex"))},
      {"another user's process (pid 1)", LockLines(1, QStringLiteral("tranchex"))},
      {"a kernel thread", LockLines(KernelThread(), QStringLiteral("tranchex"))},
      {"a copy that died and was never reaped", zombieLock},
      {"a lock from before a reboot", beforeReboot},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Lock(), c.bytes);
    prompts = ScriptedPrompts();
    Start();
    EXPECT_TRUE(prompts.NoticeTexts().isEmpty())
        << prompts.NoticeTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Holder(), std::to_string(self));
    window.reset();
    EXPECT_FALSE(fs::exists(Lock())) << "the lock goes with the window";
  }
  ::waitpid(zombie, nullptr, 0);
  EndProcess(namesake);
}

// A lock a live process holds is a copy's, whatever program file it runs: one whose program file
// an update replaced while it runs holds the folder all the same. The copy is a program of that
// name (a copy of sleep) that took the lock locked as it started, its file removed while it runs.
TEST_F(DataFolderLock, ALockALiveProcessHoldsIsToldWhateverItRuns) {
  const fs::path program = dir.path() / "tranchex-copie";
  fs::copy_file("/bin/sleep", program);
  const std::string held = LockText(EndedProcess(), QStringLiteral("tranchex-copie"),
                                    QSysInfo::machineHostName());
  WriteBytes(Lock(), held);
  const int fd = ::open(Lock().c_str(), O_RDONLY);  // handed to the copy
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  const pid_t copy = RunProgram(program);
  ::close(fd);
  ASSERT_GT(copy, 0);
  fs::remove(program);
  ASSERT_EQ(SystemListsALockOn(QString::fromStdString(Lock().string())),
            std::optional<bool>(true));
  Start();
  ASSERT_EQ(prompts.NoticeTexts().size(), 1);
  EXPECT_TRUE(prompts.NoticeTexts()[0].startsWith(
      QStringLiteral("Tranchex est déjà ouvert sur ce dossier de données :\n")));
  window.reset();
  EXPECT_EQ(ReadBytes(Lock()), held);
  EndProcess(copy);
}

// A lock file held locked by a live process is a copy's, whatever it says: a copy holds it from
// the moment it makes it, before its lines are written, and a copy run under another name than
// its program file's is known by the lock alone.
TEST_F(DataFolderLock, ALockHeldLockedIsToldWhateverItSays) {
  for (const std::string& bytes :
       {std::string(), LockText(EndedProcess(), OurProgram(), QSysInfo::machineHostName()),
        std::string("4242\ntranchex\n\xEF\xBF\xBD\x01" "A.K\xCF\x93Z\nmachine\nboot\n")}) {
    SCOPED_TRACE(bytes);
    WriteBytes(Lock(), bytes);
    const int holder = ::open(Lock().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    prompts = ScriptedPrompts();
    Start();
    ASSERT_EQ(prompts.NoticeTexts().size(), 1);
    EXPECT_TRUE(prompts.NoticeTexts()[0].startsWith(
        QStringLiteral("Tranchex est déjà ouvert sur ce dossier de données :\n")));
    window.reset();
    EXPECT_EQ(ReadBytes(Lock()), bytes);
    ::close(holder);
  }
}

// A leftover lock in a data folder that does not let us remove it: the folder cannot be written,
// which is what is said, not that another copy runs; the lock stays. Run as an ordinary user
// (root may remove anything): a child process takes the "nobody" identity when the test runs as
// root.
TEST_F(DataFolderLock, ALeftoverLockInAFolderThatCannotBeWrittenSaysSo) {
  const fs::path folder = dir.path() / "lecture-seule";
  fs::create_directory(folder);
  fs::permissions(dir.path(), fs::perms::others_exec | fs::perms::group_exec,
                  fs::perm_options::add);
  const QString lock = QString::fromStdString((folder / "Tranchex.lock").string());
  const pid_t sleeper = RunProgram("/bin/sleep");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty (a power cut)", ""},
      {"an ended process", LockText(EndedProcess(), OurProgram(), QSysInfo::machineHostName())},
      {"another program's process",
       LockText(sleeper, OurProgram(), QSysInfo::machineHostName())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove(folder / "Tranchex.lock");  // read-only since the case before
    WriteBytes(folder / "Tranchex.lock", c.bytes);
    DateBack(folder / "Tranchex.lock", QDateTime::currentDateTime().addSecs(-60));
    fs::permissions(folder / "Tranchex.lock", fs::perms::owner_read | fs::perms::group_read |
                                                  fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const test::ChildReport report = test::RunAsOrdinaryUser([&] {
      std::unique_ptr<HeldDataLock> held;
      const DataLockResult result = TakeDataFolderLock(lock, held);
      return std::to_string(static_cast<int>(result.What)) + " " +
             std::to_string(held != nullptr) + " " + result.Reason.toStdString();
    });
    ASSERT_TRUE(report.Ended);
    const std::string& told = report.Told;
    EXPECT_EQ(told.substr(0, 4),
              std::to_string(static_cast<int>(DataLockResult::Kind::FolderNotWritable)) + " 0 ")
        << told;
    EXPECT_GT(told.size(), 4u) << "the system's words";
    EXPECT_EQ(ReadBytes(folder / "Tranchex.lock"), c.bytes);
  }
  fs::permissions(folder, fs::perms::owner_all);
  EndProcess(sleeper);
}

// Another user's copy, run with umask 077: its lock file is theirs to read alone, so the system's
// list of locks is what tells whether it is held. Where the list shows every process's locks, a
// live copy is told and its lock stays, and once that copy has gone (its file left behind, which
// nobody holds) the lock is a leftover and is taken over. Where the list leaves out processes (a
// start in a pid namespace of its own) a lock it does not show may still be held, and where there
// is no list (a /proc with the processes alone) nothing can be told: the lock is told as one that
// cannot be judged, and stays. The starting copy runs as an ordinary user (the test's user is the
// other user when it runs as root); the data folder lets anyone make and remove a file.
TEST_F(DataFolderLock, AnotherUsersLockThatCannotBeOpenedIsJudgedByItsHolder) {
  const fs::path folder = dir.path() / "partage";
  fs::create_directory(folder);
  fs::permissions(dir.path(), fs::perms::others_exec | fs::perms::group_exec,
                  fs::perm_options::add);
  fs::permissions(folder, fs::perms::all);
  const QString lock = QString::fromStdString((folder / "Tranchex.lock").string());
  const std::string held = std::to_string(static_cast<int>(DataLockResult::Kind::HeldHere));
  const std::string taken = std::to_string(static_cast<int>(DataLockResult::Kind::Taken));
  const std::string unjudged = std::to_string(static_cast<int>(DataLockResult::Kind::Unjudged));
  const struct {
    const char* name;
    SystemLockList locks;
    std::string whileLive, onceGone;
  } cases[] = {
      {"a list of every process's locks", {QStringLiteral("/proc/locks"), true}, held, taken},
      // The holder is this test's child, which the list shows.
      {"a list of this namespace's processes", {QStringLiteral("/proc/locks"), false}, held,
       unjudged},
      {"no list", {QString::fromStdString((dir.path() / "absent" / "locks").string()), true},
       unjudged, unjudged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto startAsOrdinaryUser = [&] {
      return test::RunAsOrdinaryUser([&] {
        std::unique_ptr<HeldDataLock> starting;
        return std::to_string(static_cast<int>(TakeDataFolderLock(lock, starting, c.locks).What));
      });
    };
    // Their copy: a child process that takes the lock with umask 077 and runs until told to die.
    int ready[2], die[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(die), 0);
    const pid_t theirs = ::fork();
    if (theirs == 0) {
      ::close(ready[0]);
      ::close(die[1]);
      ::umask(077);
      std::unique_ptr<HeldDataLock> theirLock;
      const char took =
          TakeDataFolderLock(lock, theirLock).What == DataLockResult::Kind::Taken ? 'y' : 'n';
      (void)!::write(ready[1], &took, 1);
      char byte = 0;
      (void)!::read(die[0], &byte, 1);
      (void)theirLock.release();  // killed: its file stays
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(die[0]);
    char took = 0;
    ASSERT_EQ(::read(ready[0], &took, 1), 1);
    ASSERT_EQ(took, 'y');
    ASSERT_EQ(fs::status(folder / "Tranchex.lock").permissions() & fs::perms::others_read,
              fs::perms::none);
    const std::string lines = ReadBytes(folder / "Tranchex.lock");

    test::ChildReport report = startAsOrdinaryUser();
    ASSERT_TRUE(report.Ended);
    EXPECT_EQ(report.Told, c.whileLive);
    EXPECT_EQ(ReadBytes(folder / "Tranchex.lock"), lines) << "the live copy's lock stays";

    // Their copy dies: its file stays, held by nobody.
    ::close(die[1]);
    ::waitpid(theirs, nullptr, 0);
    ::close(ready[0]);
    DateBack(folder / "Tranchex.lock", QDateTime::currentDateTime().addSecs(-60));
    ASSERT_EQ(ReadBytes(folder / "Tranchex.lock"), lines);
    report = startAsOrdinaryUser();
    ASSERT_TRUE(report.Ended);
    EXPECT_EQ(report.Told, c.onceGone);
    if (c.onceGone == unjudged) {
      EXPECT_EQ(ReadBytes(folder / "Tranchex.lock"), lines) << "a lock not judged stays";
    }
    fs::remove(folder / "Tranchex.lock");
  }
}

// Two copies starting at the same moment on a folder with a leftover lock (or none), a thousand
// times: each round exactly one of the two holds the lock, the other is told, and the lock on
// disk is the holder's. The copies are two child processes that take the lock together when the
// test lets them go, report, and let go when the test says so. Whichever wins, the outcome is the
// same: nothing here waits on a clock.
TEST_F(DataFolderLock, TwoCopiesStartingAtOnceNeverBothHoldIt) {
  const QString lock = QString::fromStdString(Lock().string());
  int go[2], told[2], release[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(told), 0);
  ASSERT_EQ(::pipe(release), 0);
  pid_t copies[2];
  for (char who : {'0', '1'}) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(go[1]);
      ::close(told[0]);
      ::close(release[1]);
      char byte = 0;
      while (::read(go[0], &byte, 1) == 1) {
        std::unique_ptr<HeldDataLock> held;
        const DataLockResult result = TakeDataFolderLock(lock, held);
        const char report[2] = {who, static_cast<char>('0' + static_cast<int>(result.What))};
        if (::write(told[1], report, 2) != 2) ::_exit(1);
        if (::read(release[0], &byte, 1) != 1) ::_exit(1);
        held.reset();
        if (::write(told[1], report, 2) != 2) ::_exit(1);
      }
      ::_exit(0);
    }
    copies[who - '0'] = child;
  }
  ::close(go[0]);
  ::close(told[1]);
  ::close(release[0]);
  const std::string leftovers[] = {
      std::string(),  // none
      LockLines(EndedProcess(), OurProgram()),
      LockLines(QCoreApplication::applicationPid(), OurProgram()),
      "",  // empty, from a power cut
  };
  int bothHeld = 0, noneHeld = 0;
  for (int round = 0; round < 1000; ++round) {
    const std::string& leftover = leftovers[round % 4];
    if (round % 4 != 0) {
      WriteBytes(Lock(), leftover);
      DateBack(Lock(), QDateTime::currentDateTime().addSecs(-60));
    }
    ASSERT_EQ(::write(go[1], "gg", 2), 2);  // both let go at once
    char reports[4];
    ASSERT_EQ(::read(told[0], reports, 2), 2);
    ASSERT_EQ(::read(told[0], reports + 2, 2), 2);
    const char taken = '0' + static_cast<int>(DataLockResult::Kind::Taken);
    const char heldHere = '0' + static_cast<int>(DataLockResult::Kind::HeldHere);
    const int holders = (reports[1] == taken) + (reports[3] == taken);
    bothHeld += holders == 2;
    noneHeld += holders == 0;
    if (holders == 1) {
      const char winner = reports[1] == taken ? reports[0] : reports[2];
      EXPECT_EQ(reports[1] == taken ? reports[3] : reports[1], heldHere) << "round " << round;
      EXPECT_EQ(Holder(), std::to_string(copies[winner - '0'])) << "round " << round;
    }
    ASSERT_EQ(::write(release[1], "rr", 2), 2);
    ASSERT_EQ(::read(told[0], reports, 2), 2);
    ASSERT_EQ(::read(told[0], reports, 2), 2);
    ASSERT_FALSE(fs::exists(Lock())) << "round " << round << ": the holder's lock went with it";
  }
  ::close(go[1]);
  ::close(release[1]);
  for (pid_t copy : copies) {
    int status = 0;
    ::waitpid(copy, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ::close(told[0]);
  EXPECT_EQ(bothHeld, 0);
  EXPECT_EQ(noneHeld, 0);
}

// A copy that has run for an hour still holds the folder: the lock is not old, it is held. The
// first copy is a window of this process; its lock is dated back an hour before a second starts.
TEST_F(DataFolderLock, ALiveCopysLockIsToldHoweverOld) {
  Start();
  ASSERT_TRUE(prompts.NoticeTexts().isEmpty());
  const std::string held = ReadBytes(Lock());
  ASSERT_EQ(Holder(), std::to_string(QCoreApplication::applicationPid()));
  DateBack(Lock(), QDateTime::currentDateTime().addSecs(-3600));

  ScriptedPrompts secondPrompts;
  Settings secondSettings = TestSettings();
  JobState secondJob;
  auto second = std::make_unique<TFDebit>(secondPrompts, secondSettings, secondJob, Folder());
  second->show();
  while (!second->StartedUp()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  ASSERT_EQ(secondPrompts.NoticeTexts().size(), 1);
  EXPECT_TRUE(secondPrompts.NoticeTexts()[0].startsWith(
      QStringLiteral("Tranchex est déjà ouvert sur ce dossier de données :\n")));
  second.reset();
  EXPECT_EQ(ReadBytes(Lock()), held) << "the first copy keeps its lock";
}

// Another computer's lock is told with its name, since when, and that the lock file may be deleted
// by hand once Tranchex is closed there; it is left as it is.
TEST_F(DataFolderLock, AnotherComputersLockNamesItAndSinceWhen) {
  const std::string held = LockText(4242, QStringLiteral("tranchex"), QStringLiteral("atelier-2"));
  WriteBytes(Lock(), held);
  DateBack(Lock(), QDateTime(QDate(2026, 12, 1), QTime(8, 30)));
  Start();
  ASSERT_EQ(prompts.NoticeTexts().size(), 1);
  EXPECT_TRUE(prompts.NoticeTexts()[0].startsWith(
      QStringLiteral("Tranchex est déjà ouvert sur ce dossier de données par l'ordinateur "
                     "« atelier-2 », depuis le 01/12/2026 à 08:30 :\n") +
      Folder() +
      QStringLiteral("\nUne fois Tranchex fermé sur l'ordinateur « atelier-2 », le fichier "
                     "Tranchex.lock peut y être supprimé à la main.\n")))
      << prompts.NoticeTexts()[0].toStdString();
  window.reset();
  EXPECT_EQ(ReadBytes(Lock()), held);
}

// A FIFO (or a folder) named as the lock: start-up does not wait on it, says the lock could not
// be taken, and goes on; the FIFO is left as it is.
TEST_F(DataFolderLock, ALockThatIsNotARegularFileIsRefusedAtOnce) {
  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "folder");
    std::optional<Fifo> pipe;
    if (fifo) {
      pipe.emplace(Lock(), "4242\ntranchex\nhote\n");
      ASSERT_TRUE(pipe->made());
    } else {
      fs::create_directory(Lock());
    }
    prompts = ScriptedPrompts();
    Start();
    EXPECT_TRUE(window->StartedUp());
    ASSERT_EQ(prompts.NoticeTexts().size(), 1);
    EXPECT_TRUE(prompts.NoticeTexts()[0].startsWith(
        QStringLiteral("Le verrou du dossier de données n'a pas pu être pris : ")))
        << prompts.NoticeTexts()[0].toStdString();
    EXPECT_EQ(fs::status(Lock()).type(), fifo ? fs::file_type::fifo : fs::file_type::directory);
    window.reset();
    if (!fifo) fs::remove(Lock());
  }
}

// A lock that cannot be judged is never removed and never passed over in silence. Each case runs
// real copies of the program, each in a process of its own: a first copy holds the data folder, a
// second starts while it runs, then the first is killed (its lock file stays) and a third starts.
// Where the lock can be judged, the second is told that Tranchex is open on the folder and the
// third takes the killed copy's lock over without a word (and removes it as it ends). Where it
// cannot (a share without a lock service, where every flock is refused; another user's copy,
// whose lock only the system's list of locks can show, seen from a pid namespace of its own or
// from a /proc without that list), the second and the third are each told that the folder may be
// in use by another copy and that Tranchex.lock may be deleted by hand once none runs, and the
// first copy's lock stays as it was.
TEST_F(DataFolderLock, ALockThatCannotBeJudgedIsToldAndNeverRemoved) {
  fs::permissions(dir.path(), fs::perms::others_exec | fs::perms::group_exec,
                  fs::perm_options::add);
  const fs::path log = dir.path() / "copies.log";
  const CopyPrograms programs = CopyProgramsInto(dir.path() / "programme");
  const struct {
    const char* name;
    bool noLocks, anotherUser;
    CopyRun::Proc proc;
    bool judged;
  } cases[] = {
      {"locks taken, one user", false, false, CopyRun::Proc::Shared, true},
      {"a share without a lock service", true, false, CopyRun::Proc::Shared, false},
      {"a share without a lock service, another user's copy", true, true, CopyRun::Proc::Shared,
       false},
      {"another user's copy, seen from a pid namespace of its own", false, true,
       CopyRun::Proc::OwnNamespace, false},
      {"another user's copy, seen from a /proc of the processes alone", false, true,
       CopyRun::Proc::ProcessesOnly, false},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir.path() / ("dossier-" + std::to_string(++number));
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::all);
    const fs::path lock = folder / "Tranchex.lock";
    const QString shown = QString::fromStdString(folder.string());
    const QString held = QStringLiteral("Tranchex est déjà ouvert sur ce dossier de données :\n") +
                         shown + QLatin1Char('\n');
    const QString mayBeHeld =
        QStringLiteral("Tranchex est peut-être déjà ouvert sur ce dossier de données : son "
                       "verrou Tranchex.lock ne peut pas être vérifié ici.\n") +
        shown +
        QStringLiteral("\nUne fois qu'aucun autre Tranchex n'est ouvert sur ce dossier, le "
                       "fichier Tranchex.lock peut y être supprimé à la main.");
    const auto toldOnce = [](const CopyProcess& copy, const QString& start) {
      return copy.Notices.size() == 1 && copy.Notices[0].startsWith(start);
    };
    const CopyRun firstRun{c.noLocks, false, c.anotherUser, CopyRun::Proc::Shared};
    const CopyRun laterRun{c.noLocks, c.anotherUser, false, c.proc};

    CopyProcess first(programs, folder, firstRun, log);
    ASSERT_TRUE(first.Started) << ReadBytes(log);
    EXPECT_EQ(first.Notices, QStringList());
    const std::string lines = ReadBytes(lock);
    ASSERT_FALSE(lines.empty());
    {
      CopyProcess second(programs, folder, laterRun, log);
      ASSERT_TRUE(second.Started) << ReadBytes(log);
      EXPECT_TRUE(toldOnce(second, c.judged ? held : mayBeHeld))
          << second.Notices.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(ReadBytes(lock), lines) << "the first copy's lock stays";

    first.Kill();
    ASSERT_EQ(ReadBytes(lock), lines) << "a killed copy leaves its lock";
    {
      CopyProcess third(programs, folder, laterRun, log);
      ASSERT_TRUE(third.Started) << ReadBytes(log);
      if (c.judged) {
        EXPECT_EQ(third.Notices, QStringList());
      } else {
        EXPECT_TRUE(toldOnce(third, mayBeHeld))
            << third.Notices.join(QLatin1Char('|')).toStdString();
      }
    }
    if (c.judged) {
      EXPECT_FALSE(fs::exists(lock)) << "taken over, and let go as the third copy ended";
    } else {
      EXPECT_EQ(ReadBytes(lock), lines) << "a lock not judged is never removed";
    }
  }
}

}  // namespace
}  // namespace tranchex::test
