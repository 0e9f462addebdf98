// A place of the species list names its species for good, in every job, open or closed, in every
// copy of the program: a table of steps, on two main windows sharing a data folder and a window on
// a second data folder (another shop), each step followed by the check that every saved job and
// the open jobs read the names they were saved with. Then a kill of the other copy while it holds
// the species lock, a save whose species lock another process holds, the places a job from
// another shop still owes (kept whatever is opened next, made by the window's tries in passing,
// which never wait, or by the close, which does), and a species file that cannot be read, which
// neither window writes over.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <QElapsedTimer>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "job/ListLookup.h"
#include "job/SpeciesList.h"
#include "platform/TextIds.h"
#include "shell/MainWindowFixture.h"

namespace tranchex::test {
namespace {

const std::string kNone = "Non spécifié";

// The names a list of records reads with a species list.
template <class Records>
void NamesOf(const Records& records, const std::vector<std::string>& list,
             std::vector<std::string>& names) {
  for (const auto& record : records) {
    const std::string* name = SpeciesNameAt(list, record.Species);
    names.push_back(name != nullptr ? *name : kNone);
  }
}

// Every stock panel and part of a job, as it reads with a species list.
std::vector<std::string> JobNames(const JobState& job, const std::vector<std::string>& list) {
  std::vector<std::string> names;
  NamesOf(job.JobPanels, list, names);
  NamesOf(job.JobParts, list, names);
  return names;
}

// The species file of a data folder as a start reads it.
std::vector<std::string> ListIn(const std::filesystem::path& folder) {
  Settings read;
  LoadSpeciesFile(folder, read);
  return read.SpeciesNames;
}

// A job of one panel and two parts, every record of the species at `place`.
JobState JobOf(std::int32_t place) {
  JobState job = JobBuilder().kind(2).kerf(30).panel(28000, 20700, 2).part(6000, 4000, 3)
                     .part(3000, 2000, 2).build();
  UseSpecies(job, place);
  job.JobModified = 0;
  return job;
}

// Drives a window: opens a job file, saves the job under a path, as the user does.
void OpenIn(TFDebit& window, ScriptedPrompts& prompts, const std::filesystem::path& path) {
  prompts.files.push_back(QString::fromStdString(path.string()));
  QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("BtnOuvrir")), Qt::LeftButton);
}
void SaveAsIn(TFDebit& window, ScriptedPrompts& prompts, const std::filesystem::path& path) {
  prompts.files.push_back(QString::fromStdString(path.string()));
  window.findChild<QAction*>(QStringLiteral("Enre"))->trigger();
}

// The jobs saved so far, each with the names it was saved with and the data folder it belongs to.
struct Ledger {
  struct Saved {
    std::filesystem::path file;
    std::filesystem::path home;
    std::vector<std::string> names;
  };
  std::vector<Saved> saved;
  // Notes a job as saved, with the names it reads now in its folder.
  void Note(const std::filesystem::path& file, const std::filesystem::path& home,
            std::vector<std::string> names) {
    std::erase_if(saved, [&](const Saved& s) { return s.file == file; });
    saved.push_back({file, home, std::move(names)});
  }
  // Every job saved reads, in its own folder, the names it was saved with.
  void Check(const std::string& step) const {
    for (const Saved& s : saved) {
      JobState read;
      LoadJobFile(read, s.file);
      EXPECT_EQ(JobNames(read, ListIn(s.home)), s.names)
          << "after " << step << ": " << s.file.filename().string();
    }
  }
};

// A child process standing for another copy of the program: `piece` runs in it, then it waits
// until it is killed.
class KilledCopy {
 public:
  explicit KilledCopy(const std::function<void()>& piece) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      piece();
      (void)!::write(ready[1], "r", 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char c;
    started_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
  }
  ~KilledCopy() { Kill(); }
  bool started() const { return started_; }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
};

// The table: each step on window A (the test's), window B (another copy on the same folder) or
// window O (a copy on another shop's data folder), then the check.
TEST_F(MainWindowTest, EverySavedJobReadsTheNamesItWasSavedWith) {
  namespace fs = std::filesystem;
  StoreSpecies({"Chêne", "Hêtre", "Pin"});
  test::TempDir otherShop;
  {
    Settings theirs;
    theirs.SpeciesNames = {"Chêne", "Sapin"};  // shop O: two species
    SaveSpeciesFile(otherShop.path(), theirs);
  }
  const fs::path home = dir.path();
  fs::create_directories(JobDir());
  Ledger ledger;

  Start(WriteJob("depart.deb", JobOf(0)));
  OtherCopy b(Folder());
  auto o = std::make_unique<OtherCopy>(QString::fromStdString(otherShop.path().string()));

  const fs::path march = JobDir() / "mars.deb";
  const fs::path mailed = JobDir() / "noyer.deb";
  const fs::path atO = otherShop.path() / "noyer-chez-O.deb";
  const fs::path fromB = JobDir() / "fenetre-b.deb";

  const struct {
    const char* what;
    std::function<void()> run;
  } steps[] = {
      {"the March job saved in Hêtre",
       [&] {
         OpenIn(*window, prompts, WriteJob("brut.deb", JobOf(1)).toStdString());
         SaveAsIn(*window, prompts, march);
         ledger.Note(march, home, JobNames(job, settings.SpeciesNames));
         EXPECT_EQ(ledger.saved.back().names, std::vector<std::string>(3, "Hêtre"));
       }},
      {"Hêtre deleted in the other window, the March job reopened",
       [&] {
         b.prompts = ScriptedPrompts();
         DeleteSpeciesIn(*b.window, b.prompts, QStringLiteral("Hêtre"));
         EXPECT_TRUE(b.prompts.NoticeTexts().isEmpty());
         OpenIn(*window, prompts, march);
         EXPECT_EQ(JobNames(job, settings.SpeciesNames), std::vector<std::string>(3, "Hêtre"));
       }},
      {"Hêtre added again: back at its own place",
       [&] {
         AddSpeciesIn(*window, prompts, QStringLiteral("Hêtre"));
         EXPECT_EQ(PlaceOf(settings, "Hêtre"), 1);
         EXPECT_EQ(ListIn(home), (std::vector<std::string>{"Chêne", "Hêtre", "Pin"}));
       }},
      {"a job naming Noyer at place 4 mailed to shop O, opened, saved unchanged",
       [&] {
         AddSpeciesIn(*b.window, b.prompts, QStringLiteral("Érable"));
         AddSpeciesIn(*b.window, b.prompts, QStringLiteral("Noyer"));
         OpenIn(*b.window, b.prompts, WriteJob("noyer-brut.deb", JobOf(4)).toStdString());
         SaveAsIn(*b.window, b.prompts, mailed);
         ledger.Note(mailed, home, JobNames(b.job, b.settings.SpeciesNames));
         EXPECT_EQ(ledger.saved.back().names, std::vector<std::string>(3, "Noyer"));
         fs::copy_file(mailed, atO);
         OpenIn(*o->window, o->prompts, atO);
         ASSERT_EQ(o->job.JobLoaded, 1);
         // Shop O reserves places 2 to 4: they read "Non spécifié" there, and no name it adds
         // takes them.
         EXPECT_EQ(ListIn(otherShop.path()),
                   (std::vector<std::string>{"Chêne", "Sapin", "", "", ""}));
         o->job.JobModified = 1;
         o->Trigger("Enregistrer");
         AddSpeciesIn(*o->window, o->prompts, QStringLiteral("Orme"));
         EXPECT_EQ(PlaceOf(o->settings, "Orme"), 5);
         ledger.Note(atO, otherShop.path(), std::vector<std::string>(3, kNone));
       }},
      {"the job back home from shop O",
       [&] {
         OpenIn(*window, prompts, atO);
         EXPECT_EQ(JobNames(job, settings.SpeciesNames), std::vector<std::string>(3, "Noyer"));
         SaveAsIn(*window, prompts, mailed);
       }},
      {"a job from elsewhere open here while the other window adds names, then saved",
       [&] {
         OpenIn(*window, prompts, WriteJob("loin.deb", JobOf(8)).toStdString());
         ASSERT_EQ(job.JobLoaded, 1);
         for (const char* name : {"Frêne", "Merisier", "Aulne", "Tilleul"})
           AddSpeciesIn(*b.window, b.prompts, QString::fromUtf8(name));
         EXPECT_EQ(JobNames(job, settings.SpeciesNames), std::vector<std::string>(3, kNone));
         job.JobModified = 1;
         const fs::path far = JobDir() / "loin-enregistre.deb";
         SaveAsIn(*window, prompts, far);
         ledger.Note(far, home, std::vector<std::string>(3, kNone));
       }},
      {"both windows delete and add while each has a job open, a save in each",
       [&] {
         OpenIn(*window, prompts, march);            // Hêtre
         OpenIn(*b.window, b.prompts, mailed);       // Noyer
         DeleteSpeciesIn(*window, prompts, QStringLiteral("Noyer"));
         DeleteSpeciesIn(*b.window, b.prompts, QStringLiteral("Hêtre"));
         AddSpeciesIn(*window, prompts, QStringLiteral("Charme"));
         AddSpeciesIn(*b.window, b.prompts, QStringLiteral("Bouleau"));
         job.JobModified = 1;
         b.job.JobModified = 1;
         window->findChild<QAction*>(QStringLiteral("Enregistrer"))->trigger();
         b.Trigger("Enregistrer");
         EXPECT_EQ(job.JobModified, 0);
         EXPECT_EQ(b.job.JobModified, 0);
         EXPECT_EQ(JobNames(job, settings.SpeciesNames), std::vector<std::string>(3, "Hêtre"));
         EXPECT_EQ(JobNames(b.job, b.settings.SpeciesNames),
                   std::vector<std::string>(3, "Noyer"));
       }},
      {"the other window killed while it holds the species lock, then a name added here",
       [&] {
         KilledCopy killed([&] {
           Settings theirs;
           LoadSpeciesFile(home, theirs);
           AddSpecies(home, theirs, JobState{}, {}, {"Cormier"});
           const int fd = ::open((home / kSpeciesLockFileName).c_str(), O_RDWR);
           ::flock(fd, LOCK_EX);
         });
         ASSERT_TRUE(killed.started());
         killed.Kill();
         AddSpeciesIn(*window, prompts, QStringLiteral("Alisier"));
         EXPECT_GE(PlaceOf(settings, "Alisier"), 0);
         EXPECT_NE(PlaceOf(settings, "Alisier"), PlaceOf(settings, "Cormier"));
       }},
      {"a copy killed after it added a name and saved a job naming it, the job opened elsewhere",
       [&] {
         const fs::path killedJob = JobDir() / "tue.deb";
         KilledCopy killed([&] {
           Settings theirs;
           LoadSpeciesFile(home, theirs);
           const std::int32_t place = AddSpecies(home, theirs, JobState{}, {}, {"Sorbier"})[0];
           SaveJobFile(JobOf(place), killedJob);
         });
         ASSERT_TRUE(killed.started());
         killed.Kill();
         ledger.Note(killedJob, home, std::vector<std::string>(3, "Sorbier"));
         OpenIn(*b.window, b.prompts, killedJob);
         EXPECT_EQ(JobNames(b.job, b.settings.SpeciesNames),
                   std::vector<std::string>(3, "Sorbier"));
       }},
      {"a restart of this window (the other shop's closed)",
       [&] {
         o.reset();
         ForgetWindow();
         Start();
         OpenIn(*window, prompts, march);
         EXPECT_EQ(JobNames(job, settings.SpeciesNames), std::vector<std::string>(3, "Hêtre"));
       }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    ledger.Check(step.what);
    // The two windows on this folder read the list as the file holds it: the same names at the
    // same places.
    TakeInSpeciesFile(home, settings);
    TakeInSpeciesFile(home, b.settings);
    EXPECT_EQ(settings.SpeciesNames, ListIn(home));
    EXPECT_EQ(b.settings.SpeciesNames, ListIn(home));
  }
}

// The far places of a job: past the reach of a reservation they read "Non spécifié" and are told
// once per opening, with the job's name; kNoSpecies and the places earlier versions moved past
// every list are kept as read and said nothing of. Nothing of them is reserved.
TEST_F(MainWindowTest, FarPlacesAreToldOnceAndKeptAsRead) {
  StoreSpecies({"Chêne", "Hêtre", "Pin"});
  const auto pastEvery = static_cast<std::int32_t>(kMaxSpeciesPlaces) + 3;
  JobBuilder builder;
  builder.kind(2).kerf(30);
  for (const std::int32_t place : {2000, kNoSpecies, pastEvery})
    builder.panel(28000, 20700, 1, 2, 190, place).part(6000, 4000, 1, 2, 190, place);
  const JobState far = builder.build();
  const QString path = WriteJob("loin.deb", far);
  Start();
  for (int opening = 0; opening < 2; ++opening) {
    prompts = ScriptedPrompts();
    OpenByDialog(path);
    ASSERT_EQ(job.JobLoaded, 1);
    const QStringList told = prompts.NoticeTexts();
    ASSERT_EQ(told.size(), 1) << told.join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("« loin.deb »")));
    EXPECT_TRUE(told[0].contains(QStringLiteral("2000")));
    EXPECT_FALSE(told[0].contains(QString::number(kNoSpecies)));
    EXPECT_EQ(JobNames(job, settings.SpeciesNames), std::vector<std::string>(6, kNone));
  }
  EXPECT_EQ(SpeciesOnDisk(), (std::vector<std::string>{"Chêne", "Hêtre", "Pin"}));
  job.JobModified = 1;
  Trigger("Enregistrer");
  JobState saved;
  LoadJobFile(saved, path.toStdString());
  EXPECT_EQ(saved.JobParts[0].Species, 2000);
  EXPECT_EQ(saved.JobParts[1].Species, kNoSpecies);
  EXPECT_EQ(saved.JobParts[2].Species, pastEvery);
}

// A job from another shop names place 4 of a list of places 0-2; the open and
// the save meet the species lock held (a copy stalled on a slow share) and say so; the shop quits
// as soon as the lock is free. The close makes the reservation, so another copy's additions go
// past the job's places and the job, reopened, reads none of them. Quitting while the lock is
// still held waits for it as a save does, then says which places are left unreserved.
class PendingReservationTest : public MainWindowTest {
 protected:
  // The job of place 4 opened while another process holds the species lock: the open says it.
  void OpenWhileTheLockIsHeld() {
    StoreSpecies({"Chêne", "Hêtre", "Pin"});
    path = WriteJob("autre-atelier.deb", JobOf(4));
    Start();
    const std::filesystem::path lock = dir.path() / kSpeciesLockFileName;
    holder = std::make_unique<KilledCopy>([&] {
      const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0666);
      ::flock(fd, LOCK_EX);
    });
    ASSERT_TRUE(holder->started());
    OpenByDialog(path);
    ASSERT_EQ(job.JobLoaded, 1);
    ASSERT_EQ(prompts.NoticeTexts().size(), 1);
  }

  void QuitAfterTheLockWasHeld(bool freedBeforeClose) {
    ASSERT_NO_FATAL_FAILURE(OpenWhileTheLockIsHeld());
    job.JobModified = 1;
    Trigger("Enregistrer");
    EXPECT_EQ(job.JobModified, 0);
    ASSERT_EQ(prompts.NoticeTexts().size(), 2);
    EXPECT_EQ(SpeciesOnDisk().size(), 3u);

    if (freedBeforeClose) holder->Kill();
    prompts = ScriptedPrompts();
    EXPECT_TRUE(window->close());
    if (!freedBeforeClose) {
      ASSERT_EQ(prompts.NoticeTexts().size(), 1);
      const QString told = prompts.NoticeTexts()[0];
      EXPECT_TRUE(told.contains(QStringLiteral("avant la fermeture"))) << told.toStdString();
      EXPECT_TRUE(told.contains(QStringLiteral("place 4 de la liste"))) << told.toStdString();
      EXPECT_EQ(SpeciesOnDisk().size(), 3u);
      return;
    }
    EXPECT_TRUE(prompts.NoticeTexts().isEmpty())
        << prompts.NoticeTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(SpeciesOnDisk(), (std::vector<std::string>{"Chêne", "Hêtre", "Pin", "", ""}));
    // Another copy adds two woods; the job, reopened, still reads none at its place.
    Settings other;
    LoadSpeciesFile(dir.path(), other);
    const JobState none;
    EXPECT_EQ(AddSpecies(dir.path(), other, none, {}, {"Erable", "Frene"}),
              (std::vector<std::int32_t>{5, 6}));
    JobState reopened;
    LoadJobFile(reopened, path.toStdString());
    EXPECT_EQ(JobNames(reopened, SpeciesOnDisk()), std::vector<std::string>(3, kNone));
  }

  QString path;
  std::unique_ptr<KilledCopy> holder;
};

// A reservation that cannot be made at an open (the species lock held by another process past
// its wait) is told; the job's save, the lock still held, writes the job and says so again; once
// the lock is free, the next addition reserves first, so the name added never takes a place the
// job names, and the save after it says nothing.
TEST_F(PendingReservationTest, AReservationThatCannotBeMadeIsToldAndMadeLater) {
  ASSERT_NO_FATAL_FAILURE(OpenWhileTheLockIsHeld());
  EXPECT_TRUE(prompts.NoticeTexts()[0].contains(QStringLiteral("n'ont pas pu être réservées")));
  EXPECT_EQ(SpeciesOnDisk().size(), 3u);

  prompts = ScriptedPrompts();
  job.JobModified = 1;
  Trigger("Enregistrer");
  EXPECT_EQ(job.JobModified, 0);
  ASSERT_EQ(prompts.NoticeTexts().size(), 1);
  EXPECT_TRUE(prompts.NoticeTexts()[0].contains(QStringLiteral("toujours pas")));
  JobState saved;
  LoadJobFile(saved, path.toStdString());
  EXPECT_EQ(saved.JobParts[0].Species, 4);

  holder->Kill();
  prompts = ScriptedPrompts();
  AddSpeciesIn(*window, prompts, QStringLiteral("Sapin"));
  EXPECT_EQ(PlaceOf(settings, "Sapin"), 5);
  EXPECT_EQ(SpeciesOnDisk(), (std::vector<std::string>{"Chêne", "Hêtre", "Pin", "", "", "Sapin"}));
  job.JobModified = 1;
  Trigger("Enregistrer");
  EXPECT_TRUE(prompts.NoticeTexts().isEmpty());
  EXPECT_EQ(JobNames(job, settings.SpeciesNames), std::vector<std::string>(3, kNone));
}

TEST_F(PendingReservationTest, MadeAtTheCloseOnceTheLockIsFree) { QuitAfterTheLockWasHeld(true); }

// The window, left waiting for the user, makes the reservation by itself once the lock is free,
// without a word.
TEST_F(PendingReservationTest, MadeAsSoonAsTheLockIsFree) {
  ASSERT_NO_FATAL_FAILURE(OpenWhileTheLockIsHeld());
  holder->Kill();
  prompts = ScriptedPrompts();
  // Bounded only so that a fault ends the test instead of hanging it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return SpeciesOnDisk().size() == 5; }, 60000));
  EXPECT_EQ(SpeciesOnDisk(), (std::vector<std::string>{"Chêne", "Hêtre", "Pin", "", ""}));
  EXPECT_TRUE(prompts.NoticeTexts().isEmpty());
}

TEST_F(PendingReservationTest, ToldAtTheCloseWhileTheLockIsHeld) { QuitAfterTheLockWasHeld(false); }

// The places a job from another shop names stay owed whatever the window opens next, the lock
// still held: another job (of this folder), or a file that cannot be read. Once the lock is free,
// the names added next go past them, and the other shop's job, read again, names none of them.
TEST_F(PendingReservationTest, PlacesOwedStayOwedWhateverIsOpenedNext) {
  const struct {
    const char* what;
    std::function<QString()> next;  // the file opened next
    bool opens;
  } cases[] = {
      {"a job of this folder", [&] { return WriteJob("ici.deb", JobOf(1)); }, true},
      {"a file that is no job file",
       [&] {
         WriteBytes(JobDir() / "abime.deb", "abc");
         return QString::fromStdString((JobDir() / "abime.deb").string());
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetWindow();
    ASSERT_NO_FATAL_FAILURE(OpenWhileTheLockIsHeld());
    OpenByDialog(c.next());
    EXPECT_EQ(job.JobLoaded, c.opens ? 1 : 0);
    EXPECT_EQ(SpeciesOnDisk().size(), 3u);

    holder->Kill();
    prompts = ScriptedPrompts();
    AddSpeciesIn(*window, prompts, QStringLiteral("Sapin"));
    AddSpeciesIn(*window, prompts, QStringLiteral("Mélèze"));
    EXPECT_TRUE(prompts.NoticeTexts().isEmpty())
        << prompts.NoticeTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(SpeciesOnDisk(), (std::vector<std::string>{"Chêne", "Hêtre", "Pin", "", "",
                                                          "Sapin", "Mélèze"}));
    JobState theirs;
    LoadJobFile(theirs, path.toStdString());
    EXPECT_EQ(JobNames(theirs, SpeciesOnDisk()), std::vector<std::string>(3, kNone));
  }
}

// The opens of a file by any process from now on: how a test sees a lock being tried.
class OpensOf {
 public:
  explicit OpensOf(const std::filesystem::path& file)
      : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) watch_ = ::inotify_add_watch(fd_, file.c_str(), IN_OPEN);
  }
  ~OpensOf() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpensOf(const OpensOf&) = delete;
  OpensOf& operator=(const OpensOf&) = delete;
  bool Watching() const { return fd_ >= 0 && watch_ >= 0; }
  // The opens since the last call, waiting at most `wait` for the first.
  int Take(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) {
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return 0;
    int opens = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(fd_, events, sizeof events)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if ((event->mask & IN_OPEN) != 0) ++opens;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return opens;
  }

 private:
  int fd_ = -1;
  int watch_ = -1;
};

// While places are owed and another process holds the species lock, the window tries the lock
// every second in passing and keeps answering: a try that waited for the lock (5 s) would leave
// the window's events waiting that long. The close does wait for it, as a save does: the lock
// freed half a second after the close began to try it, the places are made and nothing is said.
TEST_F(PendingReservationTest, TriesInPassingDoNotWaitButTheCloseDoes) {
  ASSERT_NO_FATAL_FAILURE(OpenWhileTheLockIsHeld());
  const std::filesystem::path lock = dir.path() / kSpeciesLockFileName;
  {
    OpensOf tries(lock);
    ASSERT_TRUE(tries.Watching());
    // The longest the window left its events waiting, over two and a half seconds.
    QElapsedTimer sinceLast;
    sinceLast.start();
    qint64 longest = 0;
    QTimer probe;
    probe.setInterval(20);
    QObject::connect(&probe, &QTimer::timeout,
                     [&] { longest = std::max(longest, sinceLast.restart()); });
    probe.start();
    QTest::qWait(2500);
    probe.stop();
    longest = std::max(longest, sinceLast.elapsed());
    EXPECT_GE(tries.Take(), 1) << "the window tried the lock";
    EXPECT_LT(longest, 2000) << "the window answered after " << longest << " ms";
    EXPECT_EQ(SpeciesOnDisk().size(), 3u);
  }

  OpensOf tries(lock);
  ASSERT_TRUE(tries.Watching());
  std::thread freer([&] {
    if (tries.Take(std::chrono::seconds(10)) > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    holder->Kill();
  });
  prompts = ScriptedPrompts();
  EXPECT_TRUE(window->close());
  freer.join();
  EXPECT_TRUE(prompts.NoticeTexts().isEmpty())
      << prompts.NoticeTexts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(SpeciesOnDisk(), (std::vector<std::string>{"Chêne", "Hêtre", "Pin", "", ""}));
}

// A save of a job of this folder needs no species lock: held by another process, the job is
// written all the same, and marked saved.
TEST_F(MainWindowTest, ASaveWhoseSpeciesLockIsHeldWritesTheJob) {
  StoreSpecies({"Chêne", "Hêtre"});
  const QString path = WriteJob("hetre.deb", JobOf(1));
  Start(path);
  const std::filesystem::path lock = dir.path() / kSpeciesLockFileName;
  KilledCopy holder([&] {
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0666);
    ::flock(fd, LOCK_EX);
  });
  ASSERT_TRUE(holder.started());
  job.JobParts[0].Quantity = 7;
  job.JobModified = 1;
  Trigger("Enregistrer");
  EXPECT_EQ(job.JobModified, 0);
  EXPECT_TRUE(prompts.NoticeTexts().isEmpty());
  JobState saved;
  LoadJobFile(saved, path.toStdString());
  EXPECT_EQ(saved.JobParts[0].Quantity, 7);
  EXPECT_EQ(JobNames(saved, SpeciesOnDisk()), std::vector<std::string>(3, "Hêtre"));
}

// A species file its reader refuses (past the 100,000 places it takes, which stops root too) is
// written over by neither window: both starts say the list could not be read, an addition in
// either is refused with the reason and the file's name, and the file stays as it was. A job
// is still saved as it stands.
TEST_F(MainWindowTest, ASpeciesFileThatCannotBeReadIsWrittenOverByNeither) {
  Settings stored;
  stored.SpeciesNames.assign(kMaxSpeciesPlaces + 1, "Orme");
  stored.SpeciesNames[0] = "Chêne";
  SaveSpeciesFile(dir.path(), stored);
  const std::filesystem::path file = dir.path() / kSpeciesFileName;
  const std::string before = ReadBytes(file);
  const QString path = WriteJob("chene.deb", GoodJob());
  Start(path);
  ASSERT_EQ(job.JobLoaded, 1);
  OtherCopy other(Folder());
  for (ScriptedPrompts* p : {&prompts, &other.prompts}) {
    const QStringList told = p->NoticeTexts().filter(QString::fromLatin1(kSpeciesFileName));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("ne peut pas être lue"))) << told[0].toStdString();
  }
  const std::vector<std::string> listBefore = settings.SpeciesNames;
  for (auto [w, p] :
       {std::pair{window.get(), &prompts}, std::pair{other.window.get(), &other.prompts}}) {
    *p = ScriptedPrompts();
    p->answers = {PromptAnswer::No};  // OK's question about the name left in the field
    AddSpeciesIn(*w, *p, QStringLiteral("Sapin"));
    ASSERT_EQ(p->NoticeTexts().size(), 1);
    EXPECT_TRUE(p->NoticeTexts()[0].contains(QString::fromStdString(file.string())))
        << p->NoticeTexts()[0].toStdString();
  }
  EXPECT_EQ(settings.SpeciesNames, listBefore);
  EXPECT_EQ(ReadBytes(file), before);

  job.JobModified = 1;
  prompts = ScriptedPrompts();
  Trigger("Enregistrer");
  EXPECT_EQ(job.JobModified, 0);
  JobState saved;
  LoadJobFile(saved, path.toStdString());
  for (const TPiece& part : saved.JobParts) EXPECT_EQ(part.Species, 0);
  EXPECT_EQ(ReadBytes(file), before);
}

}  // namespace
}  // namespace tranchex::test
