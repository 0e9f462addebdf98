// The offcut filter form offscreen: a minimum passed through is the minimum kept, in every unit;
// a typed value is taken as typed or refused with the field's message.

#include "exchange/UFExportChutes.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>

#include "dialogs/DialogKit.h"
#include "platform/Texts.h"
#include "support/ScriptedPrompts.h"

namespace tranchex::test {
namespace {

class OffcutFilterForm : public ::testing::Test {
 protected:
  void Show(double factor, const char* unitText, std::int32_t mode, double minLength,
            double minWidth, double minSurface) {
    prompts = ScriptedPrompts();
    form.FilterMode = mode;
    form.FilterMinLength = minLength;
    form.FilterMinWidth = minWidth;
    form.FilterMinSurface = minSurface;
    form.SettingsMode = true;
    form.UnitFactor = factor;
    form.UnitText = unitText;
    form.MaxLength = 60000.0;
    form.DecimalSeparator = ',';
    ShowActive(form);
  }

  ScriptedPrompts prompts;
  RecordingHelp help;
  TFExportChutes form{prompts, help};
};

// Tab through every field of the filter chosen, then OK: the minima handed in come back as they
// were, nothing counts as a change, whatever the unit shows them with (200 mm is 7,874 inches;
// 0,0225 m² is 22500 mm²).
TEST_F(OffcutFilterForm, PassingThroughKeepsTheMinimaInEveryUnit) {
  struct Case {
    const char* name;
    double factor;
    const char* unit;
    std::int32_t mode;
    double length, width, surface;  // stored units
    const char* shown;              // the text of the first field of the filter chosen
  };
  const Case cases[] = {
      {"mm, factory", 10.0, "mm", 0, 2000, 2000, 4000000, "200"},
      {"inches, factory", 254.0, "pouces", 0, 2000, 2000, 4000000, "7,874"},
      {"inches, 100 mm", 254.0, "pouces", 0, 1000, 1000, 4000000, "3,937"},
      {"inches, by surface", 254.0, "pouces", 1, 2000, 2000, 4000000, "62,00012"},
      {"metres, factory", 10000.0, "m", 0, 2000, 2000, 4000000, "0,2"},
      {"metres, 0,0225 m²", 10000.0, "m", 1, 2000, 2000, 2250000, "0,0225"},
      {"metres, 1234,5 mm", 10000.0, "m", 0, 12345, 12345, 4000000, "1,2345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.factor, c.unit, c.mode, c.length, c.width, c.surface);
    QLineEdit* first = c.mode == 0 ? form.EdtLongueur : form.EdtSurface;
    EXPECT_EQ(first->text(), QString::fromUtf8(c.shown));
    for (QLineEdit* field : {form.EdtLongueur, form.EdtLargeur, form.EdtSurface}) {
      if (!field->isEnabled()) continue;
      field->setFocus();
      PressTab(field);
    }
    QTest::mouseClick(form.BtnOk, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_TRUE(form.FilterConfirmed);
    EXPECT_FALSE(form.FilterChanged);
    EXPECT_EQ(form.FilterMinLength, c.length);
    EXPECT_EQ(form.FilterMinWidth, c.width);
    EXPECT_EQ(form.FilterMinSurface, c.surface);
    form.hide();
  }
}

// A value typed is read as typed, in the unit (a surface in its square), and counts as a
// change; one refused says why, empties the field and leaves the minimum as it was.
TEST_F(OffcutFilterForm, TypedValuesAreTakenWholeOrRefused) {
  struct Case {
    const char* name;
    double factor;
    const char* unit;
    bool surface;
    const char* typed;
    bool taken;
    double stored;  // the member afterwards
    const char* shown;
  };
  const Case cases[] = {
      {"mm", 10.0, "mm", false, "100", true, 1000, "100"},
      {"inches", 254.0, "pouces", false, "3,937", true, 1000, "3,937"},
      {"metres, more decimals than a tenth", 10000.0, "m", false, "0,12345", true, 1235,
       "0,1235"},
      {"metres, surface", 10000.0, "m", true, "0,0225", true, 2250000, "0,0225"},
      {"mm, 25 m² past 32 bits", 10.0, "mm", true, "25000000", true, 2500000000.0, "25000000"},
      {"a point for the comma", 10.0, "mm", false, "100.5", false, 2000, ""},
      {"negative", 254.0, "pouces", false, "-1", false, 2000, ""},
      {"surface of the largest length squared", 10.0, "mm", true, "36000000", false, 4000000,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.factor, c.unit, c.surface ? 1 : 0, 2000, 2000, 4000000);
    QLineEdit* field = c.surface ? form.EdtSurface : form.EdtLongueur;
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromUtf8(c.typed));
    PressTab(field);
    EXPECT_EQ(c.surface ? form.FilterMinSurface : form.FilterMinLength, c.stored);
    EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
    if (c.taken) {
      EXPECT_TRUE(prompts.asked.empty());
      QTest::mouseClick(form.BtnOk, Qt::LeftButton);
      EXPECT_TRUE(form.FilterChanged);
    } else {
      ASSERT_EQ(prompts.asked.size(), 1u);
      EXPECT_EQ(prompts.asked[0].caption, QString::fromStdString(LoadString(276)));
      EXPECT_EQ(prompts.asked[0].text,
                QString::fromStdString(LoadString(c.surface ? 291 : 113)));
      EXPECT_TRUE(field->hasFocus());
    }
    form.hide();
  }
}

}  // namespace
}  // namespace tranchex::test
