#include "exchange/LabelPrinting.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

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
         " mm du bord haut (" + Caption(2) + ") et doit en rester autant du bord bas, ce que " +
         paperText + " ne permet pas.";
}

// Why the text box of a label cannot hold a part's reference and sizes.
std::string TextRefusal(const ETIQUETTE& f, const LabelTextParts& text, const LabelTextBox& box,
                        const PaperSheet& paper, char separator) {
  const auto mm = [separator](double tenths) { return Millimetres(tenths, separator); };
  const bool narrowed = paper.UnprintableLeft > 0.0 || paper.UnprintableTop > 0.0 ||
                        paper.UnprintableRight > 0.0 || paper.UnprintableBottom > 0.0;
  const std::int32_t width = std::max(0, box.Right - box.Left);
  const std::int32_t height = std::max(0, box.Bottom - box.Top);
  return RefusalStart(f) + "« " + text.Lead + " » et « " + text.Sizes +
         " » ne tiennent pas en entier, en caractères de " + std::to_string(kLabelFontSize) +
         " points, dans la place du texte d'une étiquette : " + mm(width) + " x " +
         mm(height) + " mm, de " + Caption(3) + " et " + Caption(2) +
         " jusqu'aux bords de l'étiquette" +
         (narrowed ? std::string(" ou de la zone que l'imprimante peut imprimer") : std::string()) +
         ".";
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

// The layouts of the labels of one print, each laid out once per part and size of text box.
class LabelLayouts {
 public:
  LabelLayouts(const LabelPrintInputs& in, const Canvas& measure)
      : in_(in), measure_(measure), font_(measure.GetTextMetrics()) {}

  const TextMetrics& Font() const { return font_; }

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

 private:
  const LabelPrintInputs& in_;
  const Canvas& measure_;
  TextMetrics font_;
  std::map<std::tuple<std::size_t, std::int32_t, std::int32_t>,
           std::optional<std::vector<std::string>>>
      layouts_;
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

LabelGridSize LabelGrid(const ETIQUETTE& f, double paperWidth, double paperHeight) {
  // Both tests grow with the column (the row): the columns (rows) that pass are the first ones.
  const auto count = [](std::int32_t inset, std::int32_t pitch, std::int32_t size,
                        double paper) {
    std::int32_t n = 0;
    while (pitch > 0 && inset + static_cast<double>(n) * pitch <= paper - inset + kEdgeTolerance &&
           static_cast<double>(n) * pitch + size <= paper + kEdgeTolerance) {
      ++n;
    }
    return n;
  };
  return LabelGridSize{count(f.BottomMargin, f.HorizontalPitch, f.Width, paperWidth),
                       count(f.TopMargin, f.VerticalPitch, f.Height, paperHeight)};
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
  const LabelGridSize grid = LabelGrid(f, paper.Width, paper.Height);
  if (grid.Columns == 0 || grid.Rows == 0)
    return refuse(GridRefusal(f, paper, in.DecimalSeparator));
  const std::int64_t perSheet = static_cast<std::int64_t>(grid.Columns) * grid.Rows;
  const auto boxOf = [&](std::int64_t label) {
    const std::int64_t cell = label % perSheet;
    return LabelTextBoxAt(f, paper, static_cast<std::int32_t>(cell % grid.Columns),
                          static_cast<std::int32_t>(cell / grid.Columns));
  };

  // Every label is laid out before the document starts: a part whose reference and sizes a
  // text box cannot hold refuses the format with nothing printed. The copies of a part beyond
  // a sheet's worth fall in cells already tried.
  Canvas& measure = target.MeasuringCanvas();
  SetUpLabelCanvas(measure);
  LabelLayouts layouts(in, measure);
  std::int64_t first = 0;
  for (std::size_t part = 0; part < in.Parts.size(); ++part) {
    const std::int64_t copies = std::max<std::int64_t>(0, in.Parts[part].Quantity);
    for (std::int64_t label = first; label < first + std::min(copies, perSheet); ++label) {
      const LabelTextBox box = boxOf(label);
      if (!layouts.Lines(part, box))
        return refuse(TextRefusal(f, layouts.Text(part), box, paper, in.DecimalSeparator));
    }
    first += copies;
  }

  const std::int32_t spacing = std::max(layouts.Font().lineSpacing, layouts.Font().height);
  PrintDocument doc(target, PrintOrientation::Portrait);
  const PrintReport printed = doc.Run([&] {
    SetUpLabelCanvas(doc.canvas());
    std::int64_t label = 0;
    for (std::size_t part = 0; part < in.Parts.size(); ++part) {
      for (std::int64_t copy = 1; copy <= in.Parts[part].Quantity; ++copy, ++label) {
        if (label > 0 && label % perSheet == 0) {
          doc.NextSheet();
          SetUpLabelCanvas(doc.canvas());
        }
        const LabelTextBox box = boxOf(label);
        const CanvasRect clip{box.Left, -box.Bottom, box.Right, -box.Top};
        std::int32_t top = box.Top;
        for (const std::string& line : *layouts.Lines(part, box)) {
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
