/*
 * Builds the margin and kerf form, plus the helpers the differentiated margins form shares with
 * it. The constructor lays out the picture, the explanation and the two fields, then wraps each
 * field in a MarginField: its Verify runs the fit test on a trial copy of Margins, and its
 * OnAccepted writes the member. ShowMarginValues must run after the members are written, so that
 * the fields stand for the job's values or the defaults. OK runs the same field exits and closes
 * only when none refuses; FormShow puts the current unit in the labels at construction and at each
 * new showing.
 */
#include "dialogs/USelMarge.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/CheckedField.h"
#include "dialogs/MarginPicture.h"
#include "engine/FitChecks.h"
#include "job/JobRecordChecks.h"
#include "job/NumberEntry.h"
#include "platform/Prompts.h"
#include "platform/TextIds.h"

namespace tranchex {
namespace {

namespace MarginText = TextId::MarginsForm;

constexpr int kFieldWidth = 80;

}  // namespace

// ---- Shared with the differentiated margins form --------------------------------------------

QString NoLongerFitsMessage(const std::string& wordParts, const std::string& wordPanel) {
  return DialogFrame::Text(TextId::FieldChecks::InvalidMargin) + QStringLiteral("\n") +
         DialogFrame::Text(MarginText::NoLongerFits1) +
         QString::fromStdString(wordParts).toLower() +
         DialogFrame::Text(MarginText::NoLongerFits2) +
         QString::fromStdString(wordPanel).toLower() + QStringLiteral(" !");
}

QString LabelInUnit(int textId, const UNITE_MESURE& unit) {
  return DialogFrame::Text(textId) + DialogFrame::Text(MarginText::In) +
         QString::fromStdString(unit.Abbreviation);
}

// An absent or empty part list passes without testing. A null panel list is tested as an empty
// list.
bool MarginsFitStock(const tranchex::PartList* parts, const tranchex::PanelList* panels,
                     const MarginsBlock& margins, bool matchMaterial) {
  if (parts == nullptr || parts->empty()) return true;
  // A static empty list gives a null pointer something to bind to without building a list on every
  // call.
  static const tranchex::PanelList kNoPanel;
  return EveryPartFitsStock(panels != nullptr ? *panels : kNoPanel, *parts, margins,
                            matchMaterial);
}

MarginField::MarginField(QLineEdit* field, int fieldTextId, double upperBound,
                         const UNITE_MESURE& unit, const char& decimalSeparator, Prompts& prompts)
{
  CheckedFieldRule rule;
  rule.Guard = FieldExitGuard::NotEmpty;
  rule.OnRefusal = RefusedFieldText::Empty;
  rule.FieldTextId = fieldTextId;
  // The low bound 0 is accepted and upperBound itself is refused: with kMaxJobMargin, a margin of
  // 0 passes and kMaxJobMargin does not.
  const EntryRange range{0.0, true, upperBound, false};
  // Unit and decimalSeparator are captured by reference, so the referred members must outlive this
  // field; a unit changed between showings is used at the next exit.
  checked_ = std::make_unique<CheckedField>(
      field, rule,
      CheckedField::Sources{[&unit]() -> const UNITE_MESURE& { return unit; },
                            [range] { return range; }, [] { return 0.0; },
                            [&decimalSeparator] { return decimalSeparator; }},
      prompts);
  // Forwarding through the public members lets the owning form set Verify and OnAccepted after
  // construction; left unset, only the range refuses and nothing is taken.
  checked_->Verify = [this](double v) -> std::optional<QString> {
    if (Verify) return Verify(v);
    return std::nullopt;
  };
  checked_->OnAccepted = [this](double v) {
    if (OnAccepted) OnAccepted(v);
  };
}

MarginField::~MarginField() = default;

void MarginField::Show(double value) { checked_->Show(value); }

void MarginField::Clear() { checked_->Clear(); }

bool MarginField::Exit() { return checked_->Exit(); }

bool ConfirmNothingEntered(Prompts& prompts) {
  return prompts.Ask(DialogFrame::Text(MarginText::NothingEnteredCaption),
                     DialogFrame::Text(MarginText::NothingEntered), PromptButtons::YesNo,
                     PromptIcon::Question) == PromptAnswer::Yes;
}

// ---- The form -------------------------------------------------------------------------------

TSelMarge::TSelMarge(Prompts& prompts, HelpViewer& help, QWidget* parent)
    : DialogFrame(WindowKind::NoCloseBox, 20, prompts, help, parent) {
  setObjectName(QStringLiteral("SelMarge"));
  setWindowTitle(Text(MarginText::Caption));

  Image1 = Named(new MarginPicture(this), "Image1");

  GroupBox1 = Named(new QGroupBox(this), "GroupBox1");
  Label1 = Named(new QLabel(Text(MarginText::Label1), GroupBox1), "Label1");
  auto* explanation = new QVBoxLayout(GroupBox1);
  explanation->addWidget(Label1);

  GroupBox2 = Named(new QGroupBox(this), "GroupBox2");
  LblMarge = Named(new QLabel(GroupBox2), "LblMarge");
  EdtMarge = Named(new QLineEdit(GroupBox2), "EdtMarge");
  LblTraitScie = Named(new QLabel(GroupBox2), "LblTraitScie");
  EdtTraitScie = Named(new QLineEdit(GroupBox2), "EdtTraitScie");
  for (QLineEdit* e : {EdtMarge, EdtTraitScie}) e->setFixedWidth(kFieldWidth);
  LblMarge->setBuddy(EdtMarge);
  LblTraitScie->setBuddy(EdtTraitScie);
  auto* fields = new QGridLayout(GroupBox2);
  fields->addWidget(LblMarge, 0, 0);
  fields->addWidget(EdtMarge, 0, 1);
  fields->addWidget(LblTraitScie, 1, 0);
  fields->addWidget(EdtTraitScie, 1, 1);
  fields->setColumnStretch(0, 1);

  BtnOk = Named(new QPushButton(Text(MarginText::BtnOk), this), "BtnOk");
  QFont bold = BtnOk->font();
  bold.setBold(true);
  BtnOk->setFont(bold);

  auto* picture = new QHBoxLayout;
  picture->addStretch(1);
  picture->addWidget(Image1);
  picture->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BtnOk);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(picture);
  layout->addWidget(GroupBox1);
  layout->addWidget(GroupBox2);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setTabOrder(EdtMarge, EdtTraitScie);
  setTabOrder(EdtTraitScie, BtnOk);

  // Enter answers OK; there is no cancel and Escape does nothing.
  SetDefaultButton(BtnOk);

  // The margin: both members take it once every part still fits; a refusal keeps the margins
  // taken before, as an emptied field does.
  marge_ = std::make_unique<MarginField>(EdtMarge, TextId::FieldChecks::InvalidMargin,
                                         kMaxJobMargin, Unit, DecimalSeparator, prompts_);
  // The trial copy puts the new value on both length and width for the fit test, while Margins
  // stays untouched until OnAccepted.
  marge_->Verify = [this](double v) -> std::optional<QString> {
    MarginsBlock trial = Margins;
    trial.LengthMargin = v;
    trial.WidthMargin = v;
    // Any job kind other than 1 also asks each part to find a panel of its thickness and species.
    if (MarginsFitStock(PartList, PanelList, trial, JobKind != 1)) return std::nullopt;
    return NoLongerFitsMessage(WordParts, WordPanel);
  };
  marge_->OnAccepted = [this](double v) {
    Margins.LengthMargin = v;
    Margins.WidthMargin = v;
  };
  // The kerf: a refusal keeps the last kerf taken.
  traitScie_ = std::make_unique<MarginField>(EdtTraitScie, TextId::FieldChecks::InvalidKerf,
                                             kMaxJobKerf, Unit, DecimalSeparator, prompts_);
  // The cast drops the fraction in internal units: 2.9 is kept as 2.
  traitScie_->OnAccepted = [this](double v) { Kerf = static_cast<std::int32_t>(v); };
  SetFieldExit(EdtMarge, [this] { return marge_->Exit(); });
  SetFieldExit(EdtTraitScie, [this] { return traitScie_->Exit(); });

  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  // Run once here so the labels carry a unit even before the first NewShowing.
  FormShow();
}

TSelMarge::~TSelMarge() = default;

void TSelMarge::NewShowing() {
  FormShow();
}

// The labels say the unit handed in for this showing.
void TSelMarge::FormShow() {
  LblMarge->setText(LabelInUnit(MarginText::LblMarge, Unit));
  LblTraitScie->setText(LabelInUnit(MarginText::LblTraitScie, Unit));
}

void TSelMarge::ShowMarginValues() {
  // ModifyMode 0 shows the defaults; any other value shows the job's own margin and kerf.
  marge_->Show(ModifyMode == 0 ? MarginDefault : Margins.LengthMargin);
  traitScie_->Show(ModifyMode == 0 ? KerfDefault : Kerf);
  EdtMarge->setFocus();
}

void TSelMarge::BtnOkClick() {
  // With both fields empty, only a Yes goes on; No keeps the form open with nothing changed.
  if (EdtMarge->text().isEmpty() && EdtTraitScie->text().isEmpty()) {
    if (!ConfirmNothingEntered(prompts_)) return;
  }
  // What the fields show is what the job gets: each one not empty is checked as leaving it
  // would, fit test included; a refusal has said why and keeps the form open.
  if (!RunFieldExits({EdtMarge, EdtTraitScie})) return;
  // The thickness margin is cleared only on a successful close, after every exit has passed.
  Margins.ThicknessMargin = 0.0;
  accept();
}

}  // namespace tranchex
