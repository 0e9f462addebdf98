/*
 * Checks a job's values against its rules and returns the first fault found, or nullopt. A fault
 * is a JobRecordFault with the list, a 0-based index, the field and a French message.
 * CheckJobRecords chains the separate checks in a fixed order: kind, kerf and margins, then the
 * list sizes, each panel and part, the copy totals, the text counts, then each designation and
 * reference. The smaller checks are public, so a reader can refuse values as soon as it has them.
 * CheckStoredText measures a text after conversion to Windows-1252, and the species name checks
 * reuse it with their own length limit.
 */
#include "job/JobRecordChecks.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <utility>

#include "job/SettingsFiles.h"
#include "platform/Cp1252.h"
#include "platform/TextIds.h"
#include "platform/Texts.h"

namespace tranchex {
namespace {

// A number as the user reads it: a decimal comma, no trailing zeros.
std::string Number(double v) {
  // NaN and infinities get words of their own. Anything else is written with at most 12
  // significant digits and a comma for the point, so 12.5 gives "12,5" and 2.0 gives "2".
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "infini" : "-infini";
  std::ostringstream os;
  os << std::setprecision(12) << v;
  std::string text = os.str();
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

// A length given in tenths of a millimetre, in millimetres.
std::string Millimetres(double tenths) { return Number(tenths / 10.0) + " mm"; }

JobRecordFault Fault(JobList list, std::size_t index, JobField field, std::string message) {
  return JobRecordFault{list, index, field, std::move(message)};
}

// JobList::Job, and any value the switch does not name, falls through to "Débit".
const char* RecordWord(JobList list) {
  switch (list) {
    case JobList::Panels:
      return "Panneau";
    case JobList::Parts:
      return "Pièce";
    case JobList::Designations:
      return "Désignation";
    case JobList::References:
      return "Référence";
    case JobList::Job:
      break;
  }
  return "Débit";
}

// The index is 0-based and the text 1-based: Parts with index 0 gives "Pièce 1 : ".
std::string Who(JobList list, std::size_t index) {
  return std::string(RecordWord(list)) + " " + std::to_string(index + 1) + " : ";
}

// Above 0 and at most `max`; false for NaN.
bool InSizeRange(double v, double max) { return v > 0.0 && v <= max; }

// From 0 to `max`; false for NaN.
bool InMarginRange(double v, double max) { return v >= 0.0 && v <= max; }

// Only the first fault is returned, checked in this order: length, width, thickness, rectangle,
// area, quantity, grain.
std::optional<JobRecordFault> CheckRecord(const TPanneau& r, JobList list, std::size_t index) {
  const std::string who = Who(list, index);
  const struct {
    double value;
    double max;
    JobField field;
    const char* name;
  } sizes[] = {
      {r.Length, kMaxRecordSize, JobField::Length, "longueur"},
      {r.Width, kMaxRecordSize, JobField::Width, "largeur"},
      {r.Thickness, kMaxRecordThickness, JobField::Thickness, "épaisseur"},
  };
  // A failed range check catches NaN too. A length of 0 gives "longueur non valide (0 mm ; de plus
  // de 0 à …)" with the maximum in millimetres.
  for (const auto& s : sizes) {
    if (!InSizeRange(s.value, s.max)) {
      return Fault(list, index, s.field,
                   who + s.name + " non valide (" + Millimetres(s.value) + " ; de plus de 0 à " +
                       Millimetres(s.max) + ")");
    }
  }
  // The layouts start from the record's rectangle and the summaries add up its area: both must
  // be those of its length and width. The area is allowed the rounding of another machine.
  if (r.Rect != TRect(0, TruncToInt(r.Width), TruncToInt(r.Length), 0)) {
    return Fault(list, index, JobField::Rect, who + "rectangle incohérent avec les dimensions");
  }
  // This runs after the size checks, so both factors are positive and bounded. The tolerance is
  // relative: for 1000 by 500 the area 500000 may be off by at most 0.0005. The negated comparison
  // also fails a NaN Area.
  const double area = r.Length * r.Width;
  if (!(std::fabs(r.Area - area) <= area * 1e-9)) {
    return Fault(list, index, JobField::Area, who + "surface incohérente avec les dimensions");
  }
  if (r.Quantity < 0 || r.Quantity > kMaxQuantity) {
    return Fault(list, index, JobField::Quantity,
                 who + "quantité non valide (" + std::to_string(r.Quantity) + " ; de 0 à " +
                     std::to_string(kMaxQuantity) + ")");
  }
  // The grain must lie in the range GrainHorizontal to GrainIndifferent, ends included.
  if (r.Grain < GrainHorizontal || r.Grain > GrainIndifferent) {
    return Fault(list, index, JobField::Grain,
                 who + "sens du fil non valide (" + std::to_string(r.Grain) + " ; 0, 1 ou 2)");
  }
  // Every species value is sound: a place the list has reads its name, any other (past the
  // list, or negative: a record whose species is -1 gives no species) reads "Non spécifié" and
  // is kept as read.
  return std::nullopt;
}

// CheckStoredText gives the verdict; this turns it into a fault naming the list and the 1-based
// position.
std::optional<JobRecordFault> CheckText(const std::string& text, std::size_t max, JobList list,
                                        std::size_t index) {
  switch (CheckStoredText(text, max)) {
    case StoredTextFault::None:
      break;
    case StoredTextFault::NotStorable:
      // Not quoted: the text itself may not be one a message can show.
      return Fault(
          list, index, JobField::Text,
          Who(list, index) + "le texte contient un caractère qui ne peut pas être enregistré");
    case StoredTextFault::TooLong:
      return Fault(list, index, JobField::Text,
                   Who(list, index) + "le texte \"" + text + "\" dépasse " +
                       std::to_string(max) + " caractères");
  }
  return std::nullopt;
}

// The quantities are summed in 64 bits, wider than one quantity, before the comparison with
// kMaxCopies.
template <typename List>
std::int64_t Copies(const List& records) {
  std::int64_t copies = 0;
  for (const auto& r : records) copies += r.Quantity;
  return copies;
}

}  // namespace

// Kind must be 1 or 2. The kerf is an integer from 0 to kMaxJobKerf in tenths, shown in
// millimetres: 25 reads "2,5 mm".
std::optional<JobRecordFault> CheckJobSettings(std::int32_t kind, std::int32_t kerf,
                                               const MarginsBlock& margins) {
  if (kind != 1 && kind != 2) {
    return Fault(JobList::Job, 0, JobField::Kind,
                 "type de débit inconnu (" + std::to_string(kind) + ")");
  }
  if (kerf < 0 || kerf > kMaxJobKerf) {
    return Fault(JobList::Job, 0, JobField::Kerf,
                 "trait de scie non valide (" + Millimetres(kerf) + " ; de 0 à " +
                     Millimetres(kMaxJobKerf) + ")");
  }
  const struct {
    double value;
    JobField field;
    const char* name;
  } marginList[] = {
      {margins.LengthMargin, JobField::LengthMargin, "marge sur la longueur"},
      {margins.WidthMargin, JobField::WidthMargin, "marge sur la largeur"},
      {margins.ThicknessMargin, JobField::ThicknessMargin, "marge sur l'épaisseur"},
  };
  // Unlike record sizes, margins may be 0; NaN fails.
  for (const auto& m : marginList) {
    if (!InMarginRange(m.value, kMaxJobMargin)) {
      return Fault(JobList::Job, 0, m.field,
                   std::string(m.name) + " non valide (" + Millimetres(m.value) + " ; de 0 à " +
                       Millimetres(kMaxJobMargin) + ")");
    }
  }
  return std::nullopt;
}

// The counts arrive as int64, so vector sizes are compared without narrowing. At least one panel
// is required, while zero parts is allowed.
std::optional<JobRecordFault> CheckJobListSizes(std::int64_t panels, std::int64_t parts) {
  if (panels < 1 || panels > kMaxJobPanels) {
    return Fault(JobList::Job, 0, JobField::PanelCount,
                 "nombre de panneaux non valide (" + std::to_string(panels) + " ; de 1 à " +
                     std::to_string(kMaxJobPanels) + ")");
  }
  if (parts < 0 || parts > kMaxJobParts) {
    return Fault(JobList::Job, 0, JobField::PartCount,
                 "nombre de pièces non valide (" + std::to_string(parts) + " ; de 0 à " +
                     std::to_string(kMaxJobParts) + ")");
  }
  return std::nullopt;
}

std::optional<JobRecordFault> CheckPanelRecord(const TPanneau& panel, std::size_t index) {
  return CheckRecord(panel, JobList::Panels, index);
}

std::optional<JobRecordFault> CheckPartRecord(const TPanneau& part, std::size_t index) {
  return CheckRecord(part, JobList::Parts, index);
}

// Within CheckJobRecords this runs after every record has passed, so each quantity summed is
// within 0..kMaxQuantity.
std::optional<JobRecordFault> CheckJobCopies(const PanelList& panels, const PartList& parts) {
  const std::int64_t panelCopies = Copies(panels);
  if (panelCopies > kMaxCopies) {
    return Fault(JobList::Job, 0, JobField::PanelCopies,
                 "trop de panneaux à découper (" + std::to_string(panelCopies) + " ; au plus " +
                     std::to_string(kMaxCopies) + ")");
  }
  const std::int64_t partCopies = Copies(parts);
  if (partCopies > kMaxCopies) {
    return Fault(JobList::Job, 0, JobField::PartCopies,
                 "trop de pièces à découper (" + std::to_string(partCopies) + " ; au plus " +
                     std::to_string(kMaxCopies) + ")");
  }
  return std::nullopt;
}

std::optional<JobRecordFault> CheckDesignation(const std::string& text, std::size_t index) {
  return CheckText(text, kMaxDesignationLength, JobList::Designations, index);
}

std::optional<JobRecordFault> CheckReference(const std::string& text, std::size_t index) {
  return CheckText(text, kMaxReferenceLength, JobList::References, index);
}

StoredTextFault CheckStoredText(const std::string& text, std::size_t maxCharacters) {
  const std::optional<std::string> stored = Utf8ToCp1252(text);
  // A text with no Windows-1252 form is unstorable. So is one holding a NUL, which would end it
  // early in a NUL-terminated field. This is checked before the length.
  if (!stored || stored->find('\0') != std::string::npos) return StoredTextFault::NotStorable;
  // The length is counted after conversion, one byte per character: "é" counts 1 here though it
  // takes 2 bytes in UTF-8.
  if (stored->size() > maxCharacters) return StoredTextFault::TooLong;
  return StoredTextFault::None;
}

SpeciesNameFault CheckSpeciesName(const std::string& name) {
  // A name typed is a new name: its field keeps room for the mark of its deletion.
  return CheckStoredText(name, kMaxNewSpeciesNameLength);
}

// Maps a fault to the message text shown to the user; nullopt when the name is acceptable.
std::optional<std::string> SpeciesNameRefusal(const std::string& name) {
  switch (CheckSpeciesName(name)) {
    case SpeciesNameFault::None:
      break;
    case SpeciesNameFault::TooLong:
      return LoadString(TextId::SpeciesForm::NameTooLong);
    case SpeciesNameFault::NotStorable:
      return LoadString(TextId::SpeciesForm::NameNotStorable);
  }
  return std::nullopt;
}

std::optional<JobRecordFault> CheckJobRecords(std::int32_t kind, std::int32_t kerf,
                                              const MarginsBlock& margins,
                                              const PanelList& panels, const PartList& parts,
                                              const std::vector<std::string>& designations,
                                              const std::vector<std::string>& references) {
  // Settings and counts come first, so an impossible count is reported before any record is looked
  // at.
  if (auto fault = CheckJobSettings(kind, kerf, margins)) return fault;
  if (auto fault = CheckJobListSizes(static_cast<std::int64_t>(panels.size()),
                                     static_cast<std::int64_t>(parts.size()))) {
    return fault;
  }
  for (std::size_t i = 0; i < panels.size(); ++i) {
    if (auto fault = CheckPanelRecord(panels[i], i)) return fault;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (auto fault = CheckPartRecord(parts[i], i)) return fault;
  }
  if (auto fault = CheckJobCopies(panels, parts)) return fault;
  // Both text lists must match the parts one for one before any text is checked. A mismatch
  // reports all three sizes.
  if (designations.size() != parts.size() || references.size() != parts.size()) {
    return Fault(JobList::Job, 0, JobField::TextCount,
                 "les désignations et références ne correspondent pas aux pièces (" +
                     std::to_string(designations.size()) + " désignations, " +
                     std::to_string(references.size()) + " références pour " +
                     std::to_string(parts.size()) + " pièces)");
  }
  for (std::size_t i = 0; i < designations.size(); ++i) {
    if (auto fault = CheckDesignation(designations[i], i)) return fault;
  }
  for (std::size_t i = 0; i < references.size(); ++i) {
    if (auto fault = CheckReference(references[i], i)) return fault;
  }
  return std::nullopt;
}

// The same checks over the lists held by a JobState.
std::optional<JobRecordFault> CheckJobRecords(const JobState& job) {
  return CheckJobRecords(job.JobKind, job.JobKerf, job.JobMargins, job.JobPanels, job.JobParts,
                         job.JobDesignations, job.JobReferences);
}

}  // namespace tranchex
