// Which list files a save may replace, as an ordinary user sees them (a child process as the user
// "nobody": the tests run as root, whom permission bits do not stop). A list rewritten whole from
// what was read of it must never replace a file whose bytes were never read; a file that was read
// is replaced, even when its user made it read-only. Every list file is shared by the users who
// may write its folder, whoever made it. Two copies, each a process of its own, closing at the
// same moment with a change to the same list: each change is kept, or its copy is told.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "job/RecentJobs.h"
#include "job/SettingsFiles.h"
#include "job/SpeciesList.h"
#include "platform/FileIO.h"
#include "support/AsOrdinaryUser.h"
#include "support/JobBuilder.h"
#include "support/TempDir.h"

namespace tranchex {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) { return ReadFileBytes(file, 1 << 20); }

// One list file and the save that replaces it, with a list of its own.
struct ListSave {
  const char* file;
  std::function<void(const fs::path& folder)> save;
};

std::vector<ListSave> ListSaves() {
  return {
      {kSpeciesFileName,
       [](const fs::path& folder) {
         Settings s;
         s.SpeciesNames = {"Chêne"};
         const JobState none;
         AddSpecies(folder, s, none, {}, {"Sapin"});
       }},
      {kDesignationsFileName,
       [](const fs::path& folder) {
         Settings s;
         s.DesignationNames = {"Porte", "Tablette"};
         SaveDesignationsFile(folder, s);
       }},
      {kPanelSizesFileName,
       [](const fs::path& folder) {
         Settings s;
         s.PanelSizes = {{25000, 12500, 190, 2}};
         SaveDimensionsFile(folder, kPanelSizesFileName, s);
       }},
      {kPartSizesFileName,
       [](const fs::path& folder) {
         Settings s;
         s.PartSizes = {{7000, 3000, 190, 2}};
         SaveDimensionsFile(folder, kPartSizesFileName, s);
       }},
      {kLabelsFileName,
       [](const fs::path& folder) {
         Settings s;
         s.LabelFormats = {{"Planche A4", 370, 1050, 10, 10, 370, 1050}};
         SaveLabelsFile(folder, s);
       }},
      {kUnitFileName,
       [](const fs::path& folder) {
         Settings s;
         s.MeasureUnit = {254.0, "po", ""};
         SaveUnitFile(folder, s);
       }},
      {kOptionsFileName,
       [](const fs::path& folder) {
         Settings s;
         ApplyDefaultOptions(s);
         s.DefaultKerf = 40;
         SaveOptionsFile(folder, s);
       }},
      {kRecentJobsFileName,
       [](const fs::path& folder) {
         RecentJobList list{};
         list[0].Path = "/atelier/Mesdebits/";
         list[0].Name = "armoire.deb";
         WriteRecentJobsFile(RecentJobsFilePath(folder), list);
       }},
  };
}

const std::string kOldBytes = "ce que le fichier tenait";

// Runs the save as the ordinary user: "saved" or "refused".
std::string SaveAsOrdinaryUser(const ListSave& list, const fs::path& folder) {
  const test::ChildReport report = test::RunAsOrdinaryUser([&] {
    try {
      list.save(folder);
      return std::string("saved");
    } catch (const std::exception&) {
      return std::string("refused");
    }
  });
  return report.Ended ? report.Told : "the child did not end";
}

// A list file the user owns and made read-only was read at the start: a save replaces it (the
// recent jobs excepted, which a read-only file keeps as they are).
TEST(ListFileAccess, AReadOnlyFileOfTheUsersOwnIsReplaced) {
  for (const ListSave& list : ListSaves()) {
    if (std::string(list.file) == kRecentJobsFileName) continue;
    SCOPED_TRACE(list.file);
    test::TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const fs::path file = dir.path() / list.file;
    WriteFileAtomic(file, kOldBytes);
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(file.c_str(), test::kNobody, test::kNobody), 0);
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(SaveAsOrdinaryUser(list, dir.path()), "saved");
    EXPECT_NE(Bytes(file), kOldBytes);
  }
}

// A list file that is a link to a file the user cannot read (but could write) is never written
// over, nor the link replaced: the check of what can be read follows the link.
TEST(ListFileAccess, ALinkToAFileTheUserCannotReadIsNeverWrittenOver) {
  for (const ListSave& list : ListSaves()) {
    SCOPED_TRACE(list.file);
    test::TempDir dir;
    test::TempDir elsewhere;
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(elsewhere.path(), fs::perms::all);
    const fs::path target = elsewhere.path() / "partage.dat";
    WriteFileAtomic(target, kOldBytes);
    // Another user's file, which others may write and not read.
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(target.c_str(), 0, 0), 0);
    }
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write |
                                fs::perms::others_write);
    fs::create_symlink(target, dir.path() / list.file);
    EXPECT_EQ(SaveAsOrdinaryUser(list, dir.path()), "refused");
    EXPECT_EQ(Bytes(target), kOldBytes);
    EXPECT_TRUE(fs::is_symlink(dir.path() / list.file));
  }
}

// Every list file, made under umask 077 in a folder every user may write, is readable and writable
// by every user: another user's change of it is made, not refused as a read-only file's.
TEST(ListFileAccess, EveryListFileIsSharedByTheUsersWhoMayWriteItsFolder) {
  for (const ListSave& list : ListSaves()) {
    SCOPED_TRACE(list.file);
    test::TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const auto saveUnderNarrowUmask = [&] {
      ::umask(077);
      try {
        list.save(dir.path());
        return std::string("saved");
      } catch (const std::exception& e) {
        return std::string(e.what());
      }
    };
    test::ChildReport report = test::RunAsOrdinaryUser(saveUnderNarrowUmask);
    ASSERT_TRUE(report.Ended);
    ASSERT_EQ(report.Told, "saved");
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() / list.file).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u) << std::oct << st.st_mode;
    report = test::RunAsOrdinaryUser(saveUnderNarrowUmask, test::kDaemon);
    ASSERT_TRUE(report.Ended);
    EXPECT_EQ(report.Told, "saved");
  }
}

// Each list file is locked beside the file its name names once its links are followed: named as
// that file with ".lock" for ".dat", or after its whole name when the links lead to another name.
TEST(ListFileAccess, EachListFileIsLockedBesideTheFileItsLinksName) {
  test::TempDir dir;
  test::TempDir elsewhere;
  const struct {
    const char* file;
    const char* lock;
  } names[] = {
      {kSpeciesFileName, "FEssences.lock"},       {kDesignationsFileName, "FDesPieces.lock"},
      {kPanelSizesFileName, "FDimPanneaux.lock"}, {kPartSizesFileName, "FDimPieces.lock"},
      {kLabelsFileName, "FEtiquettes.lock"},      {kUnitFileName, "Unite.lock"},
      {kOptionsFileName, "Options.lock"},         {kRecentJobsFileName, "DBRS.lock"},
  };
  for (const auto& n : names) {
    EXPECT_EQ(ListFileLockPath(dir.path(), n.file), dir.path() / n.lock) << n.file;
  }
  fs::create_symlink(elsewhere.path() / "partage.dat", dir.path() / kDesignationsFileName);
  fs::create_symlink(elsewhere.path() / kOptionsFileName, dir.path() / kOptionsFileName);
  EXPECT_EQ(ListFileLockPath(dir.path(), kDesignationsFileName),
            elsewhere.path() / "partage.dat.lock");
  EXPECT_EQ(ListFileLockPath(dir.path(), kOptionsFileName), elsewhere.path() / "Options.lock");
}

// ---- Two copies closing at once -------------------------------------------------------------

// One copy's change to one list file: made on the settings as a form makes it (its file marked
// for the close), and found or not in the file on disk.
struct ListChange {
  const char* file;
  std::function<void(Settings&, int copy)> make;
  std::function<bool(const fs::path& folder, int copy)> onDisk;
};

// A size added to one of the two size lists: copy c's is `length` + 1000 c long.
ListChange SizeChange(const char* file, std::vector<DIMENSIONS> Settings::*sizes,
                      std::uint8_t Settings::*dirty, std::int32_t length) {
  return {file,
          [=](Settings& s, int c) {
            (s.*sizes).push_back({length + 1000 * c, 3000, 190, 2});
            s.*dirty = 1;
          },
          [=](const fs::path& folder, int c) {
            Settings read;
            LoadDimensionsFile(folder, file, read);
            return std::any_of((read.*sizes).begin(), (read.*sizes).end(),
                               [&](const DIMENSIONS& d) { return d.Length == length + 1000 * c; });
          }};
}

std::vector<ListChange> ListChanges() {
  static const char* const kDesignations[] = {"Traverse", "Montant"};
  static const char* const kLabels[] = {"Planche A", "Planche B"};
  static const double kFactors[] = {100.0, 254.0};
  static const char* const kUnits[] = {"cm", "po"};
  return {
      {kDesignationsFileName,
       [](Settings& s, int c) {
         s.DesignationNames.push_back(kDesignations[c]);
         s.DesignationsFileDirty = 1;
       },
       [](const fs::path& folder, int c) {
         Settings read;
         LoadDesignationsFile(folder, read);
         const auto& list = read.DesignationNames;
         return std::find(list.begin(), list.end(), kDesignations[c]) != list.end();
       }},
      SizeChange(kPanelSizesFileName, &Settings::PanelSizes, &Settings::PanelSizesDirty, 20000),
      SizeChange(kPartSizesFileName, &Settings::PartSizes, &Settings::PartSizesDirty, 6000),
      {kLabelsFileName,
       [](Settings& s, int c) {
         s.LabelFormats.push_back({kLabels[c], 370, 1050, 10, 10, 370, 1050});
         s.LabelsFileDirty = 1;
       },
       [](const fs::path& folder, int c) {
         Settings read;
         LoadLabelsFile(folder, read);
         const auto& list = read.LabelFormats;
         return std::any_of(list.begin(), list.end(),
                            [&](const ETIQUETTE& e) { return e.Name == kLabels[c]; });
       }},
      {kUnitFileName,
       [](Settings& s, int c) {
         s.MeasureUnit.Factor = kFactors[c];
         s.MeasureUnit.Abbreviation = kUnits[c];
         s.UnitFileDirty = 1;
       },
       [](const fs::path& folder, int c) {
         Settings read;
         LoadUnitFile(folder, read);
         return read.MeasureUnit.Factor == kFactors[c];
       }},
      // One copy changes the kerf, the other the margin: the file, written whole, holds one.
      {kOptionsFileName,
       [](Settings& s, int c) {
         if (c == 0) s.DefaultKerf = 40;
         if (c == 1) s.DefaultMargin = 150.0;
         s.OptionsFileDirty = 1;
       },
       [](const fs::path& folder, int c) {
         Settings read;
         LoadOptionsFile(folder, read);
         return c == 0 ? read.DefaultKerf == 40 : read.DefaultMargin == 150.0;
       }},
      {kRecentJobsFileName,
       [](Settings& s, int c) {
         AddRecentJob("/atelier/Mesdebits/", kDesignations[c] + std::string(".deb"), s.RecentJobs);
       },
       [](const fs::path& folder, int c) {
         const RecentJobList list = ReadRecentJobsFile(RecentJobsFilePath(folder));
         return std::any_of(list.begin(), list.end(), [&](const DEBITS_RECENTS& e) {
           return e.Name == kDesignations[c] + std::string(".deb");
         });
       }},
  };
}

// The list files as a copy finds them before anyone changed them: each holding one entry.
void StoreLists(const fs::path& folder) {
  Settings s = test::TestSettings();
  s.DesignationNames = {"Porte"};
  s.PanelSizes = {{25000, 12500, 190, 2}};
  s.PartSizes = {{9000, 3000, 190, 2}};
  s.LabelFormats = {{"Planche A4", 370, 1050, 10, 10, 370, 1050}};
  SaveDesignationsFile(folder, s);
  SaveDimensionsFile(folder, kPanelSizesFileName, s);
  SaveDimensionsFile(folder, kPartSizesFileName, s);
  SaveLabelsFile(folder, s);
  SaveUnitFile(folder, s);
  SaveOptionsFile(folder, s);
  AddRecentJob("/atelier/Mesdebits/", "armoire.deb", s.RecentJobs);
  WriteRecentJobsFile(RecentJobsFilePath(folder), s.RecentJobs);
}

// A copy in a process of its own: it reads the lists as a start does, makes its change, says it is
// ready, and once `go` closes writes its lists as a close does. Returns what it tells through
// `told`: "saved", "told" (the list was not saved, another copy wrote it since) or the failure.
pid_t CopyClosing(const fs::path& folder, const ListChange& change, int copy, int ready, int go,
                  int told) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // Only its own ends of the pipes: `go` closes for it once the test and every copy closed theirs.
  for (int fd = 3; fd < 1024; ++fd) {
    if (fd != ready && fd != go && fd != told) ::close(fd);
  }
  std::vector<std::string> lists = SettingsFileNames();
  lists.emplace_back(kRecentJobsFileName);
  ListFilesRead read = TakeListDigests(folder, lists);
  Settings s = test::TestSettings();
  LoadSettingsFiles(folder, s);
  s.RecentJobs = ReadRecentJobsFile(RecentJobsFilePath(folder));
  // Only this change is for the close: a unit file missing at the start is its own affair.
  s.UnitFileDirty = s.OptionsFileDirty = s.DesignationsFileDirty = 0;
  change.make(s, copy);
  (void)!::write(ready, "r", 1);
  char c;
  (void)!::read(go, &c, 1);
  std::string outcome;
  try {
    if (std::string(change.file) == kRecentJobsFileName) {
      outcome = WriteListFileUnlessChanged(
                    folder, kRecentJobsFileName, &read.Digests[kRecentJobsFileName],
                    kListLockPatience,
                    [&] { WriteRecentJobsFile(RecentJobsFilePath(folder), s.RecentJobs); })
                    ? "saved"
                    : "told";
    } else {
      const std::vector<SettingsFileError> failures = SaveDirtySettingsFiles(folder, s, &read);
      outcome = !failures.empty()                       ? failures.front().what()
                : read.ChangedOnDisk.count(change.file) ? "told"
                                                        : "saved";
    }
  } catch (const std::exception& e) {
    outcome = e.what();
  }
  (void)!::write(told, outcome.data(), outcome.size());
  ::_exit(0);
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

// For each list file, over many trials, with the files on disk and without: two copies read the
// lists, each changes the same one, and both close at the same moment. One writes its list; the
// other finds it written since it read it, leaves it, and tells it: each change is on disk
// exactly when its copy says it saved it.
TEST(ListFileAccess, TwoCopiesClosingAtOnceKeepEachChangeOrTellIt) {
  constexpr int kTrials = 24;
  for (const ListChange& change : ListChanges()) {
    for (int trial = 0; trial < kTrials; ++trial) {
      SCOPED_TRACE(std::string(change.file) + ", trial " + std::to_string(trial));
      test::TempDir dir;
      if (trial % 2 == 1) StoreLists(dir.path());
      int ready[2], go[2], told[2][2];
      ASSERT_EQ(::pipe(ready), 0);
      ASSERT_EQ(::pipe(go), 0);
      pid_t copies[2];
      for (int c = 0; c < 2; ++c) {
        ASSERT_EQ(::pipe(told[c]), 0);
        copies[c] = CopyClosing(dir.path(), change, c, ready[1], go[0], told[c][1]);
        ASSERT_GT(copies[c], 0);
        ::close(told[c][1]);
      }
      ::close(ready[1]);
      ::close(go[0]);
      char r;
      for (int c = 0; c < 2; ++c) ASSERT_EQ(::read(ready[0], &r, 1), 1);
      ::close(ready[0]);
      ::close(go[1]);  // both close now
      std::string outcome[2];
      for (int c = 0; c < 2; ++c) {
        outcome[c] = ReadAll(told[c][0]);
        ::close(told[c][0]);
        ::waitpid(copies[c], nullptr, 0);
      }
      EXPECT_EQ(std::multiset<std::string>(outcome, outcome + 2),
                (std::multiset<std::string>{"saved", "told"}));
      for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(change.onDisk(dir.path(), c), outcome[c] == "saved")
            << "copy " << c << ": " << outcome[c];
      }
    }
  }
}

}  // namespace
}  // namespace tranchex
