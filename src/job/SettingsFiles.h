#pragma once
// The settings and reference files of the data folder, one loader and one saver each:
//
//   "Options.dat"       226 bytes: the options, field after field (see SettingsFiles.cpp)
//   "Unite.dat"          38 bytes: factor (double), abbreviation and second text (15-byte fields)
//   "FEssences.dat"      species, one 50-byte text field each, no count
//   "FDesPieces.dat"     designations, the same
//   "FDimPanneaux.dat"   int32 count, then 16-byte records (length, width, thickness, kind)
//   "FDimPieces.dat"     the same for the part sizes
//   "FEtiquettes.dat"    int32 count, then 39-byte records (15-byte name, six int32)
//
// Little-endian, int32 integers, IEEE 754 doubles; texts are Windows-1252, NUL-terminated in
// fixed fields. A loader reads the whole file before it changes anything: a refused file (short,
// too large, a count it cannot hold, a value out of range) leaves the settings as a missing file
// would, never half-loaded. A saver writes the whole file atomically or throws and leaves the old
// file as it was.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "job/Settings.h"
#include "platform/FileLock.h"

namespace tranchex {

inline constexpr const char* kOptionsFileName = "Options.dat";
inline constexpr const char* kUnitFileName = "Unite.dat";
inline constexpr const char* kSpeciesFileName = "FEssences.dat";
inline constexpr const char* kDesignationsFileName = "FDesPieces.dat";
inline constexpr const char* kPanelSizesFileName = "FDimPanneaux.dat";
inline constexpr const char* kPartSizesFileName = "FDimPieces.dat";
inline constexpr const char* kLabelsFileName = "FEtiquettes.dat";
// The job folder, inside the data folder: where the open and save dialogs start.
inline constexpr const char* kJobFolderName = "Mesdebits";

inline constexpr std::size_t kOptionsFileSize = 226;
inline constexpr std::size_t kUnitFileSize = 38;
inline constexpr std::size_t kNameFieldSize = 50;  // a species or a designation
inline constexpr std::size_t kDimensionsRecordSize = 16;
inline constexpr std::size_t kLabelRecordSize = 39;
inline constexpr std::size_t kLabelNameFieldSize = 15;
inline constexpr std::size_t kWordFieldSize = 21;
inline constexpr std::size_t kUnitTextFieldSize = 15;

// The job folder of a data folder.
std::filesystem::path JobFolderPath(const std::filesystem::path& dataFolder);

enum class FileLoadStatus {
  Loaded,   // the file was read
  Missing,  // no file: the file's missing-file behaviour
  Refused,  // the file is there but unreadable or corrupt: as missing, and a message
  Mended,   // read, but values out of their range took their factory values: a message
};

struct FileLoadResult {
  FileLoadStatus Status = FileLoadStatus::Missing;
  // For a refused file: language text 126 followed by the file name, as the warning box shows
  // it (its caption is text 126 too), and what was wrong.
  std::string Message;
  std::string Detail;
};

// A settings file that cannot be written. ReadOnly: the file exists and stays read-only (the
// message is language text 215, the box's caption text 126). The old file is untouched.
class SettingsFileError : public std::runtime_error {
 public:
  SettingsFileError(const std::string& message, std::string fileName, bool readOnly)
      : std::runtime_error(message), fileName_(std::move(fileName)), readOnly_(readOnly) {}
  const std::string& fileName() const { return fileName_; }
  bool readOnly() const { return readOnly_; }

 private:
  std::string fileName_;
  bool readOnly_;
};

// ---- Unit of measure ----------------------------------------------------------------------
// Missing, shorter than 38 bytes or with a factor that is not a finite number above 0: factor
// 10.0 and "mm" (the second text kept) and UnitFileDirty := 1, so the file is written at close.
FileLoadResult LoadUnitFile(const std::filesystem::path& dataFolder, Settings& settings);
void SaveUnitFile(const std::filesystem::path& dataFolder, Settings& settings);

// ---- Options ------------------------------------------------------------------------------
// Missing or unreadable: every option takes its default, the words are the language texts and
// CustomWordsLoaded := 0. Read: each option is judged on its own, by what the form that edits it
// takes (job/OptionBounds.h, CheckOptionWord, ImportColumnsProblem; a flag's byte reads as 0 or
// 1): one the file cuts short, or one its form could not have given, takes its factory value
// alone and every other keeps the file's value; CustomWordsLoaded := 1. Either gives one message
// (Mended, naming the options put back) and marks the file to be written back whole at exit, its
// old bytes kept beside it ("Options.dat.bak"). The eight import columns get their keys and
// titles; OptionsFileDirty := 0 unless the file is to be written back.
FileLoadResult LoadOptionsFile(const std::filesystem::path& dataFolder, Settings& settings);
void SaveOptionsFile(const std::filesystem::path& dataFolder, Settings& settings);
// Why an import column map cannot be used, or nothing: eight entries, each present or not; the
// present ones carry the columns 1..k, each once (k of them), and include the count, the length
// and the width, which have no automatic value. Options holding another map are refused.
std::optional<std::string> ImportColumnsProblem(const std::vector<OPTION_COL_IMPORT>& columns);
// The options of a missing file.
void ApplyDefaultOptions(Settings& settings);
// The four words for a panel and a part as the language texts have them.
void ApplyDefaultWords(Settings& settings);

// ---- The words for a panel and a part ------------------------------------------------------
// The options file holds each word in 20 Windows-1252 characters: a word is 1 to 20 of them,
// without NUL or any other control character (the words stand in captions, on one line).
inline constexpr std::size_t kMaxOptionWordLength = kWordFieldSize - 1;
enum class OptionWordFault {
  None,
  BadLength,    // no character, or more than kMaxOptionWordLength
  NotStorable,  // a character Windows-1252 cannot hold, or a NUL
  ControlCharacter,  // a tab, a line break, U+0001, ...
};
OptionWordFault CheckOptionWord(const std::string& word);
// The plural made from a singular word: the word followed by "s", or the word alone when the "s"
// would take it past kMaxOptionWordLength characters.
std::string PluralOfWord(const std::string& singular);

// ---- Species and designations -------------------------------------------------------------
// Missing or refused: the list is left as it was. A last field cut short still gives an entry.
// The species loader also reads each place's retired mark (below).
FileLoadResult LoadSpeciesFile(const std::filesystem::path& dataFolder, Settings& settings);
FileLoadResult LoadDesignationsFile(const std::filesystem::path& dataFolder, Settings& settings);
// The species in list order, with their retired marks: job records refer to a species by its
// position. Writes the list as it stands; the program itself changes the file only through the
// changes below.
void SaveSpeciesFile(const std::filesystem::path& dataFolder, Settings& settings);
// Sorts the designations in place by their Windows-1252 bytes, then writes them.
void SaveDesignationsFile(const std::filesystem::path& dataFolder, Settings& settings);

// ---- The species file, shared by every copy on the data folder -----------------------------
// A job file names each record's species by its place in "FEssences.dat", and a place, once it
// names a species, names it for good: it never moves, is never emptied, is never given to another
// name. A deleted name is retired: a mark in its field's filler bytes, after the name's NUL,
// where no reader of the format looks (a reader that drops the mark only shows the name again).
// A name that fills its field (49 characters) has no room for the mark and cannot be retired, so
// no new name is longer than kMaxNewSpeciesNameLength; one already in a file is kept as it is.
// Every change is made under the species lock (SpeciesLockPath), after taking in what the file
// holds now, and written whole at once. A change that cannot be made throws SettingsFileError
// (the reason, for "FEssences.dat") and leaves the list as it was.
inline constexpr const char* kSpeciesLockFileName = "FEssences.lock";
inline constexpr std::size_t kMaxNewSpeciesNameLength = kNameFieldSize - 2;
// How long a change waits for another copy to finish its own: a write of a few kilobytes, so far
// beyond what a live copy takes.
inline constexpr std::chrono::milliseconds kSpeciesLockPatience{5000};
// The species lock: the lock file beside the file "FEssences.dat" names once its links are
// followed ("FEssences.lock" there, or that file's name and ".lock" when it is named otherwise).
// Data folders that share one species file through links so take one lock. Throws FileAccessError
// for a loop of links.
std::filesystem::path SpeciesLockPath(const std::filesystem::path& dataFolder);
// The most places the species file's reader accepts.
inline constexpr std::size_t kMaxSpeciesPlaces = 100000;
// The byte at the end of a field that retires its name: the name's NUL lies before it.
inline constexpr char kSpeciesRetiredMark = '\x01';

// A species file that is there but cannot be read (no permission, anything but a regular file) or
// that its reader refuses (past kMaxSpeciesPlaces) is never written over: every change throws
// SettingsFileError saying so, with the file's path, and the start says it (LoadSpeciesFile).

// The list becomes what the file holds: each place the file has takes the file's name and mark,
// places past the file keep this copy's. A missing, unreadable or refused file leaves the list as
// it was. No lock is needed to read: the file is always replaced whole.
void TakeInSpeciesFile(const std::filesystem::path& dataFolder, Settings& settings);

// What one change does, under the lock and on the list as the file holds it now:
// - `Reserve`: places records name past the list (a job from another data folder). The list first
//   grows to the highest of them + 1 with empty places, which no name ever takes; only places
//   below the list's size + kSpeciesReserveReach and below kSpeciesReserveLimit are reserved.
// - `Add`: each name gets the place the list has for it (exact letters; a retired name is brought
//   back at its own place) or the next place, never one of `Avoid` (the places the open job and
//   forms name: such a place is reserved instead); their places are returned in `Places`.
// - `Retire`: the names at these places are retired.
inline constexpr std::size_t kSpeciesReserveReach = 1000;
inline constexpr std::size_t kSpeciesReserveLimit = 99000;
struct SpeciesChange {
  std::vector<std::int64_t> Reserve;
  std::vector<std::int64_t> Avoid;
  std::vector<std::string> Add;
  std::vector<std::size_t> Retire;
  std::vector<std::int32_t> Places;  // out
  std::chrono::milliseconds Patience = kSpeciesLockPatience;  // the wait for the lock
};
// Writes the file unless it already holds the list as it stands. Refused past kMaxSpeciesPlaces,
// for a new name past kMaxNewSpeciesNameLength characters, and for a retire of a name that fills
// its field.
void ChangeSpeciesFile(const std::filesystem::path& dataFolder, Settings& settings,
                       SpeciesChange& change);
// Whether a reservation on a list of `listSize` places takes this place.
bool SpeciesPlaceReservable(std::int64_t place, std::size_t listSize);

// Earlier versions kept, beside the lists, a file of the places each copy's job used,
// "FEssences.<process>-<unique>.utilisees" (the process number in decimal digits, the unique part
// twelve small hexadecimal digits), held (flock) while the copy ran. The start removes those no
// process holds, and only names of that exact shape; a live earlier copy keeps its own.
inline constexpr const char* kSpeciesUsesPrefix = "FEssences.";
inline constexpr const char* kSpeciesUsesSuffix = ".utilisees";
void RemoveDeadSpeciesUses(const std::filesystem::path& dataFolder);

// ---- Standard sizes -----------------------------------------------------------------------
// "FDimPanneaux.dat" (exact name) is PanelSizes, any other name PartSizes. A count of 0 or less
// gives an empty list. Missing or refused: the list is left as it was.
FileLoadResult LoadDimensionsFile(const std::filesystem::path& dataFolder,
                                  const std::string& fileName, Settings& settings);
// Sorts the list in place by length (records of equal length keep their order), then writes it.
void SaveDimensionsFile(const std::filesystem::path& dataFolder, const std::string& fileName,
                        Settings& settings);

// ---- Label formats ------------------------------------------------------------------------
// A count of 0 or less gives an empty list. Missing or refused: the list is left as it was.
FileLoadResult LoadLabelsFile(const std::filesystem::path& dataFolder, Settings& settings);
// Writes the list unsorted. An empty list removes the file instead: a file with a count of 0
// would stop other readers of the format at their start, and a missing file is an empty list.
void SaveLabelsFile(const std::filesystem::path& dataFolder, Settings& settings);

// ---- Start and close ----------------------------------------------------------------------
// The loaders in start order (unit, options, species, panel sizes, part sizes, labels,
// designations) with the dirty flags cleared as the start-up does. Returns the results of the
// refused and mended files, for the warning boxes.
std::vector<FileLoadResult> LoadSettingsFiles(const std::filesystem::path& dataFolder,
                                              Settings& settings);

// The savers of the files whose dirty flag is set, in close order (panel sizes, part sizes,
// labels, unit, options, designations; the species file is written at each change instead),
// except the files named in `kept`. A failure does not stop the others; the messages of the
// failures are returned. The flags are left as they are.
std::vector<SettingsFileError> SaveDirtySettingsFiles(const std::filesystem::path& dataFolder,
                                                      Settings& settings,
                                                      const std::set<std::string>& kept = {});
// The names of the files whose dirty flag is set, in close order.
std::vector<std::string> DirtySettingsFileNames(const Settings& settings);

// ---- Two copies on one data folder ---------------------------------------------------------
// A digest of a list file's bytes as they are on disk, nothing for a missing or unreadable
// file. Taken when a list is read and compared at close: a file whose digest changed was
// written meanwhile by another copy of the program, and is not written over.
using FileDigest = std::optional<std::size_t>;
FileDigest ListFileDigest(const std::filesystem::path& file);
// The names of the six reference files written at close, in close order.
const std::vector<std::string>& SettingsFileNames();

}  // namespace tranchex
