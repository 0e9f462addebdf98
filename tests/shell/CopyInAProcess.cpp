// A copy of the program in a process of its own, for the tests that need one: a library
// preloaded into it, a pid namespace or a /proc of its own, another user. Its main window starts
// offscreen on the data folder named by its argument; each notice it gives is written to its
// output, ended by a NUL byte, then "démarré" and a NUL once it has started. It runs until its
// input closes, then closes its window, which lets go of its lock.

#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <cstdlib>
#include <memory>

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
  int ShowModal(QDialog&) override { return 0; }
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
  char byte = 0;
  while (::read(0, &byte, 1) > 0) {
  }
  window.reset();
  return 0;
}
