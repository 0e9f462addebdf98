// Copies of the program on one data folder take their turns at the files they share. Two copies,
// each a process of its own with a designation added, closed at the same moment, over and over:
// each designation is kept, or its copy says its list was not saved; never lost without a word,
// on a local folder as on a share where a write takes half a second. A start with a job while
// another process holds the species lock waits for it once.

#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "shell/CopyProcess.h"
#include "shell/MainWindowFixture.h"

namespace tranchex::test {
namespace {

namespace fs = std::filesystem;

const QString kListsNotSaved = QStringLiteral("vos modifications n'y ont pas été enregistrées");

// Whether the close of a copy said that its designations were not saved.
bool ToldDesignationsNotSaved(const QStringList& notices) {
  return std::any_of(notices.begin(), notices.end(), [](const QString& notice) {
    return notice.contains(kListsNotSaved) &&
           notice.split(QLatin1Char('\n')).contains(QString::fromLatin1(kDesignationsFileName));
  });
}

TEST(CopiesTakingTurns, TwoCopiesClosingAtOnceKeepBothDesignationsOrTellTheOneLeftOut) {
  TempDir dir;
  const fs::path log = dir.path() / "copies.log";
  const CopyPrograms programs = CopyProgramsInto(dir.path() / "programme");
  const struct {
    const char* name;
    bool slow;
    int trials;
  } shares[] = {
      {"a local folder", false, 20},
      {"a share where a write takes half a second", true, 3},
  };
  const QString names[2] = {QStringLiteral("Traverse"), QStringLiteral("Montant")};
  int number = 0;
  for (const auto& share : shares) {
    for (int trial = 0; trial < share.trials; ++trial) {
      SCOPED_TRACE(std::string(share.name) + ", trial " + std::to_string(trial));
      const fs::path folder = dir.path() / ("dossier-" + std::to_string(++number));
      fs::create_directory(folder);
      // Half the trials start from a list on disk, half from none.
      const bool listed = trial % 2 == 1;
      if (listed) {
        Settings stored;
        stored.DesignationNames = {"Porte"};
        SaveDesignationsFile(folder, stored);
      }
      CopyRun run;
      run.slowShare = share.slow;
      std::vector<std::unique_ptr<CopyProcess>> copies;
      for (int c = 0; c < 2; ++c) {
        copies.push_back(std::make_unique<CopyProcess>(programs, folder, run, log));
        ASSERT_TRUE(copies.back()->Started) << ReadBytes(log);
      }
      for (int c = 0; c < 2; ++c) copies[c]->Send("désignation " + names[c].toStdString());
      for (int c = 0; c < 2; ++c) {
        bool done = false;
        copies[c]->ReadUntil("fait", &done);
        ASSERT_TRUE(done) << ReadBytes(log);
      }
      // Both closed at the same moment.
      for (int c = 0; c < 2; ++c) copies[c]->Send("ferme");
      QStringList told[2];
      for (int c = 0; c < 2; ++c) {
        bool closed = false;
        told[c] = copies[c]->ReadUntil("fermé", &closed);
        ASSERT_TRUE(closed) << ReadBytes(log);
      }
      copies.clear();

      Settings onDisk;
      ASSERT_EQ(LoadDesignationsFile(folder, onDisk).Status, FileLoadStatus::Loaded);
      const std::vector<std::string>& list = onDisk.DesignationNames;
      int keptCount = 0;
      for (int c = 0; c < 2; ++c) {
        const bool kept =
            std::find(list.begin(), list.end(), names[c].toStdString()) != list.end();
        const bool toldIt = ToldDesignationsNotSaved(told[c]);
        EXPECT_NE(kept, toldIt) << names[c].toStdString() << " kept " << kept << ", told: "
                                << told[c].join(QLatin1Char('|')).toStdString();
        keptCount += kept ? 1 : 0;
      }
      EXPECT_GE(keptCount, 1) << "one of the two closes writes its list";
      if (listed) {
        EXPECT_NE(std::find(list.begin(), list.end(), "Porte"), list.end());
      }
    }
  }
}

// Another process holding a lock file: the test's thread, with a descriptor of its own (a lock of
// one open file shuts out every other). It counts the waits for its lock: the opens of the file
// that last a second (a try that does not wait lets go at once, a wait holds it open for seconds).
class WatchedLockHolder {
 public:
  explicit WatchedLockHolder(const fs::path& lock) {
    fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0;
    watch_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    watching_ = watch_ >= 0 && ::inotify_add_watch(watch_, lock.c_str(), IN_OPEN | IN_CLOSE) >= 0;
    if (watching_) thread_ = std::thread([this] { Watch(); });
  }
  ~WatchedLockHolder() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (watch_ >= 0) ::close(watch_);
    if (fd_ >= 0) ::close(fd_);
  }
  bool Ready() const { return held_ && watching_; }
  int Waits() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return waits_;
  }

 private:
  void Watch() {
    using Clock = std::chrono::steady_clock;
    bool open = false;
    bool counted = false;
    Clock::time_point openedAt = Clock::now();
    while (!stop_) {
      pollfd ready{watch_, POLLIN, 0};
      if (::poll(&ready, 1, 20) > 0) {
        alignas(inotify_event) char buffer[4096];
        const ssize_t n = ::read(watch_, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
          const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
          if (event->mask & IN_OPEN) {
            open = true;
            openedAt = Clock::now();
            counted = false;
          }
          if (event->mask & IN_CLOSE) open = false;
          at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
      }
      if (open && !counted && Clock::now() - openedAt >= std::chrono::seconds(1)) {
        ++waits_;
        counted = true;
      }
    }
  }

  int fd_ = -1;
  int watch_ = -1;
  bool held_ = false;
  bool watching_ = false;
  std::atomic<bool> stop_{false};
  int waits_ = 0;
  std::thread thread_;
};

// A job from another shop (its parts on place 4 of a list of places 0-2) named on the command
// line, while another process holds the species lock: the start waits for the lock once, to
// reserve the job's places, and says that it could not; nothing else of the start waits for it.
TEST_F(MainWindowTest, AStartWithAJobWhileTheSpeciesLockIsHeldWaitsOnce) {
  StoreSpecies({"Chêne", "Hêtre", "Pin"});
  JobState fromElsewhere =
      JobBuilder().kind(2).kerf(30).panel(28000, 20700, 2).part(6000, 4000, 3).build();
  UseSpecies(fromElsewhere, 4);
  fromElsewhere.JobModified = 0;
  const QString path = WriteJob("autre-atelier.deb", fromElsewhere);
  WatchedLockHolder holder(dir.path() / kSpeciesLockFileName);
  ASSERT_TRUE(holder.Ready());
  Start(path);
  EXPECT_EQ(holder.Waits(), 1);
  ASSERT_EQ(prompts.NoticeTexts().size(), 1)
      << prompts.NoticeTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(prompts.NoticeTexts()[0].contains(QStringLiteral("n'ont pas pu être réservées")));
  EXPECT_EQ(job.JobLoaded, 1);
}

}  // namespace
}  // namespace tranchex::test
