// The species list: which names the species file can hold, the order the lists show, the places a
// job names, its file with the retired marks, each change of it (reserve, add, bring back,
// retire), and the file shared by two copies of the program on one data folder.

#include "job/SpeciesList.h"
#include "job/ListLookup.h"
#include "job/SettingsFiles.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileIO.h"
#include "support/AsOrdinaryUser.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

namespace tranchex {
namespace {

TEST(CheckSpeciesName, FortyEightCharactersOfTheCodePage) {
  // A new name leaves its 50-byte field room for the NUL and the retired mark.
  struct Case {
    std::string name;
    SpeciesNameFault fault;
  };
  std::string accented48;
  for (int i = 0; i < 48; ++i) accented48 += "é";  // 96 bytes of UTF-8, 48 characters
  const Case cases[] = {
      {"Chêne", SpeciesNameFault::None},
      {std::string(48, 'a'), SpeciesNameFault::None},
      {std::string(49, 'a'), SpeciesNameFault::TooLong},
      {accented48, SpeciesNameFault::None},
      {accented48 + "é", SpeciesNameFault::TooLong},
      {"Ébène à 20 €", SpeciesNameFault::None},
      {"Chêne \u2212 massif", SpeciesNameFault::NotStorable},  // a minus sign, not a hyphen
      {"\xC3", SpeciesNameFault::NotStorable},                 // cut in the middle of a character
  };
  for (const Case& c : cases) EXPECT_EQ(CheckSpeciesName(c.name), c.fault) << c.name;
}

TEST(SpeciesShownOrder, ShownPlacesInByteOrder) {
  // Places 2 and 5 are empty (reserved, or emptied by an earlier version), place 8 is retired;
  // equal names keep their place order.
  const std::vector<std::string> names = {"Pin", "Chêne", "", "aulne", "Érable", "", "Hêtre",
                                          "Chêne", "Aulne"};
  const std::vector<std::uint8_t> retired = {0, 0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(SpeciesShownOrder(names, retired), (std::vector<std::size_t>{1, 7, 6, 0, 3, 4}));
  // Marks shorter than the list: the places past them are not retired.
  EXPECT_EQ(SpeciesShownOrder(names, {}), (std::vector<std::size_t>{8, 1, 7, 6, 0, 3, 4}));
  EXPECT_TRUE(SpeciesShownOrder({"", ""}, {}).empty());
  // What a record given the first species takes in a complex job.
  Settings s;
  s.SpeciesNames = names;
  s.SpeciesRetired = retired;
  EXPECT_EQ(FirstShownSpecies(s), 1);
  s.SpeciesRetired = {1};
  s.SpeciesNames = {"Pin", ""};
  EXPECT_EQ(FirstShownSpecies(s), kNoSpecies);
}

TEST(SpeciesNameAt, OnlyANamedPlaceNamesASpecies) {
  const std::vector<std::string> names = {"Chêne", "", "Pin"};
  ASSERT_NE(SpeciesNameAt(names, 0), nullptr);
  EXPECT_EQ(*SpeciesNameAt(names, 2), "Pin");
  for (const std::int64_t species : {std::int64_t{-1}, std::int64_t{1}, std::int64_t{3}})
    EXPECT_EQ(SpeciesNameAt(names, species), nullptr) << species;
}

// A job with one record holding `species` in each list that names a species.
JobState JobNaming(std::int32_t species) {
  JobState job;
  Panneau_p panel(1000, 500, 190, species);
  job.JobPanels.push_back(panel);
  TPiece part(100, 100, 190, species);
  job.JobParts.push_back(part);
  Panneau_p laidOut = panel;
  laidOut.PlacedParts.push_back(part);
  job.ResultPanels.push_back(laidOut);
  job.PartGroups.push_back({part});
  CHUTE offcut;
  offcut.Species = species;
  job.Offcuts.push_back(offcut);
  CARACTPAN characteristic;
  characteristic.Species = species;
  job.PanelCharacteristics.push_back(characteristic);
  return job;
}

TEST(SpeciesPlacesNamed, EveryListAndTheFormsCopiesEachPlaceOnce) {
  JobState job = JobNaming(2);
  job.Offcuts[0].Species = 7;
  job.PanelCharacteristics[0].Species = kNoSpecies;
  PanelList panels{Panneau_p(1000, 500, 190, 4)};
  PartList parts{TPiece(100, 100, 190, 1), TPiece(100, 100, 190, 2)};
  EXPECT_EQ(SpeciesPlacesNamed(job, {{&panels}, {&parts}}),
            (std::vector<std::int64_t>{1, 2, 4, 7, kNoSpecies}));
  EXPECT_EQ(SpeciesPlacesNamed(job), (std::vector<std::int64_t>{2, 7, kNoSpecies}));
  // A simple job's 0 names nothing: nothing to reserve, nothing an addition must pass over.
  JobState simple = JobNaming(0);
  simple.JobKind = 1;
  EXPECT_TRUE(SpeciesPlacesNamed(simple, {{&panels}, {&parts}}).empty());
  test::TempDir dir;
  Settings s;
  EXPECT_EQ(AddSpecies(dir.path(), s, simple, {}, {"Chêne"}), std::vector<std::int32_t>{0});
}

// Which places a job from another data folder names past this list are reserved, and which are
// far (read "Non spécifié" and told): a list of 3 places.
TEST(SpeciesPlaces, ReservedWithinReachFarBeyondNothingPastEveryList) {
  const std::int64_t far = static_cast<std::int64_t>(kMaxSpeciesPlaces);
  const struct {
    std::int64_t place;
    std::size_t listSize;
    bool reserved, told;
  } cases[] = {
      {2, 3, false, false},                // listed
      {3, 3, true, false},                 // the first place past the list
      {1002, 3, true, false},              // the last within reach: size + 1,000 - 1
      {1003, 3, false, true},              // beyond reach: far
      {98999, 98500, true, false},         // below 99,000
      {99000, 98500, false, true},         // 99,000 and up are never reserved
      {far - 1, 3, false, true},           // far, still below every list's end
      {far, 3, false, false},              // moved past every list by an earlier version
      {far + 7, 3, false, false},
      {kNoSpecies, 3, false, false},       // an imported "Non spécifié"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.place) + " in " + std::to_string(c.listSize));
    EXPECT_EQ(ReservableSpeciesPlaces({c.place}, c.listSize).size(), c.reserved ? 1u : 0u);
    EXPECT_EQ(FarSpeciesPlaces({c.place}, c.listSize).size(), c.told ? 1u : 0u);
  }
}

// ---- The species file --------------------------------------------------------------------------

// The names FEssences.dat holds on disk, and its retired marks.
std::vector<std::string> OnDisk(const std::filesystem::path& folder) {
  Settings read;
  LoadSpeciesFile(folder, read);
  return read.SpeciesNames;
}
std::vector<std::uint8_t> MarksOnDisk(const std::filesystem::path& folder) {
  Settings read;
  LoadSpeciesFile(folder, read);
  read.SpeciesRetired.resize(read.SpeciesNames.size(), 0);
  return read.SpeciesRetired;
}

std::string Bytes(const std::filesystem::path& file) { return ReadFileBytes(file, 1 << 23); }

// A 50-byte field: the Windows-1252 bytes of a name, its NUL, zeros, and `last` as the final byte.
std::string Field(const std::string& cp1252, char last = '\0') {
  std::string field = cp1252;
  field.resize(50, '\0');
  field[49] = last;
  return field;
}

// The file keeps its format: 50-byte fields, no count. A retired name carries its mark in the
// last byte of its field, after its NUL, where a reader of the format (the designations' reader,
// the same format) reads no name: it reads the retired name as a name. The marks are read back;
// bytes past a name's NUL that are not the mark, and a mark where the name leaves no NUL before
// it, retire nothing.
TEST(SpeciesFile, RetiredMarksLiveWhereNoReaderTakesThemForAName) {
  test::TempDir dir;
  const std::string name49(49, 'a');
  const struct {
    const char* what;
    std::string field;
    std::string name;
    bool retired;
  } fields[] = {
      {"a name", Field("Pin"), "Pin", false},
      {"a retired name", Field("H\xEAtre", '\x01'), "Hêtre", true},
      {"an empty place (reserved, or emptied by an earlier version)", Field(""), "", false},
      {"filler of another writer", Field("Orme", 'x'), "Orme", false},
      {"a name filling its field", name49 + '\x01', name49 + "\x01", false},
  };
  std::string bytes;
  for (const auto& f : fields) bytes += f.field;
  WriteFileAtomic(dir.path() / kSpeciesFileName, bytes);
  Settings s;
  ASSERT_EQ(LoadSpeciesFile(dir.path(), s).Status, FileLoadStatus::Loaded);
  ASSERT_EQ(s.SpeciesNames.size(), std::size(fields));
  s.SpeciesRetired.resize(s.SpeciesNames.size(), 0);
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    SCOPED_TRACE(fields[i].what);
    if (i != 4) {
      EXPECT_EQ(s.SpeciesNames[i], fields[i].name);
    }
    EXPECT_EQ(s.SpeciesRetired[i], fields[i].retired ? 1 : 0);
  }

  // Written back: the same fields, the retired mark where it was (another writer's filler is
  // not kept), and a plain reader of the format reads every name, the retired one included.
  Settings written;
  written.SpeciesNames = {"Pin", "Hêtre", "", "Orme"};
  written.SpeciesRetired = {0, 1, 0, 0};
  SaveSpeciesFile(dir.path(), written);
  EXPECT_EQ(Bytes(dir.path() / kSpeciesFileName),
            Field("Pin") + Field("H\xEAtre", '\x01') + Field("") + Field("Orme"));
  std::filesystem::copy_file(dir.path() / kSpeciesFileName, dir.path() / kDesignationsFileName);
  Settings plain;
  LoadDesignationsFile(dir.path(), plain);
  EXPECT_EQ(plain.DesignationNames, (std::vector<std::string>{"Pin", "Hêtre", "", "Orme"}));
}

// Each change on the list {Chêne, (empty), Hêtre retired, Pin}, as the file holds it.
TEST(SpeciesFile, EachChangeKeepsEveryPlace) {
  const std::int64_t farPlace = 5000;
  const struct {
    const char* what;
    SpeciesChange change;
    std::vector<std::string> names;
    std::vector<std::uint8_t> retired;
    std::vector<std::int32_t> places;
  } cases[] = {
      {"a new name takes the next place, never an empty one",
       {{}, {}, {"Noyer"}, {}, {}},
       {"Chêne", "", "Hêtre", "Pin", "Noyer"}, {0, 0, 1, 0, 0}, {4}},
      {"a retired name comes back at its own place",
       {{}, {}, {"Hêtre"}, {}, {}},
       {"Chêne", "", "Hêtre", "Pin"}, {0, 0, 0, 0}, {2}},
      {"a listed name keeps its place; another case is another name",
       {{}, {}, {"Pin", "pin"}, {}, {}},
       {"Chêne", "", "Hêtre", "Pin", "pin"}, {0, 0, 1, 0, 0}, {3, 4}},
      {"retired, never emptied",
       {{}, {}, {}, {0, 3}, {}},
       {"Chêne", "", "Hêtre", "Pin"}, {1, 0, 1, 1}, {}},
      {"reserved: the list grows to the highest place within reach",
       {{6, 4, farPlace, kNoSpecies}, {}, {}, {}, {}},
       {"Chêne", "", "Hêtre", "Pin", "", "", ""}, {0, 0, 1, 0, 0, 0, 0}, {}},
      {"reserved before the names added: they never take a reserved place",
       {{5}, {}, {"Noyer"}, {}, {}},
       {"Chêne", "", "Hêtre", "Pin", "", "", "Noyer"}, {0, 0, 1, 0, 0, 0, 0}, {6}},
      {"a place the open job names is never handed out: reserved instead",
       {{}, {4, 6}, {"Noyer", "Orme", "Sapin"}, {}, {}},
       {"Chêne", "", "Hêtre", "Pin", "", "Noyer", "", "Orme", "Sapin"},
       {0, 0, 1, 0, 0, 0, 0, 0, 0}, {5, 7, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    Settings s;
    s.SpeciesNames = {"Chêne", "", "Hêtre", "Pin"};
    s.SpeciesRetired = {0, 0, 1, 0};
    SaveSpeciesFile(dir.path(), s);
    SpeciesChange change = c.change;
    ChangeSpeciesFile(dir.path(), s, change);
    EXPECT_EQ(change.Places, c.places);
    EXPECT_EQ(s.SpeciesNames, c.names);
    EXPECT_EQ(s.SpeciesRetired, c.retired);
    EXPECT_EQ(OnDisk(dir.path()), c.names);
    EXPECT_EQ(MarksOnDisk(dir.path()), c.retired);
  }
}

// A list an earlier version wrote may hold names with blanks at their ends ("Hêtre ", and " Pin",
// retired), and, after its import added it, "Hêtre" too. The file reads as it is, and each job
// keeps its places. A name is found at its own place: the very same letters first, else the same
// name with the blanks at the ends left out (a retired one brought back); only a name the list
// lacks takes a new place, without those blanks. Nothing found: the file is not written.
TEST(SpeciesFile, BlanksAtTheEndsOfANameAreNoPartOfIt) {
  const std::string bytes = Field("Ch\xEAne") + Field("H\xEAtre ") + Field("H\xEAtre") +
                            Field(" Pin", '\x01');
  const std::vector<std::string> names = {"Chêne", "Hêtre ", "Hêtre", " Pin"};
  const struct {
    const char* what;
    std::vector<std::string> add;
    std::vector<std::int32_t> places;
    std::vector<std::string> names;    // after the change
    std::vector<std::uint8_t> retired;
  } cases[] = {
      {"each of the two look-alikes by its very letters", {"Hêtre ", "Hêtre"}, {1, 2}, names,
       {0, 0, 0, 1}},
      {"the same name with other blanks: the first", {" Hêtre  ", "Chêne\t"}, {1, 0}, names,
       {0, 0, 0, 1}},
      {"a retired name comes back at its own place", {"Pin"}, {3}, names, {0, 0, 0, 0}},
      {"a new name joins without its end blanks", {" Noyer ", "Noyer"}, {4, 4},
       {"Chêne", "Hêtre ", "Hêtre", " Pin", "Noyer"}, {0, 0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    WriteFileAtomic(dir.path() / kSpeciesFileName, bytes);
    Settings s;
    ASSERT_EQ(LoadSpeciesFile(dir.path(), s).Status, FileLoadStatus::Loaded);
    EXPECT_EQ(s.SpeciesNames, names);
    EXPECT_EQ(AddSpecies(dir.path(), s, JobState{}, {}, c.add), c.places);
    EXPECT_EQ(s.SpeciesNames, c.names);
    EXPECT_EQ(OnDisk(dir.path()), c.names);
    EXPECT_EQ(MarksOnDisk(dir.path()), c.retired);
    if (c.names == names && c.retired[3] == 1) {
      EXPECT_EQ(Bytes(dir.path() / kSpeciesFileName), bytes);
    }
  }
}

// A name that fills its field has no room for the mark: its retirement is refused, said, and
// nothing changes.
TEST(SpeciesFile, ANameFillingItsFieldIsNotRetired) {
  test::TempDir dir;
  Settings s;
  s.SpeciesNames = {std::string(49, 'a'), std::string(48, 'b')};
  SaveSpeciesFile(dir.path(), s);
  const std::string before = Bytes(dir.path() / kSpeciesFileName);
  EXPECT_THROW(RetireSpecies(dir.path(), s, {0}), SettingsFileError);
  EXPECT_EQ(Bytes(dir.path() / kSpeciesFileName), before);
  RetireSpecies(dir.path(), s, {1});
  EXPECT_EQ(MarksOnDisk(dir.path()), (std::vector<std::uint8_t>{0, 1}));
  EXPECT_EQ(OnDisk(dir.path()), s.SpeciesNames);
}

// Two copies read the same list, then each adds its own wood: each name takes its own place, the
// second copy takes in the first's name, and the file holds both where they were given. A retire
// by one is a retire for the other at its next take-in, and the place is never given again.
TEST(SpeciesFile, TwoCopiesNeverGiveOnePlaceTwice) {
  test::TempDir dir;
  Settings a;
  a.SpeciesNames = {"Chêne", "", "Hêtre"};
  SaveSpeciesFile(dir.path(), a);
  Settings b = a;
  const JobState none;

  EXPECT_EQ(AddSpecies(dir.path(), a, none, {}, {"Érable"}), std::vector<std::int32_t>{3});
  EXPECT_EQ(AddSpecies(dir.path(), b, none, {}, {"Frêne", "Érable"}),
            (std::vector<std::int32_t>{4, 3}));
  const std::vector<std::string> both = {"Chêne", "", "Hêtre", "Érable", "Frêne"};
  EXPECT_EQ(b.SpeciesNames, both);
  EXPECT_EQ(OnDisk(dir.path()), both);
  TakeInSpeciesFile(dir.path(), a);
  EXPECT_EQ(a.SpeciesNames, both);

  RetireSpecies(dir.path(), b, {3});
  TakeInSpeciesFile(dir.path(), a);
  EXPECT_EQ(a.SpeciesNames, both);
  EXPECT_EQ(a.SpeciesRetired, (std::vector<std::uint8_t>{0, 0, 0, 1, 0}));
  EXPECT_EQ(AddSpecies(dir.path(), a, none, {}, {"Orme", "Érable"}),
            (std::vector<std::int32_t>{5, 3}));
  TakeInSpeciesFile(dir.path(), b);
  EXPECT_EQ(b.SpeciesRetired, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0}));
}

// Names of this copy the file lacks (a file deleted or put back from an older copy) are kept
// past what the file holds; a missing file is written whole.
TEST(SpeciesFile, TheFileIsTakenInWhereItHasPlaces) {
  test::TempDir dir;
  Settings s;
  s.SpeciesNames = {"Chêne", "Hêtre", "Pin"};
  const JobState none;
  TakeInSpeciesFile(dir.path(), s);  // no file: nothing changes
  EXPECT_EQ(s.SpeciesNames, (std::vector<std::string>{"Chêne", "Hêtre", "Pin"}));
  EXPECT_EQ(AddSpecies(dir.path(), s, none, {}, {"Pin"}), std::vector<std::int32_t>{2});
  EXPECT_EQ(OnDisk(dir.path()), (std::vector<std::string>{"Chêne", "Hêtre", "Pin"}));
  Settings older;
  older.SpeciesNames = {"Chêne", "Orme"};
  SaveSpeciesFile(dir.path(), older);
  TakeInSpeciesFile(dir.path(), s);
  EXPECT_EQ(s.SpeciesNames, (std::vector<std::string>{"Chêne", "Orme", "Pin"}));
}

// A list that cannot be written refuses the change, names the file and why, and changes nothing:
// neither the list nor the file. The causes stop root too: a folder where the species file or
// its lock would be, a disk that is full.
TEST(SpeciesFile, AListThatCannotBeWrittenRefusesTheChange) {
  const char* causes[] = {"species file is a folder", "lock is a folder", "disk full"};
  for (const char* cause : causes) {
    SCOPED_TRACE(cause);
    test::TempDir dir;
    Settings s;
    s.SpeciesNames = {"Chêne", "Hêtre"};
    const std::string what(cause);
    if (what == "species file is a folder") {
      std::filesystem::create_directory(dir.path() / kSpeciesFileName);
    } else {
      SaveSpeciesFile(dir.path(), s);
      if (what == "lock is a folder")
        std::filesystem::create_directory(dir.path() / kSpeciesLockFileName);
    }
    const auto attempt = [&](auto change) {
      try {
        change();
      } catch (const SettingsFileError& e) {
        EXPECT_EQ(e.fileName(), kSpeciesFileName);
        EXPECT_FALSE(std::string(e.what()).empty());
        return true;
      }
      return false;
    };
    const JobState none;
    if (what == "disk full") {
      test::FullDisk disk(120);
      ASSERT_TRUE(disk.active());
      EXPECT_TRUE(attempt([&] { AddSpecies(dir.path(), s, none, {}, {"Sapin"}); }));
    } else {
      EXPECT_TRUE(attempt([&] { AddSpecies(dir.path(), s, none, {}, {"Sapin"}); }));
      EXPECT_TRUE(attempt([&] { RetireSpecies(dir.path(), s, {0}); }));
      EXPECT_TRUE(attempt([&] { ReserveSpecies(dir.path(), s, {4}); }));
    }
    EXPECT_EQ(s.SpeciesNames, (std::vector<std::string>{"Chêne", "Hêtre"}));
    if (what != "species file is a folder") {
      EXPECT_EQ(OnDisk(dir.path()), (std::vector<std::string>{"Chêne", "Hêtre"}));
      EXPECT_EQ(MarksOnDisk(dir.path()), (std::vector<std::uint8_t>{0, 0}));
    }
  }
}

// The species file's reader takes at most 100,000 places: the list never grows past them, so no
// start ever refuses it.
TEST(SpeciesFile, NoAdditionPastTheReadersBound) {
  test::TempDir dir;
  Settings s;
  s.SpeciesNames.assign(kMaxSpeciesPlaces - 1, std::string());
  s.SpeciesNames[0] = "Chêne";
  SaveSpeciesFile(dir.path(), s);
  const JobState none;
  EXPECT_EQ(AddSpecies(dir.path(), s, none, {}, {"Sapin"}),
            std::vector<std::int32_t>{static_cast<std::int32_t>(kMaxSpeciesPlaces - 1)});
  const std::vector<std::string> full = s.SpeciesNames;
  try {
    AddSpecies(dir.path(), s, none, {}, {"Pin"});
    ADD_FAILURE() << "a place past the bound was given";
  } catch (const SettingsFileError& e) {
    EXPECT_EQ(e.fileName(), kSpeciesFileName);
    EXPECT_NE(std::string(e.what()).find("100000"), std::string::npos) << e.what();
  }
  EXPECT_EQ(s.SpeciesNames, full);
  Settings restarted;
  const FileLoadResult read = LoadSpeciesFile(dir.path(), restarted);
  EXPECT_EQ(read.Status, FileLoadStatus::Loaded);
  EXPECT_EQ(restarted.SpeciesNames.size(), kMaxSpeciesPlaces);
  EXPECT_EQ(restarted.SpeciesNames.back(), "Sapin");
}

// ---- Each step works on the file as it is now ---------------------------------------------------

// Another process, standing for another copy of the program: `piece` runs in a child that then
// waits until Release() (or is killed by Kill()).
class OtherProcess {
 public:
  explicit OtherProcess(const std::function<void()>& piece) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      piece();
      (void)!::write(ready[1], "r", 1);
      char c;
      (void)!::read(release[0], &c, 1);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char c;
    started_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
  }
  ~OtherProcess() { Release(); }
  bool started() const { return started_; }
  void Release() { End(false); }
  void Kill() { End(true); }

 private:
  void End(bool kill) {
    if (pid_ <= 0) return;
    if (kill) ::kill(pid_, SIGKILL);
    ::close(release_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  int release_ = -1;
  bool started_ = false;
};

// The species lock is never waited on for ever, and never taken through a link at its name: the
// change is refused, names the cause, and nothing is written, nor made at the link's target.
TEST(SpeciesFile, ALockThatCannotBeHadRefusesTheChange) {
  const char* causes[] = {"held by another process", "a link to a missing file elsewhere",
                          "a link to a file elsewhere"};
  for (const std::string cause : causes) {
    SCOPED_TRACE(cause);
    test::TempDir dir;
    test::TempDir elsewhere;
    Settings s;
    s.SpeciesNames = {"Chêne", "Hêtre"};
    SaveSpeciesFile(dir.path(), s);
    const std::string before = Bytes(dir.path() / kSpeciesFileName);
    const std::filesystem::path lock = dir.path() / kSpeciesLockFileName;
    const std::filesystem::path target = elsewhere.path() / "verrou";
    if (cause == "a link to a file elsewhere") WriteFileAtomic(target, "");
    if (cause != "held by another process") std::filesystem::create_symlink(target, lock);
    OtherProcess holder([&] {
      if (cause != "held by another process") return;
      const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0666);
      ::flock(fd, LOCK_EX);
    });
    ASSERT_TRUE(holder.started());
    const JobState none;
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { AddSpecies(dir.path(), s, none, {}, {"Sapin"}); },
             [&] { RetireSpecies(dir.path(), s, {0}); },
             [&] { ReserveSpecies(dir.path(), s, {3}); }}) {
      try {
        change();
        ADD_FAILURE() << "the change went on";
      } catch (const SettingsFileError& e) {
        EXPECT_EQ(e.fileName(), kSpeciesFileName);
        EXPECT_NE(std::string(e.what()).find(lock.string()), std::string::npos) << e.what();
      }
    }
    EXPECT_EQ(s.SpeciesNames, (std::vector<std::string>{"Chêne", "Hêtre"}));
    EXPECT_EQ(Bytes(dir.path() / kSpeciesFileName), before);
    EXPECT_EQ(std::filesystem::exists(target), cause == "a link to a file elsewhere");
    // Once the other process lets go, the addition is made.
    holder.Release();
    if (cause == "held by another process") {
      EXPECT_EQ(AddSpecies(dir.path(), s, none, {}, {"Sapin"}), std::vector<std::int32_t>{2});
    }
  }
}

// A species file that is there but cannot be read (no read permission for an ordinary user, a
// link to such a file) or that its reader refuses (past its 100,000 places) is never written
// over, nor through: the start says so, every change is refused with the reason and the file's
// path, and the names another copy wrote keep their places. A read-only one is read.
TEST(SpeciesFile, AFileThatCannotBeReadIsNeverWrittenOver) {
  const char* causes[] = {"unreadable", "a link to an unreadable file", "past the reader's bound",
                          "read-only"};
  for (const std::string cause : causes) {
    SCOPED_TRACE(cause);
    test::TempDir dir;
    test::TempDir elsewhere;
    namespace fs = std::filesystem;
    Settings other;
    other.SpeciesNames = {"Chêne", "Frêne"};  // Frêne: another copy's addition
    if (cause == "past the reader's bound") other.SpeciesNames.resize(kMaxSpeciesPlaces + 1, "Orme");
    const bool linked = cause == "a link to an unreadable file";
    const fs::path home = linked ? elsewhere.path() : dir.path();
    SaveSpeciesFile(home, other);
    const fs::path file = home / kSpeciesFileName;
    if (linked) fs::create_symlink(file, dir.path() / kSpeciesFileName);
    const std::string before = Bytes(file);
    // The ordinary user may create files in the folders; it may write, not read, the file (or,
    // read-only, read and not write it).
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(elsewhere.path(), fs::perms::all);
    if (cause == "unreadable" || linked) fs::permissions(file, fs::perms::owner_write);
    // Read-only: the user may read it, and neither write it nor make it writable (not its own).
    if (cause == "read-only") fs::permissions(file, fs::perms::owner_read | fs::perms::group_read |
                                                        fs::perms::others_read);
    if (::geteuid() == 0 && cause != "read-only") (void)!::chown(file.c_str(), 65534, 65534);
    const test::ChildReport report = test::RunAsOrdinaryUser([&] {
      std::string told;
      Settings s;
      s.SpeciesNames = {"Chêne"};  // this copy's list, from before the other's addition
      const FileLoadResult load = LoadSpeciesFile(dir.path(), s);
      told += load.Status == FileLoadStatus::Refused ? "start told;"
              : load.Status == FileLoadStatus::Loaded ? "read;"
                                                      : "start silent;";
      told += load.Status != FileLoadStatus::Refused ||
                      load.Detail.find(dir.path().string()) != std::string::npos
                  ? ""
                  : "no path;";
      const auto refused = [&](const std::function<void()>& change) {
        try {
          change();
        } catch (const SettingsFileError& e) {
          return e.readOnly() || std::string(e.what()).find(dir.path().string()) !=
                                     std::string::npos
                     ? "refused;"
                     : "no path;";
        }
        return "done;";
      };
      const JobState none;
      told += refused([&] { AddSpecies(dir.path(), s, none, {}, {"Sapin"}); });
      told += refused([&] { RetireSpecies(dir.path(), s, {0}); });
      told += refused([&] { ReserveSpecies(dir.path(), s, {5}); });
      return told;
    });
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(report.Ended);
    // A read-only file is read, and refused only as read-only.
    EXPECT_EQ(report.Told, cause == "read-only" ? "read;refused;refused;refused;"
                                                : "start told;refused;refused;refused;");
    EXPECT_EQ(Bytes(file), before);
    if (linked) {
      EXPECT_TRUE(fs::is_symlink(dir.path() / kSpeciesFileName));
    }
  }
}

// Earlier versions kept a file of the places each copy used, "FEssences.<process>-<twelve small
// hexadecimal digits>.utilisees", held while the copy ran: the start removes those no process
// holds (a killed copy's), and leaves a live copy's. A shop's own files beside the list stay,
// whatever they are called, unless named exactly so.
TEST(SpeciesFile, TheStartRemovesTheFilesOfPlacesInUseNoProcessHolds) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  const fs::path dead = dir.path() / "FEssences.1234-0123456789ab.utilisees";
  const fs::path live = dir.path() / "FEssences.5678-fedcba987654.utilisees";
  const std::vector<fs::path> kept = {
      dir.path() / "FEssences.notes",
      dir.path() / "FEssences.dat.avant-import",
      dir.path() / "FEssences.notes-de-juin",
      dir.path() / "FEssences.mes-notes.utilisees",
      dir.path() / "FEssences.1234-abc.utilisees",            // too short a unique part
      dir.path() / "FEssences.1234-0123456789AB.utilisees",   // capitals
      dir.path() / "FEssences.-0123456789ab.utilisees",       // no process number
      dir.path() / "FEssences.12a4-0123456789ab.utilisees",   // a letter in the number
      dir.path() / "FEssences.1234-0123456789abc.utilisees",  // thirteen digits
      dir.path() / "FEssences.1234-0123456789ab.utilisees.bak",
      dir.path() / "Essences.1234-0123456789ab.utilisees",
  };
  for (const fs::path& f : kept) WriteFileAtomic(f, "\x01\0\0\0");
  for (const fs::path& f : {dead, live}) WriteFileAtomic(f, "\x01\0\0\0");
  OtherProcess holder([&] {
    const int fd = ::open(live.c_str(), O_RDWR);
    ::flock(fd, LOCK_EX);
  });
  ASSERT_TRUE(holder.started());
  RemoveDeadSpeciesUses(dir.path());
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(live));
  for (const fs::path& f : kept) EXPECT_TRUE(fs::exists(f)) << f;
  holder.Kill();
  RemoveDeadSpeciesUses(dir.path());
  EXPECT_FALSE(fs::exists(live));
  for (const fs::path& f : kept) EXPECT_TRUE(fs::exists(f)) << f;
}

// ---- One list, several users, several data folders -----------------------------------------

// Two users share a data folder that both may write. The first makes the species list and its
// lock under umask 077, the second works under it too, and root comes after as a third: each adds
// a name and retires one, and every change is on disk. The list and its lock file are left
// readable and writable by every user the folder lets write; those of a user's own that an
// earlier start left narrower are widened at that user's next change.
TEST(SpeciesFile, UsersSharingAFolderEachChangeTheListWhateverTheirUmask) {
  namespace fs = std::filesystem;
  for (const bool leftNarrow : {false, true}) {
    SCOPED_TRACE(leftNarrow ? "a narrow list and lock left by an earlier start" : "no list yet");
    test::TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const fs::path file = dir.path() / kSpeciesFileName;
    const fs::path lock = dir.path() / kSpeciesLockFileName;
    if (leftNarrow) {
      Settings stored;
      stored.SpeciesNames = {"Chêne"};
      SaveSpeciesFile(dir.path(), stored);
      WriteFileAtomic(lock, "");
      fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write);
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write |
                                fs::perms::group_read | fs::perms::others_read);
      if (::geteuid() == 0) {
        ASSERT_EQ(::chown(lock.c_str(), test::kNobody, test::kNobody), 0);
        ASSERT_EQ(::chown(file.c_str(), test::kNobody, test::kNobody), 0);
      }
    }
    const auto addAndRetire = [&](const std::vector<std::string>& names, std::size_t retired) {
      ::umask(077);
      Settings s;
      (void)LoadSpeciesFile(dir.path(), s);
      const JobState none;
      try {
        AddSpecies(dir.path(), s, none, {}, names);
        RetireSpecies(dir.path(), s, {retired});
      } catch (const SettingsFileError& e) {
        return std::string(e.what());
      }
      return std::string("done");
    };
    test::ChildReport report =
        test::RunAsOrdinaryUser([&] { return addAndRetire({"Chêne", "Hêtre"}, 0); });
    ASSERT_TRUE(report.Ended);
    EXPECT_EQ(report.Told, "done");
    report = test::RunAsOrdinaryUser([&] { return addAndRetire({"Pin"}, 1); }, test::kDaemon);
    ASSERT_TRUE(report.Ended);
    EXPECT_EQ(report.Told, "done");
    for (const fs::path& shared : {file, lock}) {
      struct stat st {};
      ASSERT_EQ(::stat(shared.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0666, 0666u) << shared << " " << std::oct << st.st_mode;
    }
    const mode_t before = ::umask(077);
    EXPECT_EQ(addAndRetire({"Sapin"}, 2), "done");
    ::umask(before);
    EXPECT_EQ(OnDisk(dir.path()), (std::vector<std::string>{"Chêne", "Hêtre", "Pin", "Sapin"}));
    EXPECT_EQ(MarksOnDisk(dir.path()), (std::vector<std::uint8_t>{1, 1, 1, 0}));
  }
}

// In a folder only its members' group may write, the list and its lock file are theirs to change
// too, and not the other users'.
TEST(SpeciesFile, TheLockFileFollowsWhoMayWriteItsFolder) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_all |
                                  fs::perms::others_read | fs::perms::others_exec);
  // The members' group: another than the maker's own, where the tests may give the folder one.
  const gid_t members = ::geteuid() == 0 ? test::kDaemon : ::getegid();
  ASSERT_EQ(::chown(dir.path().c_str(), static_cast<uid_t>(-1), members), 0);
  const mode_t before = ::umask(077);
  Settings s;
  const JobState none;
  AddSpecies(dir.path(), s, none, {}, {"Chêne"});
  ::umask(before);
  struct stat st {};
  ASSERT_EQ(::stat((dir.path() / kSpeciesLockFileName).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0660u) << std::oct << st.st_mode;
  EXPECT_EQ(st.st_gid, members);
  ASSERT_EQ(::stat((dir.path() / kSpeciesFileName).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0666, 0664u) << std::oct << st.st_mode;
  EXPECT_EQ(st.st_gid, members);
}

// Data folders that share one species file through links (one with the file, one linked to it,
// one linked to the link, the last by a relative link) take one lock: the one beside the file the
// links name. Held there, a change through any of them waits for it; a file under another name
// is locked beside it under its own name.
TEST(SpeciesFile, FoldersSharingTheFileThroughLinksTakeItsOneLock) {
  namespace fs = std::filesystem;
  test::TempDir root;
  const fs::path shared = root.path() / "atelier", linked = root.path() / "poste-1",
                 chained = root.path() / "poste-2", relative = root.path() / "poste-3";
  for (const fs::path& f : {shared, linked, chained, relative}) fs::create_directory(f);
  Settings stored;
  stored.SpeciesNames = {"Chêne"};
  SaveSpeciesFile(shared, stored);
  fs::create_symlink(shared / kSpeciesFileName, linked / kSpeciesFileName);
  fs::create_symlink(linked / kSpeciesFileName, chained / kSpeciesFileName);
  fs::create_symlink(fs::path("..") / "atelier" / kSpeciesFileName, relative / kSpeciesFileName);
  for (const fs::path& folder : {shared, linked, chained, relative}) {
    EXPECT_EQ(fs::canonical(SpeciesLockPath(folder).parent_path()) /
                  SpeciesLockPath(folder).filename(),
              fs::canonical(shared) / kSpeciesLockFileName)
        << folder;
  }
  OtherProcess holder([&] {
    const int fd = ::open((shared / kSpeciesLockFileName).c_str(), O_RDWR | O_CREAT, 0666);
    ::flock(fd, LOCK_EX);
  });
  ASSERT_TRUE(holder.started());
  for (const fs::path& folder : {linked, chained, relative}) {
    SCOPED_TRACE(folder.string());
    Settings s;
    SpeciesChange change;
    change.Add = {"Sapin"};
    change.Patience = std::chrono::milliseconds(0);
    try {
      ChangeSpeciesFile(folder, s, change);
      ADD_FAILURE() << "changed without the shared file's lock";
    } catch (const SettingsFileError& e) {
      EXPECT_NE(std::string(e.what()).find(kSpeciesLockFileName), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(folder / kSpeciesLockFileName));
  }
  EXPECT_EQ(OnDisk(shared), (std::vector<std::string>{"Chêne"}));
  holder.Release();
  Settings s;
  const JobState none;
  EXPECT_EQ(AddSpecies(chained, s, none, {}, {"Sapin"}), std::vector<std::int32_t>{1});
  EXPECT_TRUE(fs::is_symlink(chained / kSpeciesFileName));
  EXPECT_EQ(OnDisk(shared), (std::vector<std::string>{"Chêne", "Sapin"}));

  const fs::path renamed = root.path() / "poste-4";
  fs::create_directory(renamed);
  fs::create_symlink(shared / "bois.dat", renamed / kSpeciesFileName);
  EXPECT_EQ(SpeciesLockPath(renamed), shared / "bois.dat.lock");
}

// Two copies, one on each of two data folders linked to one species file, each adding names one at
// a time at once: every name lands once, at the place its copy was given.
TEST(SpeciesFile, CopiesOnLinkedFoldersNeverDoubleAPlace) {
  namespace fs = std::filesystem;
  test::TempDir root;
  const fs::path first = root.path() / "a", second = root.path() / "b";
  fs::create_directory(first);
  fs::create_directory(second);
  Settings stored;
  stored.SpeciesNames = {"Chêne"};
  SaveSpeciesFile(first, stored);
  fs::create_symlink(first / kSpeciesFileName, second / kSpeciesFileName);
  constexpr int kNamesEach = 40;
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const fs::path told = root.path() / "places";
  const auto copy = [&](const fs::path& folder, const std::string& prefix) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::close(go[1]);
    char c;
    (void)!::read(go[0], &c, 1);  // all start at once
    Settings s;
    (void)LoadSpeciesFile(folder, s);
    const JobState none;
    std::string places;
    for (int i = 0; i < kNamesEach; ++i) {
      const std::string name = prefix + std::to_string(i);
      try {
        const std::vector<std::int32_t> got = AddSpecies(folder, s, none, {}, {name});
        places += name + "=" + std::to_string(got.at(0)) + "\n";
      } catch (const std::exception&) {
        ::_exit(1);
      }
    }
    WriteFileAtomic(told.string() + prefix, places);
    ::_exit(0);
  };
  const pid_t a = copy(first, "A"), b = copy(second, "B");
  ::close(go[0]);
  ::close(go[1]);
  for (const pid_t pid : {a, b}) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::vector<std::string> names = OnDisk(first);
  ASSERT_EQ(names.size(), 1u + 2 * kNamesEach);
  for (const std::string prefix : {"A", "B"}) {
    std::istringstream lines(Bytes(told.string() + prefix));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
      const std::size_t eq = line.find('=');
      const std::size_t place = std::stoul(line.substr(eq + 1));
      ASSERT_LT(place, names.size());
      EXPECT_EQ(names[place], line.substr(0, eq));
    }
    EXPECT_EQ(count, kNamesEach);
  }
}

// Every name the program adds can be retired: a new name has at most 48 characters, the 49th
// would fill its field and leave no room for the retired mark. The refusal says why and changes
// nothing; a name of 49 characters already in a file is read, found again at its place, and kept.
TEST(SpeciesFile, ANewNameLeavesRoomForItsRetiredMark) {
  test::TempDir dir;
  std::string accented48;
  for (int i = 0; i < 48; ++i) accented48 += "é";  // 96 bytes of UTF-8, 48 characters
  const std::string long49(49, 'c');
  Settings s;
  s.SpeciesNames = {"Chêne"};
  SaveSpeciesFile(dir.path(), s);
  const JobState none;
  for (const std::string& name : {long49, accented48 + "é"}) {
    const std::string before = Bytes(dir.path() / kSpeciesFileName);
    try {
      AddSpecies(dir.path(), s, none, {}, {"Pin", name});
      ADD_FAILURE() << "a name of 49 characters added";
    } catch (const SettingsFileError& e) {
      EXPECT_NE(std::string(e.what()).find("48"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
    EXPECT_EQ(Bytes(dir.path() / kSpeciesFileName), before);
    EXPECT_EQ(s.SpeciesNames, (std::vector<std::string>{"Chêne"}));
  }
  EXPECT_EQ(AddSpecies(dir.path(), s, none, {}, {accented48, std::string(48, 'b')}),
            (std::vector<std::int32_t>{1, 2}));
  RetireSpecies(dir.path(), s, {1, 2});
  EXPECT_EQ(MarksOnDisk(dir.path()), (std::vector<std::uint8_t>{0, 1, 1}));

  // Written by another program: kept, found at its place, never retired.
  Settings other;
  other.SpeciesNames = {"Chêne", long49};
  SaveSpeciesFile(dir.path(), other);
  Settings read;
  ASSERT_EQ(LoadSpeciesFile(dir.path(), read).Status, FileLoadStatus::Loaded);
  EXPECT_EQ(read.SpeciesNames, (std::vector<std::string>{"Chêne", long49}));
  EXPECT_EQ(AddSpecies(dir.path(), read, none, {}, {long49}), std::vector<std::int32_t>{1});
  EXPECT_THROW(RetireSpecies(dir.path(), read, {1}), SettingsFileError);
  EXPECT_EQ(OnDisk(dir.path()), (std::vector<std::string>{"Chêne", long49}));
}

}  // namespace
}  // namespace tranchex
