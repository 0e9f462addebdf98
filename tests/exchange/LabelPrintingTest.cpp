// Part labels on a recording print target: the label text, its lines in the text box, the grid
// of labels on the paper, and what stops a print. The target is a 254 dpi device (one pixel is
// 0.1 mm) whose page is the paper; its canvas measures the 5-point label font 20 units high, 20
// apart and 10 units a character, so a box 304 wide holds 30 characters and one 75 high 3 lines.

#include "exchange/LabelPrinting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/LabelSheets.h"
#include "support/RecordingPrintTarget.h"

namespace tranchex {
namespace {

using test::RecordingPrintTarget;

const UNITE_MESURE kMm{10.0, "mm", ""};
const UNITE_MESURE kInches{254.0, "pouces", ""};
const UNITE_MESURE kMetres{10000.0, "m", ""};

// The two A4 label sheets the shop buys, as formats: 3 x 7 labels of 63.5 x 38.1 mm and 2 x 8
// labels of 99.1 x 33.9 mm, their sheet margins put into "Marge haut" and "Marge bas".
const ETIQUETTE kSheet3x7{"3x7", 381, 635, 170, 95, 381, 660};
const ETIQUETTE kSheet2x8{"2x8", 339, 991, 150, 70, 339, 1016};

// 63.5 x 38.1 mm labels, 66 mm apart across, with 3 mm text insets.
const ETIQUETTE kInsets3mm{"3mm", 381, 635, 30, 30, 381, 660};

constexpr CanvasSize kA4{2100, 2970};

TPiece Part(double length, double width, double thickness, std::int32_t quantity,
            std::int32_t number) {
  TPiece p;
  p.Length = length;
  p.Width = width;
  p.Thickness = thickness;
  p.Quantity = quantity;
  p.Number = number;
  return p;
}

// The texts and parts of one print.
struct Job {
  PartList parts;
  std::vector<std::string> references;
  std::vector<std::string> designations;
  std::int32_t kind = 1;
  UNITE_MESURE unit = kMm;
};

// One part of 600 x 400 x 19 mm with its reference and designation, in that quantity.
Job OnePart(std::int32_t quantity, std::string reference = "a",
            std::string designation = "Montant") {
  Job job;
  job.parts = {Part(6000, 4000, 190, quantity, 0)};
  job.references = {std::move(reference)};
  job.designations = {std::move(designation)};
  return job;
}

// Parts "a", "b", "c"... of 600 x 400 x 19 mm, "Montant", in these quantities.
Job Parts(const std::vector<std::int32_t>& quantities) {
  Job job;
  for (std::size_t i = 0; i < quantities.size(); ++i) {
    job.parts.push_back(Part(6000, 4000, 190, quantities[i], static_cast<int>(i)));
    job.references.push_back(std::string(1, static_cast<char>('a' + i)));
    job.designations.push_back("Montant");
  }
  return job;
}

LabelPrintReport Print(RecordingPrintTarget& target, const ETIQUETTE& format, const Job& job) {
  return PrintLabels(target, LabelPrintInputs{.Format = format,
                                              .Parts = job.parts,
                                              .References = job.references,
                                              .Designations = job.designations,
                                              .JobKind = job.kind,
                                              .Unit = job.unit,
                                              .DecimalSeparator = ','});
}

std::vector<CanvasCall> Texts(const std::vector<CanvasCall>& sheet) {
  std::vector<CanvasCall> out;
  for (const CanvasCall& call : sheet)
    if (call.kind == CanvasCallKind::TextRect) out.push_back(call);
  return out;
}

std::vector<std::string> TextsOf(const RecordingPrintTarget& target) {
  std::vector<std::string> out;
  for (const auto& sheet : target.sheets)
    for (const CanvasCall& call : Texts(sheet)) out.push_back(call.text);
  return out;
}

// ---- The label text ---------------------------------------------------------------------------

TEST(LabelText, SimpleAndComplexJobsInMillimetresAndInches) {
  struct Case {
    const char* name;
    std::int32_t kind;
    UNITE_MESURE unit;
    double length, width, thickness;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"simple, mm", 1, kMm, 6000, 4000, 190, "Ref: a - Montant 600x400 mm"},
      {"complex, mm", 2, kMm, 6000, 4000, 190, "Ref: a - Montant 600x400x19 mm"},
      {"complex, mm, tenths", 2, kMm, 12345, 4005, 185, "Ref: a - Montant 1234,5x400,5x18,5 mm"},
      // 6000 / 254 = 23.6220, 4000 / 254 = 15.7480, 190 / 254 = 0.7480: three decimals of an
      // inch hold every tenth of a millimetre.
      {"simple, inches", 1, kInches, 6000, 4000, 190, "Ref: a - Montant 23,622x15,748 pouces"},
      {"complex, inches", 2, kInches, 6000, 4000, 190,
       "Ref: a - Montant 23,622x15,748x0,748 pouces"},
      // Metres: four decimals; a thickness of 19 mm reads 0,019, never 0,02.
      {"complex, metres", 2, kMetres, 3005, 2000, 190, "Ref: a - Montant 0,3005x0,2x0,019 m"},
      {"simple, metres", 1, kMetres, 7205, 3965, 190, "Ref: a - Montant 0,7205x0,3965 m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Job job = OnePart(1);
    job.parts[0] = Part(c.length, c.width, c.thickness, 1, 0);
    job.kind = c.kind;
    job.unit = c.unit;
    EXPECT_EQ(LabelText(job.parts[0], job.references, job.designations, c.kind, c.unit, ','),
              c.expected);
    // The print draws that text; on a label 200 mm wide (125 characters) on one line.
    RecordingPrintTarget target(kA4);
    Print(target, ETIQUETTE{"large", 381, 2000, 170, 95, 381, 2000}, job);
    EXPECT_EQ(TextsOf(target), std::vector<std::string>{c.expected});
  }
}

TEST(LabelText, ReferencesAndDesignationsAreThoseOfThePartNumber) {
  Job job;
  // Listed out of number order; the third part's number lies beyond both text lists.
  job.parts = {Part(6000, 4000, 190, 1, 1), Part(3000, 2000, 190, 1, 0),
               Part(1000, 1000, 190, 1, 7)};
  job.references = {"a", "b"};
  job.designations = {"Montant", "Traverse"};
  RecordingPrintTarget target(kA4);
  Print(target, kSheet3x7, job);
  EXPECT_EQ(TextsOf(target), (std::vector<std::string>{"Ref: b - Traverse 600x400 mm",
                                                       "Ref: a - Montant 300x200 mm",
                                                       "Ref:  -  100x100 mm"}));
}

// ---- The lines of a label -----------------------------------------------------------------------

// The 5-point label font on a recording canvas in the 0.1 mm mapping.
RecordingCanvas LabelFont() {
  RecordingCanvas canvas;
  canvas.SetMapMode(MapMode::LoMetric);
  canvas.SetFontSize(5);
  return canvas;
}

const LabelTextParts kShelf{"Ref: a -", "Tablette réglable du caisson haut gauche",
                            "1200x396,5x19 mm"};

TEST(LabelLines, TheTextBreaksAtBlanksAndOnlyTheDesignationIsShortened) {
  // 47 characters, no blank.
  const std::string longWord = "Panneaudefondarrièredubuffetbasàdeuxportesvitré";
  ASSERT_EQ(CharacterCount(longWord), 47);
  struct Case {
    const char* name;
    LabelTextParts text;
    std::int32_t width, lines;
    std::optional<std::vector<std::string>> expected;
  };
  const std::vector<Case> cases = {
      {"one line when the whole text fits: 28 characters in 280",
       {"Ref: a -", "Traverse", "600x400 mm"}, 280, 1,
       std::vector<std::string>{"Ref: a - Traverse 600x400 mm"}},
      {"one character too many: a second line", {"Ref: a -", "Traverse", "600x400 mm"}, 279, 2,
       std::vector<std::string>{"Ref: a - Traverse", "600x400 mm"}},
      // 29 characters, then "caisson haut gauche" (19) with the sizes (17 more) would be 36.
      {"30 characters and 3 lines hold the whole text", kShelf, 304, 3,
       std::vector<std::string>{"Ref: a - Tablette réglable du", "caisson haut gauche",
                                "1200x396,5x19 mm"}},
      // Two lines: the second holds 13 characters before " 1200x396,5x19 mm".
      {"2 lines: the designation is shortened, the sizes whole", kShelf, 304, 2,
       std::vector<std::string>{"Ref: a - Tablette réglable du",
                                "caisson haut… 1200x396,5x19 mm"}},
      // One line: "Ref: a - " (9) and " 1200x396,5x19 mm" (17) leave 4 characters.
      {"1 line of 30", kShelf, 300, 1,
       std::vector<std::string>{"Ref: a - Tab… 1200x396,5x19 mm"}},
      {"1 line of 25: not even \"…\", the designation is left out", kShelf, 250, 1,
       std::vector<std::string>{"Ref: a - 1200x396,5x19 mm"}},
      {"1 line of 24: the reference and the sizes do not fit", kShelf, 240, 1, std::nullopt},
      {"a word longer than the line is cut, never the sizes",
       {"Ref: a -", longWord, "1200x396,5x19 mm"}, 300, 3,
       std::vector<std::string>{"Ref: a -", "Panneaudefondarrièredubuffetb…",
                                "1200x396,5x19 mm"}},
      // "600x400 mm" is 10 characters: never "600x400" and "mm" on two lines.
      {"the sizes and their unit are never broken", {"Ref: a -", "Montant", "600x400 mm"}, 90,
       4, std::nullopt},
      {"the reference is never shortened", {"Ref: abc -", "", "6x4 mm"}, 30, 4, std::nullopt},
      {"no line", kShelf, 2000, 0, std::nullopt},
  };
  const RecordingCanvas font = LabelFont();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayOutLabelText(c.text, c.width, c.lines, font), c.expected);
  }
}

TEST(LabelLines, ALineCountsWhenItsWholeHeightLiesInTheBox) {
  const TextMetrics noLeading{20, 10, 20};
  const TextMetrics leading{20, 10, 23};
  const struct {
    TextMetrics font;
    std::int32_t height, lines;
  } cases[] = {
      {noLeading, 19, 0}, {noLeading, 20, 1}, {noLeading, 39, 1}, {noLeading, 40, 2},
      {noLeading, 75, 3}, {leading, 42, 1},   {leading, 43, 2},   {leading, 65, 2},
      {leading, 66, 3},   {noLeading, 0, 0},  {noLeading, -5, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LabelLineCount(c.height, c.font), c.lines)
        << c.height << " high, lines " << c.font.lineSpacing << " apart";
  }
}

// ---- The grid -----------------------------------------------------------------------------------

// (column, row) of each label of a sheet.
using Cells = std::vector<std::pair<int, int>>;

// The first count cells of a grid of that many columns, row after row.
Cells Filled(int columns, int count) {
  Cells cells;
  for (int i = 0; i < count; ++i) cells.push_back({i % columns, i / columns});
  return cells;
}

// The first line of every label of a sheet (the line that starts with "Ref:").
std::vector<CanvasCall> FirstLines(const std::vector<CanvasCall>& sheet) {
  std::vector<CanvasCall> out;
  for (const CanvasCall& call : Texts(sheet))
    if (call.text.rfind("Ref:", 0) == 0) out.push_back(call);
  return out;
}

// Printer margins of 4 mm on every edge.
PaperSheet Unprintable4mm() {
  PaperSheet margins;
  margins.UnprintableLeft = margins.UnprintableTop = 40;
  margins.UnprintableRight = margins.UnprintableBottom = 40;
  return margins;
}

TEST(LabelGrid, LabelsFillTheRowsThenTheSheetsFromThePapersCorner) {
  struct Case {
    const char* name;
    ETIQUETTE format;
    CanvasSize page;
    std::vector<std::int32_t> quantities;
    std::vector<Cells> sheets;
    bool printerMargins = false;
  };
  const std::vector<Case> cases = {
      // 95 + 2*660 = 1415 <= 2005 and 1320 + 635 = 1955 <= 2100, no fourth column (2615);
      // 170 + 6*381 = 2456 <= 2800 and 2667 <= 2970, no eighth row (3048).
      {"3 x 7, 25 labels: a row break every 3, a sheet break after 21", kSheet3x7, kA4, {25},
       {Filled(3, 21), Filled(3, 4)}},
      {"3 x 7, exactly 21 labels: one sheet and no blank one after", kSheet3x7, kA4, {21},
       {Filled(3, 21)}},
      // 70 + 1016 = 1086 <= 2030 and 2007 <= 2100; 150 + 7*339 = 2523 <= 2820 and 2712 <= 2970.
      {"2 x 8, 25 labels", kSheet2x8, kA4, {25}, {Filled(2, 16), Filled(2, 9)}},
      // The grid stays where it is; only the first column's and row's text move in, to 40.
      {"3 mm insets on a printer with 4 mm margins: the same 3 x 7", kInsets3mm, kA4, {22},
       {Filled(3, 21), Filled(3, 1)}, true},
      {"a third column ending exactly at the paper's edge fits", kSheet3x7, {1955, 2970}, {21},
       {Filled(3, 21)}},
      {"a tenth of a millimetre narrower: two columns", kSheet3x7, {1954, 2970}, {15},
       {Filled(2, 14), Filled(2, 1)}},
      {"a seventh row ending exactly at the paper's bottom fits", kSheet3x7, {2100, 2667}, {22},
       {Filled(3, 21), Filled(3, 1)}},
      {"a tenth of a millimetre lower: six rows", kSheet3x7, {2100, 2666}, {19},
       {Filled(3, 18), Filled(3, 1)}},
      // 70 + 1016 = 1086 > 1100 - 70: a single column.
      {"a page narrower than two columns: a single column", kSheet2x8, {1100, 2970}, {10},
       {Filled(1, 8), Filled(1, 2)}},
      // Cells of 30 mm every 60 mm: a fourth column or row would lie whole on the 210 mm paper
      // (1800 + 300 = 2100), but its text would start at 200 + 1800 = 2000 > 2100 - 200.
      {"the text's start keeps its inset from the far edges too",
       {"60", 300, 300, 200, 200, 600, 600}, {2100, 2100}, {10},
       {Filled(3, 9), Filled(3, 1)}},
      {"quantities 0, 3 and 1: four labels in consecutive cells", kSheet3x7, kA4, {0, 3, -2, 1},
       {Filled(3, 4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Job job = Parts(c.quantities);
    RecordingPrintTarget target(c.page);
    if (c.printerMargins) target.unprintable = Unprintable4mm();
    const LabelPrintReport report = Print(target, c.format, job);
    EXPECT_EQ(report.Status, LabelPrintStatus::Printed);
    EXPECT_EQ(report.Sheets, static_cast<int>(c.sheets.size()));
    std::vector<std::string> events = {"WholePaper", "Portrait", "BeginDoc"};
    for (std::size_t s = 1; s < c.sheets.size(); ++s) events.push_back("NewPage");
    events.push_back("EndDoc");
    EXPECT_EQ(target.events, events);
    ASSERT_EQ(target.sheets.size(), c.sheets.size());

    const ETIQUETTE& f = c.format;
    const std::int32_t edge = c.printerMargins ? 40 : 0;
    std::int64_t labels = 0;
    for (std::size_t s = 0; s < c.sheets.size(); ++s) {
      const std::vector<CanvasCall> texts = FirstLines(target.sheets[s]);
      ASSERT_EQ(texts.size(), c.sheets[s].size()) << "sheet " << s + 1;
      labels += static_cast<std::int64_t>(texts.size());
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto [k, r] = c.sheets[s][i];
        SCOPED_TRACE("sheet " + std::to_string(s + 1) + ", cell (" + std::to_string(k) + ", " +
                     std::to_string(r) + ")");
        // The text at (k.hp + bm, r.vp + tm) from the paper's top-left corner (no nearer to
        // its edge than the printer prints), clipped to the cell's right and lower edges.
        const std::int32_t left = std::max(k * f.HorizontalPitch + f.BottomMargin, edge);
        const std::int32_t top = std::max(r * f.VerticalPitch + f.TopMargin, edge);
        EXPECT_EQ(texts[i].points[0], (CanvasPoint{left, -top}));
        EXPECT_EQ(texts[i].rect, (CanvasRect{left, -(r * f.VerticalPitch + f.Height),
                                             k * f.HorizontalPitch + f.Width, -top}));
      }
    }
    EXPECT_EQ(report.Labels, labels);
  }
}

// A paper size is rarely a whole number of tenths of a millimetre: a last column or row that
// ends within a hundredth of a millimetre past the paper still prints, one that ends further
// past it goes to the next row or sheet; the width and the height alike.
TEST(LabelGrid, ALabelEndingAHundredthOfAMillimetrePastThePaperStillFits) {
  // kSheet3x7: the third column ends at 1955, the seventh row at 2667 (tenths of a millimetre).
  const struct {
    double width, height;
    std::vector<Cells> sheets;  // of 22 labels
  } cases[] = {
      {1955.0, 2667.0, {Filled(3, 21), Filled(3, 1)}},
      {1954.9, 2667.0, {Filled(3, 21), Filled(3, 1)}},
      {1955.0, 2666.9, {Filled(3, 21), Filled(3, 1)}},
      {1954.9, 2666.9, {Filled(3, 21), Filled(3, 1)}},
      {1954.85, 2667.0, {Filled(2, 14), Filled(2, 8)}},
      {1955.0, 2666.85, {Filled(3, 18), Filled(3, 4)}},
      {1954.85, 2666.85, {Filled(2, 12), Filled(2, 10)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Job job;
    job.parts.push_back(Part(6000, 4000, 190, 22, 0));
    job.references.push_back("a");
    job.designations.push_back("Montant");
    RecordingPrintTarget target(kA4);
    target.unroundedPortrait = std::pair{c.width, c.height};
    const LabelPrintReport report = Print(target, kSheet3x7, job);
    EXPECT_EQ(report.Labels, 22);
    ASSERT_EQ(target.sheets.size(), c.sheets.size());
    for (std::size_t s = 0; s < c.sheets.size(); ++s) {
      const std::vector<CanvasCall> texts = FirstLines(target.sheets[s]);
      ASSERT_EQ(texts.size(), c.sheets[s].size()) << "sheet " << s + 1;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto [k, r] = c.sheets[s][i];
        EXPECT_EQ(texts[i].points[0],
                  (CanvasPoint{k * kSheet3x7.HorizontalPitch + kSheet3x7.BottomMargin,
                               -(r * kSheet3x7.VerticalPitch + kSheet3x7.TopMargin)}))
            << "sheet " << s + 1 << ", label " << i + 1;
      }
    }
  }
}

TEST(LabelGrid, AQuantityOf3GivesThreeIdenticalLabels) {
  RecordingPrintTarget target(kA4);
  Print(target, kSheet3x7, OnePart(3, "b", "Tablette"));
  EXPECT_EQ(TextsOf(target), std::vector<std::string>(3, "Ref: b - Tablette 600x400 mm"));
}

// The references of a sheet's labels, cell after cell: runs of a reference and a count.
std::string Sheet(const std::vector<std::pair<char, int>>& runs) {
  std::string cells;
  for (const auto& [reference, count] : runs)
    cells.append(static_cast<std::size_t>(count), reference);
  return cells;
}

// Parts of more copies than a sheet holds, followed by other parts: each part's labels start in
// the cell after the last label of the part before, on the sheet where it ended, so every label
// has a cell of its own. 3 x 7 takes 21 labels a sheet, the 4 x 10 sheet entered from its
// packaging 40 (4 columns: 110 + 3 x 485 <= 2100 - 110 and 3 x 485 + 565 <= 2100; 10 rows:
// 245 + 9 x 254 + 20 <= 2970 - 245 and 9 x 254 + 469 <= 2970).
TEST(LabelGrid, PartsOfMoreThanASheetAreFollowedOnTheNextFreeCell) {
  const ETIQUETTE k4x10{"4x10", 469, 565, 245, 110, 254, 485};
  struct Case {
    const char* name;
    ETIQUETTE format;
    int columns;
    std::vector<std::int32_t> quantities;  // parts a, b, c in this order
    std::vector<std::string> sheets;       // the reference of each label, cell after cell
  };
  const std::vector<Case> cases = {
      // 25 = 21 + 4: b starts at the fifth cell of the second sheet, c after it.
      {"3 x 7: 25, 3 and 40 copies", kSheet3x7, 3, {25, 3, 40},
       {Sheet({{'a', 21}}), Sheet({{'a', 4}, {'b', 3}, {'c', 14}}), Sheet({{'c', 21}}),
        Sheet({{'c', 5}})}},
      {"3 x 7: 40, 3 and 25 copies", kSheet3x7, 3, {40, 3, 25},
       {Sheet({{'a', 21}}), Sheet({{'a', 19}, {'b', 2}}), Sheet({{'b', 1}, {'c', 20}}),
        Sheet({{'c', 5}})}},
      {"4 x 10: 25, 3 and 40 copies", k4x10, 4, {25, 3, 40},
       {Sheet({{'a', 25}, {'b', 3}, {'c', 12}}), Sheet({{'c', 28}})}},
      {"4 x 10: 45, 3 and 25 copies", k4x10, 4, {45, 3, 25},
       {Sheet({{'a', 40}}), Sheet({{'a', 5}, {'b', 3}, {'c', 25}})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Job job = Parts(c.quantities);
    RecordingPrintTarget target(kA4);
    const LabelPrintReport report = Print(target, c.format, job);
    ASSERT_EQ(report.Status, LabelPrintStatus::Printed) << report.Message;
    std::int64_t labels = 0;
    for (const std::string& sheet : c.sheets) labels += static_cast<std::int64_t>(sheet.size());
    EXPECT_EQ(report.Labels, labels);
    ASSERT_EQ(target.sheets.size(), c.sheets.size());
    const ETIQUETTE& f = c.format;
    for (std::size_t s = 0; s < c.sheets.size(); ++s) {
      const std::vector<CanvasCall> texts = FirstLines(target.sheets[s]);
      ASSERT_EQ(texts.size(), c.sheets[s].size()) << "sheet " << s + 1;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const int k = static_cast<int>(i) % c.columns;
        const int r = static_cast<int>(i) / c.columns;
        SCOPED_TRACE("sheet " + std::to_string(s + 1) + ", cell (" + std::to_string(k) + ", " +
                     std::to_string(r) + ")");
        EXPECT_EQ(texts[i].text,
                  "Ref: " + std::string(1, c.sheets[s][i]) + " - Montant 600x400 mm");
        EXPECT_EQ(texts[i].points[0], (CanvasPoint{k * f.HorizontalPitch + f.BottomMargin,
                                                   -(r * f.VerticalPitch + f.TopMargin)}));
      }
    }
  }
}

// The labels of one sheet, each as the TextRect calls of its lines (consecutive calls with one
// clip rectangle: no two labels of a sheet share a cell).
std::vector<std::vector<CanvasCall>> LabelsOf(const std::vector<CanvasCall>& sheet) {
  std::vector<std::vector<CanvasCall>> labels;
  for (const CanvasCall& call : Texts(sheet)) {
    if (labels.empty() || labels.back().back().rect != call.rect) labels.emplace_back();
    labels.back().push_back(call);
  }
  return labels;
}

// A complex job of one shelf of 1200 x 396.5 x 19 with a long designation, in that quantity
// and unit.
Job Shelves(std::int32_t quantity, const UNITE_MESURE& unit) {
  Job job = OnePart(quantity, "a", "Tablette réglable du caisson haut gauche");
  job.parts[0] = Part(12000, 3965, 190, quantity, 0);
  job.kind = 2;
  job.unit = unit;
  return job;
}

// A full sheet's worth of shelves and one more, printed on A4 with that format in every unit,
// on a PDF-like paper and on a printer with 4 mm margins: each print handed to check, with the
// text of its labels and whether the printer had margins.
template <typename Check>
void PrintInEveryUnitOnEveryPrinter(const char* name, const ETIQUETTE& format, int perSheet,
                                    Check check) {
  for (const test::LabelUnit& unit : test::LabelUnits()) {
    for (const bool margins : {false, true}) {
      SCOPED_TRACE(std::string(name) + ", " + unit.name +
                   (margins ? ", printer margins 4 mm" : ""));
      const Job job = Shelves(perSheet + 1, unit.unit);
      const LabelTextParts text =
          LabelParts(job.parts[0], job.references, job.designations, 2, unit.unit, ',');
      RecordingPrintTarget target(kA4);
      if (margins) target.unprintable = Unprintable4mm();
      check(Print(target, format, job), target, text, margins);
    }
  }
}

// A label's lines start with its lead, and one ends with its sizes and their unit, whole.
void ExpectLeadAndSizes(const std::vector<CanvasCall>& lines, const LabelTextParts& text) {
  std::string joined;
  for (const CanvasCall& line : lines) joined += (joined.empty() ? "" : " ") + line.text;
  EXPECT_EQ(joined.rfind(text.Lead + " ", 0), 0u) << joined;
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const CanvasCall& c) {
    return c.text.size() >= text.Sizes.size() &&
           c.text.compare(c.text.size() - text.Sizes.size(), text.Sizes.size(), text.Sizes) == 0;
  })) << joined;
}

// The common A4 sheets, each entered as sold and with its margins in the insets, in every unit,
// on a PDF-like paper and on a printer with 4 mm margins: a full sheet and one label more give
// the labels worked out by hand, every line of every text inside the printable part of its cell,
// the reference and the sizes with their unit whole on one line each.
TEST(LabelGrid, TheCommonA4SheetsAreFilledWithEveryTextWhole) {
  for (const test::LabelSheet& sheet : test::CommonA4Sheets()) {
    const int perSheet = sheet.columns * sheet.rows;
    PrintInEveryUnitOnEveryPrinter(sheet.name, sheet.format, perSheet, [&](
        const LabelPrintReport& report, const RecordingPrintTarget& target,
        const LabelTextParts& text, bool margins) {
        if (perSheet == 0) {
          EXPECT_EQ(report.Status, LabelPrintStatus::FormatRefused);
          EXPECT_EQ(std::count(target.events.begin(), target.events.end(), "BeginDoc"), 0);
          return;
        }
        ASSERT_EQ(report.Status, LabelPrintStatus::Printed) << report.Message;
        ASSERT_EQ(target.sheets.size(), 2u);
        const ETIQUETTE& f = sheet.format;
        const std::int32_t edge = margins ? 40 : 0;
        for (std::size_t s = 0; s < 2; ++s) {
          const auto labels = LabelsOf(target.sheets[s]);
          ASSERT_EQ(labels.size(), s == 0 ? static_cast<std::size_t>(perSheet) : 1u);
          for (std::size_t i = 0; i < labels.size(); ++i) {
            const int k = static_cast<int>(i) % sheet.columns;
            const int r = static_cast<int>(i) / sheet.columns;
            SCOPED_TRACE("cell (" + std::to_string(k) + ", " + std::to_string(r) + ")");
            const std::int32_t left = std::max(k * f.HorizontalPitch + f.BottomMargin, edge);
            const std::int32_t top = std::max(r * f.VerticalPitch + f.TopMargin, edge);
            const std::int32_t right = std::min(k * f.HorizontalPitch + f.Width, 2100 - edge);
            const std::int32_t bottom = std::min(r * f.VerticalPitch + f.Height, 2970 - edge);
            for (std::size_t l = 0; l < labels[i].size(); ++l) {
              const CanvasCall& line = labels[i][l];
              // 10 units a character, 20 high, 20 apart.
              EXPECT_EQ(line.points[0], (CanvasPoint{left, -(top + 20 * static_cast<int>(l))}));
              EXPECT_LE(left + 10 * CharacterCount(line.text), right) << line.text;
              EXPECT_LE(top + 20 * static_cast<int>(l) + 20, bottom) << line.text;
            }
            ExpectLeadAndSizes(labels[i], text);
          }
        }
    });
  }
}

// Every common A4 sheet entered from its packaging as the form and its help say, and the 4 x 10
// and 5 x 13 sheets entered straight from their boxes (the label's own height and the sheet's
// margins), in every unit, on a PDF-like paper and on a printer with 4 mm margins: a full sheet
// and one label more. The first sheet holds the sheet's count of labels, one on each of its
// labels, every line of every text inside that label (its rectangle worked out from the
// packaging's figures), none on a margin; the second holds one, on the first label.
TEST(LabelGrid, EverySheetEnteredFromItsPackagingPrintsOneTextOnEachOfItsLabels) {
  for (const test::PackagedSheet& sheet : test::PackagedA4Sheets()) {
    const int perSheet = sheet.columns * sheet.rows;
    PrintInEveryUnitOnEveryPrinter(sheet.name, sheet.format, perSheet, [&](
        const LabelPrintReport& report, const RecordingPrintTarget& target,
        const LabelTextParts& text, bool) {
        ASSERT_EQ(report.Status, LabelPrintStatus::Printed) << report.Message;
        EXPECT_EQ(report.Labels, perSheet + 1);
        ASSERT_EQ(target.sheets.size(), 2u);
        for (std::size_t s = 0; s < 2; ++s) {
          const auto labels = LabelsOf(target.sheets[s]);
          ASSERT_EQ(labels.size(), s == 0 ? static_cast<std::size_t>(perSheet) : 1u);
          for (std::size_t i = 0; i < labels.size(); ++i) {
            const int k = static_cast<int>(i) % sheet.columns;
            const int r = static_cast<int>(i) / sheet.columns;
            SCOPED_TRACE("label (" + std::to_string(k) + ", " + std::to_string(r) + ")");
            // The sheet's label, in tenths of a millimetre from the paper's top-left corner (its
            // figures have hundredths of a millimetre: the sums rounded to thousandths).
            const auto tenths = [](double mm) { return std::round(mm * 10000.0) / 1000.0; };
            const double left = tenths(sheet.marginLeft + k * sheet.pitchX);
            const double top = tenths(sheet.marginTop + r * sheet.pitchY);
            const double right = tenths(sheet.marginLeft + k * sheet.pitchX + sheet.labelWidth);
            const double bottom = tenths(sheet.marginTop + r * sheet.pitchY + sheet.labelHeight);
            for (std::size_t l = 0; l < labels[i].size(); ++l) {
              const CanvasCall& line = labels[i][l];
              // 10 units a character, 20 high: the line's box, y downward.
              const double x0 = line.points[0].x;
              const double y0 = -line.points[0].y;
              EXPECT_GE(x0, left) << line.text;
              EXPECT_GE(y0, top) << line.text;
              EXPECT_LE(x0 + 10.0 * CharacterCount(line.text), right) << line.text;
              EXPECT_LE(y0 + 20.0, bottom) << line.text;
              // What the clip lets through lies in the label too.
              EXPECT_GE(line.rect.left, left);
              EXPECT_LE(line.rect.right, right);
              EXPECT_GE(-line.rect.bottom, top);
              EXPECT_LE(-line.rect.top, bottom);
            }
            ExpectLeadAndSizes(labels[i], text);
          }
        }
    });
  }
}

// ---- What stops a print -------------------------------------------------------------------------

TEST(LabelPrint, AFormatValueOutside1To2000IsRefusedBeforeAnyDocument) {
  struct Case {
    std::int32_t ETIQUETTE::*field;
    const char* caption;
    std::int32_t value;
  };
  const std::vector<Case> cases = {
      {&ETIQUETTE::Height, "Hauteur", 0},
      {&ETIQUETTE::Width, "Largeur", 2001},
      {&ETIQUETTE::TopMargin, "Marge haut", -1},
      {&ETIQUETTE::BottomMargin, "Marge bas", 0},
      // A pitch of 0 would stack every label on one spot.
      {&ETIQUETTE::VerticalPitch, "Pas vertical", 0},
      {&ETIQUETTE::HorizontalPitch, "Pas horizontal", 0},
      {&ETIQUETTE::HorizontalPitch, "Pas horizontal", 2001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " " + std::to_string(c.value));
    ETIQUETTE format = kSheet3x7;
    format.*c.field = c.value;
    RecordingPrintTarget target(kA4);
    const LabelPrintReport report = Print(target, format, OnePart(2));
    EXPECT_EQ(report.Status, LabelPrintStatus::FormatRefused);
    EXPECT_TRUE(target.events.empty());
    EXPECT_NE(report.Message.find("« 3x7 »"), std::string::npos) << report.Message;
    EXPECT_NE(report.Message.find(std::string("« ") + c.caption + " » vaut " +
                                  std::to_string(c.value)),
              std::string::npos)
        << report.Message;
  }
  // The bounds themselves print.
  RecordingPrintTarget target(kA4);
  EXPECT_EQ(Print(target, ETIQUETTE{"bornes", 2000, 2000, 1, 1, 2000, 2000}, OnePart(1)).Status,
            LabelPrintStatus::Printed);
}

// Before any document: a format none of whose labels fits the paper, or whose text box cannot
// hold a part's reference and sizes with their unit, in the current unit and within what the
// printer prints. The message names the format and what does not fit.
TEST(LabelPrint, AFormatWhoseLabelsOrTextsCannotFitIsRefusedBeforeAnyDocument) {
  struct Case {
    const char* name;
    ETIQUETTE format;
    CanvasSize page;
    UNITE_MESURE unit;
    bool printerMargins;
    std::vector<std::string> said;  // nothing: printed
  };
  const std::vector<Case> cases = {
      {"a label wider than the paper", {"large", 381, 2000, 30, 30, 381, 2000}, {1900, 2970},
       kMm, false, {"« large »", "une étiquette de 200 x 38,1 mm", "papier de 190 x 297 mm"}},
      {"a label higher than the paper", kSheet3x7, {2100, 300}, kMm, false,
       {"« 3x7 »", "63,5 x 38,1 mm", "papier de 210 x 30 mm"}},
      {"a left inset over half the paper's width", {"retrait", 381, 635, 30, 1100, 381, 660}, kA4,
       kMm, false, {"« retrait »", "« Marge bas »", "110 mm"}},
      {"a top inset over half the paper's height", {"haut", 381, 635, 1500, 30, 381, 660}, kA4,
       kMm, false, {"« haut »", "« Marge haut »", "150 mm"}},
      // A box 190 wide: "1200x396,5x19 mm" is 16 characters, "47,244x15,61x0,748 pouces" 25.
      {"sizes that fit in millimetres", {"étroit", 212, 220, 30, 30, 212, 406}, kA4, kMm, false,
       {}},
      // "47,244x15,61x0,748 pouces" needs 250: 60 more.
      {"the same sizes in inches", {"étroit", 212, 220, 30, 30, 212, 406}, kA4, kInches, false,
       {"« étroit »", "« Ref: a - »", "« 47,244x15,61x0,748 pouces »", "19 x 18,2 mm",
        "Portez « Largeur » de 220 à au moins 280 (dixièmes de millimètre), soit 6 mm de plus."}},
      // A box 180 wide, 150 with the printer's 4 mm: the sizes in millimetres no longer fit.
      {"a box that fits on a PDF file", {"bord", 212, 190, 30, 10, 212, 406}, kA4, kMm, false, {}},
      // "1200x396,5x19 mm" needs 160: 10 more, from the cell's right edge.
      {"the same box narrowed by the printer's margin", {"bord", 212, 190, 30, 10, 212, 406}, kA4,
       kMm, true,
       {"« bord »", "15 x 17,2 mm", "l'imprimante", "Portez « Largeur » de 190 à au moins 200"}},
      // The 4 x 10 sheet with its margins and 3 mm in the insets but the label's own height: a
      // line of 20 needs Hauteur 245 + 20; the message says how the values are read.
      {"a box lower than a line", {"bas", 254, 485, 245, 110, 254, 485}, kA4, kMm, false,
       {"« bas »", "37,5 x 0,9 mm",
        "Portez « Hauteur » de 254 à au moins 265 (dixièmes de millimètre), soit 1,1 mm de plus.",
        "« Hauteur » et « Largeur » se comptent des bords haut et gauche de la feuille"}},
      // A text starting below its cell's bottom edge: Hauteur must reach past it by a line.
      {"a text starting below its cell", {"dessous", 200, 485, 300, 110, 400, 485}, kA4, kMm,
       false, {"0 mm", "Portez « Hauteur » de 200 à au moins 320"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Job job;
    job.parts = {Part(12000, 3965, 190, 3, 0)};
    job.references = {"a"};
    job.designations = {"Tablette réglable du caisson haut gauche"};
    job.kind = 2;
    job.unit = c.unit;
    RecordingPrintTarget target(c.page);
    if (c.printerMargins) target.unprintable = Unprintable4mm();
    const LabelPrintReport report = Print(target, c.format, job);
    if (c.said.empty()) {
      EXPECT_EQ(report.Status, LabelPrintStatus::Printed) << report.Message;
      EXPECT_EQ(report.Labels, 3);
      continue;
    }
    EXPECT_EQ(report.Status, LabelPrintStatus::FormatRefused);
    EXPECT_EQ(target.events, std::vector<std::string>{"WholePaper"});
    for (const std::string& part : c.said)
      EXPECT_NE(report.Message.find(part), std::string::npos) << report.Message;
  }
}

// Every label's text box is tried before the document starts, not only each part's first. One
// column of cells 6 mm high every 28.9 mm, the text 3 mm down: 11 rows (30 + 10 x 289 + 20 <=
// 2970 - 30, 10 x 289 + 60 <= 2970), each text box 3 mm high, one line. On a printer that
// cannot print within 4 mm of the edges the eleventh box ends at 2930 and holds 1 mm: the
// eleventh copy of a part cannot be printed, its first ten can. Nothing is printed, and the
// message names that label and the value that gives it room (the printer's edge stops the box,
// so "Marge haut" goes down by the 1 mm missing).
TEST(LabelPrint, ALaterCopyInACellThePrintersMarginNarrowsRefusesTheFormat) {
  const ETIQUETTE format{"bande", 60, 2000, 30, 30, 289, 2000};
  for (const std::int32_t quantity : {10, 11, 12}) {
    SCOPED_TRACE(std::to_string(quantity) + " copies");
    RecordingPrintTarget target(kA4);
    target.unprintable = Unprintable4mm();
    const LabelPrintReport report = Print(target, format, OnePart(quantity));
    if (quantity == 10) {
      EXPECT_EQ(report.Status, LabelPrintStatus::Printed) << report.Message;
      EXPECT_EQ(report.Labels, 10);
      continue;
    }
    EXPECT_EQ(report.Status, LabelPrintStatus::FormatRefused);
    EXPECT_EQ(target.events, std::vector<std::string>{"WholePaper"});
    for (const char* said : {"« bande »", "l'étiquette 1 de la rangée 11", "196 x 1 mm",
                             "Ramenez « Marge haut » de 30 à au plus 20"}) {
      EXPECT_NE(report.Message.find(said), std::string::npos) << report.Message;
    }
  }
  // A second part whose later copy lands there.
  Job job = OnePart(1);
  job.parts.push_back(Part(6000, 4000, 190, 10, 1));
  job.references.push_back("b");
  job.designations.push_back("Traverse");
  RecordingPrintTarget target(kA4);
  target.unprintable = Unprintable4mm();
  EXPECT_EQ(Print(target, format, job).Status, LabelPrintStatus::FormatRefused);
  EXPECT_EQ(target.events, std::vector<std::string>{"WholePaper"});
}

TEST(LabelPrint, NoLabelToPrintStartsNoDocumentAndSaysSo) {
  const std::vector<std::pair<const char*, Job>> cases = {
      {"every quantity 0", OnePart(0)},
      {"a negative quantity", OnePart(-3)},
      {"no part", Job{}},
  };
  for (const auto& [name, job] : cases) {
    SCOPED_TRACE(name);
    RecordingPrintTarget target(kA4);
    const LabelPrintReport report = Print(target, kSheet3x7, job);
    EXPECT_EQ(report.Status, LabelPrintStatus::NothingToPrint);
    EXPECT_FALSE(report.Message.empty());
    EXPECT_TRUE(target.events.empty());
  }
}

TEST(LabelPrint, AFailureIsReportedAndTheDocumentAborted) {
  struct Case {
    const char* name;
    void (*plant)(RecordingPrintTarget&);
    PrintError::Reason reason;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"printer not ready", [](RecordingPrintTarget& t) { t.failBegin = true; },
       PrintError::Reason::PrinterNotReady, {"WholePaper", "Portrait", "BeginDoc"}},
      {"second sheet refused", [](RecordingPrintTarget& t) { t.failNewPageAt = 2; },
       PrintError::Reason::PageFailed, {"WholePaper", "Portrait", "BeginDoc", "NewPage", "Abort"}},
      {"drawing fails on the second sheet", [](RecordingPrintTarget& t) { t.throwOnSheet = 2; },
       PrintError::Reason::DrawingFailed,
       {"WholePaper", "Portrait", "BeginDoc", "NewPage", "Abort"}},
      {"document cannot be finished", [](RecordingPrintTarget& t) { t.failEnd = true; },
       PrintError::Reason::DocumentFailed,
       {"WholePaper", "Portrait", "BeginDoc", "NewPage", "EndDoc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPrintTarget target(kA4);
    c.plant(target);
    try {
      Print(target, kSheet3x7, OnePart(25));
      ADD_FAILURE() << "no PrintError";
    } catch (const PrintError& e) {
      EXPECT_EQ(e.reason(), c.reason);
      EXPECT_FALSE(std::string(e.what()).empty());
    }
    EXPECT_EQ(target.events, c.events);
  }
}

}  // namespace
}  // namespace tranchex
