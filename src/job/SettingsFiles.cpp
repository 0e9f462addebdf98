#include "job/SettingsFiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <variant>

#include "platform/BinaryIO.h"
#include "platform/Blanks.h"
#include "platform/Cp1252.h"
#include "platform/FileIO.h"
#include "platform/FileLock.h"
#include "platform/TextIds.h"
#include "platform/Texts.h"
#include "job/JobRecordChecks.h"
#include "job/ListLookup.h"
#include "job/ListTexts.h"
#include "job/OptionBounds.h"
#include "job/Outils_debit.h"

namespace tranchex {
namespace fs = std::filesystem;

namespace {

// Bounds on the files we read whole: far beyond any list a shop keeps, small enough to hold.
constexpr std::size_t kMaxOptionsFileBytes = 64 * 1024;
constexpr std::size_t kMaxNameFileBytes = kNameFieldSize * kMaxSpeciesPlaces;
constexpr std::size_t kMaxCountedFileBytes = 16 * 1024 * 1024;

// The eight import columns: their keys and the language texts of their titles.
struct ImportColumnRow {
  const char* Key;
  int TitleId;
};
constexpr std::array<ImportColumnRow, kImportColumnCount> kImportColumnRows = {{
    {"CbxNumColRef", TextId::Columns::TextReference},
    {"CbxNumColDes", TextId::Columns::TextDesignation},
    {"CbxNumColNB", TextId::Columns::TextCount},
    {"CbxNumColLng", TextId::Columns::TextLength},
    {"CbxNumColLarg", TextId::Columns::TextWidth},
    {"CbxNumColEp", TextId::Columns::TextThickness},
    {"CbxNumColEss", TextId::Columns::TextSpecies},
    {"CbxNumColSens", TextId::Columns::TextGrain},
}};

// The file's bytes, or why there are none.
struct RawFile {
  FileLoadStatus Status = FileLoadStatus::Missing;
  std::string Bytes;
  std::string Detail;
};

RawFile ReadRaw(const fs::path& path, std::size_t maxBytes) {
  RawFile raw;
  std::error_code ec;
  if (!fs::exists(path, ec) && !ec) return raw;  // Missing
  try {
    raw.Bytes = ReadFileBytes(path, maxBytes);
    raw.Status = FileLoadStatus::Loaded;
  } catch (const FileAccessError&) {
    // A file that cannot be opened is taken as missing, without a message.
    raw.Status = FileLoadStatus::Missing;
  } catch (const FileFormatError& e) {
    raw.Status = FileLoadStatus::Refused;
    raw.Detail = e.what();
  }
  return raw;
}

FileLoadResult Refused(Settings& settings, const std::string& fileName, std::string detail) {
  if (std::find(settings.RefusedFiles.begin(), settings.RefusedFiles.end(), fileName) ==
      settings.RefusedFiles.end()) {
    settings.RefusedFiles.push_back(fileName);
  }
  FileLoadResult result;
  result.Status = FileLoadStatus::Refused;
  result.Message = LoadString(TextId::Messages::MsgOpenError) + fileName;
  result.Detail = std::move(detail);
  return result;
}

FileLoadResult Result(FileLoadStatus status) {
  FileLoadResult result;
  result.Status = status;
  return result;
}

// The text of a field, or of the part of a field a file ends in: the bytes up to the first NUL,
// never more than the field holds (a writer may fill a field to its end).
// The Windows-1252 bytes of a text for a field of the given width, shortened to width - 1 bytes
// when longer. A character the code page lacks cannot be stored: the file is not written.
std::string EncodeFieldText(const std::string& text, std::size_t width, const char* fileName) {
  std::optional<std::string> bytes = Utf8ToCp1252(text);
  if (!bytes) {
    throw SettingsFileError("Le texte \"" + text + "\" de " + fileName +
                                " contient un caractère qui ne peut pas être enregistré",
                            fileName, false);
  }
  if (bytes->size() > width - 1) bytes->resize(width - 1);
  return *bytes;
}

void WriteFieldText(BinaryWriter& w, const std::string& text, std::size_t width,
                    const char* fileName) {
  const std::string bytes = EncodeFieldText(text, width, fileName);
  w.writeBytes(bytes);
  w.writeZeros(width - bytes.size());
}

// A file refused at load never reached the lists: before it is replaced, its bytes are kept
// beside it ("name.bak", or "name.bak2" and up when that is taken).
void KeepRefusedCopy(const fs::path& path, const char* fileName, const Settings& settings) {
  if (std::find(settings.RefusedFiles.begin(), settings.RefusedFiles.end(), fileName) ==
      settings.RefusedFiles.end()) {
    return;
  }
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  for (int n = 1; n <= 100; ++n) {
    fs::path copy = path;
    copy += n == 1 ? std::string(".bak") : ".bak" + std::to_string(n);
    if (fs::exists(copy, ec)) continue;
    if (fs::copy_file(path, copy, ec) && !ec) return;
    break;
  }
  throw SettingsFileError(std::string("Impossible de garder une copie de ") + fileName +
                              " avant de le remplacer",
                          fileName, false);
}

// Once replaced, the file holds what the settings hold: nothing more to keep.
void ForgetRefusal(const char* fileName, Settings& settings) {
  std::erase(settings.RefusedFiles, std::string(fileName));
}

// Before a list file is replaced or removed: one this process cannot read is left as it is
// (what it holds was never read, so the list would lose it), a read-only one is refused, and a
// refused file's bytes are kept beside it.
void PrepareToReplace(const fs::path& path, const char* fileName, const Settings& settings) {
  try {
    RefuseUnreadableFile(path);
  } catch (const FileAccessError& e) {
    throw SettingsFileError(e.what(), fileName, false);
  }
  if (!ClearReadOnly(path)) {
    throw SettingsFileError(LoadString(TextId::Messages::MsgReadOnlyFile), fileName, true);
  }
  KeepRefusedCopy(path, fileName, settings);
}

// The common writer: the file made ready to be replaced, then replaced atomically.
void WriteSettingsFile(const fs::path& dataFolder, const char* fileName, Settings& settings,
                       const std::string& bytes, bool sharedWithFolderWriters = false) {
  const fs::path path = dataFolder / fileName;
  PrepareToReplace(path, fileName, settings);
  try {
    WriteFileAtomic(path, bytes, sharedWithFolderWriters);
  } catch (const FileAccessError& e) {
    throw SettingsFileError(e.what(), fileName, false);
  }
  ForgetRefusal(fileName, settings);
}

void ApplyImportColumnTexts(std::vector<OPTION_COL_IMPORT>& columns) {
  for (std::size_t i = 0; i < kImportColumnCount && i < columns.size(); ++i) {
    columns[i].Key = kImportColumnRows[i].Key;
    columns[i].Title = LoadString(kImportColumnRows[i].TitleId);
  }
}

// ---- Names files ----------------------------------------------------------------------------

// The names of a names file, one per 50-byte field; a last field cut short still gives one.
std::vector<std::string> DecodeNames(std::string_view bytes) {
  std::vector<std::string> names;
  names.reserve(bytes.size() / kNameFieldSize + 1);
  for (std::size_t offset = 0; offset < bytes.size(); offset += kNameFieldSize) {
    names.push_back(FixedFieldText(bytes.substr(offset, kNameFieldSize), kNameFieldSize));
  }
  return names;
}

FileLoadResult LoadNamesFile(const fs::path& dataFolder, const char* fileName, Settings& settings,
                             std::vector<std::string>& list) {
  RawFile raw = ReadRaw(dataFolder / fileName, kMaxNameFileBytes);
  if (raw.Status == FileLoadStatus::Missing) return Result(FileLoadStatus::Missing);
  if (raw.Status == FileLoadStatus::Refused) return Refused(settings, fileName, raw.Detail);
  list = DecodeNames(raw.Bytes);
  return Result(FileLoadStatus::Loaded);
}

std::string EncodeNames(const std::vector<std::string>& names, const char* fileName) {
  BinaryWriter w;
  for (const std::string& name : names) WriteFieldText(w, name, kNameFieldSize, fileName);
  return w.take();
}

// ---- Counted files --------------------------------------------------------------------------

// The records of a file made of an int32 count and fixed-size records; nothing when the count is
// 0 or less. Throws FileFormatError when the file cannot hold the count.
template <class Record, class ReadRecord>
std::vector<Record> ReadCounted(std::string_view bytes, std::size_t recordSize,
                                ReadRecord readRecord) {
  BinaryReader r(bytes);
  const std::int32_t count = r.readI32();
  std::vector<Record> records;
  if (count <= 0) return records;
  if (static_cast<std::size_t>(count) > r.remaining() / recordSize) {
    throw FileFormatError("le fichier ne contient pas les " + std::to_string(count) +
                              " enregistrements annoncés",
                          0);
  }
  records.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) records.push_back(readRecord(r));
  return records;
}

std::vector<DIMENSIONS>& SizeList(const std::string& fileName, Settings& settings) {
  return fileName == kPanelSizesFileName ? settings.PanelSizes : settings.PartSizes;
}

// ---- Options --------------------------------------------------------------------------------

// Each field of "Options.dat" is of one of these kinds, and each kind carries the rule of the
// form that edits such a field (job/OptionBounds.h): a field cannot be read without its rule.
// A value its form could not have given takes its factory value, alone.

// A double within the range of its form (lengths in tenths of a millimetre, a surface in their
// square).
struct NumberOption {
  static constexpr std::size_t kSize = 8;
  double Settings::*Member;
  EntryRange (*Range)(const Settings&);
  void Read(BinaryReader& r, Settings& s) const { s.*Member = r.readDouble(); }
  void Write(BinaryWriter& w, const Settings& s) const { w.writeDouble(s.*Member); }
  bool Holds(const Settings& s) const { return Range(s).Holds(s.*Member); }
};
// An int32 within the range of its form.
struct IntegerOption {
  static constexpr std::size_t kSize = 4;
  std::int32_t Settings::*Member;
  EntryRange (*Range)();
  void Read(BinaryReader& r, Settings& s) const { s.*Member = r.readI32(); }
  void Write(BinaryWriter& w, const Settings& s) const { w.writeI32(s.*Member); }
  bool Holds(const Settings& s) const { return Range().Holds(s.*Member); }
};
// An int32, one of the values the buttons of its form give.
struct ChoiceOption {
  static constexpr std::size_t kSize = 4;
  std::int32_t Settings::*Member;
  std::span<const std::int32_t> Values;
  void Read(BinaryReader& r, Settings& s) const { s.*Member = r.readI32(); }
  void Write(BinaryWriter& w, const Settings& s) const { w.writeI32(s.*Member); }
  bool Holds(const Settings& s) const {
    return std::find(Values.begin(), Values.end(), s.*Member) != Values.end();
  }
};
// The byte of a check box: 0, and any other byte reads as 1.
struct FlagOption {
  static constexpr std::size_t kSize = 1;
  std::uint8_t Settings::*Member;
  void Read(BinaryReader& r, Settings& s) const { s.*Member = r.readU8() != 0 ? 1 : 0; }
  void Write(BinaryWriter& w, const Settings& s) const { w.writeU8(s.*Member); }
  bool Holds(const Settings& s) const { return s.*Member <= 1; }
};
// One of the four words, in its text field.
struct WordOption {
  static constexpr std::size_t kSize = kWordFieldSize;
  std::string Settings::*Member;
  void Read(BinaryReader& r, Settings& s) const { s.*Member = r.readFixedText(kSize); }
  void Write(BinaryWriter& w, const Settings& s) const {
    WriteFieldText(w, s.*Member, kSize, kOptionsFileName);
  }
  bool Holds(const Settings& s) const { return CheckOptionWord(s.*Member) == OptionWordFault::None; }
};
// The import column map, one field: eight (column, given) pairs. A map cut short would mix the
// file's columns with the factory ones.
struct ColumnMapOption {
  static constexpr std::size_t kSize = 5 * kImportColumnCount;
  std::vector<OPTION_COL_IMPORT> Settings::*Member;
  void Read(BinaryReader& r, Settings& s) const {
    std::vector<OPTION_COL_IMPORT> columns(kImportColumnCount);
    for (OPTION_COL_IMPORT& column : columns) {
      column.Column = r.readI32();
      column.Given = r.readU8() != 0 ? 1 : 0;
    }
    s.*Member = std::move(columns);
  }
  void Write(BinaryWriter& w, const Settings& s) const {
    // A list of another length is no map: it is written as none (column 0), which no reader
    // takes.
    const std::vector<OPTION_COL_IMPORT>& columns = s.*Member;
    const bool map = columns.size() == kImportColumnCount;
    for (std::size_t i = 0; i < kImportColumnCount; ++i) {
      w.writeI32(map ? columns[i].Column : 0);
      w.writeU8(map ? columns[i].Given : 0);
    }
  }
  bool Holds(const Settings& s) const { return !ImportColumnsProblem(s.*Member); }
};

struct OptionField {
  const char* Name;  // as the start's message names it
  std::variant<NumberOption, IntegerOption, ChoiceOption, FlagOption, WordOption, ColumnMapOption>
      Kind;
};

// The offcut filter form bounds its minimums by the largest length as it stands when they are
// typed, and the shop may lower that length afterwards: a file is judged by the largest it can
// have.
EntryRange OffcutSideRange(const Settings&) {
  return FilterRange(FilterField::Length, MaxSizeRange().Upper);
}

// Every field of "Options.dat", in file order.
constexpr OptionField kOptionFields[] = {
    {"longueur maximale", NumberOption{&Settings::MaxLength,
                                       [](const Settings&) { return MaxSizeRange(); }}},
    {"largeur maximale", NumberOption{&Settings::MaxWidth,
                                      [](const Settings&) { return MaxSizeRange(); }}},
    {"longueur des panneaux par défaut",
     NumberOption{&Settings::DefaultPanelLength,
                  [](const Settings& s) { return DefaultPanelSizeRange(s.MaxLength); }}},
    {"largeur des panneaux par défaut",
     NumberOption{&Settings::DefaultPanelWidth,
                  [](const Settings& s) { return DefaultPanelSizeRange(s.MaxWidth); }}},
    {"désignation d'un panneau", WordOption{&Settings::WordPanel}},
    {"désignation de plusieurs panneaux", WordOption{&Settings::WordPanels}},
    {"désignation d'une pièce", WordOption{&Settings::WordPart}},
    {"désignation de plusieurs pièces", WordOption{&Settings::WordParts}},
    {"prise en compte du sens du fil", FlagOption{&Settings::GrainDirectionEnabled}},
    {"saisie de la marge et du trait de scie", FlagOption{&Settings::AskMargins}},
    {"saisie du critère d'optimisation", FlagOption{&Settings::AskOptimisationCriteria}},
    {"dimensions affichées sur le plan de coupe",
     ChoiceOption{&Settings::DimensionDisplayMode, kDimensionDisplayModes}},
    {"unité du récapitulatif", ChoiceOption{&Settings::SummaryInMetres, kSummaryUnits}},
    {"repères des traits de coupe", ChoiceOption{&Settings::CutLineLabelMode, kCutLineLabelModes}},
    {"filtre des chutes exportées", ChoiceOption{&Settings::OffcutFilterMode, kOffcutFilterModes}},
    {"longueur minimale des chutes exportées",
     NumberOption{&Settings::OffcutMinLength, OffcutSideRange}},
    {"largeur minimale des chutes exportées",
     NumberOption{&Settings::OffcutMinWidth, OffcutSideRange}},
    {"surface minimale des chutes exportées",
     NumberOption{&Settings::OffcutMinSurface,
                  [](const Settings&) {
                    return FilterRange(FilterField::Surface, MaxSizeRange().Upper);
                  }}},
    {"marge par défaut",
     NumberOption{&Settings::DefaultMargin, [](const Settings&) { return DefaultMarginRange(); }}},
    {"marge sur l'épaisseur par défaut",
     NumberOption{&Settings::DefaultThicknessMargin,
                  [](const Settings&) { return DefaultThicknessMarginRange(); }}},
    {"trait de scie par défaut", IntegerOption{&Settings::DefaultKerf, DefaultKerfRange}},
    {"ajout des essences importées", FlagOption{&Settings::ImportAddSpecies}},
    {"ajout des désignations importées", FlagOption{&Settings::ImportAddDesignations}},
    {"ajout des dimensions importées", FlagOption{&Settings::ImportAddDimensions}},
    {"sens du fil par défaut des pièces importées",
     IntegerOption{&Settings::ImportDefaultGrain, ImportDefaultGrainRange}},
    {"colonnes des fiches de débit importées", ColumnMapOption{&Settings::ImportColumns}},
};

constexpr std::size_t OptionsRecordSize() {
  std::size_t size = 0;
  for (const OptionField& field : kOptionFields) {
    size += std::visit([](const auto& kind) { return std::decay_t<decltype(kind)>::kSize; },
                       field.Kind);
  }
  return size;
}
static_assert(OptionsRecordSize() == kOptionsFileSize);

// Calls f(field, kind) for each field, in file order.
template <class F>
void ForEachOption(F&& f) {
  for (const OptionField& field : kOptionFields) {
    std::visit([&](const auto& kind) { f(field, kind); }, field.Kind);
  }
}

// The factory value; a default size past a lowered maximum is the maximum, as the options form
// makes it.
template <class Kind>
void PutBack(const Kind& kind, Settings& s, const Settings& factory) {
  s.*kind.Member = factory.*kind.Member;
  if constexpr (std::is_same_v<Kind, NumberOption>) {
    const EntryRange range = kind.Range(s);
    if (range.UpperIncluded && s.*kind.Member > range.Upper) s.*kind.Member = range.Upper;
  }
}

// The names of the options their form could not have given, in file order.
std::vector<std::string> OptionsOutOfRange(const Settings& s) {
  std::vector<std::string> names;
  ForEachOption([&](const OptionField& field, const auto& kind) {
    if (!kind.Holds(s)) names.emplace_back(field.Name);
  });
  return names;
}

// Each option its form could not have given takes its factory value, in file order (a default
// size is judged by the maximum as it stands then); every other is kept. Returns the names of
// those put back.
std::vector<std::string> MendOptions(Settings& s, const Settings& factory) {
  std::vector<std::string> mended;
  ForEachOption([&](const OptionField& field, const auto& kind) {
    if (kind.Holds(s)) return;
    PutBack(kind, s, factory);
    mended.emplace_back(field.Name);
  });
  return mended;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// Reads the fields the file holds whole, in file order. A field cut by the end of the file and
// every field after it keep the values options had; returns their names.
std::vector<std::string> DecodeOptions(std::string_view bytes, Settings& options) {
  BinaryReader r(bytes);
  std::vector<std::string> notHeld;
  ForEachOption([&](const OptionField& field, const auto& kind) {
    if (notHeld.empty() && r.remaining() >= kind.kSize) {
      kind.Read(r, options);
    } else {
      notHeld.emplace_back(field.Name);
    }
  });
  return notHeld;
}

// What the start says of an options file read with some options at their factory values.
std::string MendedOptionsDetail(std::size_t fileSize, const std::vector<std::string>& notHeld,
                                const std::vector<std::string>& mended) {
  std::string detail;
  if (!notHeld.empty()) {
    detail = "Fichier incomplet (" + std::to_string(fileSize) +
             (fileSize > 1 ? " octets sur " : " octet sur ") + std::to_string(kOptionsFileSize) +
             ")";
    if (notHeld.size() == std::size(kOptionFields)) {
      detail += " : tous les réglages ont leur valeur d'usine.";
    } else {
      detail += ", réglages absents, à leur valeur d'usine (les autres réglages du fichier sont "
                "gardés) : " +
                JoinNames(notHeld) + ".";
    }
  }
  if (!mended.empty()) {
    if (!detail.empty()) detail += "\n";
    detail += "Réglages hors de leurs limites, remis à leur valeur d'usine (les autres réglages "
              "du fichier sont gardés) : " +
              JoinNames(mended) + ".";
  }
  return detail;
}

}  // namespace


std::vector<OPTION_COL_IMPORT> DefaultImportColumns() {
  std::vector<OPTION_COL_IMPORT> columns(kImportColumnCount);
  for (std::size_t i = 0; i < kImportColumnCount; ++i) {
    columns[i].Column = static_cast<std::int32_t>(i + 1);
    columns[i].Given = 1;
  }
  ApplyImportColumnTexts(columns);
  return columns;
}

std::optional<std::string> ImportColumnsProblem(const std::vector<OPTION_COL_IMPORT>& columns) {
  if (columns.size() != kImportColumnCount) return "la liste des colonnes n'a pas huit entrées";
  std::int32_t present = 0;
  for (const OPTION_COL_IMPORT& column : columns) {
    // An absent entry keeps its number for the order of the options dialog's summary.
    if (column.Column < 1 || column.Column > static_cast<std::int32_t>(kImportColumnCount) ||
        column.Given > 1) {
      return "numéro de colonne non valide";
    }
    if (column.Given == 1) ++present;
  }
  for (std::size_t entry : {ImportCountEntry, ImportLengthEntry, ImportWidthEntry}) {
    if (columns[entry].Given != 1) return "le nombre, la longueur et la largeur doivent être lus";
  }
  // Each of the columns 1..k claimed by exactly one present entry.
  std::array<int, kImportColumnCount + 1> claims{};
  for (const OPTION_COL_IMPORT& column : columns) {
    if (column.Given != 1) continue;
    if (column.Column > present) return "les colonnes lues ne se suivent pas à partir de 1";
    if (++claims[static_cast<std::size_t>(column.Column)] > 1) {
      return "deux éléments lus dans la même colonne";
    }
  }
  return std::nullopt;
}

fs::path JobFolderPath(const fs::path& dataFolder) { return dataFolder / kJobFolderName; }

// ---- Unit of measure --------------------------------------------------------------------------

FileLoadResult LoadUnitFile(const fs::path& dataFolder, Settings& settings) {
  RawFile raw = ReadRaw(dataFolder / kUnitFileName, kMaxOptionsFileBytes);
  FileLoadResult result = Result(raw.Status);
  if (raw.Status == FileLoadStatus::Loaded) {
    if (raw.Bytes.size() < kUnitFileSize) {
      result = Refused(settings, kUnitFileName, "fichier trop court");
    } else {
      BinaryReader r(raw.Bytes);
      UNITE_MESURE unit;
      unit.Factor = r.readDouble();
      unit.Abbreviation = r.readFixedText(kUnitTextFieldSize);
      unit.SecondText = r.readFixedText(kUnitTextFieldSize);
      if (IsUsableUnitFactor(unit.Factor)) {
        settings.MeasureUnit = std::move(unit);
        return result;
      }
      result = Refused(settings, kUnitFileName, "facteur d'unité non valide");
    }
  } else if (raw.Status == FileLoadStatus::Refused) {
    result = Refused(settings, kUnitFileName, raw.Detail);
  }
  // As a missing file: millimetres, and the file is written at close.
  settings.MeasureUnit.Factor = kMillimetreFactor;
  settings.MeasureUnit.Abbreviation = "mm";
  settings.UnitFileDirty = 1;
  return result;
}

void SaveUnitFile(const fs::path& dataFolder, Settings& settings) {
  if (!IsUsableUnitFactor(settings.MeasureUnit.Factor)) {
    throw SettingsFileError(std::string(kUnitFileName) + " : facteur d'unité non valide",
                            kUnitFileName, false);
  }
  BinaryWriter w;
  w.writeDouble(settings.MeasureUnit.Factor);
  WriteFieldText(w, settings.MeasureUnit.Abbreviation, kUnitTextFieldSize, kUnitFileName);
  WriteFieldText(w, settings.MeasureUnit.SecondText, kUnitTextFieldSize, kUnitFileName);
  WriteSettingsFile(dataFolder, kUnitFileName, settings, w.take());
}

// ---- Options ----------------------------------------------------------------------------------

void ApplyDefaultWords(Settings& s) {
  DefaultWords words = LoadDefaultWords();
  s.WordPanel = std::move(words.WordPanel);
  s.WordPanels = std::move(words.WordPanels);
  s.WordPart = std::move(words.WordPart);
  s.WordParts = std::move(words.WordParts);
}

void ApplyDefaultOptions(Settings& s) {
  const Settings defaults;
  ForEachOption([&](const OptionField&, const auto& kind) { s.*kind.Member = defaults.*kind.Member; });
  // A missing file gives the summary in metres, and the words of the language texts.
  s.SummaryInMetres = SummaryInSquareMetres;
  ApplyDefaultWords(s);
  s.CustomWordsLoaded = 0;
}

OptionWordFault CheckOptionWord(const std::string& word) {
  switch (CheckStoredText(word, kMaxOptionWordLength)) {
    case StoredTextFault::NotStorable:
      return OptionWordFault::NotStorable;
    case StoredTextFault::TooLong:
      return OptionWordFault::BadLength;
    case StoredTextFault::None:
      break;
  }
  if (word.empty()) return OptionWordFault::BadLength;
  return FirstControlCharacter(word) ? OptionWordFault::ControlCharacter : OptionWordFault::None;
}

std::string PluralOfWord(const std::string& singular) {
  std::string plural = singular + "s";
  if (CheckOptionWord(plural) == OptionWordFault::BadLength) return singular;
  return plural;
}

FileLoadResult LoadOptionsFile(const fs::path& dataFolder, Settings& settings) {
  RawFile raw = ReadRaw(dataFolder / kOptionsFileName, kMaxOptionsFileBytes);
  FileLoadResult result = Result(raw.Status);
  bool rewrite = false;
  if (raw.Status == FileLoadStatus::Refused) {
    result = Refused(settings, kOptionsFileName, raw.Detail);
  } else if (raw.Status == FileLoadStatus::Loaded) {
    // Each option the file holds whole is the file's, unless its form could not have given it;
    // the others take their factory values. Said once here and written back whole at exit, the
    // file's bytes kept beside it.
    Settings factory;
    ApplyDefaultOptions(factory);
    Settings read = settings;
    ApplyDefaultOptions(read);
    const std::vector<std::string> notHeld = DecodeOptions(raw.Bytes, read);
    const std::vector<std::string> mended = MendOptions(read, factory);
    settings = std::move(read);
    // The words are the file's, as far as it holds them: the language texts must not replace
    // the ones it gave.
    settings.CustomWordsLoaded = 1;
    if (!notHeld.empty() || !mended.empty()) {
      result = Refused(settings, kOptionsFileName,
                       MendedOptionsDetail(raw.Bytes.size(), notHeld, mended));
      result.Status = FileLoadStatus::Mended;
      rewrite = true;
    }
  }
  if (result.Status != FileLoadStatus::Loaded && result.Status != FileLoadStatus::Mended)
    ApplyDefaultOptions(settings);
  settings.OptionsFileDirty = rewrite ? 1 : 0;
  ApplyImportColumnTexts(settings.ImportColumns);
  return result;
}

void SaveOptionsFile(const fs::path& dataFolder, Settings& s) {
  BinaryWriter w;
  ForEachOption([&](const OptionField&, const auto& kind) { kind.Write(w, s); });
  std::string bytes = w.take();
  // Options the reader would put back at the next start are not written: the file keeps what
  // it held. They are judged as the file holds them (a word too long is written shortened).
  Settings stored = s;
  DecodeOptions(bytes, stored);
  if (const std::vector<std::string> out = OptionsOutOfRange(stored); !out.empty()) {
    throw SettingsFileError(std::string(kOptionsFileName) + " : hors limites : " + JoinNames(out),
                            kOptionsFileName, false);
  }
  WriteSettingsFile(dataFolder, kOptionsFileName, s, bytes);
}

// ---- Species and designations -----------------------------------------------------------------

namespace {

// Why the species file is not taken: it cannot be read, so it is never written over.
std::string SpeciesFileUnreadable(const fs::path& path, const std::string& reason) {
  return "La liste des essences " + path.string() + " ne peut pas être lue (" + reason +
         ") : elle n'est pas remplacée, pour que les débits enregistrés gardent leurs essences. "
         "Aucune essence ne peut être ajoutée ni supprimée tant qu'elle ne peut pas être lue.";
}

}  // namespace

namespace {

// The species of a species file: each field's name, and its retired mark (the field's last byte,
// after the name's NUL).
struct SpeciesOnDisk {
  std::vector<std::string> Names;
  std::vector<std::uint8_t> Retired;
};

SpeciesOnDisk DecodeSpecies(std::string_view bytes) {
  SpeciesOnDisk species;
  species.Names = DecodeNames(bytes);
  species.Retired.assign(species.Names.size(), 0);
  for (std::size_t i = 0; i < species.Names.size(); ++i) {
    const std::string_view field = bytes.substr(i * kNameFieldSize, kNameFieldSize);
    if (field.size() < kNameFieldSize || field.back() != kSpeciesRetiredMark) continue;
    // The mark counts only past the name's NUL: a name that fills its field has none.
    if (field.find('\0') < kNameFieldSize - 1) species.Retired[i] = 1;
  }
  return species;
}

// Whether the name has room in its field for the retired mark.
bool RetirableName(const std::string& name) {
  return EncodeFieldText(name, kNameFieldSize, kSpeciesFileName).size() < kNameFieldSize - 1;
}

std::string EncodeSpecies(const std::vector<std::string>& names,
                          const std::vector<std::uint8_t>& retired) {
  std::string bytes = EncodeNames(names, kSpeciesFileName);
  for (std::size_t i = 0; i < names.size() && i < retired.size(); ++i) {
    // A name that fills its field leaves no room: ChangeSpeciesFile refuses to retire it.
    if (retired[i] && RetirableName(names[i]))
      bytes[(i + 1) * kNameFieldSize - 1] = kSpeciesRetiredMark;
  }
  return bytes;
}

}  // namespace

FileLoadResult LoadSpeciesFile(const fs::path& dataFolder, Settings& settings) {
  const fs::path path = dataFolder / kSpeciesFileName;
  std::error_code ec;
  // The places of every saved job are in this file: one that is there but cannot be read is
  // said, never taken for a missing one.
  if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) {
    try {
      (void)ReadFileStart(path, 1);
    } catch (const FileAccessError& e) {
      return Refused(settings, kSpeciesFileName, SpeciesFileUnreadable(path, e.what()));
    }
  }
  RawFile raw = ReadRaw(path, kMaxNameFileBytes);
  if (raw.Status == FileLoadStatus::Missing) return Result(FileLoadStatus::Missing);
  if (raw.Status == FileLoadStatus::Refused) {
    FileLoadResult result = Refused(settings, kSpeciesFileName, raw.Detail);
    result.Detail = SpeciesFileUnreadable(path, result.Detail);
    return result;
  }
  SpeciesOnDisk species = DecodeSpecies(raw.Bytes);
  settings.SpeciesNames = std::move(species.Names);
  settings.SpeciesRetired = std::move(species.Retired);
  return Result(FileLoadStatus::Loaded);
}

FileLoadResult LoadDesignationsFile(const fs::path& dataFolder, Settings& settings) {
  return LoadNamesFile(dataFolder, kDesignationsFileName, settings, settings.DesignationNames);
}

void SaveSpeciesFile(const fs::path& dataFolder, Settings& settings) {
  WriteSettingsFile(dataFolder, kSpeciesFileName, settings,
                    EncodeSpecies(settings.SpeciesNames, settings.SpeciesRetired));
}

// ---- The species file, shared ----------------------------------------------------------------

namespace {

// The species file's names and marks, nothing when it is missing. Throws SettingsFileError when
// it is there but cannot be read or is refused: writing over it would lose the places it holds.
std::optional<SpeciesOnDisk> ReadSpeciesOnDisk(const fs::path& dataFolder, Settings& settings) {
  const fs::path path = dataFolder / kSpeciesFileName;
  std::error_code ec;
  if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) return std::nullopt;
  try {
    SpeciesOnDisk species = DecodeSpecies(ReadFileBytes(path, kMaxNameFileBytes));
    ForgetRefusal(kSpeciesFileName, settings);
    return species;
  } catch (const std::exception& e) {
    throw SettingsFileError(SpeciesFileUnreadable(path, e.what()), kSpeciesFileName, false);
  }
}

// The lock file, or SettingsFileError with the reason (a share without locks says so too).
ExclusiveFileLock LockSpeciesFile(const std::function<fs::path()>& lockFile,
                                  std::chrono::milliseconds patience) {
  try {
    return ExclusiveFileLock(lockFile(), patience);
  } catch (const FileAccessError& e) {
    throw SettingsFileError(e.what(), kSpeciesFileName, false);
  }
}

// Whether a name has the exact shape of an earlier version's file of places in use:
// "FEssences." + decimal digits + "-" + twelve small hexadecimal digits + ".utilisees".
bool IsSpeciesUsesName(std::string_view name) {
  const std::string_view prefix = kSpeciesUsesPrefix, suffix = kSpeciesUsesSuffix;
  constexpr std::size_t kUniqueDigits = 12;
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return false;
  name = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  const std::size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 10 ||
      name.size() != dash + 1 + kUniqueDigits) {
    return false;
  }
  const auto all = [](std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
  };
  return all(name.substr(0, dash), "0123456789") &&
         all(name.substr(dash + 1), "0123456789abcdef");
}

// The file's names and marks at the places it has; this copy's past them.
void MergeSpeciesOnDisk(Settings& settings, const SpeciesOnDisk& onDisk) {
  std::vector<std::string>& names = settings.SpeciesNames;
  std::vector<std::uint8_t>& retired = settings.SpeciesRetired;
  retired.resize(names.size(), 0);
  if (names.size() < onDisk.Names.size()) {
    names.resize(onDisk.Names.size());
    retired.resize(onDisk.Names.size(), 0);
  }
  std::copy(onDisk.Names.begin(), onDisk.Names.end(), names.begin());
  std::copy(onDisk.Retired.begin(), onDisk.Retired.end(), retired.begin());
}

// The place of a name (FindName: the very same letters first, then the same name without its end
// blanks, which a list of an earlier version may hold): a shown one before a retired one;
// nothing when the list has none.
std::optional<std::size_t> PlaceOfName(const std::vector<std::string>& names,
                                       const std::vector<std::uint8_t>& retired,
                                       const std::string& name) {
  return FindName(names, name, [&](std::size_t i) { return i >= retired.size() || !retired[i]; });
}

}  // namespace

fs::path SpeciesLockPath(const fs::path& dataFolder) {
  // Every copy that writes one species file, whatever link leads it there, locks beside it.
  const fs::path file = ResolveLinks(dataFolder / kSpeciesFileName);
  const fs::path folder = file.has_parent_path() ? file.parent_path() : ".";
  if (file.filename() == kSpeciesFileName) return folder / kSpeciesLockFileName;
  return folder / (file.filename().string() + ".lock");
}

bool SpeciesPlaceReservable(std::int64_t place, std::size_t listSize) {
  const auto size = static_cast<std::int64_t>(listSize);
  return place >= size && place < size + static_cast<std::int64_t>(kSpeciesReserveReach) &&
         place < static_cast<std::int64_t>(kSpeciesReserveLimit);
}

void TakeInSpeciesFile(const fs::path& dataFolder, Settings& settings) {
  try {
    if (const auto onDisk = ReadSpeciesOnDisk(dataFolder, settings))
      MergeSpeciesOnDisk(settings, *onDisk);
  } catch (const SettingsFileError&) {
    // Unreadable now: the list stays as this copy has it.
  }
}

void ChangeSpeciesFile(const fs::path& dataFolder, Settings& settings, SpeciesChange& change) {
  std::sort(change.Avoid.begin(), change.Avoid.end());
  const ExclusiveFileLock lock =
      LockSpeciesFile([&] { return SpeciesLockPath(dataFolder); }, change.Patience);
  const auto onDisk = ReadSpeciesOnDisk(dataFolder, settings);
  // Worked on a copy: the settings take it only once it is on disk.
  Settings list;
  list.SpeciesNames = settings.SpeciesNames;
  list.SpeciesRetired = settings.SpeciesRetired;
  list.SpeciesRetired.resize(list.SpeciesNames.size(), 0);
  if (onDisk) MergeSpeciesOnDisk(list, *onDisk);
  std::vector<std::string>& names = list.SpeciesNames;
  std::vector<std::uint8_t>& retired = list.SpeciesRetired;

  // Reserved first: no name added below takes a place a record names.
  std::int64_t reach = -1;
  for (const std::int64_t place : change.Reserve) {
    if (SpeciesPlaceReservable(place, names.size())) reach = std::max(reach, place);
  }
  if (reach >= 0) {
    names.resize(static_cast<std::size_t>(reach) + 1);
    retired.resize(names.size(), 0);
  }
  change.Places.clear();
  for (const std::string& given : change.Add) {
    // A name joins the list without the blanks at its ends, which are no part of it.
    const std::string name(NameText(given));
    std::optional<std::size_t> place = name.empty() ? std::nullopt
                                                    : PlaceOfName(names, retired, given);
    if (!place) {
      // Every name the program adds can be retired: its field keeps room for the mark.
      if (!RetirableName(name)) {
        throw SettingsFileError(
            "Le nom « " + name + " » est trop long pour une nouvelle essence : " +
                std::to_string(kMaxNewSpeciesNameLength) +
                " caractères au plus, pour que sa place puisse garder la marque de sa "
                "suppression. Il n'est pas ajouté à la liste.",
            kSpeciesFileName, false);
      }
      // A place a record of this copy names is never handed out: it is reserved.
      while (std::binary_search(change.Avoid.begin(), change.Avoid.end(),
                                static_cast<std::int64_t>(names.size()))) {
        names.emplace_back();
        retired.push_back(0);
      }
      names.push_back(name);
      retired.push_back(0);
      place = names.size() - 1;
    }
    retired[*place] = 0;  // a retired name is brought back at its own place
    // Within int32: the list never holds more than kMaxSpeciesPlaces.
    change.Places.push_back(static_cast<std::int32_t>(*place));
  }
  for (const std::size_t place : change.Retire) {
    if (place >= names.size() || names[place].empty() || retired[place]) continue;
    if (!RetirableName(names[place])) {
      throw SettingsFileError("Le nom « " + names[place] + " » remplit tout son champ (" +
                                  std::to_string(kMaxSpeciesNameLength) +
                                  " caractères) : la liste des essences ne peut pas garder sa "
                                  "suppression. Il reste dans la liste.",
                              kSpeciesFileName, false);
    }
    retired[place] = 1;
  }

  if (onDisk && onDisk->Names == names && onDisk->Retired == retired) {
    // Nothing to write: every place of the list is on disk as it stands.
    settings.SpeciesNames = std::move(names);
    settings.SpeciesRetired = std::move(retired);
    return;
  }
  if (names.size() > kMaxSpeciesPlaces) {
    throw SettingsFileError(
        "La liste des essences a atteint ses " + std::to_string(kMaxSpeciesPlaces) +
            " places (chaque essence garde la sienne pour toujours) : aucune essence ne peut "
            "plus y être ajoutée.",
        kSpeciesFileName, false);
  }
  // Every user who may write the folder changes the list in turn, whoever made the file.
  WriteSettingsFile(dataFolder, kSpeciesFileName, settings, EncodeSpecies(names, retired), true);
  settings.SpeciesNames = std::move(names);
  settings.SpeciesRetired = std::move(retired);
}

void RemoveDeadSpeciesUses(const fs::path& dataFolder) {
  try {
    // Under the lock under which an earlier copy made and locked its file: the one in the data
    // folder, whatever the species file is.
    const ExclusiveFileLock lock = LockSpeciesFile(
        [&] { return dataFolder / kSpeciesLockFileName; }, kSpeciesLockPatience);
    RemoveUnheldFiles(dataFolder, [](const std::string& name) { return IsSpeciesUsesName(name); });
  } catch (const SettingsFileError&) {
    // Left for a later start: such a file counts for nothing.
  }
}

void SaveDesignationsFile(const fs::path& dataFolder, Settings& settings) {
  // Sorted by the bytes the file holds (unsigned, no case folding): capitals before small
  // letters, accented letters after every plain one.
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(settings.DesignationNames.size());
  for (const std::string& name : settings.DesignationNames) {
    keyed.emplace_back(EncodeFieldText(name, kNameFieldSize, kDesignationsFileName), name);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return std::lexicographical_compare(
        a.first.begin(), a.first.end(), b.first.begin(), b.first.end(), [](char x, char y) {
          return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) settings.DesignationNames[i] = keyed[i].second;
  WriteSettingsFile(dataFolder, kDesignationsFileName, settings,
                    EncodeNames(settings.DesignationNames, kDesignationsFileName));
}

// ---- Standard sizes ---------------------------------------------------------------------------

FileLoadResult LoadDimensionsFile(const fs::path& dataFolder, const std::string& fileName,
                                  Settings& settings) {
  RawFile raw = ReadRaw(dataFolder / fileName, kMaxCountedFileBytes);
  if (raw.Status == FileLoadStatus::Missing) return Result(FileLoadStatus::Missing);
  if (raw.Status == FileLoadStatus::Refused) return Refused(settings, fileName, raw.Detail);
  try {
    SizeList(fileName, settings) = ReadCounted<DIMENSIONS>(
        raw.Bytes, kDimensionsRecordSize, [](BinaryReader& r) {
          DIMENSIONS d;
          d.Length = r.readI32();
          d.Width = r.readI32();
          d.Thickness = r.readI32();
          d.Kind = r.readI32();
          return d;
        });
  } catch (const FileFormatError& e) {
    return Refused(settings, fileName, e.what());
  }
  return Result(FileLoadStatus::Loaded);
}

void SaveDimensionsFile(const fs::path& dataFolder, const std::string& fileName,
                        Settings& settings) {
  std::vector<DIMENSIONS>& list = SizeList(fileName, settings);
  std::stable_sort(list.begin(), list.end(),
                   [](const DIMENSIONS& a, const DIMENSIONS& b) { return a.Length < b.Length; });
  BinaryWriter w;
  w.writeI32(static_cast<std::int32_t>(list.size()));
  for (const DIMENSIONS& d : list) {
    w.writeI32(d.Length);
    w.writeI32(d.Width);
    w.writeI32(d.Thickness);
    w.writeI32(d.Kind);
  }
  WriteSettingsFile(dataFolder, fileName.c_str(), settings, w.take());
}

// ---- Label formats ----------------------------------------------------------------------------

FileLoadResult LoadLabelsFile(const fs::path& dataFolder, Settings& settings) {
  RawFile raw = ReadRaw(dataFolder / kLabelsFileName, kMaxCountedFileBytes);
  if (raw.Status == FileLoadStatus::Missing) return Result(FileLoadStatus::Missing);
  if (raw.Status == FileLoadStatus::Refused) return Refused(settings, kLabelsFileName, raw.Detail);
  try {
    settings.LabelFormats = ReadCounted<ETIQUETTE>(raw.Bytes, kLabelRecordSize, [](BinaryReader& r) {
      ETIQUETTE e;
      e.Name = r.readFixedText(kLabelNameFieldSize);
      e.Height = r.readI32();
      e.Width = r.readI32();
      e.TopMargin = r.readI32();
      e.BottomMargin = r.readI32();
      e.VerticalPitch = r.readI32();
      e.HorizontalPitch = r.readI32();
      return e;
    });
  } catch (const FileFormatError& e) {
    return Refused(settings, kLabelsFileName, e.what());
  }
  return Result(FileLoadStatus::Loaded);
}

void SaveLabelsFile(const fs::path& dataFolder, Settings& settings) {
  if (settings.LabelFormats.empty()) {
    const fs::path path = dataFolder / kLabelsFileName;
    PrepareToReplace(path, kLabelsFileName, settings);
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) {
      throw SettingsFileError("Impossible de supprimer " + path.string() + " : " + ec.message(),
                              kLabelsFileName, false);
    }
    ForgetRefusal(kLabelsFileName, settings);
    return;
  }
  BinaryWriter w;
  w.writeI32(static_cast<std::int32_t>(settings.LabelFormats.size()));
  for (const ETIQUETTE& e : settings.LabelFormats) {
    WriteFieldText(w, e.Name, kLabelNameFieldSize, kLabelsFileName);
    w.writeI32(e.Height);
    w.writeI32(e.Width);
    w.writeI32(e.TopMargin);
    w.writeI32(e.BottomMargin);
    w.writeI32(e.VerticalPitch);
    w.writeI32(e.HorizontalPitch);
  }
  WriteSettingsFile(dataFolder, kLabelsFileName, settings, w.take());
}

// ---- Start and close --------------------------------------------------------------------------

std::vector<FileLoadResult> LoadSettingsFiles(const fs::path& dataFolder, Settings& settings) {
  std::vector<FileLoadResult> refused;
  auto note = [&](FileLoadResult result) {
    if (result.Status == FileLoadStatus::Refused || result.Status == FileLoadStatus::Mended)
      refused.push_back(std::move(result));
  };
  note(LoadUnitFile(dataFolder, settings));
  note(LoadOptionsFile(dataFolder, settings));
  note(LoadSpeciesFile(dataFolder, settings));
  note(LoadDimensionsFile(dataFolder, kPanelSizesFileName, settings));
  settings.PanelSizesDirty = 0;
  note(LoadDimensionsFile(dataFolder, kPartSizesFileName, settings));
  settings.PartSizesDirty = 0;
  note(LoadLabelsFile(dataFolder, settings));
  settings.LabelsFileDirty = 0;
  note(LoadDesignationsFile(dataFolder, settings));
  return refused;
}

namespace {

// The reference files written at close, in that order (the species file is written at each
// change): each with the flag that marks it for
// writing and its writer.
struct ReferenceFile {
  std::uint8_t Settings::*Dirty;
  const char* Name;
  void (*Save)(const fs::path&, Settings&);
};

constexpr ReferenceFile kReferenceFiles[] = {
    {&Settings::PanelSizesDirty, kPanelSizesFileName,
     [](const fs::path& folder, Settings& s) {
       SaveDimensionsFile(folder, kPanelSizesFileName, s);
     }},
    {&Settings::PartSizesDirty, kPartSizesFileName,
     [](const fs::path& folder, Settings& s) {
       SaveDimensionsFile(folder, kPartSizesFileName, s);
     }},
    {&Settings::LabelsFileDirty, kLabelsFileName, SaveLabelsFile},
    {&Settings::UnitFileDirty, kUnitFileName, SaveUnitFile},
    {&Settings::OptionsFileDirty, kOptionsFileName, SaveOptionsFile},
    {&Settings::DesignationsFileDirty, kDesignationsFileName, SaveDesignationsFile},
};

}  // namespace

std::vector<SettingsFileError> SaveDirtySettingsFiles(const fs::path& dataFolder,
                                                      Settings& settings,
                                                      const std::set<std::string>& kept) {
  std::vector<SettingsFileError> failures;
  for (const ReferenceFile& file : kReferenceFiles) {
    if (!(settings.*file.Dirty) || kept.count(file.Name) != 0) continue;
    try {
      file.Save(dataFolder, settings);
    } catch (const SettingsFileError& e) {
      failures.push_back(e);
    }
  }
  return failures;
}

std::vector<std::string> DirtySettingsFileNames(const Settings& s) {
  std::vector<std::string> names;
  for (const ReferenceFile& file : kReferenceFiles) {
    if (s.*file.Dirty) names.emplace_back(file.Name);
  }
  return names;
}

const std::vector<std::string>& SettingsFileNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const ReferenceFile& file : kReferenceFiles) all.emplace_back(file.Name);
    return all;
  }();
  return names;
}

FileDigest ListFileDigest(const fs::path& file) {
  try {
    return std::hash<std::string>{}(ReadFileBytes(file, kMaxCountedFileBytes));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace tranchex
