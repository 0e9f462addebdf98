/*
 * Builds the display options form: three groups of radio buttons, each group tied to one of three
 * integer members, and an OK button. The caller sets the members, calls ShowDisplayOptions to
 * check the matching buttons, then shows the form. Each click writes its button's value into its
 * member straight away through the setsValue connections, so the members already hold the answer
 * when the form closes. OK only closes the form.
 */
#include "dialogs/UAffichage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/TextIds.h"

namespace tranchex {
namespace {

namespace DisplayText = TextId::DisplayForm;

}  // namespace

TFAffichage::TFAffichage(Prompts& prompts, HelpViewer& help, QWidget* parent)
    : DialogFrame(WindowKind::CloseBox, 2020, prompts, help, parent) {
  setObjectName(QStringLiteral("FAffichage"));
  setWindowTitle(Text(DisplayText::Caption));

  // The part dimensions on the plans: four exclusive buttons in one group.
  GpbPlanCoupe = Named(new QGroupBox(Text(DisplayText::GpbPlanCoupe), this), "GpbPlanCoupe");
  Label1 = Named(new QLabel(Text(DisplayText::Label1), GpbPlanCoupe), "Label1");
  RbtnFiniesSeul = Named(new QRadioButton(Text(DisplayText::RbtnFiniesSeul), GpbPlanCoupe),
                         "RbtnFiniesSeul");
  RbtnNettesSeul = Named(new QRadioButton(Text(DisplayText::RbtnNettesSeul), GpbPlanCoupe),
                         "RbtnNettesSeul");
  // These two buttons have no text of their own. Each is captioned by the label beside it, and
  // setBuddy below lets that label's shortcut move focus to its button.
  RbtnNettes = Named(new QRadioButton(GpbPlanCoupe), "RbtnNettes");
  LblNettes = Named(new QLabel(Text(DisplayText::LblNettes), GpbPlanCoupe), "LblNettes");
  RbtnFinies = Named(new QRadioButton(GpbPlanCoupe), "RbtnFinies");
  LblFinies = Named(new QLabel(Text(DisplayText::LblFinies), GpbPlanCoupe), "LblFinies");
  LblNettes->setBuddy(RbtnNettes);
  LblFinies->setBuddy(RbtnFinies);
  auto* plan = new QGridLayout(GpbPlanCoupe);
  plan->addWidget(Label1, 0, 0, 1, 2);
  plan->addWidget(RbtnFiniesSeul, 1, 0, 1, 2);
  plan->addWidget(RbtnNettesSeul, 2, 0, 1, 2);
  // In rows 3 and 4 the button sits alone in column 0, aligned to the top so it stays level with
  // the first line of its label when the label is the taller. The first three rows span both
  // columns.
  plan->addWidget(RbtnNettes, 3, 0, Qt::AlignTop);
  plan->addWidget(LblNettes, 3, 1);
  plan->addWidget(RbtnFinies, 4, 0, Qt::AlignTop);
  plan->addWidget(LblFinies, 4, 1);
  // Column 1 takes the spare width, so the button column is no wider than a button.
  plan->setColumnStretch(1, 1);

  // The cut-line labels.
  GpbTraitsCoupe =
      Named(new QGroupBox(Text(DisplayText::GpbTraitsCoupe), this), "GpbTraitsCoupe");
  Label2 = Named(new QLabel(Text(DisplayText::Label2), GpbTraitsCoupe), "Label2");
  // Wrapping only has an effect once the width cap is set after the layout is built.
  Label2->setWordWrap(true);
  RbtnNumSeul =
      Named(new QRadioButton(Text(DisplayText::RbtnNumSeul), GpbTraitsCoupe), "RbtnNumSeul");
  RbtnNumDim =
      Named(new QRadioButton(Text(DisplayText::RbtnNumDim), GpbTraitsCoupe), "RbtnNumDim");
  auto* cuts = new QVBoxLayout(GpbTraitsCoupe);
  cuts->addWidget(Label2);
  cuts->addWidget(RbtnNumSeul);
  cuts->addWidget(RbtnNumDim);

  // The summary's unit: a group of two items, the item index being the setting.
  GpbRecap = Named(new QGroupBox(Text(DisplayText::GpbRecap), this), "GpbRecap");
  RbtnRecapUnite =
      Named(new QRadioButton(Text(DisplayText::RecapInUnit), GpbRecap), "RbtnRecapUnite");
  RbtnRecapMetres =
      Named(new QRadioButton(Text(DisplayText::RecapInMetres), GpbRecap), "RbtnRecapMetres");
  auto* recap = new QVBoxLayout(GpbRecap);
  recap->addWidget(RbtnRecapUnite);
  recap->addWidget(RbtnRecapMetres);

  BtnOk = Named(new QPushButton(Text(DisplayText::BtnOk), this), "BtnOk");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BtnOk);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GpbPlanCoupe);
  layout->addWidget(GpbTraitsCoupe);
  layout->addWidget(GpbRecap);
  layout->addLayout(buttons);
  // The form keeps its layout's size hint and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The explanation of the cut-line labels wraps to the width of the dimensions group.
  Label2->setMaximumWidth(Label1->sizeHint().width());

  // A click (or an arrow key) on a button sets its value at once; the buttons checked to show
  // the values handed in set nothing.
  auto setsValue = [this](QRadioButton* button, std::int32_t& member, std::int32_t value) {
    // The member is captured by reference. That stays valid because the connection is tied to this
    // form and ends with it. Only a button that is left checked writes its value.
    connect(button, &QRadioButton::clicked, this, [button, &member, value] {
      if (button->isChecked()) member = value;
    });
  };
  setsValue(RbtnFiniesSeul, DimensionDisplayMode, DimensionsOuterOnly);
  setsValue(RbtnNettesSeul, DimensionDisplayMode, DimensionsNetOnly);
  setsValue(RbtnNettes, DimensionDisplayMode, DimensionsNetAndOuterSmallNet);
  setsValue(RbtnFinies, DimensionDisplayMode, DimensionsNetAndOuterSmallOuter);
  setsValue(RbtnNumSeul, CutLineLabelMode, CutNumbersOnly);
  setsValue(RbtnNumDim, CutLineLabelMode, CutNumbersAndLengths);
  // SummaryInMetres holds one of these two values, one per button of the summary group.
  setsValue(RbtnRecapUnite, SummaryInMetres, SummaryInMeasureUnit);
  setsValue(RbtnRecapMetres, SummaryInMetres, SummaryInSquareMetres);

  // Enter closes the form as OK does; so do the close box and Escape, the values standing.
  SetDefaultButton(BtnOk);
  // Nothing is copied here: the clicks have already written every choice into the members.
  connect(BtnOk, &QPushButton::clicked, this, [this] { accept(); });
}

void TFAffichage::ShowDisplayOptions() {
  // The four buttons share GpbPlanCoupe as their parent, so checking one unchecks the others. For
  // example, a DimensionDisplayMode of DimensionsNetOnly checks RbtnNettesSeul and clears
  // whichever button was checked before.
  switch (DimensionDisplayMode) {
    case DimensionsNetAndOuterSmallNet:
      RbtnNettes->setChecked(true);
      break;
    case DimensionsNetAndOuterSmallOuter:
      RbtnFinies->setChecked(true);
      break;
    case DimensionsNetOnly:
      RbtnNettesSeul->setChecked(true);
      break;
    case DimensionsOuterOnly:
      RbtnFiniesSeul->setChecked(true);
      break;
    default:
      break;
  }
  if (CutLineLabelMode == CutNumbersOnly) RbtnNumSeul->setChecked(true);
  if (CutLineLabelMode == CutNumbersAndLengths) RbtnNumDim->setChecked(true);
  if (SummaryInMetres == SummaryInMeasureUnit) RbtnRecapUnite->setChecked(true);
  if (SummaryInMetres == SummaryInSquareMetres) RbtnRecapMetres->setChecked(true);
}

}  // namespace tranchex
