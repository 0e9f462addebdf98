#include "platform/InterfaceLook.h"

#include <QApplication>

#include "platform/FrenchTranslation.h"

namespace tranchex {

QFont InterfaceFace() {
  QFont face(QStringLiteral("Liberation Sans"), 9);
  // Without the Liberation fonts, another sans-serif face rather than whatever comes first.
  face.setStyleHint(QFont::SansSerif);
  return face;
}

void PrepareInterface(QApplication& app) {
  InstallFrenchTranslation(app);
  // Set explicitly, the face also replaces the ones a desktop's theme gives menus and the like,
  // and stays when the desktop's fonts change.
  QApplication::setFont(InterfaceFace());
}

}  // namespace tranchex
