/*
 * Drives a QPrinter as the print engine's target. BeginDoc checks the output first: a file that is
 * not regular or sits in a missing folder, a PDF target with no file, or a native printer that is
 * not valid. It then opens a painter on the printer with a canvas over it. painter_ being set is
 * what marks an open document for NewPage, EndDoc and Abort, and each failing step leaves a French
 * message in detail_. AskPrintPages runs the print dialog and turns its page choice into ranges.
 */
#include "plan/QtPrintTarget.h"

#include <QAbstractPrintDialog>
#include <QDialog>
#include <QFile>
#include <QPageLayout>
#include <QPageRanges>
#include <QPrintDialog>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/FileIO.h"

namespace tranchex {

namespace {

// Wraps a text in guillemets with inner spaces for the failure messages: « plan.pdf ».
std::string Quoted(const QString& text) { return "« " + text.toStdString() + " »"; }

}  // namespace

// Only a reference is kept, so the printer must outlive the target.
QtPrintTarget::QtPrintTarget(QPrinter& printer) : printer_(printer) {}

QtPrintTarget::~QtPrintTarget() {
  // A document still open is aborted before the printer's full-page mode is given back.
  if (painter_) Abort();
  if (keptFullPage_) printer_.setFullPage(*keptFullPage_);
}

bool QtPrintTarget::PrintsToFile() const { return !printer_.outputFileName().isEmpty(); }

void QtPrintTarget::SetOrientation(PrintOrientation orientation) {
  printer_.setPageOrientation(orientation == PrintOrientation::Landscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
}

void QtPrintTarget::UseWholePaper() {
  if (painter_) return;  // a document begun keeps its page
  // Only the first call saves the mode; a later call would otherwise save the true set here, and
  // the destructor could not restore the printer's own setting.
  if (!keptFullPage_) keptFullPage_ = printer_.fullPage();
  printer_.setFullPage(true);
}

PaperSheet QtPrintTarget::Paper(PrintOrientation orientation) const {
  // Works on a copy of the layout, so asking for the other orientation leaves the printer
  // unchanged.
  QPageLayout layout = printer_.pageLayout();
  layout.setOrientation(orientation == PrintOrientation::Landscape ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
  layout.setUnits(QPageLayout::Millimeter);
  const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
  const QMarginsF unprintable = layout.minimumMargins();
  // Millimetres times 10 give tenths of a millimetre: a 210 × 297 mm portrait sheet gives 2100 ×
  // 2970.
  return PaperSheet{paper.width() * 10.0,        paper.height() * 10.0,
                    unprintable.left() * 10.0,   unprintable.top() * 10.0,
                    unprintable.right() * 10.0,  unprintable.bottom() * 10.0};
}

Canvas& QtPrintTarget::MeasuringCanvas() {
  // The floor of 1 keeps dots per metre positive; 600 dpi gives round(600 / 0.0254) = 23622.
  const int dpi = std::max(1, printer_.resolution());
  const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
  // The image is rebuilt only when the resolution changed since the last call. The canvas and
  // painter are dropped before the image they draw on is replaced, so neither points at a
  // destroyed image.
  if (!measureImage_ || measureImage_->dotsPerMeterX() != dotsPerMetre) {
    measureCanvas_.reset();
    measurePainter_.reset();
    measureImage_.emplace(1, 1, QImage::Format_RGB32);
    measureImage_->setDotsPerMeterX(dotsPerMetre);
    measureImage_->setDotsPerMeterY(dotsPerMetre);
    measurePainter_.emplace(&*measureImage_);
    measureCanvas_.emplace(*measurePainter_);
  }
  return *measureCanvas_;
}

bool QtPrintTarget::BeginDoc() {
  // Cleared first, so a success carries no message left from an earlier failure.
  detail_.clear();
  if (painter_) return false;  // one document at a time
  if (printer_.outputFormat() == QPrinter::PdfFormat && !PrintsToFile()) {
    detail_ = "Aucune imprimante n'est disponible et aucun fichier n'a été choisi.";
    return false;
  }
  if (printer_.outputFormat() == QPrinter::NativeFormat && !printer_.isValid()) {
    detail_ = "L'imprimante " + Quoted(printer_.printerName()) + " est introuvable.";
    return false;
  }
  if (PrintsToFile()) {
    const std::filesystem::path file =
        QFile::encodeName(printer_.outputFileName()).toStdString();
    // A FIFO would hold the print until something reads it: refused before it is opened.
    try {
      RefuseNonRegularTarget(file);
    } catch (const FileAccessError&) {
      detail_ = "Le fichier " + Quoted(printer_.outputFileName()) +
                " n'est pas un fichier ordinaire : rien n'y est imprimé.";
      return false;
    }
    if (const auto missing = MissingFolder(file)) {
      detail_ = "Le dossier " + Quoted(QFile::decodeName(missing->c_str())) +
                " n'existe pas : le fichier " + Quoted(printer_.outputFileName()) +
                " ne peut pas y être écrit.";
      return false;
    }
  }
  // The painter is made only after every check passes. If begin fails it is reset, so painter_
  // stays empty and no document counts as open.
  painter_.emplace();
  if (!painter_->begin(&printer_)) {
    painter_.reset();
    detail_ = PrintsToFile()
                  ? "Le fichier " + Quoted(printer_.outputFileName()) + " ne peut pas être écrit."
                  : "L'imprimante " + Quoted(printer_.printerName()) + " ne répond pas.";
    return false;
  }
  canvas_.emplace(*painter_);
  return true;
}

// Sizes in device pixels, as QPrinter reports them for its current resolution.
std::int32_t QtPrintTarget::PageWidth() const { return printer_.width(); }

std::int32_t QtPrintTarget::PageHeight() const { return printer_.height(); }

std::int32_t QtPrintTarget::Resolution() const { return printer_.resolution(); }

// The page layout knows the printable area in millimetres, before it is cut to device pixels.
double QtPrintTarget::PrintableWidthTenths() const {
  return printer_.pageLayout().paintRect(QPageLayout::Millimeter).width() * 10.0;
}

double QtPrintTarget::PrintableHeightTenths() const {
  return printer_.pageLayout().paintRect(QPageLayout::Millimeter).height() * 10.0;
}

Canvas& QtPrintTarget::GetCanvas() {
  // The engine asks only between BeginDoc and EndDoc; a canvas outside a document is a fault of
  // the caller, not of the printer.
  if (!canvas_) throw std::logic_error("QtPrintTarget: no document");
  return *canvas_;
}

bool QtPrintTarget::NewPage() {
  detail_.clear();
  // Without an open document there is no page to add, and this is reported as a refused page.
  if (!painter_ || !printer_.newPage()) {
    detail_ = "L'imprimante a refusé la page.";
    return false;
  }
  return true;
}

void QtPrintTarget::ClosePainter() {
  // The canvas gives the painter its state back before the painter ends.
  canvas_.reset();
  // end is called only on a painter still active, because the printer's abort has already run
  // before this in Abort.
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
}

bool QtPrintTarget::EndDoc() {
  detail_.clear();
  if (!painter_) return false;
  canvas_.reset();
  const bool ended = painter_->end();
  painter_.reset();
  // end can succeed while the printer has recorded an error, so both are checked.
  if (!ended || printer_.printerState() == QPrinter::Error) {
    detail_ = PrintsToFile()
                  ? "Le fichier " + Quoted(printer_.outputFileName()) + " n'a pas pu être écrit."
                  : "Le document n'a pas pu être transmis à l'imprimante.";
    return false;
  }
  return true;
}

void QtPrintTarget::Abort() {
  // With no document open there is nothing to drop, so an Abort after EndDoc, or a second Abort,
  // does nothing.
  if (!painter_) return;
  canvas_.reset();
  printer_.abort();
  ClosePainter();
  // A file begun is dropped whole: half a plan is worse than none.
  if (PrintsToFile()) QFile::remove(printer_.outputFileName());
}

std::optional<std::vector<PrintRange>> AskPrintPages(
    QPrinter& printer, const PrintDialogSetup& setup,
    const std::function<int(QDialog&)>& showModal, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  // Page choices are offered only when the setup asks for them and there is at least one page. The
  // current-page option also needs CurrentPage > 0.
  const bool pages = setup.OffersPages && setup.PageCount > 0;
  QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
  options.setFlag(QAbstractPrintDialog::PrintToFile, true);
  options.setFlag(QAbstractPrintDialog::PrintSelection, false);
  options.setFlag(QAbstractPrintDialog::PrintPageRange, pages);
  options.setFlag(QAbstractPrintDialog::PrintCurrentPage, pages && setup.CurrentPage > 0);
  dialog.setOptions(options);
  if (pages) {
    dialog.setMinMax(1, setup.PageCount);
    dialog.setFromTo(1, setup.PageCount);
  }
  dialog.setPrintRange(QAbstractPrintDialog::AllPages);

  if (showModal(dialog) != QDialog::Accepted) return std::nullopt;
  // With no page choice offered, any accepted dialog prints all pages.
  if (!pages) return std::vector<PrintRange>{kAllPrintPages};

  switch (dialog.printRange()) {
    case QAbstractPrintDialog::CurrentPage:
      return std::vector<PrintRange>{{setup.CurrentPage, setup.CurrentPage}};
    case QAbstractPrintDialog::PageRange: {
      std::vector<PrintRange> ranges;
      // The typed ranges are read from the printer, where the dialog leaves them: 1-3,5 gives
      // {{1,3},{5,5}}. When the printer holds none, the dialog's from and to pages form one range.
      for (const QPageRanges::Range& range : printer.pageRanges().toRangeList())
        ranges.push_back({range.from, range.to});
      if (ranges.empty()) ranges.push_back({dialog.fromPage(), dialog.toPage()});
      return ranges;
    }
    default:
      return std::vector<PrintRange>{kAllPrintPages};
  }
}

}  // namespace tranchex
