// Which list files a save may replace, as an ordinary user sees them (a child process as the user
// "nobody": the tests run as root, whom permission bits do not stop). A list rewritten whole from
// what was read of it must never replace a file whose bytes were never read; a file that was read
// is replaced, even when its user made it read-only.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "job/RecentJobs.h"
#include "job/SettingsFiles.h"
#include "job/SpeciesList.h"
#include "platform/FileIO.h"
#include "support/AsOrdinaryUser.h"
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

}  // namespace
}  // namespace tranchex
