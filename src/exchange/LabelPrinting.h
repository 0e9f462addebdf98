#pragma once
// Part labels: one small label per copy of every part of the job, laid out in a grid on the
// sheets of self-adhesive labels the shop buys, in the geometry of a label format.
//
// Geometry, in tenths of a millimetre from the top-left corner of the paper (the whole sheet,
// on a PDF file and on a printer alike), for a format of label height h, width w, top margin
// tm, "bottom" margin bm, vertical pitch vp and horizontal pitch hp, on paper W wide and H high:
//   - the six values are read from the sheet's top and left edges, as the form, its help and
//     the refusals say: h ("Hauteur") and w ("Largeur") reach the bottom and right edges of the
//     sheet's first label (the sheet's margin plus the label's size), tm ("Marge haut") and bm
//     ("Marge bas", the LEFT one) reach where its text starts (the sheet's margin plus the
//     text's inset), vp and hp go from one label to the next. A sheet of 4 x 10 labels of
//     48.5 x 25.4 mm with margins of 21.5 mm at the top and 8 mm at the left, its text 3 mm in,
//     is h 469, w 565, tm 245, bm 110, vp 254, hp 485;
//   - the label in column k and row r of a sheet has its cell from k*hp to k*hp + w across and
//     from r*vp to r*vp + h down; its text starts at (k*hp + bm, r*vp + tm). So the text of every
//     label lies in the sheet's label, from its start to the label's bottom and right edges;
//   - a sheet takes the labels whose text start passes bm + k*hp <= W - bm, whose text's first
//     line lies whole at least tm above the paper's bottom edge (tm + r*vp + line <= H - tm), and
//     whose cell lies whole on the paper (k*hp + w <= W and r*vp + h <= H), filled row after row
//     (LabelGrid). A format given the sheet's own label height and margins (h 254, tm 215 for
//     the sheet above) thus prints in the top of each label and never on the sheet's bottom
//     margin. A paper edge missed by a hundredth of a millimetre or less counts as met. A new
//     sheet is begun only before a label that needs it: a document never ends with a blank
//     sheet;
//   - a label's text box is the part of its cell below and right of the text's start that the
//     device can print (LabelTextBoxAt): a printer's unprintable margins narrow it, they never
//     move the grid. A format laid out from the printable area's corner therefore moves by the
//     printer's margin.
//
// The text of a label: "Ref: " reference " - " designation " " length "x" width, for a complex
// job "x" thickness, then " " and the unit's abbreviation; the sizes in the unit with every tenth
// of a millimetre (FormatSize). The reference and the designation are those at the part's NUMBER
// in the job's lists (empty when a list has none there). It is written in the canvas's default
// face at 5 points, measured on the printing device, its lines the font's line spacing apart; a
// line counts only when its whole height lies in the box. It breaks at blanks over as many lines
// as the box holds, the sizes and their unit never broken (LayOutLabelText); a designation that
// still does not fit is shortened, ending with "…". The reference and the sizes are never
// shortened: every label of the print is laid out in its own text box before the document
// starts, and a format one of whose text boxes cannot hold them whole, or none of whose labels
// fits the paper, is refused with nothing printed, saying which value to raise (or lower) and by
// how much. The document prints only those layouts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"
#include "platform/TextIds.h"
#include "engine/Records.h"
#include "job/MeasureUnit.h"
#include "job/Settings.h"
#include "plan/Printing.h"

namespace tranchex {

// Every value of a label format lies in 1..2000 tenths of a millimetre (at most 200 mm): a pitch
// of 0 would stack every label on one spot.
inline constexpr std::int32_t kLabelValueMin = 1;
inline constexpr std::int32_t kLabelValueMax = 2000;
// The longest reference of a format: its field in the labels file holds 14 Windows-1252 bytes.
inline constexpr std::int32_t kLabelNameMaxCharacters = 14;

inline bool LabelValueHolds(std::int64_t value) {
  return value >= kLabelValueMin && value <= kLabelValueMax;
}

// The language text ids of the six values' captions, in the record's order: 219 "Hauteur",
// 42 "Largeur", 220 "Marge haut", 221 "Marge bas", 222 "Pas vertical", 223 "Pas horizontal".
inline constexpr int kLabelValueCaptionIds[6] = {
    TextId::LabelForm::LblHauteur,     TextId::LabelForm::LblLargeur,
    TextId::LabelForm::LblMargeHaut,   TextId::LabelForm::LblMargeBas,
    TextId::LabelForm::LblPasVertical, TextId::LabelForm::LblPasHorizontal};

// How the six values are read, in French, for the form and the refusals: from the sheet's top
// and left edges.
inline constexpr const char* kLabelValuesReading =
    "« Hauteur » et « Largeur » se comptent des bords haut et gauche de la feuille jusqu'au bas "
    "et au bord droit de la première étiquette, « Marge haut » et « Marge bas » des mêmes bords "
    "jusqu'au début de son texte ; les pas, d'une étiquette à la suivante.";

// The six values of a format in the record's order: height, width, top margin, bottom margin,
// vertical pitch, horizontal pitch.
std::vector<std::int32_t> LabelFormatValues(const ETIQUETTE& format);

// Why a format cannot be printed (a value outside 1..2000), in French, naming the format and
// the first such value; nothing when it can.
std::optional<std::string> LabelFormatRefusal(const ETIQUETTE& format);

// The labels the parts ask for: the sum of their quantities, a quantity of 0 or less counting 0.
std::int64_t LabelCount(const PartList& parts);

// What a label says, in the three pieces its layout keeps apart.
struct LabelTextParts {
  std::string Lead;         // "Ref: " reference " -"
  std::string Designation;  // may be shortened
  std::string Sizes;        // length "x" width ["x" thickness] " " unit: never broken
};

LabelTextParts LabelParts(const TPiece& part, const std::vector<std::string>& references,
                          const std::vector<std::string>& designations, std::int32_t jobKind,
                          const UNITE_MESURE& unit, char decimalSeparator);

// The whole text of the label of one part: the three pieces, a blank between each.
std::string LabelText(const TPiece& part, const std::vector<std::string>& references,
                      const std::vector<std::string>& designations, std::int32_t jobKind,
                      const UNITE_MESURE& unit, char decimalSeparator);

// How many labels a sheet of paper W x H takes across and down (see above), for a text whose
// first line is firstLineHeight high; 0 columns or 0 rows when none fits.
struct LabelGridSize {
  std::int32_t Columns = 0;
  std::int32_t Rows = 0;
};
LabelGridSize LabelGrid(const ETIQUETTE& format, double paperWidth, double paperHeight,
                        std::int32_t firstLineHeight);

// The text box of the label in column k, row r, in tenths of a millimetre from the paper's
// top-left corner, y downward: empty (Right <= Left or Bottom <= Top) when nothing of it can be
// printed.
struct LabelTextBox {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  friend constexpr bool operator==(const LabelTextBox&, const LabelTextBox&) = default;
};
LabelTextBox LabelTextBoxAt(const ETIQUETTE& format, const PaperSheet& paper, std::int32_t column,
                            std::int32_t row);

// How many lines of the font (its height and line spacing) lie whole in a box that high.
std::int32_t LabelLineCount(std::int32_t boxHeight, const TextMetrics& font);

// The lines of a label's text in at most lineCount lines of at most width, measured on the
// canvas in its current font: the whole text when it fits, broken at blanks; else with the
// designation shortened to "…" and at last left out. Nothing when the lead and the sizes
// themselves cannot fit.
std::optional<std::vector<std::string>> LayOutLabelText(const LabelTextParts& text,
                                                         std::int32_t width,
                                                         std::int32_t lineCount,
                                                         const Canvas& measure);

// What a label print reads; nothing of it is written.
struct LabelPrintInputs {
  const ETIQUETTE& Format;
  const PartList& Parts;
  const std::vector<std::string>& References;
  const std::vector<std::string>& Designations;
  std::int32_t JobKind = 1;  // 2: the thickness is printed too
  const UNITE_MESURE& Unit;
  char DecimalSeparator = ',';
};

enum class LabelPrintStatus {
  Printed,         // the document was printed
  FormatRefused,   // a value of the format is out of 1..2000, no label fits the paper or a
                   // label's text box cannot hold its part's reference and sizes: no document
                   // was started
  NothingToPrint,  // every quantity is 0: no document was started
};

struct LabelPrintReport {
  LabelPrintStatus Status = LabelPrintStatus::Printed;
  std::int32_t Sheets = 0;  // sheets printed
  std::int64_t Labels = 0;  // labels printed
  // For FormatRefused and NothingToPrint: what to tell the user, in French.
  std::string Message;
};

// Prints the labels on the target's whole paper, portrait. Throws PrintError (its message for
// the user) when the printer is not ready, a sheet cannot be begun, the drawing fails or the
// document cannot be finished; a document begun is then aborted.
LabelPrintReport PrintLabels(PrintTarget& target, const LabelPrintInputs& inputs);

}  // namespace tranchex
