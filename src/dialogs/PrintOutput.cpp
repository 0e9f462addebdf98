/*
 * Sends a print made without the print dialog to a file the user picks. AskPrintFile runs before
 * printing: it opens the save picker on the printer's last output file, or on firstFile for a PDF
 * printer that has none, and sets the chosen file on the printer. TellPrintFile runs after
 * printing and names that file in a notice.
 */
#include "dialogs/PrintOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <optional>

#include "platform/Prompts.h"
#include "platform/TextIds.h"
#include "platform/Texts.h"

namespace tranchex {

bool AskPrintFile(QPrinter& printer, Prompts& prompts, const QString& caption,
                  const QString& firstFile) {
  QString start = printer.outputFileName();
  // Without a printer Qt's printer writes PDF files, and none is chosen until asked for.
  if (start.isEmpty() && printer.outputFormat() == QPrinter::PdfFormat) start = firstFile;
  // No output file and no PDF format means the print goes to paper, so it goes ahead without
  // asking anything.
  if (start.isEmpty()) return true;
  const QFileInfo previous(start);
  const std::optional<QString> file =
      prompts.SaveFile(caption, previous.absolutePath(), previous.fileName(),
                       QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
  if (!file) return false;
  printer.setOutputFileName(*file);
  return true;
}

void TellPrintFile(const QPrinter& printer, Prompts& prompts, const QString& caption) {
  if (printer.outputFileName().isEmpty()) return;
  prompts.Notice(caption,
                 QString::fromStdString(LoadString(TextId::Messages::MsgPrintedToFile)) +
                     QDir::toNativeSeparators(printer.outputFileName()),
                 PromptIcon::Information);
}

}  // namespace tranchex
