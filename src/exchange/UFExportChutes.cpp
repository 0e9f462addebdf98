/*
 * Builds and runs the offcut filter form. Two radio buttons choose between a minimum length and
 * width or a minimum surface, and each of the three fields is a CheckedField that converts between
 * the shown unit and the internal minima held in the public members. NewShowing clears the
 * results, labels the fields with the unit and calls ShowValues, which reapplies the mode,
 * rebuilds both display units from UnitFactor and shows the minima. Edits reach the members only
 * through each field's OnAccepted callback, which also sets edited_. BtnOkClick reruns the exits
 * of the active mode's fields, then sets FilterConfirmed, and sets FilterChanged only in settings
 * mode.
 */
#include "exchange/UFExportChutes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/CheckedField.h"
#include "job/OptionBounds.h"
#include "platform/Prompts.h"
#include "platform/TextIds.h"

namespace tranchex {
namespace {

// The help context the DialogFrame base is built with.
constexpr int kHelpContext = 2040;
// The factory filter restored by BtnParamDefautClick, equal to the header's initial values; the
// surface is the square of the side (2000 × 2000 = 4000000).
constexpr double kDefaultMinSide = 2000.0;
constexpr double kDefaultMinSurface = 4000000.0;

}  // namespace

TFExportChutes::TFExportChutes(Prompts& prompts, HelpViewer& help, QWidget* parent)
    : DialogFrame(WindowKind::CloseBox, kHelpContext, prompts, help, parent) {
  namespace id = TextId::OffcutFilterForm;
  setObjectName(QStringLiteral("FExportChutes"));
  setWindowTitle(Text(id::Caption));
  RbtnDimensions = new QRadioButton(Text(id::ByDimensions), this);
  RbtnDimensions->setObjectName(QStringLiteral("RbtnDimensions"));
  RbtnSurface = new QRadioButton(Text(id::BySurface), this);
  RbtnSurface->setObjectName(QStringLiteral("RbtnSurface"));
  lblLongueur = new QLabel(this);
  lblLargeur = new QLabel(this);
  lblSurface = new QLabel(this);
  EdtLongueur = new QLineEdit(this);
  EdtLongueur->setObjectName(QStringLiteral("EdtLongueur"));
  EdtLargeur = new QLineEdit(this);
  EdtLargeur->setObjectName(QStringLiteral("EdtLargeur"));
  EdtSurface = new QLineEdit(this);
  EdtSurface->setObjectName(QStringLiteral("EdtSurface"));
  BtnOk = new QPushButton(QStringLiteral("OK"), this);
  BtnOk->setObjectName(QStringLiteral("BtnOk"));
  BtnAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
  BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
  BtnParamDefaut = new QPushButton(QStringLiteral("Paramètres par défaut"), this);
  BtnParamDefaut->setObjectName(QStringLiteral("BtnParamDefaut"));

  auto* grid = new QGridLayout;
  grid->addWidget(RbtnDimensions, 0, 0, 1, 2);
  grid->addWidget(new QLabel(Text(id::DimensionsNote), this), 1, 0, 1, 2);
  grid->addWidget(lblLongueur, 2, 0);
  grid->addWidget(EdtLongueur, 2, 1);
  grid->addWidget(lblLargeur, 3, 0);
  grid->addWidget(EdtLargeur, 3, 1);
  grid->addWidget(RbtnSurface, 4, 0, 1, 2);
  grid->addWidget(new QLabel(Text(id::SurfaceNote), this), 5, 0, 1, 2);
  grid->addWidget(lblSurface, 6, 0);
  grid->addWidget(EdtSurface, 6, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BtnAnnuler);
  buttons->addWidget(BtnParamDefaut);
  buttons->addStretch();
  buttons->addWidget(BtnOk);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  SetDefaultButton(BtnOk);
  SetCancelButton(BtnAnnuler);
  // Escape or the close box: Annuler in export mode, no change in settings mode.
  SetEscapeAction([this] {
    FilterConfirmed = false;
    FilterChanged = false;
    reject();
  });
  // Each field writes an accepted value straight into the member passed by reference. The exits
  // registered next call into these objects, so they exist before any field can be left.
  length_ = MakeField(EdtLongueur, FilterField::Length, FilterMinLength);
  width_ = MakeField(EdtLargeur, FilterField::Width, FilterMinWidth);
  surface_ = MakeField(EdtSurface, FilterField::Surface, FilterMinSurface);
  SetFieldExit(EdtLongueur, [this] { return length_->Exit(); });
  SetFieldExit(EdtLargeur, [this] { return width_->Exit(); });
  SetFieldExit(EdtSurface, [this] { return surface_->Exit(); });
  // A radio click counts as an edit even when it picks the mode already shown, so in settings mode
  // OK then reports FilterChanged for a change of mode alone.
  connect(RbtnDimensions, &QRadioButton::clicked, this, [this] {
    SetMode(OffcutFilterBySize);
    edited_ = true;
  });
  connect(RbtnSurface, &QRadioButton::clicked, this, [this] {
    SetMode(OffcutFilterBySurface);
    edited_ = true;
  });
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] {
    FilterConfirmed = false;
    reject();
  });
  connect(BtnParamDefaut, &QPushButton::clicked, this, [this] { BtnParamDefautClick(); });
}

TFExportChutes::~TFExportChutes() = default;

// A field left with a text: the value it shows, or the one typed, is taken when within bounds;
// a refusal says so, empties the field and keeps the member. Only a value that differs from the
// member counts as an edit.
std::unique_ptr<CheckedField> TFExportChutes::MakeField(QLineEdit* edit, FilterField field,
                                                        double& member) {
  namespace id = TextId::OffcutFilterForm;
  CheckedFieldRule rule;
  rule.IsWide = true;
  rule.Guard = FieldExitGuard::NotEmpty;
  rule.OnRefusal = RefusedFieldText::Empty;
  // Each field has its own refusal message; any field other than length or width gets the surface
  // one.
  rule.FieldTextId = field == FilterField::Length  ? id::BadLength
                     : field == FilterField::Width ? id::BadWidth
                                                   : id::BadSurface;
  rule.RangeTextId = 0;
  rule.CaptionTextId = id::Caption;
  // The surface field converts with the squared unit, the other two with the linear unit. The unit
  // is read through the lambda at each check, so ShowValues can rebuild it after construction.
  const bool surface = field == FilterField::Surface;
  auto checked = std::make_unique<CheckedField>(
      edit, rule,
      CheckedField::Sources{
          [this, surface]() -> const UNITE_MESURE& { return surface ? surfaceUnit_ : lengthUnit_; },
          [this, field] { return FilterRange(field, MaxLength); }, [] { return 0.0; },
          [this] { return DecimalSeparator; }},
      prompts_);
  // The equality test keeps a field passed through unchanged from counting as an edit: leaving the
  // length field as shown when FilterMinLength is 2000.0 gives back 2000.0 and leaves edited_
  // false.
  checked->OnAccepted = [this, &member](double value) {
    if (value == member) return;
    member = value;
    edited_ = true;
  };
  return checked;
}

void TFExportChutes::NewShowing() {
  // The results are cleared first, so a form closed by any path reports nothing from an earlier
  // showing.
  FilterChanged = false;
  FilterConfirmed = false;
  // The unit text is appended to each caption, so with UnitText "mm" every label ends in "mm", and
  // the surface label ends in "mm²".
  const QString in = Text(TextId::OffcutFilterForm::In) + QString::fromStdString(UnitText);
  lblLongueur->setText(Text(TextId::OffcutFilterForm::Length) + in);
  lblLargeur->setText(Text(TextId::OffcutFilterForm::Width) + in);
  // A surface is typed in the square of the unit, as the summary writes areas.
  lblSurface->setText(Text(TextId::OffcutFilterForm::Surface) + in + QStringLiteral("²"));
  ShowValues();
}

// Keeps FilterMode, the radio pair and the enabled fields in step: only the fields of the chosen
// filter can be typed in.
void TFExportChutes::SetMode(std::int32_t mode) {
  FilterMode = mode;
  const bool bySize = mode == OffcutFilterBySize;
  RbtnDimensions->setChecked(bySize);
  RbtnSurface->setChecked(!bySize);
  for (QWidget* w : {static_cast<QWidget*>(lblLongueur), static_cast<QWidget*>(EdtLongueur),
                     static_cast<QWidget*>(lblLargeur), static_cast<QWidget*>(EdtLargeur)})
    w->setEnabled(bySize);
  lblSurface->setEnabled(!bySize);
  EdtSurface->setEnabled(!bySize);
}

void TFExportChutes::ShowValues() {
  // Any FilterMode other than by size is shown as, and stored back as, by surface.
  SetMode(FilterMode == OffcutFilterBySize ? OffcutFilterBySize : OffcutFilterBySurface);
  // The display units are rebuilt from UnitFactor at each showing, since the caller may change it
  // between showings. FilterScale gives the surface its own factor.
  lengthUnit_.Factor = FilterScale(FilterField::Length, UnitFactor);
  lengthUnit_.Abbreviation = UnitText;
  surfaceUnit_.Factor = FilterScale(FilterField::Surface, UnitFactor);
  surfaceUnit_.Abbreviation = UnitText + "²";
  length_->Show(FilterMinLength);
  width_->Show(FilterMinWidth);
  surface_->Show(FilterMinSurface);
  // Cleared last, because showing values is not an edit.
  edited_ = false;
}

void TFExportChutes::BtnOkClick() {
  // What the fields of the filter chosen show is what is kept: each is checked as leaving it
  // would (a field passed through gives back its value unchanged).
  const bool bySize = FilterMode == OffcutFilterBySize;
  // A refusal from any exit stops here and leaves the form open. The fields of the other filter
  // are not checked.
  if (bySize ? !RunFieldExits({EdtLongueur, EdtLargeur}) : !RunFieldExits({EdtSurface})) return;
  // An empty field in the chosen filter is refused here with its own message, and the form stays
  // open.
  const bool missing = bySize ? EdtLongueur->text().isEmpty() || EdtLargeur->text().isEmpty()
                              : EdtSurface->text().isEmpty();
  if (missing) {
    namespace id = TextId::OffcutFilterForm;
    prompts_.Notice(Text(id::Caption), Text(id::Missing), PromptIcon::Exclamation);
    return;
  }
  // In export mode FilterChanged stays false, whatever was edited.
  FilterChanged = SettingsMode && edited_;
  FilterConfirmed = true;
  accept();
}

// The factory filter; it counts as a change.
void TFExportChutes::BtnParamDefautClick() {
  FilterMinLength = kDefaultMinSide;
  FilterMinWidth = kDefaultMinSide;
  FilterMinSurface = kDefaultMinSurface;
  FilterMode = OffcutFilterBySize;
  ShowValues();
  // Set after ShowValues, which clears it, so OK in settings mode reports the defaults as a
  // change.
  edited_ = true;
}

}  // namespace tranchex
