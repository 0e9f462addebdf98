// The two print commands of the main window: the tool button prints the whole current view at
// once on the current printer; the menu asks the print dialog first. Both go through the one
// print engine, which reads the job and never changes it.

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPageRanges>

#include "dialogs/PrintOutput.h"
#include "plan/Printing.h"
#include "plan/QtPrintTarget.h"
#include "platform/Prompts.h"
#include "shell/UDebitPrint.h"

namespace tranchex {
TFDebit::PrintSession& TFDebit::Printing() {
  if (!printing_) printing_ = std::make_unique<PrintSession>();
  return *printing_;
}

QPrinter& TFDebit::SessionPrinter() { return Printing().Printer; }

// A print to a PDF file, before any was written (a machine without a printer), starts on the
// job's name in the job folder, whichever print command asks: the button's file picker or the
// menu's print dialog.
QString TFDebit::FirstPrintFile() const {
  return QDir(JobFolderPath())
      .filePath(QFileInfo(QString::fromStdString(job_.JobName)).completeBaseName() +
                QStringLiteral(".pdf"));
}

void TFDebit::BtnImpressionClick() { PrintView(false); }

void TFDebit::ImprimerClick() { PrintView(true); }

// The two commands differ only in the pages they print: the tool button the whole view, the
// menu those chosen in the print dialog (nothing when it is cancelled). A print to a file says
// which file holds it, whichever command made it.
void TFDebit::PrintView(bool askPages) {
  if (!job_.JobLoaded) return;
  PrintInputs inputs{job_, settings_, ViewMode, PanelDrawMode, CurrentPage, LoadPrintTexts(),
                     PlanDrawingContext(job_, settings_, Measures.DecimalSeparator)};
  QPrinter& printer = Printing().Printer;
  std::optional<std::vector<PrintRange>> pages;
  if (askPages) {
    // Without a printer the dialog's file starts where the print button's picker does, not on
    // the user's home folder.
    const QString fileBefore = printer.outputFileName();
    if (fileBefore.isEmpty() && printer.outputFormat() == QPrinter::PdfFormat)
      printer.setOutputFileName(FirstPrintFile());
    pages = AskPrintPages(
        printer, MenuPrintDialogSetup(inputs),
        [this](QDialog& dialog) { return prompts_.ShowModal(dialog); }, this);
    if (!pages) {  // cancelled: nothing printed, nothing said, the printer as it was
      printer.setOutputFileName(fileBefore);
      return;
    }
  } else {
    // The tool button prints the whole view: a range chosen in an earlier menu print does not
    // carry over; a printer that writes to a file asks for the file.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges(QPageRanges());
    if (!AskPrintFile(printer, prompts_, Imprimer->text().remove(QLatin1Char('&')),
                      FirstPrintFile())) {
      return;
    }
  }
  QtPrintTarget target(printer);
  SetBusy(true);
  try {
    if (pages)
      PrintViewPages(target, inputs, *pages);
    else
      PrintCurrentView(target, inputs);
    SetBusy(false);
    TellPrintFile(printer, prompts_, Texts.AppTitle);
  } catch (const PrintError& e) {
    SetBusy(false);
    prompts_.Notice(Texts.AppTitle, QString::fromStdString(e.what()), PromptIcon::Warning);
  }
  View->update();
}

}  // namespace tranchex
