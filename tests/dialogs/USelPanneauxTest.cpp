// The stock panel form, inside one record: what a record shows, the checks of its fields, the
// grain picture, the species box and the standard-size picker.

#include <gtest/gtest.h>

#include "job/SpeciesList.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>

#include "dialogs/PanelFormFixture.h"
#include "job/JobRecordChecks.h"

namespace tranchex::test {
namespace {

using Form = PanelFormTest;

// ---- The record shown ---------------------------------------------------------------------

TEST_F(Form, AnEmptyListGetsOneDefaultRecord) {
  // Each case pairs a job kind with the grain option and says what the one default record and the
  // form must show: a simple job (kind 1) shows no thickness text, and the grain is horizontal
  // only when the option is on, indifferent otherwise.
  struct Case {
    int kind;
    bool grainEnabled;
    const char* thicknessText;
    int grain;
    const char* picture;
  };
  const Case cases[] = {
      {1, true, "", GrainHorizontal, "sens_horiz"},
      {2, true, "10", GrainHorizontal, "sens_horiz"},
      {2, false, "10", GrainIndifferent, "sens_non"},
      {1, false, "", GrainIndifferent, "sens_non"},
  };
  // The list is cleared each time so that Open starts from an empty list, and the grain option is
  // set before Open so the record it creates follows that case's setting.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " grain " << c.grainEnabled);
    panels.clear();
    settings.GrainDirectionEnabled = c.grainEnabled ? 1 : 0;
    Open(c.kind);
    ASSERT_EQ(panels.size(), 1u);
    const Panneau_p& p = panels[0];
    // Sizes are held in tenths of a millimetre: the default 2500 x 1250 x 10 mm record holds
    // 25000, 12500 and 100, its Area is 25000 x 12500, and its Rect holds 0, the width, the length
    // and 0 in that order.
    EXPECT_EQ(p.Length, 25000.0);
    EXPECT_EQ(p.Width, 12500.0);
    EXPECT_EQ(p.Area, 25000.0 * 12500.0);
    EXPECT_EQ(p.Rect, TRect(0, 12500, 25000, 0));
    EXPECT_EQ(p.Thickness, 100.0);
    EXPECT_EQ(p.Quantity, 1);
    EXPECT_EQ(p.Species, 0);
    EXPECT_EQ(p.Grain, c.grain);
    EXPECT_EQ(p.EntryIndex, 0);
    // With the millimetre unit, each stored value is divided by 10 for display: 25000 shows as
    // "2500". A simple job's record still holds a thickness of 100, but the field stays empty.
    EXPECT_EQ(form->EdtLongueur->text(), QStringLiteral("2500"));
    EXPECT_EQ(form->EdtLargeur->text(), QStringLiteral("1250"));
    EXPECT_EQ(form->EdtNb->text(), QStringLiteral("1"));
    EXPECT_EQ(form->EdtEpaisseur->text(), QString::fromLatin1(c.thicknessText));
    EXPECT_EQ(form->CbxSens->currentIndex(), c.grain);
    EXPECT_EQ(form->CbxSens->isEnabled(), c.grainEnabled);
    EXPECT_TRUE(ShowsPicture(form->Image, c.picture));
    EXPECT_EQ(Counter(), QStringLiteral("1"));
    EXPECT_EQ(Buttons(), "000010");  // only "Nouveau"
    EXPECT_TRUE(form->BtnAnnul->isEnabled());
    EXPECT_TRUE(form->BtnTerminer->isEnabled());
    // Thickness and species are entered in a complex job only.
    EXPECT_EQ(form->EdtEpaisseur->isEnabled(), c.kind == 2);
    EXPECT_EQ(form->CbxEssence->isEnabled(), c.kind == 2);
    if (c.kind == 2) {
      EXPECT_EQ(form->CbxEssence->currentText(), QStringLiteral("Chêne"));
    }
    form->hide();
  }
}

// Two records are shown in centimetres (factor 100): 28000 becomes "280", 190 becomes "1,9", and
// 25005 becomes "250,05", with a comma as the decimal sign. Species 1 and 2 are the second and
// third names of the default list.
TEST_F(Form, ARecordShowsItsValuesInTheUnitAndItsGrainPicture) {
  panels = Stock({StockPanel(28000, 20700, 3, GrainVertical, 190, 1),
                  StockPanel(25005, 12500, 1, GrainIndifferent, 160, 2)});
  unit = UNITE_MESURE{100.0, "cm", ""};
  Open(2);
  EXPECT_EQ(form->lblLongueur->text(), QStringLiteral("Longueur en cm"));
  EXPECT_EQ(form->lblLargeur->text(), QStringLiteral("Largeur en cm"));
  EXPECT_EQ(form->lblEpaisseur->text(), QStringLiteral("Epaisseur en cm"));
  EXPECT_EQ(form->EdtLongueur->text(), QStringLiteral("280"));
  EXPECT_EQ(form->EdtLargeur->text(), QStringLiteral("207"));
  EXPECT_EQ(form->EdtEpaisseur->text(), QStringLiteral("1,9"));
  EXPECT_EQ(form->EdtNb->text(), QStringLiteral("3"));
  EXPECT_EQ(form->CbxEssence->currentText(), QStringLiteral("Hêtre"));
  EXPECT_EQ(form->CbxSens->currentText(), QStringLiteral("Vertical"));
  EXPECT_TRUE(ShowsPicture(form->Image, "sens_vert"));
  // With the first of two records shown, the button string differs from a single record's
  // "000010": moving forward and to the last record is now possible.
  EXPECT_EQ(Buttons(), "001111");
  Click(form->BtnSuivant);
  EXPECT_EQ(form->EdtLongueur->text(), QStringLiteral("250,05"));
  EXPECT_EQ(form->CbxEssence->currentText(), QStringLiteral("Pin"));
  EXPECT_TRUE(ShowsPicture(form->Image, "sens_non"));
  EXPECT_EQ(Counter(), QStringLiteral("2"));  // the position only, never a total
  // Nothing was edited: the records are as they were.
  EXPECT_EQ(panels[0].Species, 1);
  EXPECT_EQ(panels[1].Length, 25005.0);
}

// A species index with no name in the list (a job from another machine) shows an empty box,
// not the name of the record shown before it, and leaving the box keeps the record's index.
TEST_F(Form, ASpeciesWithoutANameShowsNoneAndIsKept) {
  // The second record's species 7 lies past the end of the list. Entering the empty box marks the
  // species as edited, yet going back stores nothing new and asks nothing.
  panels = Stock({StockPanel(28000, 20700, 1, GrainIndifferent, 190, 1),
                  StockPanel(20000, 10000, 1, GrainIndifferent, 190, 7)});
  Open(2);
  ASSERT_EQ(form->CbxEssence->currentText(), QStringLiteral("Hêtre"));
  Click(form->BtnSuivant);
  EXPECT_EQ(form->CbxEssence->currentText(), QString());
  EnterSpecies(QString());
  EXPECT_EQ(form->SpeciesEdited, 1);
  Click(form->BtnPred);
  EXPECT_EQ(panels[1].Species, 7);
  EXPECT_TRUE(prompts.asked.empty());
}

// A record whose species is retired shows it, as an item of the box for that record only, and
// leaving the box unchanged keeps its place; a new record takes the first name the lists show
// (by name, never a retired or empty place), none when they show none; a simple job keeps 0.
TEST_F(Form, ARetiredSpeciesIsTheRecordsOwnItem) {
  // Place 2 is an empty name and Hêtre is retired. Lists are set before Open so that the box is
  // built from them.
  settings.SpeciesNames = {"Pin", "Hêtre", "", "Chêne"};
  settings.SpeciesRetired = {0, 1, 0, 0};
  panels = Stock({StockPanel(28000, 20700, 1, GrainIndifferent, 190, 1),
                  StockPanel(20000, 10000, 1, GrainIndifferent, 190, 0)});
  Open(2);
  const auto items = [&] {
    QStringList out;
    for (int i = 0; i < form->CbxEssence->count(); ++i) out << form->CbxEssence->itemText(i);
    return out;
  };
  EXPECT_EQ(form->CbxEssence->currentText(), QStringLiteral("Hêtre"));
  // The box lists the names still in use sorted by name (Chêne, Pin), skipping the empty place,
  // then adds the record's own retired Hêtre at the end.
  EXPECT_EQ(items(), (QStringList{QStringLiteral("Chêne"), QStringLiteral("Pin"),
                                  QStringLiteral("Hêtre")}));
  EnterSpecies(QStringLiteral("Hêtre"));
  EXPECT_TRUE(prompts.asked.empty());
  // Leaving the record with Hêtre unchanged keeps index 1, and the next record, a Pin, gets a box
  // without Hêtre.
  Click(form->BtnSuivant);
  EXPECT_EQ(panels[0].Species, 1);
  EXPECT_EQ(items(), (QStringList{QStringLiteral("Chêne"), QStringLiteral("Pin")}));
  Click(form->BtnNouveau);
  // A new record takes Chêne, index 3, because it is the first name the sorted box shows, not the
  // first place in the list.
  EXPECT_EQ(panels.back().Species, 3);
  EXPECT_EQ(form->CbxEssence->currentText(), QStringLiteral("Chêne"));
  Click(form->BtnTerminer);
  // Finishing adds no name and removes none, even the empty place.
  EXPECT_EQ(settings.SpeciesNames.size(), 4u);

  // Once every non-empty name is retired, a complex job's first record and its new records get
  // kNoSpecies and an empty box, while a simple job keeps species 0.
  for (const int kind : {2, 1}) {
    SCOPED_TRACE(kind);
    settings.SpeciesRetired = {1, 1, 0, 1};  // nothing shown
    panels.clear();
    Open(kind);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].Species, kind == 2 ? kNoSpecies : 0);
    Click(form->BtnNouveau);
    EXPECT_EQ(panels.back().Species, kind == 2 ? kNoSpecies : 0);
    if (kind == 2) {
      EXPECT_EQ(form->CbxEssence->currentText(), QString());
    }
    form->hide();
  }
}

// Two records of 2 and 5 panels are used so that moving between them can be checked against the
// lock.
TEST_F(Form, TheCountFieldIsLockedUntilItsBoxIsTicked) {
  panels = Stock({StockPanel(28000, 20700, 2), StockPanel(20000, 10000, 5)});
  Open(2);
  EXPECT_FALSE(form->ChbNbPanneaux->isChecked());
  EXPECT_FALSE(form->EdtNb->isEnabled());
  Click(form->ChbNbPanneaux);
  EXPECT_TRUE(form->EdtNb->isEnabled());
  // Moving keeps it unlocked; a new showing locks it again.
  Click(form->BtnSuivant);
  EXPECT_TRUE(form->ChbNbPanneaux->isChecked());
  EXPECT_TRUE(form->EdtNb->isEnabled());
  form->hide();
  // Calling ShowPanelRecord directly is a new showing, so the box is unticked and the count field
  // locked again.
  form->ShowPanelRecord();
  EXPECT_FALSE(form->ChbNbPanneaux->isChecked());
  EXPECT_FALSE(form->EdtNb->isEnabled());
}

// ---- Field checks -------------------------------------------------------------------------

// Each field at its bounds: the value taken pending, or refused with its message and the stored
// value shown and pending again. The record itself changes only when it is left.
TEST_F(Form, EachFieldTakesItsBoundsAndRefusesBeyond) {
  // The pending value is in tenths of a millimetre for sizes and is the plain count for EdtNb. The
  // bounds tried are 6000 mm for length and width, 150 mm for thickness, and 1 to 100000 for the
  // count.
  struct Case {
    const char* field;
    const char* typed;
    bool accepted;
    QString message;      // when refused
    const char* shown;    // the field's text afterwards
    double pending;       // the pending value afterwards
  };
  // The size messages end with a newline so that the range text follows on its own line. The count
  // message gets the range text only when the count is too large; 0, negatives, fractions and
  // empty text get the bare message.
  const QString length = QStringLiteral("Valeur non valide pour une longueur !\n");
  const QString width = QStringLiteral("Valeur non valide pour une largeur !\n");
  const QString thickness = QStringLiteral("Valeur non valide pour une épaisseur !\n");
  const QString count = QStringLiteral("Valeur non valide pour un nombre !");
  // "1200,06" mm is 12000,6 tenths, rounded to 12001 and shown back as "1200,1". "12.5" is refused
  // because only a comma is read as the decimal sign.
  const Case cases[] = {
      {"EdtLongueur", "6000", true, {}, "6000", 60000},
      {"EdtLongueur", "6000,1", false, length + RangeText(QStringLiteral("6000 mm")), "2800", 28000},
      {"EdtLongueur", "0", false, length + RangeText(QStringLiteral("6000 mm")), "2800", 28000},
      {"EdtLongueur", "", false, length + RangeText(QStringLiteral("6000 mm")), "2800", 28000},
      {"EdtLongueur", "12.5", false, length + RangeText(QStringLiteral("6000 mm")), "2800", 28000},
      {"EdtLongueur", "1200,06", true, {}, "1200,1", 12001},
      {"EdtLargeur", "6000", true, {}, "6000", 60000},
      {"EdtLargeur", "6000,1", false, width + RangeText(QStringLiteral("6000 mm")), "2070", 20700},
      {"EdtEpaisseur", "150", true, {}, "150", 1500},
      {"EdtEpaisseur", "150,05", false, thickness + RangeText(QStringLiteral("150 mm")), "19", 190},
      {"EdtEpaisseur", "-1", false, thickness + RangeText(QStringLiteral("150 mm")), "19", 190},
      {"EdtNb", "100000", true, {}, "100000", 100000},
      {"EdtNb", "1", true, {}, "1", 1},
      // A count of 0 is refused: the range names the counts taken, 1 to 100000.
      {"EdtNb", "100001", false,
       count + QStringLiteral("\n") + RangeText(QStringLiteral("100000"), QStringLiteral("1")), "3",
       3},
      {"EdtNb", "0", false, count, "3", 3},
      {"EdtNb", "-2", false, count, "3", 3},
      {"EdtNb", "2,5", false, count, "3", 3},
      {"EdtNb", "", false, count, "3", 3},
  };
  // Each case starts from one 2800 x 2070 x 19 mm record of 3 panels with no prompts. The count
  // box is ticked so that EdtNb accepts typing.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\"");
    panels = Stock({StockPanel(28000, 20700, 3, GrainIndifferent, 190, 0)});
    prompts.asked.clear();
    Open(2);
    Click(form->ChbNbPanneaux);
    auto* field = form->findChild<QLineEdit*>(QString::fromLatin1(c.field));
    Enter(field, QString::fromLatin1(c.typed));
    const std::string name = c.field;
    // The pending value and dirty flag checked are chosen by the field's name through nested
    // conditionals, one pair per field.
    const double pending = name == "EdtLongueur"    ? form->PendingLength
                           : name == "EdtLargeur"   ? form->PendingWidth
                           : name == "EdtEpaisseur" ? form->PendingThickness
                                                    : form->PendingCount;
    const int dirty = name == "EdtLongueur"    ? form->LengthDirty
                      : name == "EdtLargeur"   ? form->WidthDirty
                      : name == "EdtEpaisseur" ? form->ThicknessDirty
                                               : form->CountDirty;
    // On a refusal, the field shows the stored value again (2800, 2070, 19 or 3), the pending
    // value equals it, the dirty flag stays 0 and the field keeps the focus.
    EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(pending, c.pending);
    EXPECT_EQ(dirty, c.accepted ? 1 : 0);
    if (c.accepted) {
      EXPECT_TRUE(prompts.asked.empty());
    } else {
      ASSERT_EQ(prompts.asked.size(), 1u);
      EXPECT_EQ(prompts.asked[0].caption, QStringLiteral("Valeur non valide"));
      EXPECT_EQ(prompts.asked[0].text, c.message);
      EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Warning);
      EXPECT_TRUE(field->hasFocus());
    }
    // Nothing reaches the record before it is left.
    EXPECT_EQ(panels[0].Length, 28000.0);
    EXPECT_EQ(panels[0].Quantity, 3);
    EXPECT_EQ(panels[0].Thickness, 190.0);
    form->hide();
  }
}

// MaxLength 30000 tenths is 3000 mm, which is 300 in centimetres. So "300,01" is refused with "300
// cm" in the message, and "300" is taken as 30000 pending with no second notice.
TEST_F(Form, TheLargestLengthIsTheOptionsOneInTheUnit) {
  settings.MaxLength = 30000.0;
  unit = UNITE_MESURE{100.0, "cm", ""};
  panels = Stock({StockPanel(28000, 20700)});
  Open(2);
  Enter(form->EdtLongueur, QStringLiteral("300,01"));
  ASSERT_EQ(prompts.NoticeTexts().size(), 1);
  EXPECT_EQ(prompts.NoticeTexts()[0], QStringLiteral("Valeur non valide pour une longueur !\n") +
                                          RangeText(QStringLiteral("300 cm")));
  EXPECT_EQ(form->EdtLongueur->text(), QStringLiteral("280"));
  Enter(form->EdtLongueur, QStringLiteral("300"));
  EXPECT_EQ(form->PendingLength, 30000.0);
  EXPECT_EQ(prompts.NoticeTexts().size(), 1);
}

// An exit without a change of text reads nothing and marks nothing.
TEST_F(Form, AFieldLeftUnchangedIsNotRead) {
  // Tabbing out of a field whose text was never changed leaves LengthDirty at 0 and checks
  // nothing.
  panels = Stock({StockPanel(28000, 20700)});
  Open(2);
  form->EdtLongueur->setFocus();
  PressTab(form->EdtLongueur);
  EXPECT_EQ(form->LengthDirty, 0);
  EXPECT_TRUE(prompts.asked.empty());
}

// ---- Grain ----------------------------------------------------------------------------------

TEST_F(Form, AGrainChosenShowsItsPictureAndIsWrittenWhenTheRecordIsLeft) {
  // The grain box items run Horizontal, Vertical, Indifférent, matching the grain constants. End
  // reaches Indifférent, Up from there reaches Vertical and Home reaches Horizontal, and each
  // change swaps the picture.
  panels = Stock({StockPanel(28000, 20700, 1, GrainHorizontal), StockPanel(20000, 10000)});
  Open(2);
  // Chosen from the keyboard, as a person does.
  const struct {
    Qt::Key key;
    int index;
    const char* picture;
  } choices[] = {{Qt::Key_End, GrainIndifferent, "sens_non"},
                 {Qt::Key_Up, GrainVertical, "sens_vert"},
                 {Qt::Key_Home, GrainHorizontal, "sens_horiz"},
                 {Qt::Key_End, GrainIndifferent, "sens_non"}};
  form->CbxSens->setFocus();
  for (const auto& c : choices) {
    QTest::keyClick(form->CbxSens, c.key);
    EXPECT_EQ(form->CbxSens->currentIndex(), c.index);
    EXPECT_TRUE(ShowsPicture(form->Image, c.picture)) << c.picture;
    EXPECT_EQ(form->GrainDirty, 1);
  }
  // The choice stays pending: the record keeps Horizontal until BtnSuivant leaves it, and then it
  // gets the last choice.
  EXPECT_EQ(panels[0].Grain, GrainHorizontal);
  Click(form->BtnSuivant);
  EXPECT_EQ(panels[0].Grain, GrainIndifferent);
}

// With the grain option off, a new record is indifferent and the box and its label stay disabled,
// so a simple job cannot set a grain.
TEST_F(Form, WithoutGrainDirectionEveryRecordIsIndifferent) {
  settings.GrainDirectionEnabled = 0;
  panels = Stock({StockPanel(28000, 20700, 1, GrainIndifferent)});
  Open(1);
  EXPECT_FALSE(form->CbxSens->isEnabled());
  EXPECT_FALSE(form->lblSens->isEnabled());
  Click(form->BtnNouveau);
  EXPECT_EQ(panels[1].Grain, GrainIndifferent);
  EXPECT_EQ(form->CbxSens->currentIndex(), GrainIndifferent);
  EXPECT_FALSE(form->CbxSens->isEnabled());
}

// The modification that ends an import: the grain the parts share goes to a new record and the
// grain box is free whatever the options; in a simple job a new record takes the first part's
// thickness.
TEST_F(Form, TheImportFlowGivesNewRecordsThePartsGrainAndThickness) {
  // The grain option is off, yet the import's pending grain frees the box. The new record takes
  // the shared Vertical grain and 220, the first part's thickness, rather than the default 100 or
  // the existing panel's 190.
  settings.GrainDirectionEnabled = 0;
  panels = Stock({StockPanel(28000, 20700, 1, GrainIndifferent, 190)});
  parts = {JobPart(6000, 4000, GrainVertical, 220), JobPart(3000, 2000, GrainVertical, 190)};
  importPending = 1;
  importGrain = GrainVertical;
  Open(1, true);
  EXPECT_TRUE(form->CbxSens->isEnabled());
  Click(form->BtnNouveau);
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[1].Grain, GrainVertical);
  EXPECT_EQ(panels[1].Thickness, 220.0);
  EXPECT_TRUE(ShowsPicture(form->Image, "sens_vert"));
  EXPECT_TRUE(form->CbxSens->isEnabled());
  // Shown later for a new job, none of this applies.
  form->hide();
  // The import members and ModifyMode are reset on the form itself before ShowPanelRecord, so the
  // next new record falls back to the defaults: indifferent grain and thickness 100.
  panels.clear();
  form->ImportPending = 0;
  form->ImportGrain = -1;
  form->ModifyMode = 0;
  form->ShowPanelRecord();
  EXPECT_FALSE(form->CbxSens->isEnabled());
  Click(form->BtnNouveau);
  EXPECT_EQ(panels[1].Grain, GrainIndifferent);
  EXPECT_EQ(panels[1].Thickness, 100.0);
}

// ---- Species --------------------------------------------------------------------------------

TEST_F(Form, ASpeciesTypedJoinsTheListOnlyWhenTheUserSaysSo) {
  // Each case types a name into the species box with scripted answers and checks the list, the
  // stored index and the box text afterwards.
  struct Case {
    const char* what;
    QString typed;
    std::vector<PromptAnswer> answers;  // to the question "Nouvelle essence"
    bool refused;                       // a name the species file cannot hold
    std::vector<std::string> list;      // the species list afterwards
    int stored;                         // the record's species once left
    QString shown;                      // the box afterwards
    // Names another copy had put in the species file before the addition: the adder takes them
    // in and gives the typed name the place the file has for it.
    std::vector<std::string> otherCopy = {};
  };
  const std::vector<std::string> three = {"Chêne", "Hêtre", "Pin"};
  // A 50-character name is among those the file cannot hold, so it is refused without asking.
  const std::string fifty(50, 'x');
  const Case cases[] = {
      {"a listed name", QStringLiteral("Pin"), {}, false, three, 2, QStringLiteral("Pin")},
      {"another letter case, added", QStringLiteral("pin"), {PromptAnswer::Yes}, false,
       {"Chêne", "Hêtre", "Pin", "pin"}, 3, QStringLiteral("pin")},
      {"a new name declined", QStringLiteral("Noyer"), {PromptAnswer::No}, false, three, 1,
       QStringLiteral("Hêtre")},
      {"a question left unanswered", QStringLiteral("Noyer"), {PromptAnswer::Cancel}, false, three,
       1, QStringLiteral("Hêtre")},
      {"emptied", QString(), {}, false, three, 1, QStringLiteral("Hêtre")},
      {"50 characters", QString::fromStdString(fifty), {}, true, three, 1, QStringLiteral("Hêtre")},
      {"a character outside Windows-1252", QStringLiteral("Cèdre 日本"), {}, true, three, 1,
       QStringLiteral("Hêtre")},
      {"added before by another copy, with one more after it", QStringLiteral("Sapin"),
       {PromptAnswer::Yes}, false, {"Chêne", "Hêtre", "Pin", "Sapin", "Orme"}, 3,
       QStringLiteral("Sapin"), {"Sapin", "Orme"}},
  };
  // Each case restores the three-name list and a first record of Hêtre (1), so that declined,
  // cancelled, emptied or refused entries show Hêtre and store 1 again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings.SpeciesNames = three;
    panels = Stock({StockPanel(28000, 20700, 1, GrainIndifferent, 190, 1), StockPanel(20000, 10000)});
    prompts.asked.clear();
    prompts.answers.assign(c.answers.begin(), c.answers.end());
    Open(2);
    if (!c.otherCopy.empty()) {
      // The replacement adder appends the other copy's names before looking up the typed one, so
      // "Sapin" gets place 3, after the three names, and "Orme" follows at 4.
      form->AddSpecies = [&](const std::string& name) -> std::optional<int> {
        auto& list = settings.SpeciesNames;
        list.insert(list.end(), c.otherCopy.begin(), c.otherCopy.end());
        return static_cast<int>(std::find(list.begin(), list.end(), name) - list.begin());
      };
    }
    EnterSpecies(c.typed);
    EXPECT_EQ(settings.SpeciesNames, c.list);
    // SpeciesChanged is set only when the list grew, while SpeciesEdited is set in every case,
    // even for a name already listed.
    EXPECT_EQ(form->SpeciesChanged, c.list.size() > 3 ? 1 : 0);
    EXPECT_EQ(form->SpeciesEdited, 1);
    EXPECT_EQ(form->CbxEssence->currentText(), c.shown);
    // Exhausted checks that every scripted answer was used, so a case with an answer fails if no
    // question was asked.
    EXPECT_TRUE(prompts.Exhausted());
    if (!c.answers.empty()) {
      ASSERT_EQ(prompts.Of(ScriptedPrompts::Kind::Ask).size(), 1u);
      EXPECT_EQ(prompts.asked[0].caption, QStringLiteral("Nouvelle essence"));
      EXPECT_EQ(prompts.asked[0].text,
                QStringLiteral("Voulez-vous ajouter cette essence à la liste des essences ?"));
    }
    // A refused name raises one notice, whose text is the one SpeciesNameRefusal returns for that
    // name; it is dereferenced because it holds a message for these names.
    if (c.refused) {
      ASSERT_EQ(prompts.asked.size(), 1u);
      EXPECT_EQ(prompts.asked[0].kind, ScriptedPrompts::Kind::Notice);
      EXPECT_EQ(prompts.asked[0].caption, QStringLiteral("Nouvelle essence"));
      EXPECT_EQ(prompts.asked[0].text,
                QString::fromStdString(*SpeciesNameRefusal(c.typed.toStdString())));
    }
    if (c.answers.empty() && !c.refused) {
      EXPECT_TRUE(prompts.asked.empty());
    }
    // Leaving the record stores the index checked here. "pin" gets index 3 beside "Pin", so names
    // are matched with their letter case.
    Click(form->BtnSuivant);
    EXPECT_EQ(panels[0].Species, c.stored);
    form->hide();
  }
}

// Choosing index 2 and tabbing out stores Pin in the first record only; the second record keeps
// species 0.
TEST_F(Form, ASpeciesChosenFromTheListIsStored) {
  panels = Stock({StockPanel(28000, 20700), StockPanel(20000, 10000)});
  Open(2);
  form->CbxEssence->setFocus();
  form->CbxEssence->setCurrentIndex(2);
  PressTab(form->CbxEssence);
  Click(form->BtnSuivant);
  EXPECT_EQ(panels[0].Species, 2);
  EXPECT_EQ(panels[1].Species, 0);
}

// ---- Standard-size picker -------------------------------------------------------------------

TEST_F(Form, WithoutAPickerTheSizeButtonsAreDisabledAndTheRightButtonOpensNothing) {
  // No picker is set, so the three size buttons are disabled and a right click on the length field
  // neither prompts nor marks the field.
  panels = Stock({StockPanel(28000, 20700)});
  Open(2);
  for (QToolButton* b : {form->BitBtnLongueur, form->BitBtnLargeur, form->BitBtnEpaisseur})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  QTest::mouseClick(form->EdtLongueur, Qt::RightButton);
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_EQ(form->LengthDirty, 0);
}

// The picker answers 2440 x 1220 x 18 mm. A complex job takes 18 only when the answer flags a
// thickness and otherwise keeps 19. A simple job shows no thickness, keeps 190, and passes 0
// because its field is empty.
TEST_F(Form, APickedSizeFillsTheFieldsAndCountsAsAnEdit) {
  struct Case {
    int kind;
    bool thicknessGiven;
    int context;
    const char* thicknessShown;
    double thickness;
  };
  for (const Case c : {Case{2, true, 2, "18", 180}, Case{2, false, 2, "19", 190},
                       Case{1, true, 1, "", 190}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " thickness " << c.thicknessGiven);
    FakePicker fake;
    fake.answer = {1, 24400, 12200, 180, c.thicknessGiven, 1};
    picker = &fake;
    panels = Stock({StockPanel(28000, 20700), StockPanel(20000, 10000)});
    Open(c.kind);
    EXPECT_TRUE(form->BitBtnLongueur->isEnabled());
    EXPECT_EQ(form->BitBtnEpaisseur->isEnabled(), c.kind == 2);
    Click(form->BitBtnLargeur);
    ASSERT_EQ(fake.inputs.size(), 1u);
    const SizePickerInput& in = fake.inputs[0];
    // The picker is given the settings' own size list, no panel list, the job kind, the record's
    // sizes in tenths, and a context that is 2 in a complex job and 1 in a simple one.
    EXPECT_EQ(in.SizeList, &settings.PanelSizes);
    EXPECT_EQ(in.SizePanelList, nullptr);
    EXPECT_EQ(in.SizeJobKind, c.kind);
    EXPECT_EQ(in.SizePickMode, 1);
    EXPECT_EQ(in.SizeContext, c.context);
    EXPECT_EQ(in.SizeLength, 28000);
    EXPECT_EQ(in.SizeWidth, 20700);
    EXPECT_EQ(in.SizeThickness, c.kind == 2 ? 190 : 0);  // an empty field hands 0
    EXPECT_EQ(form->EdtLongueur->text(), QStringLiteral("2440"));
    EXPECT_EQ(form->EdtLargeur->text(), QStringLiteral("1220"));
    EXPECT_EQ(form->EdtEpaisseur->text(), QString::fromLatin1(c.thicknessShown));
    // The picked sizes are written into the fields and PanelSizesChanged is set, so they reach the
    // record, Rect included, when BtnSuivant leaves it.
    EXPECT_EQ(form->PanelSizesChanged, 1);
    Click(form->BtnSuivant);
    EXPECT_EQ(panels[0].Length, 24400.0);
    EXPECT_EQ(panels[0].Width, 12200.0);
    EXPECT_EQ(panels[0].Rect, TRect(0, 12200, 24400, 0));
    EXPECT_EQ(panels[0].Thickness, c.thickness);
    form->hide();
  }
}

// A panel of 2805 x 1254,4 x 19,5 mm shown rounded in the unit ("2,81 x 1,25 x 0,02" in metres):
// tabbed through, it stays as it was; a standard size of 2805 x 1244 x 19,5 mm picked and then
// tabbed through is stored as listed. In every unit.
TEST_F(Form, SizesPassedThroughOrPickedAreKeptInEveryUnit) {
  // Four units, from millimetres to inches, all round the stored sizes for display, so the check
  // covers every kind of rounding.
  const UNITE_MESURE units[] = {UNITE_MESURE{10.0, "mm", ""}, UNITE_MESURE{100.0, "cm", ""},
                                UNITE_MESURE{10000.0, "m", ""},
                                UNITE_MESURE{254.0, "pouces", ""}};
  for (const UNITE_MESURE& u : units) {
    SCOPED_TRACE(u.Abbreviation);
    // Prompts are reset in each unit so that the final check sees only that unit's messages.
    prompts = ScriptedPrompts();
    FakePicker fake;
    fake.answer = {1, 28050, 12440, 195, true, 0};
    picker = &fake;
    unit = u;
    panels = Stock({StockPanel(28050, 12544, 1, GrainHorizontal, 195),
                    StockPanel(20000, 10000, 1, GrainHorizontal, 190)});
    Open(2);
    // Tabbing through fields whose rounded text was not changed reads nothing, so the first record
    // keeps 12544 rather than a value read back from "1,25" m.
    for (QLineEdit* field : {form->EdtLongueur, form->EdtLargeur, form->EdtEpaisseur}) {
      field->setFocus();
      PressTab(field);
    }
    Click(form->BtnSuivant);
    Click(form->BitBtnLongueur);
    // After a pick, tabbing keeps the picked tenths (12440, 195) and not values parsed back from
    // the rounded text.
    for (QLineEdit* field : {form->EdtLongueur, form->EdtLargeur, form->EdtEpaisseur}) {
      field->setFocus();
      PressTab(field);
    }
    // Terminer sets Finished and raises no prompt, and both records hold exact tenths in every
    // unit.
    Click(form->BtnTerminer);
    EXPECT_EQ(form->Finished, 1);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(panels[0].Length, 28050.0);
    EXPECT_EQ(panels[0].Width, 12544.0);
    EXPECT_EQ(panels[0].Thickness, 195.0);
    EXPECT_EQ(panels[1].Length, 28050.0);
    EXPECT_EQ(panels[1].Width, 12440.0);
    EXPECT_EQ(panels[1].Thickness, 195.0);
    form->hide();
  }
}

TEST_F(Form, TheRightButtonOnASizeFieldOpensThePickerAfterCheckingWhatWasTyped) {
  // The picker is given no answer, so nothing is filled and PanelSizesChanged stays 0.
  FakePicker fake;  // the user closes it without choosing
  picker = &fake;
  panels = Stock({StockPanel(28000, 20700)});
  Open(2);
  // The text is typed but the field is not left, so only the right click triggers the check.
  Type(form->EdtLongueur, QStringLiteral("abc"));
  QTest::mouseClick(form->EdtLongueur, Qt::RightButton);
  // The bad length is refused and the stored one comes back before the picker opens.
  EXPECT_EQ(prompts.NoticeTexts(),
            QStringList{QStringLiteral("Valeur non valide pour une longueur !\n") +
                        RangeText(QStringLiteral("6000 mm"))});
  // The picker opens only after the refusal, and receives the stored 28000 that the field shows
  // again, not the typed text.
  ASSERT_EQ(fake.inputs.size(), 1u);
  EXPECT_EQ(fake.inputs[0].SizeLength, 28000);
  EXPECT_EQ(form->EdtLongueur->text(), QStringLiteral("2800"));
  EXPECT_EQ(form->LengthDirty, 0);
  EXPECT_EQ(form->PanelSizesChanged, 0);
  // A value typed and accepted is handed as it stands.
  Type(form->EdtLargeur, QStringLiteral("2000"));
  QTest::mouseClick(form->EdtEpaisseur, Qt::RightButton);
  ASSERT_EQ(fake.inputs.size(), 2u);
  EXPECT_EQ(fake.inputs[1].SizeWidth, 20000);
}

// ---- Texts ----------------------------------------------------------------------------------

TEST_F(Form, CaptionsAndHintsReadAsTheShopExpects) {
  // Each shown text is read once the form is open and compared with its expected UTF-8 caption.
  panels = Stock({StockPanel(28000, 20700)});
  Open(2);
  const struct {
    QString shown;
    const char* expected;
  } texts[] = {
      {form->windowTitle(), "Sélection des panneaux"},
      {form->BtnPremier->text(), "|<  Premier"},
      {form->BtnPred->text(), "< Preced"},
      {form->BtnSuivant->text(), "Suivant >"},
      {form->BtnDernier->text(), "Dernier  >|"},
      {form->BtnNouveau->text(), "Nouveau"},
      {form->BtnSupprimer->text(), "Supprimer"},
      {form->BtnAnnul->text(), "Annuler"},
      {form->BtnTerminer->text(), "Terminer"},
      {form->ChbNbPanneaux->text(), "Saisie du nombre"},
      {form->lblNb->text(), "Nombre"},
      {form->lblSens->text(), "Sens"},
      {form->lblEssence->text(), "Essence"},
      {form->GpbDebitComplexe->title(), "Débit complexe"},
      {form->BitBtnLongueur->toolTip(),
       "Cliquez sur le bouton droit de la souris pour sélectionner les dimensions dans la liste"},
      {form->BitBtnLargeur->toolTip(), "Choisir les dimensions dans la liste des dimensions standard"},
      {form->BitBtnEpaisseur->toolTip(), "Choisir l'épaisseur dans la liste des dimensions standard"},
  };
  for (const auto& t : texts) EXPECT_EQ(t.shown, QString::fromUtf8(t.expected));
  // The grain items must keep this order, because the grain constants are used as box indices.
  const QStringList grains = {QStringLiteral("Horizontal"), QStringLiteral("Vertical"),
                              QStringLiteral("Indifférent")};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(form->CbxSens->itemText(i), grains[i]);
}

// The shop's word replaces "panneaux" in lower case only when ShowPanelRecord builds the form
// again; an open form keeps its title.
TEST_F(Form, TheShopsOwnWordsReachTheCaptionAtTheNextShowing) {
  panels = Stock({StockPanel(28000, 20700)});
  Open(2);
  form->hide();
  settings.WordPanels = "Plateaux";
  form->ShowPanelRecord();
  ShowActive(*form);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Sélection des plateaux"));
}

// No caption is cut: every label, box and button is at least as wide as its text needs, with the
// longest unit.
TEST_F(Form, NoTextIsCut) {
  // Inches give the longest unit name, so the unit labels are at their widest here.
  unit = UNITE_MESURE{254.0, "pouces", ""};
  panels = Stock({StockPanel(28000, 20700)});
  Open(2);
  // Only visible labels and buttons are checked: each must be at least as wide as its size hint
  // and as tall as its minimum size hint.
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)) continue;
    EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
    EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
  }
}

// F1 asks for help context 1030. Escape pressed in a field cancels the form: Finished is set first
// to show that Escape clears it, and the form closes rejected.
TEST_F(Form, F1OpensItsHelpAndEscapeCancels) {
  panels = Stock({StockPanel(28000, 20700)});
  Open(2);
  QTest::keyClick(form.get(), Qt::Key_F1);
  EXPECT_EQ(help.contexts, std::vector<int>{1030});
  form->Finished = 1;
  QTest::keyClick(form->EdtLargeur, Qt::Key_Escape);
  EXPECT_EQ(form->Finished, 0);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Rejected);
}

}  // namespace
}  // namespace tranchex::test
