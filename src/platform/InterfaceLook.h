#pragma once
// What every window is shown with, set on the application before its first window: Qt's own
// texts in French and the interface face. The program and the window tests both start here, so
// the tests measure the windows a user sees.

#include <QFont>

class QApplication;

namespace tranchex {

// The face of the menus, buttons, captions and fields: Liberation Sans at 9 points, installed
// with the program (fonts-liberation), whatever face the machine's "sans-serif" names. The
// forms are laid out to fit a 1024 x 768 screen with it.
QFont InterfaceFace();

// Installs the French translation of Qt's windows and the interface face on the application.
void PrepareInterface(QApplication& app);

}  // namespace tranchex
