// A copy of the program in a process of its own, for the tests that need one: a library
// preloaded into it, a pid namespace or a /proc of its own, another user. Its main window starts
// offscreen on the data folder named by its argument; each notice it gives is written to its
// output, ended by a NUL byte, then "démarré" and a NUL once it has started. It then does what
// each line of its input asks, as a user would, and says so the same way once done:
//   "désignation <name>"  the designations manager adds the name ("fait")
//   "ferme"               the window's close, which writes the lists ("fermé")
// Its input closed, it destroys its window, which lets go of its lock, and ends.

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/UGestDesPieces.h"
#include "job/JobState.h"
#include "job/Settings.h"
#include "platform/Prompts.h"
#include "shell/UDebit.h"

namespace {

void Say(const QByteArray& bytes) {
  for (qsizetype done = 0; done <= bytes.size();) {
    // The NUL after the bytes goes with them.
    const ssize_t n = ::write(1, bytes.constData() + done, static_cast<std::size_t>(bytes.size() + 1 - done));
    if (n <= 0) std::_Exit(3);
    done += n;
  }
}

// Notices are said; any question gets the cautious answer.
class SaidPrompts : public tranchex::Prompts {
 public:
  void Notice(const QString&, const QString& text, tranchex::PromptIcon) override {
    Say(text.toUtf8());
  }
  tranchex::PromptAnswer Ask(const QString&, const QString&, tranchex::PromptButtons,
                             tranchex::PromptIcon) override {
    return tranchex::PromptAnswer::Cancel;
  }
  std::optional<QString> OpenFile(const QString&, const QString&, const QString&,
                                  const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> SaveFile(const QString&, const QString&, const QString&,
                                  const QString&, const QString&) override {
    return std::nullopt;
  }
  // The next form shown is handed to `next`, which does what the user would in it.
  int ShowModal(QDialog& form) override {
    if (!next) return 0;
    const std::function<int(QDialog&)> act = std::move(next);
    next = nullptr;
    return act(form);
  }
  std::function<int(QDialog&)> next;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  SaidPrompts prompts;
  tranchex::Settings settings;
  tranchex::JobState job;
  auto window = std::make_unique<tranchex::TFDebit>(prompts, settings, job,
                                                    QString::fromLocal8Bit(argv[1]));
  window->show();
  while (!window->StartedUp()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  Say(QByteArrayLiteral("démarré"));
  std::string line;
  char byte = 0;
  while (::read(0, &byte, 1) > 0) {
    if (byte != '\n') {
      line += byte;
      continue;
    }
    const std::string designation = "désignation ";
    if (line.starts_with(designation)) {
      const QString name = QString::fromStdString(line.substr(designation.size()));
      prompts.next = [name](QDialog& d) {
        auto& form = dynamic_cast<tranchex::TFGestDesPieces&>(d);
        form.EdtDesPiece->setText(name);
        form.BtnAjouter->click();
        form.BtnOK->click();
        return form.result();
      };
      window->findChild<QAction*>(QStringLiteral("GestionDesignationsPieces"))->trigger();
      Say(QByteArrayLiteral("fait"));
    } else if (line == "ferme") {
      window->close();
      Say(QByteArrayLiteral("fermé"));
    }
    line.clear();
  }
  window.reset();
  return 0;
}
