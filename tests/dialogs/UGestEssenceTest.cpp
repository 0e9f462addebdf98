// The species manager: adds, deletes (a name retired, never emptied, brought back when added
// again), the order shown, the close box and the names it refuses.

#include "dialogs/UGestEssence.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <optional>

#include "dialogs/DialogKit.h"
#include "platform/Texts.h"
#include "support/ScriptedPrompts.h"

namespace tranchex::test {
namespace {

QString Text(int id) { return QString::fromStdString(LoadString(id)); }

class SpeciesForm : public ::testing::Test {
 protected:
  void Show(std::vector<std::string> names, std::vector<std::uint8_t> marks = {}) {
    list = std::move(names);
    retired = std::move(marks);
    retired.resize(list.size(), 0);
    form.SpeciesList = &list;
    form.SpeciesRetired = &retired;
    // As the main window's home does: a retired name comes back at its place, a new one joins
    // the list at the next place (after what another copy added meanwhile, when a test says so).
    form.AddSpecies = [this](const std::string& name) -> std::optional<int> {
      if (refuseAdds) return std::nullopt;
      for (const std::string& other : addedElsewhere) {
        list.push_back(other);
        retired.push_back(0);
      }
      addedElsewhere.clear();
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == name) {
          retired[i] = 0;
          return static_cast<int>(i);
        }
      }
      list.push_back(name);
      retired.push_back(0);
      return static_cast<int>(list.size() - 1);
    };
    form.RetireSpecies = [this](std::size_t place) {
      if (refuseRetires) return false;
      retired.at(place) = 1;
      return true;
    };
    ShowActive(form);
  }
  void Type(const QString& text) {
    form.EdtEssence->setFocus();
    form.EdtEssence->selectAll();
    QTest::keyClick(form.EdtEssence, Qt::Key_Delete);
    // Typed as the keyboard would insert it (accented letters included).
    form.EdtEssence->insert(text);
  }
  void Select(int row) {
    QListWidgetItem* item = form.LbEssence->item(row);
    QTest::mouseClick(form.LbEssence->viewport(), Qt::LeftButton, {},
                      form.LbEssence->visualItemRect(item).center());
  }
  void ClickButton(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  std::vector<std::string> Items() const {
    std::vector<std::string> out;
    for (int i = 0; i < form.LbEssence->count(); ++i)
      out.push_back(form.LbEssence->item(i)->text().toStdString());
    return out;
  }
  // Add and delete enabled, as "10", "01"...
  std::string Buttons() const {
    return std::string(form.BtnAjouter->isEnabled() ? "1" : "0") +
           (form.BtnSupprimer->isEnabled() ? "1" : "0");
  }

  ScriptedPrompts prompts;
  RecordingHelp help;
  std::vector<std::string> list;
  std::vector<std::uint8_t> retired;
  bool refuseAdds = false;
  bool refuseRetires = false;
  std::vector<std::string> addedElsewhere;
  TFGestEssence form{prompts, help};
};

TEST_F(SpeciesForm, ShowsTheListWithTheFirstSelected) {
  EXPECT_EQ(form.windowTitle(), Text(58));
  EXPECT_EQ(form.BtnAjouter->text(), Text(59));
  EXPECT_EQ(form.BtnSupprimer->text(), Text(60));
  EXPECT_EQ(form.BtnOK->text(), Text(36));
  EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
  form.Changed = 1;
  // Shown sorted by their bytes; a retired species and an emptied or reserved place are not.
  Show({"Pin", "", "Chêne", "Orme"}, {0, 0, 0, 1});
  EXPECT_EQ(Items(), (std::vector<std::string>{"Chêne", "Pin"}));
  EXPECT_EQ(form.LbEssence->currentRow(), 0);
  EXPECT_EQ(form.EdtEssence->text(), QStringLiteral("Chêne"));
  EXPECT_EQ(Buttons(), "11");
  EXPECT_EQ(form.Changed, 0);
  QTest::keyClick(form.EdtEssence, Qt::Key_F1);
  EXPECT_EQ(help.contexts, std::vector<int>{100});
  form.hide();
  Show({});
  EXPECT_EQ(Buttons(), "00");
  form.hide();
  Show({""});
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(Buttons(), "00");
}

// A name is added at the end of the list and of the rows. Places never move: OK sorts nothing,
// the next showing shows the names sorted by the bytes of the code page. Adding a name already
// there does nothing; one differing in case is another name.
TEST_F(SpeciesForm, AddsAtTheEndAndShowsSortedNextTime) {
  Show({"Pin", "Hêtre", "Chêne"});
  Type(QStringLiteral("Pin"));
  ClickButton(form.BtnAjouter);
  EXPECT_EQ(form.Changed, 0);
  EXPECT_EQ(list.size(), 3u);
  Type(QStringLiteral("Aulne"));
  EXPECT_EQ(Buttons(), "10");
  ClickButton(form.BtnAjouter);
  Type(QStringLiteral("chêne"));
  ClickButton(form.BtnAjouter);
  EXPECT_EQ(list, (std::vector<std::string>{"Pin", "Hêtre", "Chêne", "Aulne", "chêne"}));
  EXPECT_EQ(Items(), (std::vector<std::string>{"Chêne", "Hêtre", "Pin", "Aulne", "chêne"}));
  EXPECT_EQ(form.Changed, 1);
  EXPECT_TRUE(prompts.asked.empty());
  ClickButton(form.BtnOK);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(list, (std::vector<std::string>{"Pin", "Hêtre", "Chêne", "Aulne", "chêne"}));
  Show(list);
  EXPECT_EQ(Items(), (std::vector<std::string>{"Aulne", "Chêne", "Hêtre", "Pin", "chêne"}));
}

// A name is taken without the blanks at its ends (the field then shows what is kept): the adder
// gets it so. A list of an earlier version that holds "Hêtre " has the name "Hêtre": typed, it is
// not added again, and OK asks nothing about it.
TEST_F(SpeciesForm, ANameIsTakenWithoutTheBlanksAtItsEnds) {
  Show({"Pin", "Hêtre "});
  Type(QStringLiteral("  Aulne "));
  ClickButton(form.BtnAjouter);
  EXPECT_EQ(list, (std::vector<std::string>{"Pin", "Hêtre ", "Aulne"}));
  EXPECT_EQ(form.EdtEssence->text(), QStringLiteral("Aulne"));
  for (const char* same : {"Hêtre", " Hêtre  ", "Pin\t", "Aulne ", "   "}) {
    Type(QString::fromUtf8(same));
    ClickButton(form.BtnAjouter);
  }
  EXPECT_EQ(list, (std::vector<std::string>{"Pin", "Hêtre ", "Aulne"}));
  Type(QStringLiteral("Hêtre"));
  ClickButton(form.BtnOK);
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_FALSE(form.isVisible());

  Show(list);
  Type(QStringLiteral(" Orme "));
  prompts.answers = {PromptAnswer::Yes};
  ClickButton(form.BtnOK);
  EXPECT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(list, (std::vector<std::string>{"Pin", "Hêtre ", "Aulne", "Orme"}));
}

TEST_F(SpeciesForm, WithoutAChangeOkKeepsTheOrder) {
  Show({"Pin", "Chêne"});
  ClickButton(form.BtnOK);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(list, (std::vector<std::string>{"Pin", "Chêne"}));
  EXPECT_EQ(form.Changed, 0);
}

// A delete retires the name at once: its place and name stay (every record that names it still
// reads it), its row goes; no row is selected after it and both buttons are disabled.
TEST_F(SpeciesForm, DeleteRetiresAndLeavesNothingSelected) {
  Show({"Pin", "Hêtre", "Chêne"});
  Select(1);
  EXPECT_EQ(form.EdtEssence->text(), QStringLiteral("Hêtre"));
  EXPECT_EQ(Buttons(), "11");
  ClickButton(form.BtnSupprimer);
  EXPECT_EQ(list, (std::vector<std::string>{"Pin", "Hêtre", "Chêne"}));
  EXPECT_EQ(retired, (std::vector<std::uint8_t>{0, 1, 0}));
  EXPECT_EQ(Items(), (std::vector<std::string>{"Chêne", "Pin"}));
  EXPECT_TRUE(form.LbEssence->selectedItems().isEmpty());
  EXPECT_TRUE(form.EdtEssence->text().isEmpty());
  EXPECT_EQ(Buttons(), "00");
  EXPECT_EQ(form.Changed, 1);
  // Typing after a selection disables the delete until a row is selected again.
  Select(0);
  Type(QStringLiteral("Orme"));
  EXPECT_EQ(Buttons(), "10");
  Select(0);
  EXPECT_EQ(Buttons(), "11");
  form.EdtEssence->setText(QString());
  ClickButton(form.BtnOK);
  // The next showing leaves it out; a new name takes a new place, the retired name added again
  // comes back at its own.
  Show(list, retired);
  EXPECT_EQ(Items(), (std::vector<std::string>{"Chêne", "Pin"}));
  Type(QStringLiteral("Orme"));
  ClickButton(form.BtnAjouter);
  Type(QStringLiteral("Hêtre"));
  ClickButton(form.BtnAjouter);
  EXPECT_EQ(list, (std::vector<std::string>{"Pin", "Hêtre", "Chêne", "Orme"}));
  EXPECT_EQ(retired, (std::vector<std::uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(Items(), (std::vector<std::string>{"Chêne", "Pin", "Orme", "Hêtre"}));
}

TEST_F(SpeciesForm, DeletingTheLastSpeciesLeavesAnEmptyList) {
  Show({"Pin"});
  Select(0);
  ClickButton(form.BtnSupprimer);
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(Buttons(), "00");
  ClickButton(form.BtnOK);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(retired, std::vector<std::uint8_t>{1});
}

// Nothing is refused for being in use; a delete the list could not take (the retirer has said
// why) keeps its row and reports no change.
TEST_F(SpeciesForm, ADeleteTheListRefusesKeepsTheRow) {
  Show({"Pin", "Hêtre", "Chêne"});
  refuseRetires = true;
  Select(1);
  ClickButton(form.BtnSupprimer);
  EXPECT_EQ(Items(), (std::vector<std::string>{"Chêne", "Hêtre", "Pin"}));
  EXPECT_EQ(form.Changed, 0);
  EXPECT_EQ(retired, (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST_F(SpeciesForm, NamesTheFileCannotHoldAreRefused) {
  struct Case {
    QString name;
    int message;  // 0: added
  };
  const Case cases[] = {
      {QString(48, QChar(u'é')), 0},
      {QString(49, QChar(u'a')), 402},  // the field would have no room left for the retired mark
      {QStringLiteral("Chêne \u2212 massif"), 403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    Show({"Pin"});
    prompts.asked.clear();
    Type(c.name);
    ClickButton(form.BtnAjouter);
    EXPECT_EQ(list.size(), c.message == 0 ? 2u : 1u);
    EXPECT_EQ(prompts.NoticeTexts(), c.message == 0 ? QStringList{} : QStringList{Text(c.message)});
    form.hide();
  }
}

// A new name left in the field: OK asks; Yes adds it at the end, No closes without it.
TEST_F(SpeciesForm, OkAsksAboutANameLeftInTheField) {
  for (const PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No}) {
    const bool yes = answer == PromptAnswer::Yes;
    SCOPED_TRACE(yes ? "Yes" : "No");
    Show({"Pin", "Chêne"});
    prompts.asked.clear();
    Type(QStringLiteral("Aulne"));
    prompts.answers = {answer};
    ClickButton(form.BtnOK);
    ASSERT_EQ(prompts.QuestionTexts(),
              QStringList{QStringLiteral("Voulez vous ajouter cette essence à la liste ?")});
    EXPECT_EQ(prompts.asked[0].caption, QStringLiteral("Gestionnaire des essences"));
    EXPECT_FALSE(form.isVisible());
    const std::vector<std::string> expected =
        yes ? std::vector<std::string>{"Pin", "Chêne", "Aulne"}
            : std::vector<std::string>{"Pin", "Chêne"};
    EXPECT_EQ(list, expected);
    EXPECT_EQ(form.Changed, yes ? 1 : 0);
  }
}

// The close box keeps what was added and deleted, asks nothing, and reports the change.
TEST_F(SpeciesForm, TheCloseBoxKeepsTheAdds) {
  Show({"Pin", "Chêne"});
  Type(QStringLiteral("Aulne"));
  ClickButton(form.BtnAjouter);
  Type(QStringLiteral("Orme"));
  form.close();
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_EQ(list, (std::vector<std::string>{"Pin", "Chêne", "Aulne"}));
  EXPECT_EQ(form.Changed, 1);
}

// A restore after a minimise is no new showing: the delete and the add made before it are still
// reported, and the rows stay as they were left.
TEST_F(SpeciesForm, AMinimiseKeepsTheChanges) {
  Show({"Pin", "Hêtre", "Chêne"});
  Select(1);  // Hêtre
  ClickButton(form.BtnSupprimer);
  Type(QStringLiteral("Aulne"));
  ClickButton(form.BtnAjouter);
  MinimiseAndRestore(form);
  EXPECT_EQ(form.Changed, 1);
  EXPECT_EQ(Items(), (std::vector<std::string>{"Chêne", "Pin", "Aulne"}));
  EXPECT_EQ(form.EdtEssence->text(), QStringLiteral("Aulne"));
  // The rows still stand for their places: deleting "Pin" (row 1) retires place 0.
  Select(1);
  ClickButton(form.BtnSupprimer);
  ClickButton(form.BtnOK);
  EXPECT_EQ(list, (std::vector<std::string>{"Pin", "Hêtre", "Chêne", "Aulne"}));
  EXPECT_EQ(retired, (std::vector<std::uint8_t>{1, 1, 0, 0}));
  EXPECT_EQ(form.Changed, 1);
}

// A name joins the list only through the adder: one it refuses (a list that cannot be written,
// which has said why) adds no row and no change. Names another copy added meanwhile join the rows
// at the end with the name added. A name deleted here and typed again comes back at its place.
TEST_F(SpeciesForm, NamesJoinThroughTheAdderWithThoseOfAnotherCopy) {
  Show({"Pin", "Chêne"});
  refuseAdds = true;
  Type(QStringLiteral("Aulne"));
  ClickButton(form.BtnAjouter);
  EXPECT_EQ(Items(), (std::vector<std::string>{"Chêne", "Pin"}));
  EXPECT_EQ(form.Changed, 0);
  refuseAdds = false;
  addedElsewhere = {"Frêne"};
  ClickButton(form.BtnAjouter);
  EXPECT_EQ(list, (std::vector<std::string>{"Pin", "Chêne", "Frêne", "Aulne"}));
  EXPECT_EQ(Items(), (std::vector<std::string>{"Chêne", "Pin", "Frêne", "Aulne"}));
  EXPECT_EQ(form.Changed, 1);

  Select(1);  // Pin
  ClickButton(form.BtnSupprimer);
  EXPECT_EQ(retired, (std::vector<std::uint8_t>{1, 0, 0, 0}));
  Type(QStringLiteral("Pin"));
  ClickButton(form.BtnAjouter);
  EXPECT_EQ(retired, (std::vector<std::uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(Items(), (std::vector<std::string>{"Chêne", "Frêne", "Aulne", "Pin"}));
}

}  // namespace
}  // namespace tranchex::test
