// The windows show the face the program installs, whatever the machine's "sans-serif" names: on
// a machine with the Liberation fonts only, that alias is Liberation Mono and the options form
// outgrows a 768-pixel screen.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <vector>

namespace {

TEST(InterfaceLook, MenusButtonsCaptionsAndFieldsShowLiberationSansAtNinePoints) {
  std::vector<std::unique_ptr<QWidget>> widgets;
  widgets.push_back(std::make_unique<QMenuBar>());
  widgets.push_back(std::make_unique<QMenu>());
  widgets.push_back(std::make_unique<QPushButton>(QStringLiteral("Annuler")));
  widgets.push_back(std::make_unique<QLabel>(QStringLiteral("Longueur")));
  widgets.push_back(std::make_unique<QLineEdit>());
  for (const auto& widget : widgets) {
    SCOPED_TRACE(widget->metaObject()->className());
    const QFontInfo shown(widget->font());
    EXPECT_EQ(shown.family().toStdString(), "Liberation Sans");
    EXPECT_FALSE(shown.fixedPitch());
    EXPECT_EQ(widget->font().pointSize(), 9);
  }
}

}  // namespace
