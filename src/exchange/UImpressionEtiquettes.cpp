/*
 * Builds the label-sheet format form on fixed pixel geometry and runs its commands on the Formats
 * vector handed in, which it edits in place. LbxEtiquette mirrors Formats row for row: FormShow
 * fills both, Ajouter appends to both and Supprimer removes the same row from both. Selecting a
 * row copies that format into the seven fields through ShowFormat. The six value fields are
 * CheckedFields with a 1..2000 whole-number rule on exit, and Ajouter and FieldsHold parse them
 * again with CheckCountEntry. Imprimer builds LabelPrintInputs from the selected format and the
 * job data, passes them to PrintLabels on a QtPrintTarget, and turns its report or PrintError into
 * a notice.
 */
#include "exchange/UImpressionEtiquettes.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <optional>

#include "dialogs/PrintOutput.h"
#include "exchange/LabelPrinting.h"
#include "job/ListLookup.h"
#include "job/NumberEntry.h"
#include "plan/QtPrintTarget.h"
#include "platform/Cp1252.h"
#include "platform/Prompts.h"
#include "platform/TextIds.h"

namespace tranchex {
namespace LabelFormText = TextId::LabelForm;
namespace {

// Measures of the form, in pixels.
constexpr int kClientWidth = 391;
constexpr int kClientHeight = 368;
// Each field row is kRowPitch below the last, starting at kFirstRow inside the group box. The
// seventh row starts at 19 + 6 × 29 = 193 and its field ends at 214, inside the box's height of
// 226.
constexpr int kRowPitch = 29;
constexpr int kFirstRow = 19;
constexpr int kCaptionX = 7;
constexpr int kEditX = 124;
constexpr int kEditWidth = 56;
constexpr int kEditHeight = 21;
constexpr int kUnitX = 184;  // "1/10 mm" beside each value
constexpr int kReadingY = 261;  // how the values are read, under the fields
constexpr int kReadingHeight = 64;
constexpr int kButtonY = 332;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 25;

// Label values: whole numbers of tenths of a millimetre in 1..2000, no unit.
const EntryRange kLabelValueRange{static_cast<double>(kLabelValueMin), true,
                                  static_cast<double>(kLabelValueMax), true};

// The wait cursor while the labels go to the printer.
class WaitCursor {
 public:
  // The cursor is restored when the object leaves scope, also when PrintLabels throws, because the
  // try block's locals are destroyed before the catch runs.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

TFImpEtiquettes::TFImpEtiquettes(Prompts& prompts, HelpViewer& help, QWidget* parent)
    : DialogFrame(WindowKind::CloseBox, 130, prompts, help, parent) {
  setObjectName(QStringLiteral("FImpEtiquettes"));
  setWindowTitle(Text(LabelFormText::Caption));
  // A fixed size, since every widget below is placed at absolute pixel positions.
  setFixedSize(kClientWidth, kClientHeight);

  LblCommentaire = Named(new QLabel(Text(LabelFormText::LblCommentaire), this), "LblCommentaire");
  LblCommentaire->setGeometry(10, 2, kClientWidth - 20, 17);
  LblReference = Named(new QLabel(Text(LabelFormText::LblReference) + QStringLiteral(" :"), this), "LblReference");
  LblReference->setGeometry(10, 19, 126, 17);
  LbxEtiquette = Named(new QListWidget(this), "LbxEtiquette");
  LbxEtiquette->setGeometry(10, 36, 126, 220);
  LbxEtiquette->setSortingEnabled(false);
  LbxEtiquette->setSelectionMode(QAbstractItemView::SingleSelection);

  GrpbxDescription = Named(new QGroupBox(Text(LabelFormText::GrpbxDescription), this), "GrpbxDescription");
  GrpbxDescription->setGeometry(144, 31, 237, 226);
  // Each row names the member pointers to fill through their addresses, so one loop creates all
  // seven caption and field pairs.
  struct Row {
    QLabel** Caption;
    const char* CaptionName;
    QLineEdit** Edit;
    const char* EditName;
    int TextId;
  };
  // The row order is the display order and matches the tab order; the six rows after the reference
  // follow the order of valueFields_.
  const Row rows[] = {
      {&LblModele, "LblModele", &EdtModele, "EdtModele", LabelFormText::LblReference},
      {&LblHauteur, "LblHauteur", &EdtHauteur, "EdtHauteur", LabelFormText::LblHauteur},
      {&LblLargeur, "LblLargeur", &EdtLargeur, "EdtLargeur", LabelFormText::LblLargeur},
      {&LblMargeHaut, "LblMargeHaut", &EdtMargeHaut, "EdtMargeHaut", LabelFormText::LblMargeHaut},
      {&LblMargeBas, "LblMargeBas", &EdtMargeBas, "EdtMargeBas", LabelFormText::LblMargeBas},
      {&LblPasVertical, "LblPasVertical", &EdtPasVertical, "EdtPasVertical", LabelFormText::LblPasVertical},
      {&LblPasHorizontal, "LblPasHorizontal", &EdtPasHorizontal, "EdtPasHorizontal", LabelFormText::LblPasHorizontal},
  };
  int y = kFirstRow;
  for (const Row& row : rows) {
    *row.Caption = Named(new QLabel(Text(row.TextId), GrpbxDescription), row.CaptionName);
    (*row.Caption)->setGeometry(kCaptionX, y + 2, kEditX - kCaptionX - 4, kEditHeight - 4);
    *row.Edit = Named(new QLineEdit(GrpbxDescription), row.EditName);
    (*row.Edit)->setGeometry(kEditX, y, kEditWidth, kEditHeight);
    (*row.Caption)->setBuddy(*row.Edit);
    // The reference row has no unit label. Its field is widened after the loop to cover that
    // column.
    if (row.Edit != &EdtModele) {
      auto* unit = new QLabel(QStringLiteral("1/10 mm"), GrpbxDescription);
      // The unit label is named after its field, for example "EdtHauteurUnite".
      unit->setObjectName(QString::fromLatin1(row.EditName) + QStringLiteral("Unite"));
      // The unit label fills the rest of the box: 237 − 184 − 4 = 49 pixels.
      unit->setGeometry(kUnitX, y + 2, GrpbxDescription->width() - kUnitX - 4, kEditHeight - 4);
    }
    y += kRowPitch;
  }
  // What the six values measure, where the shop types them.
  LblLecture = Named(new QLabel(QStringLiteral("En 1/10 mm : ") +
                                    QString::fromUtf8(kLabelValuesReading),
                                this),
                     "LblLecture");
  LblLecture->setWordWrap(true);
  LblLecture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LblLecture->setGeometry(10, kReadingY, kClientWidth - 20, kReadingHeight);
  // The labels file keeps 14 characters of a reference: its field reaches over the units'.
  EdtModele->setMaxLength(kLabelNameMaxCharacters);
  // It reaches to the group box's right edge: 237 − 124 − 4 = 109 pixels.
  EdtModele->resize(GrpbxDescription->width() - kEditX - 4, kEditHeight);
  // Each value from the sheet's edge it is measured from ("Marge bas" is the LEFT one: what its
  // caption does not say).
  const std::pair<QLineEdit*, QLabel*> tipped[] = {
      {EdtHauteur, LblHauteur}, {EdtLargeur, LblLargeur}, {EdtMargeHaut, LblMargeHaut},
      {EdtMargeBas, LblMargeBas}};
  const QString tips[] = {
      QStringLiteral("Du bord haut de la feuille au bas de la première étiquette"),
      QStringLiteral("Du bord gauche de la feuille au bord droit de la première étiquette"),
      QStringLiteral("Du bord haut de la feuille au début du texte de la première étiquette"),
      QStringLiteral("Du bord gauche de la feuille au début du texte de la première étiquette")};
  // Only four fields get tips, each on both the field and its caption; tipped and tips are matched
  // by index.
  for (std::size_t i = 0; i < std::size(tipped); ++i) {
    tipped[i].first->setToolTip(tips[i]);
    tipped[i].second->setToolTip(tips[i]);
  }

  // The buttons are 80 pixels wide, 97 apart from x = 10, so the last ends at 301 + 80 = 381,
  // leaving a 10-pixel margin on the 391-pixel form.
  auto button = [this](const char* name, int textId, int x) {
    auto* b = Named(new QPushButton(Text(textId), this), name);
    QFont bold = b->font();
    bold.setBold(true);
    b->setFont(bold);
    b->setGeometry(x, kButtonY, kButtonWidth, kButtonHeight);
    return b;
  };
  BtnImprimer = button("BtnImprimer", LabelFormText::BtnImprimer, 10);
  BtnAjouter = button("BtnAjouter", LabelFormText::BtnAjouter, 107);
  BtnSupprimer = button("BtnSupprimer", LabelFormText::BtnSupprimer, 204);
  BtnQuitter = button("BtnQuitter", LabelFormText::BtnQuitter, 301);

  // Tab order: the list, the fields in row order, then the four buttons.
  QWidget* order[] = {LbxEtiquette, EdtModele,   EdtHauteur,       EdtLargeur,
                      EdtMargeHaut, EdtMargeBas, EdtPasVertical,   EdtPasHorizontal,
                      BtnImprimer,  BtnAjouter,  BtnSupprimer,     BtnQuitter};
  // Each call chains a widget to the one after it, giving the order of the array.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // The six value fields are checked when left: a whole number in 1..2000, or the message
  // "Valeur non valide !" with the text kept as typed and the focus back.
  valueFields_ = {EdtHauteur, EdtLargeur, EdtMargeHaut, EdtMargeBas, EdtPasVertical,
                  EdtPasHorizontal};
  // Leaving a field may let its text through unchecked, so BtnAjouterClick checks all six values
  // again before a format is stored.
  CheckedFieldRule rule;
  rule.IsCount = true;
  rule.Guard = FieldExitGuard::ModifiedNotEmpty;
  rule.OnRefusal = RefusedFieldText::Kept;
  rule.FieldTextId = 112;
  rule.MessageEnd = " !";
  rule.RangeTextId = 0;
  for (QLineEdit* field : valueFields_) {
    auto check = std::make_unique<CheckedField>(
        field, rule,
        CheckedField::Sources{[this]() -> const UNITE_MESURE& { return Unit; },
                              [] { return kLabelValueRange; }, [] { return 0.0; },
                              [this] { return DecimalSeparator; }},
        prompts_);
    // The raw pointer stays valid after the move, because only the unique_ptr moves. checks_ keeps
    // each checker alive as long as the form.
    CheckedField* raw = check.get();
    SetFieldExit(field, [raw] { return raw->Exit(); });
    checks_.push_back(std::move(check));
  }

  for (QLineEdit* field : {EdtModele, EdtHauteur, EdtLargeur, EdtMargeHaut, EdtMargeBas,
                           EdtPasVertical, EdtPasHorizontal}) {
    // textChanged also fires on setText and clear, so ShowFormat and Supprimer update Ajouter as
    // typing does.
    connect(field, &QLineEdit::textChanged, this, [this] { EdtModeleChange(); });
  }
  // A click on an entry, or the keyboard moving the selection.
  connect(LbxEtiquette, &QListWidget::itemClicked, this, [this] { LbxEtiquetteClick(); });
  // A click on a new row fires both signals, so LbxEtiquetteClick can run twice. It only shows the
  // format again, so the second run changes nothing.
  connect(LbxEtiquette, &QListWidget::currentRowChanged, this, [this] { LbxEtiquetteClick(); });
  connect(BtnImprimer, &QPushButton::clicked, this, [this] { BtnImprimerClick(); });
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { BtnAjouterClick(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { BtnSupprimerClick(); });
  // Quitter only closes the form: the adds and deletes are already in Formats.
  connect(BtnQuitter, &QPushButton::clicked, this, [this] { accept(); });
}

TFImpEtiquettes::~TFImpEtiquettes() = default;

// Tests only emptiness; whether the values are valid is checked at Ajouter.
bool TFImpEtiquettes::LabelFieldsFilled() const {
  for (const QLineEdit* field : {EdtModele, EdtHauteur, EdtLargeur, EdtMargeHaut, EdtMargeBas,
                                 EdtPasVertical, EdtPasHorizontal}) {
    if (field->text().isEmpty()) return false;
  }
  return true;
}

void TFImpEtiquettes::NewShowing() {
  FormShow();
}

int TFImpEtiquettes::SelectedRow() const {
  // The current row can exist without a selection, for example after clearSelection, so the
  // selection is tested as well.
  const int row = LbxEtiquette->currentRow();
  if (row < 0 || LbxEtiquette->item(row) == nullptr || !LbxEtiquette->item(row)->isSelected())
    return -1;
  return row;
}

// The reference and the six values, as stored: whole numbers, no unit. Set by the form, so the
// fields are not checked when left.
void TFImpEtiquettes::ShowFormat(std::size_t index) {
  // The caller has checked that Formats is set and index is valid. LabelFormatValues is read for
  // six entries, in valueFields_ order.
  const ETIQUETTE& f = (*Formats)[index];
  EdtModele->setText(QString::fromStdString(f.Name));
  const std::vector<std::int32_t> values = LabelFormatValues(f);
  for (std::size_t i = 0; i < valueFields_.size(); ++i)
    valueFields_[i]->setText(QString::number(values[i]));
}

void TFImpEtiquettes::FormShow() {
  {
    // Signals are blocked, so clearing and refilling the list does not run LbxEtiquetteClick on a
    // half-built list.
    const QSignalBlocker blocker(LbxEtiquette);
    LbxEtiquette->clear();
    if (Formats != nullptr) {
      for (const ETIQUETTE& f : *Formats) LbxEtiquette->addItem(QString::fromStdString(f.Name));
    }
  }
  if (Formats != nullptr && !Formats->empty()) {
    {
      const QSignalBlocker blocker(LbxEtiquette);
      // The first row is selected without signals and then shown explicitly. BtnImprimer is left
      // as the opener set it.
      LbxEtiquette->setCurrentRow(0);
    }
    ShowFormat(0);
    BtnAjouter->setEnabled(true);
    BtnSupprimer->setEnabled(true);
  } else {
    // With no formats, all three buttons are off. Typing in all seven fields enables Ajouter again
    // through textChanged.
    BtnAjouter->setEnabled(false);
    BtnSupprimer->setEnabled(false);
    BtnImprimer->setEnabled(false);
  }
  // Changed covers only this showing.
  Changed = false;
}

void TFImpEtiquettes::LbxEtiquetteClick() {
  const int row = SelectedRow();
  if (row < 0 || Formats == nullptr || !ValidIndex(*Formats, row)) return;
  ShowFormat(static_cast<std::size_t>(row));
  // Imprimer follows JobLoaded at each selection, so it is never enabled without a computed job.
  BtnImprimer->setEnabled(JobLoaded);
  BtnSupprimer->setEnabled(true);
}

// Each field is parsed as Ajouter parses it. Text that does not parse counts as a different value.
bool TFImpEtiquettes::FieldsHold(const ETIQUETTE& format) const {
  const std::vector<std::int32_t> values = LabelFormatValues(format);
  for (std::size_t i = 0; i < valueFields_.size(); ++i) {
    const std::optional<AcceptedEntry> entry =
        CheckCountEntry(valueFields_[i]->text().toStdString(), kLabelValueRange);
    if (!entry || entry->Value != values[i]) return false;
  }
  return true;
}

void TFImpEtiquettes::EdtModeleChange() { BtnAjouter->setEnabled(LabelFieldsFilled()); }

void TFImpEtiquettes::RefuseField(QLineEdit* field) {
  prompts_.Notice(Text(TextId::FieldChecks::Caption), Text(TextId::FieldChecks::Caption) + QStringLiteral(" !"), PromptIcon::Warning);
  // The focus goes back to the refused field so it can be corrected at once.
  field->setFocus();
}

void TFImpEtiquettes::BtnAjouterClick() {
  // Ajouter does nothing without a formats list or while any field is empty.
  if (Formats == nullptr || !LabelFieldsFilled()) return;
  const std::string name = EdtModele->text().toStdString();
  // The same reference, letter for letter: nothing is added. With the values it has, nothing is
  // said; with others, the shop is told that a format is changed by deleting and adding it, so
  // an edit never looks saved.
  bool named = false;
  for (const ETIQUETTE& f : *Formats) {
    if (f.Name != name) continue;
    named = true;
    // If several formats share the name, a match with any one of them is enough to say nothing.
    if (FieldsHold(f)) return;
  }
  if (named) {
    prompts_.Notice(windowTitle(),
                    QStringLiteral("Le format « ") + EdtModele->text() +
                        QStringLiteral(" » existe déjà : ses valeurs n'ont pas été changées. "
                                       "Pour les changer, supprimez-le puis ajoutez-le de "
                                       "nouveau avec les nouvelles valeurs."),
                    PromptIcon::Information);
    return;
  }
  // The labels file holds a reference in 14 Windows-1252 characters.
  if (CharacterCount(name) > kLabelNameMaxCharacters || !IsCp1252Encodable(name)) {
    RefuseField(EdtModele);
    return;
  }
  // Every value, also one a shown format filled in and no one typed.
  std::array<std::int32_t, 6> values{};
  for (std::size_t i = 0; i < valueFields_.size(); ++i) {
    const std::optional<AcceptedEntry> entry =
        CheckCountEntry(valueFields_[i]->text().toStdString(), kLabelValueRange);
    if (!entry) {
      RefuseField(valueFields_[i]);
      return;
    }
    // Only values that all parse are stored: the first refusal returns before anything is added.
    values[i] = entry->Value;
  }
  // The values go in valueFields_ order: height, width, top margin, bottom margin, vertical pitch,
  // horizontal pitch. ShowFormat reads LabelFormatValues in the same order.
  ETIQUETTE format;
  format.Name = name;
  format.Height = values[0];
  format.Width = values[1];
  format.TopMargin = values[2];
  format.BottomMargin = values[3];
  format.VerticalPitch = values[4];
  format.HorizontalPitch = values[5];
  // Appended at the end of both the vector and the list, which keeps their rows aligned. No row is
  // selected, so the fields keep what was typed.
  Formats->push_back(format);
  {
    const QSignalBlocker blocker(LbxEtiquette);
    LbxEtiquette->addItem(QString::fromStdString(name));
  }
  Changed = true;
}

// The format at the selected position goes: by position, so that of two formats of one name the
// one selected is the one deleted.
void TFImpEtiquettes::BtnSupprimerClick() {
  const int row = SelectedRow();
  if (row < 0 || Formats == nullptr) return;
  {
    const QSignalBlocker blocker(LbxEtiquette);
    // takeItem gives up the item, which is then deleted. Signals stay blocked while the current
    // row is cleared, so LbxEtiquetteClick does not refill the fields.
    delete LbxEtiquette->takeItem(row);
    LbxEtiquette->clearSelection();
    LbxEtiquette->setCurrentRow(-1);
  }
  // The vector loses the same position as the list. The index is checked in case the list holds
  // more rows than Formats.
  if (ValidIndex(*Formats, row)) Formats->erase(Formats->begin() + row);
  for (QLineEdit* field : {EdtModele, EdtHauteur, EdtLargeur, EdtMargeHaut, EdtMargeBas,
                           EdtPasVertical, EdtPasHorizontal}) {
    // Clearing fires textChanged, which disables Ajouter now that the fields are empty.
    field->clear();
  }
  Changed = true;
  // While formats remain, Imprimer stays enabled, but no row is selected, so BtnImprimerClick
  // returns at once until one is chosen.
  if (Formats->empty()) {
    BtnImprimer->setEnabled(false);
    BtnSupprimer->setEnabled(false);
  }
}

void TFImpEtiquettes::BtnImprimerClick() {
  const int row = SelectedRow();
  // Without a selected format or any of the inputs below, Imprimer does nothing and says nothing.
  if (row < 0 || Formats == nullptr || !ValidIndex(*Formats, row)) return;
  if (Parts == nullptr || References == nullptr || Designations == nullptr || Printer == nullptr)
    return;
  const LabelPrintInputs inputs{.Format = (*Formats)[static_cast<std::size_t>(row)],
                                .Parts = *Parts,
                                .References = *References,
                                .Designations = *Designations,
                                .JobKind = JobKind,
                                .Unit = Unit,
                                .DecimalSeparator = DecimalSeparator};
  // A printer that writes to a file asks for it: an earlier print is never overwritten unasked.
  if (!AskPrintFile(*Printer, prompts_, BtnImprimer->text(), FirstPrintFile)) return;
  // Declared outside the try, so the status can be read after it.
  LabelPrintReport report;
  try {
    const WaitCursor busy;
    QtPrintTarget target(*Printer);
    report = PrintLabels(target, inputs);
  } catch (const PrintError& e) {
    prompts_.Notice(windowTitle(), QString::fromStdString(e.what()), PromptIcon::Warning);
    return;
  }
  // A printed sheet reports its file through TellPrintFile. A refused format warns, and an empty
  // print informs, each with PrintLabels' own message.
  switch (report.Status) {
    case LabelPrintStatus::Printed:
      TellPrintFile(*Printer, prompts_, windowTitle());
      break;
    case LabelPrintStatus::FormatRefused:
      prompts_.Notice(windowTitle(), QString::fromStdString(report.Message), PromptIcon::Warning);
      break;
    case LabelPrintStatus::NothingToPrint:
      prompts_.Notice(windowTitle(), QString::fromStdString(report.Message),
                      PromptIcon::Information);
      break;
  }
}

}  // namespace tranchex
