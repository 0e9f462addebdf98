/*
 * Runs the print commands: PrintDocument wraps a PrintTarget so that a document is begun on
 * construction, aborted if it is dropped while open, and ended by Run, with every failure turned
 * into a PrintError. The panels, parts and cutting-sheet runners each open one document, reset the
 * canvas with StartSheet at the start of every sheet, work out one scale or layout before the
 * first sheet, and hand each sheet to the plan drawing routines. The runners write per-sheet
 * values into a copy of the input DrawingContext, never into the inputs. The public commands
 * choose a runner by view mode and pass it every page, or the pages picked by SelectPages.
 */
#include "plan/Printing.h"
#include "job/ListLookup.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Records.h"
#include "plan/DrawPanelCutLines.h"
#include "plan/DrawPanelHeading.h"
#include "plan/DrawPanelParts.h"
#include "job/DrawScales.h"
#include "job/PageLists.h"
#include "platform/TextIds.h"
#include "platform/Texts.h"
#include "job/Outils_debit.h"

namespace tranchex {

namespace {

constexpr int kPlanFontSize = 5;    // the drawn views, as on screen
constexpr int kSheetFontSize = 10;  // the printed cutting sheet

// The target's detail is added on its own line only when it is not empty.
std::string WithDetail(std::string message, const std::string& detail) {
  if (!detail.empty()) message += "\n" + detail;
  return message;
}

}  // namespace

// ---- PrintDocument --------------------------------------------------------------------------

PrintDocument::PrintDocument(PrintTarget& target, PrintOrientation orientation)
    : target_(target) {
  // The orientation must be set before BeginDoc. A throw from here skips the destructor, so
  // nothing is aborted.
  target_.SetOrientation(orientation);
  if (!target_.BeginDoc()) {
    throw PrintError(PrintError::Reason::PrinterNotReady, 0,
                     WithDetail("L'imprimante n'est pas prête : rien n'a été imprimé.",
                                target_.FailureDetail()));
  }
  // open_ is set only once BeginDoc has succeeded, so the destructor aborts only a started
  // document. BeginDoc already started the first sheet, so sheets_ starts at 1.
  open_ = true;
  sheets_ = 1;
}

// Reached with open_ set only when Run or NextSheet threw. Abort's own exceptions are swallowed
// because a destructor running during unwinding must not throw.
PrintDocument::~PrintDocument() {
  if (!open_) return;
  try {
    target_.Abort();
  } catch (...) {
    // The failure that brought us here is the one reported.
  }
}

void PrintDocument::NextSheet() {
  if (!target_.NewPage()) {
    // This is the number the new sheet would have had: with 3 sheets begun, the failure names
    // sheet 4. sheets_ grows only on success.
    const std::int32_t failed = sheets_ + 1;
    throw PrintError(PrintError::Reason::PageFailed, failed,
                     WithDetail("La page " + std::to_string(failed) +
                                    " n'a pas pu être commencée : l'impression a été "
                                    "abandonnée.",
                                target_.FailureDetail()));
  }
  ++sheets_;
}

PrintError PrintDocument::DrawingFailure() const {
  // sheets_ is the sheet begun last, which is the one being drawn when the body threw.
  return PrintError(PrintError::Reason::DrawingFailed, sheets_,
                    "Le dessin de la page " + std::to_string(sheets_) +
                        " a échoué : l'impression a été abandonnée.");
}

PrintReport PrintDocument::End() {
  // Cleared before EndDoc, so a failed EndDoc is not followed by an Abort from the destructor.
  open_ = false;
  if (!target_.EndDoc()) {
    throw PrintError(PrintError::Reason::DocumentFailed, 0,
                     WithDetail("L'impression n'a pas pu être terminée.",
                                target_.FailureDetail()));
  }
  return PrintReport{sheets_};
}

namespace {

// The state the screen paints each page from: black pen, white solid brush, the default face at
// the given size, no clip.
void StartSheet(Canvas& canvas, MapMode mode, int fontSize) {
  // Every setting a sheet relies on is set here, so nothing carries over from the previous sheet.
  canvas.ClearClip();
  canvas.SetMapMode(mode);
  canvas.SetPen(CanvasPen{});
  canvas.SetBrush(CanvasBrush{});
  CanvasFont font;
  font.size = fontSize;
  canvas.SetFont(font);
}

// The printable page in 0.1 mm and the measures of the plan font.
struct PlanPage {
  // W and H are the page in logical units; h and aw are the height and average character width of
  // the current font.
  std::int32_t W = 0;
  std::int32_t H = 0;
  std::int32_t h = 0;
  std::int32_t aw = 0;
};

PlanPage MeasurePlanPage(const PrintTarget& target, const Canvas& canvas) {
  // The page size in pixels is converted to the current mapping; abs drops any sign the mapping
  // gives.
  const CanvasPoint size = canvas.DPtoLP({target.PageWidth(), target.PageHeight()});
  const TextMetrics metrics = canvas.GetTextMetrics();
  return PlanPage{std::abs(size.x), std::abs(size.y), metrics.height, metrics.aveCharWidth};
}

// The scale label and where it starts: right-aligned at the top of the page.
struct ScaleLabel {
  std::string Text;
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

ScaleLabel MakeScaleLabel(const PrintInputs& in, const PlanPage& page, float scale) {
  ScaleLabel label;
  label.Text = FormatScaleLabel(in.Texts.TextScale, scale);
  // Right-aligned by estimating the width as characters times average width, e.g. W 2000, 12
  // characters, aw 20 gives X 1760.
  label.X = page.W - CharacterCount(label.Text) * page.aw;
  // One font height plus 5 below the page top, since y runs negative down the page (compare the
  // panel origin at 100 - H).
  label.Y = -(page.h + 5);
  return label;
}

DrawingContext WorkingContext(const PrintInputs& in) {
  // A copy, so the run's writes (DisplayedPanelCount, CurrentPartReference) never reach
  // in.Context.
  DrawingContext context = in.Context;
  context.MarginsAllZero = in.Job.MarginsAllZero;
  return context;
}

// The shown layouts that both page lists hold.
std::int32_t PanelPageCount(const JobState& job) {
  std::int32_t n = 0;
  // Only entries present in both lists count, and only when Count is not -1, e.g. Counts {2, -1,
  // 1} with three result panels give 2.
  const std::size_t entries = std::min(job.PanelPages.size(), job.ResultPanels.size());
  for (std::size_t i = 0; i < entries; ++i)
    if (job.PanelPages[i].Count != -1) ++n;
  return n;
}

std::vector<std::int32_t> AllPages(std::int32_t count) {
  std::vector<std::int32_t> pages;
  for (std::int32_t k = 0; k < count; ++k) pages.push_back(k);
  return pages;
}

PrintReport PrintPanels(PrintTarget& target, const PrintInputs& in,
                        const std::vector<std::int32_t>& pages) {
  // Returning before a PrintDocument exists starts no document and reports 0 sheets.
  if (pages.empty()) return {};
  const JobState& job = in.Job;
  DrawingContext context = WorkingContext(in);
  PrintDocument doc(target, PrintOrientation::Landscape);
  return doc.Run([&] {
    // Set before measuring, because the page size and text metrics depend on the mode and font
    // chosen here.
    StartSheet(doc.canvas(), MapMode::LoMetric, kPlanFontSize);
    const PlanPage page = MeasurePlanPage(target, doc.canvas());
    const CanvasPoint origin{100, 100 - page.H};
    // For example, h 30 gives (120 + 290) / 2 = 205.
    const std::int32_t margin = (4 * page.h + 290) / 2;
    // Computed once over every result panel, so all sheets share the scale that the label states.
    const float scale =
        WholePrintScale(ComputePanelDrawScale(page.H, page.W, margin, job.ResultPanels));
    const ScaleLabel label = MakeScaleLabel(in, page, scale);
    const std::int32_t code = kPanelsView + job.JobKind;

    for (std::size_t n = 0; n < pages.size(); ++n) {
      // The constructor began the first sheet; each later sheet needs NextSheet and a fresh
      // StartSheet.
      if (n > 0) {
        doc.NextSheet();
        StartSheet(doc.canvas(), MapMode::LoMetric, kPlanFontSize);
      }
      Canvas& canvas = doc.canvas();
      // Written before the index check, so a sheet whose page maps to no panel still carries the
      // label and is otherwise blank.
      if (job.MarginsAllZero == 0) canvas.TextOut(label.X, label.Y, label.Text);
      const std::int32_t i = DisplayedPanelIndex(job.PanelPages, pages[n]);
      if (!ValidIndex(job.ResultPanels, i)) continue;
      // Read by the heading drawn next; it changes per page in the working copy only.
      context.DisplayedPanelCount = DisplayedPanelRepeat(job.PanelPages, pages[n]);
      const Panneau_p& panel = job.ResultPanels[static_cast<std::size_t>(i)];
      // 0 draws the parts; any other value draws the cut lines.
      if (in.PanelDrawMode == 0) {
        DrawPanelParts(panel, canvas, origin.x, origin.y, scale, in.Config.SpeciesNames,
                       job.JobDesignations, job.JobReferences, code, in.Config.MeasureUnit,
                       context);
      } else {
        DrawPanelCutLines(panel, canvas, origin.x, origin.y, scale, in.Config.SpeciesNames,
                          job.JobDesignations, job.JobReferences, code, in.Config.MeasureUnit,
                          context);
      }
    }
    // The mapping is left in pixels once the last sheet is drawn.
    doc.canvas().SetMapMode(MapMode::Pixels);
  });
}

PrintReport PrintParts(PrintTarget& target, const PrintInputs& in,
                       const std::vector<std::int32_t>& pages) {
  if (pages.empty()) return {};
  const JobState& job = in.Job;
  DrawingContext context = WorkingContext(in);
  PrintDocument doc(target, PrintOrientation::Portrait);
  return doc.Run([&] {
    StartSheet(doc.canvas(), MapMode::LoMetric, kPlanFontSize);
    const PlanPage page = MeasurePlanPage(target, doc.canvas());
    const CanvasPoint upper{100, 100 - page.H / 2};
    const CanvasPoint lower{100, 100 - page.H};
    // Room for the eight heading rows of a part above its drawing, within its half of the page.
    const std::int32_t margin = (8 * page.h + 310) / 2;
    // Fitted to half the page height, because each part occupies one half of a sheet.
    const float scale =
        WholePrintScale(ComputePartDrawScale(page.H / 2, page.W, margin, job.JobParts));
    const ScaleLabel label = MakeScaleLabel(in, page, scale);
    const std::int32_t code = kPartsView + job.JobKind;

    bool upperHalf = true;
    // upperHalf flips on every page, so the 1st, 3rd and 5th chosen pages open a sheet and the
    // others fill its lower half.
    for (std::size_t n = 0; n < pages.size(); ++n, upperHalf = !upperHalf) {
      if (upperHalf && n > 0) {
        doc.NextSheet();
        StartSheet(doc.canvas(), MapMode::LoMetric, kPlanFontSize);
      }
      Canvas& canvas = doc.canvas();
      // Once per sheet: the label stands in the same place for both halves.
      if (upperHalf) canvas.TextOut(label.X, label.Y, label.Text);
      // An invalid part number still uses up its half, which is left empty.
      if (!ValidIndex(job.JobParts, pages[n])) continue;
      const TPiece& part = job.JobParts[static_cast<std::size_t>(pages[n])];
      // The heading reads this reference; it is set for each part in the working copy.
      context.CurrentPartReference = EntryOrEmpty(job.JobReferences, PartNumber(part));
      const CanvasPoint origin = upperHalf ? upper : lower;
      DrawPanelHeading(part, canvas, origin.x, origin.y, scale, in.Config.SpeciesNames,
                       job.JobDesignations, job.JobReferences, code, in.Config.MeasureUnit,
                       context);
    }
    doc.canvas().SetMapMode(MapMode::Pixels);
  });
}

PrintReport PrintCuttingSheet(PrintTarget& target, const PrintInputs& in) {
  const JobState& job = in.Job;
  PrintDocument doc(target, PrintOrientation::Portrait);
  return doc.Run([&] {
    StartSheet(doc.canvas(), MapMode::Pixels, kSheetFontSize);
    const TextMetrics metrics = doc.canvas().GetTextMetrics();
    CuttingSheetLayout layout;
    layout.Width = target.PageWidth();
    layout.RuleBottom = target.PageHeight();
    layout.Top = 1;
    layout.TextHeight = metrics.height;
    // Floored at 1, so a zero average width from the font is never handed to the layout.
    layout.AveCharWidth = std::max(1, metrics.aveCharWidth);
    // The printer's own pagination, for this run only: the screen keeps its pages.
    PageList sheetPages;
    // The document is already begun, so if pagination yields no page the run still ends with one
    // blank sheet.
    PaginateRows(job.JobParts, sheetPages,
                 CuttingSheetRowsPerPage(target.PageHeight(), metrics.height));

    for (std::size_t p = 0; p < sheetPages.size(); ++p) {
      if (p > 0) {
        doc.NextSheet();
        StartSheet(doc.canvas(), MapMode::Pixels, kSheetFontSize);
      }
      DrawCuttingSheetPage(doc.canvas(), layout, sheetPages[p], job, in.Config.SpeciesNames,
                           in.Config.MeasureUnit, in.Texts.Sheet, in.Context.DecimalSeparator);
    }
  });
}

}  // namespace

PrintTexts LoadPrintTexts() {
  PrintTexts t;
  t.TextScale = LoadString(TextId::Columns::TextScale);
  t.Sheet = LoadCuttingSheetTexts();
  return t;
}

DrawingContext PlanDrawingContext(const JobState& job, const Settings& settings,
                                  char decimalSeparator) {
  DrawingContext context;
  context.MarginsAllZero = job.MarginsAllZero;
  context.DimensionDisplayMode = settings.DimensionDisplayMode;
  context.CutLineLabelMode = settings.CutLineLabelMode;
  context.DecimalSeparator = decimalSeparator;
  context.Texts = LoadDrawingTexts();
  // These assignments must come after LoadDrawingTexts, which would otherwise overwrite the user's
  // words with the defaults.
  context.Texts.WordPart = settings.WordPart;
  context.Texts.WordPanel = settings.WordPanel;
  context.Texts.WordPanels = settings.WordPanels;
  return context;
}

std::int32_t PrintablePageCount(const PrintInputs& inputs) {
  switch (inputs.ViewMode) {
    case kPanelsView:
      return PanelPageCount(inputs.Job);
    case kPartsView:
      return static_cast<std::int32_t>(inputs.Job.JobParts.size());
    default:
      return 0;
  }
}

PrintDialogSetup MenuPrintDialogSetup(const PrintInputs& inputs) {
  PrintDialogSetup setup;
  const JobState& job = inputs.Job;
  if (inputs.ViewMode == kPanelsView) {
    setup.OffersPages = true;
    setup.PageCount = PanelPageCount(job);
    // The page number of the layout on screen: the shown entries up to its index.
    std::int32_t number = 0;
    const std::int64_t entries = static_cast<std::int64_t>(job.PanelPages.size());
    // Clamped to the last entry; an empty list gives last -1, and a negative page skips the loop,
    // so number stays 0.
    const std::int64_t last = std::min<std::int64_t>(inputs.CurrentPage, entries - 1);
    for (std::int64_t i = 0; i <= last; ++i)
      if (job.PanelPages[static_cast<std::size_t>(i)].Count != -1) ++number;
    // Capped at PageCount, because entries with no matching result panel add to number but not to
    // PanelPageCount.
    setup.CurrentPage = std::min(number, setup.PageCount);
  } else if (inputs.ViewMode == kPartsView) {
    setup.OffersPages = true;
    setup.PageCount = static_cast<std::int32_t>(job.JobParts.size());
    // The 0-based page on screen becomes 1-based, and an out-of-range index gives 0.
    setup.CurrentPage = ValidIndex(job.JobParts, inputs.CurrentPage) ? inputs.CurrentPage + 1 : 0;
  }
  return setup;
}

std::vector<std::int32_t> SelectPages(std::span<const PrintRange> ranges, std::int32_t pageCount) {
  // No pages gives an empty list, so PrintPanels and PrintParts then start no document.
  if (pageCount <= 0) return {};
  std::vector<bool> chosen(static_cast<std::size_t>(pageCount), false);
  for (const PrintRange& range : ranges) {
    // Ranges are clamped to 1..pageCount, e.g. {0, 5} over 3 pages covers 1..3; kAllPrintPages
    // loops only up to pageCount, and From above To selects nothing.
    const std::int32_t from = std::max(range.From, 1);
    const std::int32_t to = std::min(range.To, pageCount);
    for (std::int32_t page = from; page <= to; ++page)
      chosen[static_cast<std::size_t>(page - 1)] = true;
  }
  std::vector<std::int32_t> pages;
  // The flag vector removes duplicates and sorts, e.g. ranges {3, 4} and {1, 3} over 4 pages give
  // 0, 2, 3.
  for (std::int32_t k = 0; k < pageCount; ++k)
    if (chosen[static_cast<std::size_t>(k)]) pages.push_back(k);
  return pages;
}

PrintReport PrintCurrentView(PrintTarget& target, const PrintInputs& inputs) {
  switch (inputs.ViewMode) {
    case kPanelsView:
      return PrintPanels(target, inputs, AllPages(PrintablePageCount(inputs)));
    case kPartsView:
      return PrintParts(target, inputs, AllPages(PrintablePageCount(inputs)));
    case kCuttingSheetView:
      return PrintCuttingSheet(target, inputs);
    default:
      // Any other view returns an empty report without touching the target.
      return {};
  }
}

PrintReport PrintViewPages(PrintTarget& target, const PrintInputs& inputs,
                           std::span<const PrintRange> ranges) {
  switch (inputs.ViewMode) {
    case kPanelsView:
      return PrintPanels(target, inputs, SelectPages(ranges, PrintablePageCount(inputs)));
    case kPartsView:
      return PrintParts(target, inputs, SelectPages(ranges, PrintablePageCount(inputs)));
    case kCuttingSheetView:
      // The ranges are ignored here: the cutting sheet is paginated by the printer and always
      // printed whole.
      return PrintCuttingSheet(target, inputs);
    default:
      return {};
  }
}

}  // namespace tranchex
