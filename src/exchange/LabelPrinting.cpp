#include "exchange/LabelPrinting.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "job/ListLookup.h"
#include "job/Outils_debit.h"
#include "platform/Canvas.h"
#include "platform/Texts.h"

namespace tranchex {

namespace {

constexpr int kLabelFontSize = 5;  // points
// A paper edge missed by a hundredth of a millimetre or less counts as met: a paper size given
// in points or inches is rarely a whole number of tenths of a millimetre.
constexpr double kEdgeTolerance = 0.1;
constexpr const char* kEllipsis = "…";

// The byte offset of the character at index n (from 0) of a UTF-8 text; the text's size when it
// has n characters or fewer.
std::size_t CharacterOffset(std::string_view text, std::int32_t n) {
  std::int32_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u) continue;
    if (seen == n) return i;
    ++seen;
  }
  return text.size();
}

// The pieces of a text between its blanks, empty ones kept, so that the pieces joined by one
// blank give the text back.
void AppendWords(std::string_view text, std::vector<std::string>& words) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = text.find(' ', start);
    words.emplace_back(text.substr(start, blank - start));
    if (blank == std::string_view::npos) return;
    start = blank + 1;
  }
}

// The words, in order, on lines of at most width, each line as full as it can be; nothing when a
// word alone is wider or more than lineCount lines are needed.
std::optional<std::vector<std::string>> FillLines(const std::vector<std::string>& words,
                                                   std::int32_t width, std::int32_t lineCount,
                                                   const Canvas& measure) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (const std::string& word : words) {
    if (open) {
      std::string longer = line + " " + word;
      if (measure.TextWidth(longer) <= width) {
        line = std::move(longer);
        continue;
      }
      lines.push_back(std::move(line));
    }
    if (measure.TextWidth(word) > width) return std::nullopt;
    line = word;
    open = true;
  }
  if (open) lines.push_back(std::move(line));
  if (static_cast<std::int32_t>(lines.size()) > lineCount) return std::nullopt;
  return lines;
}

// The label's words with that designation: the lead's, the designation's (none when it is left
// out) and the sizes with their unit as one.
std::vector<std::string> LabelWords(const LabelTextParts& text,
                                    std::optional<std::string_view> designation) {
  std::vector<std::string> words;
  AppendWords(text.Lead, words);
  if (designation) AppendWords(*designation, words);
  words.push_back(text.Sizes);
  return words;
}

// The first n characters of a designation, without the blanks they end on, and "…".
std::string Shortened(std::string_view designation, std::int32_t n) {
  std::string kept(designation.substr(0, CharacterOffset(designation, n)));
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  return kept + kEllipsis;
}

// A length of the messages, in millimetres with the decimal separator of the sizes.
std::string Millimetres(double tenths, char decimalSeparator) {
  return FormatSize(tenths, 10.0, decimalSeparator);
}

std::string RefusalStart(const ETIQUETTE& format) {
  return "Le format d'étiquettes « " + format.Name + " » ne peut pas être imprimé : ";
}

std::string Caption(std::size_t valueIndex) {
  return "« " + LoadString(kLabelValueCaptionIds[valueIndex], 100) + " »";
}

// Why no label of the format fits the paper.
std::string GridRefusal(const ETIQUETTE& f, const PaperSheet& paper, char separator) {
  const auto mm = [separator](double tenths) { return Millimetres(tenths, separator); };
  const std::string paperText =
      "le papier de " + mm(paper.Width) + " x " + mm(paper.Height) + " mm";
  if (f.Width > paper.Width + kEdgeTolerance || f.Height > paper.Height + kEdgeTolerance) {
    return RefusalStart(f) + "une étiquette de " + mm(f.Width) + " x " +
           mm(f.Height) + " mm ne tient pas sur " + paperText + ".";
  }
  if (2.0 * f.BottomMargin > paper.Width + kEdgeTolerance) {
    return RefusalStart(f) + "le texte commence à " + mm(f.BottomMargin) +
           " mm du bord gauche (" + Caption(3) + ") et doit en rester autant du bord droit, ce " +
           "que " + paperText + " ne permet pas.";
  }
  return RefusalStart(f) + "le texte commence à " + mm(f.TopMargin) +
         " mm du bord haut (" + Caption(2) + ") et sa première ligne doit en rester au moins " +
         "autant du bord bas, ce que " + paperText + " ne permet pas.";
}

// A value to change, in the form's tenths of a millimetre and in millimetres.
std::string ChangeValue(std::size_t valueIndex, std::int32_t value, std::int32_t by, bool raise,
                        char separator) {
  const std::int32_t wanted = raise ? value + by : value - by;
  return (raise ? "Portez " : "Ramenez ") + Caption(valueIndex) + " de " +
         std::to_string(value) + (raise ? " à au moins " : " à au plus ") +
         std::to_string(wanted) + " (dixièmes de millimètre), soit " +
         Millimetres(by, separator) + (raise ? " mm de plus." : " mm de moins.");
}

// What makes the text box of the label in column k, row r hold the lead and the sizes: the
// value to raise (or lower) and by how much. The edge that stops the text is the cell's, moved
// by its value, or the printer's, which only a text starting farther from it escapes.
std::string TextAdvice(const ETIQUETTE& f, const LabelTextParts& text, const LabelTextBox& box,
                       std::int32_t column, std::int32_t row, const TextMetrics& font,
                       const Canvas& measure, char separator) {
  const std::string printer =
      "L'imprimante ne peut pas imprimer assez près du bord de la feuille pour cette étiquette.";
  const std::int32_t x = column * f.HorizontalPitch;
  const std::int32_t y = row * f.VerticalPitch;
  // The lead's words and the sizes, each on a line of its own at the narrowest.
  std::int32_t widest = 0;
  const std::vector<std::string> words = LabelWords(text, std::nullopt);
  for (const std::string& word : words) widest = std::max(widest, measure.TextWidth(word));
  const std::int32_t width = box.Right - box.Left;
  if (width < widest) {
    const std::int32_t by = widest - width;
    if (box.Right == x + f.Width) return ChangeValue(1, f.Width, by, true, separator);
    if (box.Left == x + f.BottomMargin && f.BottomMargin - by >= kLabelValueMin)
      return ChangeValue(3, f.BottomMargin, by, false, separator);
    return printer;
  }
  // The lines they take at that width; the designation, if need be, is shortened or left out.
  std::int32_t lines = 1;
  while (lines < static_cast<std::int32_t>(words.size()) &&
         !LayOutLabelText(text, width, lines, measure)) {
    ++lines;
  }
  const std::int32_t spacing = std::max(font.lineSpacing, font.height);
  const std::int32_t by = font.height + (lines - 1) * spacing - (box.Bottom - box.Top);
  if (box.Bottom == y + f.Height) return ChangeValue(0, f.Height, by, true, separator);
  if (box.Top == y + f.TopMargin && f.TopMargin - by >= kLabelValueMin)
    return ChangeValue(2, f.TopMargin, by, false, separator);
  return printer;
}

// Why the text box of the label in column k, row r cannot hold its part's reference and sizes,
// and what to change.
std::string TextRefusal(const ETIQUETTE& f, const LabelTextParts& text, const LabelTextBox& box,
                        std::int32_t column, std::int32_t row, const PaperSheet& paper,
                        const TextMetrics& font, const Canvas& measure, char separator) {
  const auto mm = [separator](double tenths) { return Millimetres(tenths, separator); };
  const bool narrowed = paper.UnprintableLeft > 0.0 || paper.UnprintableTop > 0.0 ||
                        paper.UnprintableRight > 0.0 || paper.UnprintableBottom > 0.0;
  const std::int32_t width = std::max(0, box.Right - box.Left);
  const std::int32_t height = std::max(0, box.Bottom - box.Top);
  return RefusalStart(f) + "« " + text.Lead + " » et « " + text.Sizes +
         " » ne tiennent pas en entier, en caractères de " + std::to_string(kLabelFontSize) +
         " points, dans la place du texte de l'étiquette " + std::to_string(column + 1) +
         " de la rangée " + std::to_string(row + 1) + " : " + mm(width) + " x " + mm(height) +
         " mm, du début du texte jusqu'aux bords de l'étiquette" +
         (narrowed ? std::string(" ou de la zone que l'imprimante peut imprimer") : std::string()) +
         ".\n" + TextAdvice(f, text, box, column, row, font, measure, separator) + "\n" +
         kLabelValuesReading;
}

// Every sheet starts in the 0.1 mm mapping, unclipped, with the label font: the canvas's default
// face at 5 points, text without a background. So a sheet never depends on what the printer kept
// of the sheet before, and the measuring canvas measures with what the sheets draw with.
void SetUpLabelCanvas(Canvas& canvas) {
  canvas.ClearClip();
  canvas.SetMapMode(MapMode::LoMetric);
  CanvasFont font;
  font.size = kLabelFontSize;
  canvas.SetFont(font);
  canvas.SetBrushStyle(BrushStyle::Clear);
}

// Every label of one print laid out in its own text box before the document starts, each
// layout made once per part and size of text box: the document prints only these. A label's
// cell is its place on its sheet; the copies of a part beyond a sheet's worth fall in cells
// already laid out.
class LabelPlan {
 public:
  LabelPlan(const LabelPrintInputs& in, const Canvas& measure, const PaperSheet& paper,
            const LabelGridSize& grid)
      : in_(in), measure_(measure), paper_(paper), grid_(grid),
        perSheet_(static_cast<std::int64_t>(grid.Columns) * grid.Rows),
        font_(measure.GetTextMetrics()) {}

  const TextMetrics& Font() const { return font_; }

  // Lays out every label, in the order they print; a refusal for the first one whose text box
  // cannot hold its part's reference and sizes. Only a plan made whole is printed.
  std::optional<std::string> LayOut() {
    std::int64_t label = 0;
    parts_.assign(in_.Parts.size(), {});
    for (std::size_t part = 0; part < in_.Parts.size(); ++part) {
      const std::int64_t copies = std::max<std::int64_t>(0, in_.Parts[part].Quantity);
      for (std::int64_t copy = 0; copy < std::min(copies, perSheet_); ++copy) {
        const auto [column, row] = Cell(label + copy);
        const LabelTextBox box = LabelTextBoxAt(in_.Format, paper_, column, row);
        const std::optional<std::vector<std::string>>& lines = Lines(part, box);
        if (!lines) {
          return TextRefusal(in_.Format, Text(part), box, column, row, paper_, font_, measure_,
                             in_.DecimalSeparator);
        }
        parts_[part].push_back(Placed{box, &*lines});
      }
      label += copies;
    }
    return std::nullopt;
  }

  // The text box and lines of copy `copy` (from 0) of a part, as laid out.
  struct Placed {
    LabelTextBox Box;
    const std::vector<std::string>* Lines = nullptr;
  };
  const Placed& Of(std::size_t part, std::int64_t copy) const {
    const std::vector<Placed>& cells = parts_.at(part);
    return cells.at(static_cast<std::size_t>(copy % static_cast<std::int64_t>(cells.size())));
  }

  std::int64_t PerSheet() const { return perSheet_; }

 private:
  std::pair<std::int32_t, std::int32_t> Cell(std::int64_t label) const {
    const std::int64_t cell = label % perSheet_;
    return {static_cast<std::int32_t>(cell % grid_.Columns),
            static_cast<std::int32_t>(cell / grid_.Columns)};
  }

  LabelTextParts Text(std::size_t part) const {
    return LabelParts(in_.Parts[part], in_.References, in_.Designations, in_.JobKind, in_.Unit,
                      in_.DecimalSeparator);
  }

  const std::optional<std::vector<std::string>>& Lines(std::size_t part, const LabelTextBox& box) {
    const std::int32_t width = box.Right - box.Left;
    const std::int32_t lineCount = LabelLineCount(box.Bottom - box.Top, font_);
    const auto key = std::tuple{part, width, lineCount};
    auto found = layouts_.find(key);
    if (found == layouts_.end()) {
      found = layouts_.emplace(key, LayOutLabelText(Text(part), width, lineCount, measure_)).first;
    }
    return found->second;
  }

  const LabelPrintInputs& in_;
  const Canvas& measure_;
  const PaperSheet paper_;
  const LabelGridSize grid_;
  const std::int64_t perSheet_;
  TextMetrics font_;
  // A map's entries stay where they are: the plan points at them.
  std::map<std::tuple<std::size_t, std::int32_t, std::int32_t>,
           std::optional<std::vector<std::string>>>
      layouts_;
  std::vector<std::vector<Placed>> parts_;  // per part, its first sheet's worth of copies
};

}  // namespace

std::vector<std::int32_t> LabelFormatValues(const ETIQUETTE& f) {
  return {f.Height, f.Width, f.TopMargin, f.BottomMargin, f.VerticalPitch, f.HorizontalPitch};
}

std::optional<std::string> LabelFormatRefusal(const ETIQUETTE& format) {
  const std::vector<std::int32_t> values = LabelFormatValues(format);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (LabelValueHolds(values[i])) continue;
    return RefusalStart(format) + Caption(i) + " vaut " + std::to_string(values[i]) +
           ", il doit être compris entre " + std::to_string(kLabelValueMin) + " et " +
           std::to_string(kLabelValueMax) + " dixièmes de millimètre.";
  }
  return std::nullopt;
}

std::int64_t LabelCount(const PartList& parts) {
  std::int64_t n = 0;
  for (const TPiece& part : parts) n += std::max<std::int64_t>(0, part.Quantity);
  return n;
}

LabelTextParts LabelParts(const TPiece& part, const std::vector<std::string>& references,
                          const std::vector<std::string>& designations, std::int32_t jobKind,
                          const UNITE_MESURE& unit, char decimalSeparator) {
  const std::int32_t number = PartNumber(part);
  LabelTextParts text;
  text.Lead = "Ref: " + EntryOrEmpty(references, number) + " -";
  text.Designation = EntryOrEmpty(designations, number);
  text.Sizes = FormatSize(part.Length, unit.Factor, decimalSeparator) + "x" +
               FormatSize(part.Width, unit.Factor, decimalSeparator);
  if (jobKind == 2) text.Sizes += "x" + FormatSize(part.Thickness, unit.Factor, decimalSeparator);
  text.Sizes += " " + unit.Abbreviation;
  return text;
}

std::string LabelText(const TPiece& part, const std::vector<std::string>& references,
                      const std::vector<std::string>& designations, std::int32_t jobKind,
                      const UNITE_MESURE& unit, char decimalSeparator) {
  const LabelTextParts text =
      LabelParts(part, references, designations, jobKind, unit, decimalSeparator);
  return text.Lead + " " + text.Designation + " " + text.Sizes;
}

LabelGridSize LabelGrid(const ETIQUETTE& f, double paperWidth, double paperHeight,
                        std::int32_t firstLineHeight) {
  // Both tests grow with the column (the row): the columns (rows) that pass are the first ones.
  // A text's start (its first line, down the paper) keeps its inset from the far edge too.
  const auto count = [](std::int32_t inset, std::int32_t reach, std::int32_t pitch,
                        std::int32_t size, double paper) {
    std::int32_t n = 0;
    while (pitch > 0 &&
           inset + static_cast<double>(n) * pitch + reach <= paper - inset + kEdgeTolerance &&
           static_cast<double>(n) * pitch + size <= paper + kEdgeTolerance) {
      ++n;
    }
    return n;
  };
  return LabelGridSize{count(f.BottomMargin, 0, f.HorizontalPitch, f.Width, paperWidth),
                       count(f.TopMargin, std::max(0, firstLineHeight), f.VerticalPitch, f.Height,
                             paperHeight)};
}

LabelTextBox LabelTextBoxAt(const ETIQUETTE& f, const PaperSheet& paper, std::int32_t column,
                            std::int32_t row) {
  // The printable part of the paper, in whole tenths inside it.
  const auto inward = [](double v) { return static_cast<std::int32_t>(std::ceil(v - 1e-6)); };
  const auto outward = [](double v) { return static_cast<std::int32_t>(std::floor(v + 1e-6)); };
  const std::int32_t x = column * f.HorizontalPitch;
  const std::int32_t y = row * f.VerticalPitch;
  LabelTextBox box;
  box.Left = std::max(x + f.BottomMargin, inward(paper.UnprintableLeft));
  box.Top = std::max(y + f.TopMargin, inward(paper.UnprintableTop));
  box.Right = std::min(x + f.Width, outward(paper.Width - paper.UnprintableRight));
  box.Bottom = std::min(y + f.Height, outward(paper.Height - paper.UnprintableBottom));
  return box;
}

std::int32_t LabelLineCount(std::int32_t boxHeight, const TextMetrics& font) {
  if (font.height <= 0 || boxHeight < font.height) return 0;
  const std::int32_t spacing = std::max(font.lineSpacing, font.height);
  return (boxHeight - font.height) / spacing + 1;
}

std::optional<std::vector<std::string>> LayOutLabelText(const LabelTextParts& text,
                                                         std::int32_t width,
                                                         std::int32_t lineCount,
                                                         const Canvas& measure) {
  if (width <= 0 || lineCount <= 0) return std::nullopt;
  if (auto whole = FillLines(LabelWords(text, text.Designation), width, lineCount, measure))
    return whole;
  // The designation shortened, the longest that fits first; at last left out.
  for (std::int32_t n = CharacterCount(text.Designation) - 1; n >= 0; --n) {
    if (auto lines = FillLines(LabelWords(text, Shortened(text.Designation, n)), width, lineCount,
                               measure)) {
      return lines;
    }
  }
  return FillLines(LabelWords(text, std::nullopt), width, lineCount, measure);
}

LabelPrintReport PrintLabels(PrintTarget& target, const LabelPrintInputs& in) {
  LabelPrintReport report;
  const auto refuse = [&report](std::string message) {
    report.Status = LabelPrintStatus::FormatRefused;
    report.Message = std::move(message);
    return report;
  };
  if (std::optional<std::string> refusal = LabelFormatRefusal(in.Format))
    return refuse(*refusal);
  if (LabelCount(in.Parts) == 0) {
    report.Status = LabelPrintStatus::NothingToPrint;
    report.Message =
        "Aucune étiquette à imprimer : la quantité de chaque pièce du débit est nulle.";
    return report;
  }

  const ETIQUETTE& f = in.Format;
  target.UseWholePaper();
  const PaperSheet paper = target.Paper(PrintOrientation::Portrait);
  Canvas& measure = target.MeasuringCanvas();
  SetUpLabelCanvas(measure);
  const TextMetrics font = measure.GetTextMetrics();
  const LabelGridSize grid = LabelGrid(f, paper.Width, paper.Height, font.height);
  if (grid.Columns == 0 || grid.Rows == 0)
    return refuse(GridRefusal(f, paper, in.DecimalSeparator));

  // Every label is laid out before the document starts: one whose text box cannot hold its
  // part's reference and sizes refuses the format with nothing printed.
  LabelPlan plan(in, measure, paper, grid);
  if (std::optional<std::string> refusal = plan.LayOut()) return refuse(*refusal);

  const std::int32_t spacing = std::max(plan.Font().lineSpacing, plan.Font().height);
  PrintDocument doc(target, PrintOrientation::Portrait);
  const PrintReport printed = doc.Run([&] {
    SetUpLabelCanvas(doc.canvas());
    std::int64_t label = 0;
    for (std::size_t part = 0; part < in.Parts.size(); ++part) {
      for (std::int64_t copy = 0; copy < in.Parts[part].Quantity; ++copy, ++label) {
        if (label > 0 && label % plan.PerSheet() == 0) {
          doc.NextSheet();
          SetUpLabelCanvas(doc.canvas());
        }
        const LabelPlan::Placed& placed = plan.Of(part, copy);
        const LabelTextBox& box = placed.Box;
        const CanvasRect clip{box.Left, -box.Bottom, box.Right, -box.Top};
        std::int32_t top = box.Top;
        for (const std::string& line : *placed.Lines) {
          doc.canvas().TextRect(clip, box.Left, -top, line);
          top += spacing;
        }
        ++report.Labels;
      }
    }
  });
  report.Sheets = printed.Sheets;
  return report;
}

}  // namespace tranchex
