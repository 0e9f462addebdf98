/*
 * Runs the stock panel form. The user steps through the job's panel records one at a time, editing
 * length, width, grain and count, and also thickness and species in a job of kind 2. When a
 * checked field is left, an accepted value goes into a Pending member and raises its Dirty flag.
 * CommitPanelEdits copies those values into the record shown when that record is left, a record is
 * added or the form is finished. A RecordNavigator drives moves between records through the hooks
 * set in the constructor, and DisplayRecord refills the fields after each move. ShowPanelRecord
 * sets the form on the list's first record, adding a default record to an empty list; Finish
 * leaves Finished at 1 and Cancel at 0.
 */
#include "dialogs/USelPanneaux.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "dialogs/CheckedField.h"
#include "dialogs/SizePicker.h"
#include "dialogs/SpeciesBox.h"
#include "engine/FitChecks.h"
#include "job/JobRecordChecks.h"
#include "job/NumberEntry.h"
#include "job/SpeciesList.h"
#include "platform/Bitmaps.h"
#include "platform/Prompts.h"
#include "platform/TextIds.h"

namespace tranchex {
namespace {

namespace PanelText = TextId::PanelForm;

// A new record's thickness, and the thickness shown for an empty list: 10 mm.
constexpr double kDefaultThickness = 100.0;

// The grain pictures, by grain value.
const char* const kGrainPictures[] = {"sens_horiz", "sens_vert", "sens_non"};

// Lower-cases the user's word for panels or parts so it reads inside a sentence;
// QString::fromStdString reads the std::string as UTF-8.
QString Lower(const std::string& word) { return QString::fromStdString(word).toLower(); }


}  // namespace

// The layout is built before the navigator because the navigator is handed the record buttons and
// the counter. The checked fields and handlers come last, since their lambdas call into navigator_
// and the fields. The hooks, in order: the record count (0 while PanelList is null), whether the
// record has unwritten edits, leaving it, asking about an untouched record, dropping one from the
// end of the list, and showing the record after a move.
TSelPanneaux::TSelPanneaux(const Settings& settings, Prompts& prompts, HelpViewer& help,
                           QWidget* parent)
    : DialogFrame(WindowKind::NoCloseBox, 1030, prompts, help, parent), settings_(settings) {
  setObjectName(QStringLiteral("SelPanneaux"));
  setWindowTitle(QStringLiteral("Sélection des panneaux"));
  BuildLayout();
  navigator_ = std::make_unique<RecordNavigator>(
      RecordNavigator::Controls{BtnPremier, BtnPred, BtnSuivant, BtnDernier, BtnNouveau,
                                EdtCompteur},
      RecordNavigator::Hooks{
          [this] { return PanelList ? static_cast<int>(PanelList->size()) : 0; },
          [this] {
            // Any accepted field not yet written, a grain chosen or a species edited counts as an
            // unwritten change.
            return LengthDirty || WidthDirty || CountDirty || GrainDirty || ThicknessDirty ||
                   SpeciesEdited;
          },
          [this] { return LeaveRecord(); },
          [this] {
            // Kept unless the answer is No: a question left without an answer drops nothing.
            const PromptAnswer answer =
                prompts_.Ask(formCaption_, msgUntouched_, PromptButtons::YesNo);
            return answer == PromptAnswer::No ? RecordNavigator::UntouchedChoice::Drop
                                              : RecordNavigator::UntouchedChoice::Keep;
          },
          [this] {
            // Removes the last record of the list; Delete is disabled once one record or none is
            // left, the same rule BtnSupprimerClick applies after a deletion.
            PanelList->pop_back();
            if (PanelList->size() <= 1) BtnSupprimer->setEnabled(false);
          },
          [this](RecordNavigator::Move) { DisplayRecord(navigator_->Index()); }});
  FormCreate();
  MakeCheckedFields();
  ConnectHandlers();
}

TSelPanneaux::~TSelPanneaux() = default;

// ---- Creation -------------------------------------------------------------------------------

void TSelPanneaux::BuildLayout() {
  // The grain picture sits in a sunken frame at a fixed 96 by 64 pixels, scaled to fit.
  PanelDessin = Named(new QFrame(this), "PanelDessin");
  PanelDessin->setFrameShape(QFrame::Panel);
  PanelDessin->setFrameShadow(QFrame::Sunken);
  Image = Named(new QLabel(PanelDessin), "Image");
  Image->setScaledContents(true);
  Image->setFixedSize(96, 64);
  auto* pictureLayout = new QVBoxLayout(PanelDessin);
  pictureLayout->setContentsMargins(2, 2, 2, 2);
  pictureLayout->addWidget(Image);

  lblLongueur = Named(new QLabel(this), "lblLongueur");
  lblLargeur = Named(new QLabel(this), "lblLargeur");
  lblSens = Named(new QLabel(this), "lblSens");
  EdtLongueur = Named(new QLineEdit(this), "EdtLongueur");
  EdtLargeur = Named(new QLineEdit(this), "EdtLargeur");
  BitBtnLongueur = Named(new QToolButton(this), "BitBtnLongueur");
  BitBtnLargeur = Named(new QToolButton(this), "BitBtnLargeur");
  CbxSens = Named(new QComboBox(this), "CbxSens");
  for (QLineEdit* e : {EdtLongueur, EdtLargeur}) e->setFixedWidth(90);

  auto* sizes = new QGridLayout;
  sizes->addWidget(lblLongueur, 0, 0);
  sizes->addWidget(EdtLongueur, 0, 1);
  sizes->addWidget(BitBtnLongueur, 0, 2);
  sizes->addWidget(lblLargeur, 1, 0);
  sizes->addWidget(EdtLargeur, 1, 1);
  sizes->addWidget(BitBtnLargeur, 1, 2);
  sizes->addWidget(lblSens, 2, 0);
  sizes->addWidget(CbxSens, 2, 1, 1, 2);
  auto* top = new QHBoxLayout;
  top->addLayout(sizes);
  top->addStretch(1);
  top->addWidget(PanelDessin, 0, Qt::AlignTop);

  GroupBox2 = Named(new QGroupBox(this), "GroupBox2");
  ChbNbPanneaux = Named(new QCheckBox(GroupBox2), "ChbNbPanneaux");
  lblNb = Named(new QLabel(GroupBox2), "lblNb");
  EdtNb = Named(new QLineEdit(GroupBox2), "EdtNb");
  EdtNb->setFixedWidth(90);
  auto* countLayout = new QHBoxLayout(GroupBox2);
  countLayout->addWidget(ChbNbPanneaux);
  countLayout->addStretch(1);
  countLayout->addWidget(lblNb);
  countLayout->addWidget(EdtNb);

  GpbDebitComplexe = Named(new QGroupBox(this), "GpbDebitComplexe");
  lblEpaisseur = Named(new QLabel(GpbDebitComplexe), "lblEpaisseur");
  EdtEpaisseur = Named(new QLineEdit(GpbDebitComplexe), "EdtEpaisseur");
  EdtEpaisseur->setFixedWidth(90);
  BitBtnEpaisseur = Named(new QToolButton(GpbDebitComplexe), "BitBtnEpaisseur");
  lblEssence = Named(new QLabel(GpbDebitComplexe), "lblEssence");
  CbxEssence = Named(new QComboBox(GpbDebitComplexe), "CbxEssence");
  MakeSpeciesBox(*CbxEssence);
  CbxEssence->setMinimumWidth(180);
  auto* complexLayout = new QGridLayout(GpbDebitComplexe);
  complexLayout->addWidget(lblEpaisseur, 0, 0);
  complexLayout->addWidget(EdtEpaisseur, 0, 1);
  complexLayout->addWidget(BitBtnEpaisseur, 0, 2, Qt::AlignLeft);
  complexLayout->addWidget(lblEssence, 1, 0);
  complexLayout->addWidget(CbxEssence, 1, 1, 1, 3);
  complexLayout->setColumnStretch(3, 1);

  const RecordButtonBar bar = CreateRecordButtonBar(*this);
  BtnPremier = bar.BtnPremier;
  BtnPred = bar.BtnPred;
  EdtCompteur = bar.EdtCompteur;
  BtnSuivant = bar.BtnSuivant;
  BtnDernier = bar.BtnDernier;
  BtnNouveau = bar.BtnNouveau;
  BtnSupprimer = bar.BtnSupprimer;
  BtnAnnul = bar.BtnAnnul;
  BtnTerminer = bar.BtnTerminer;
  QHBoxLayout* moves = bar.Moves;
  QHBoxLayout* buttons = bar.Buttons;

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(GroupBox2);
  layout->addWidget(GpbDebitComplexe);
  layout->addSpacing(6);
  layout->addLayout(moves);
  layout->addLayout(buttons);
  // SetFixedSize holds the window at its layout's size hint, so the form cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The order Tab follows.
  QWidget* order[] = {EdtLongueur, EdtLargeur,   CbxSens,     ChbNbPanneaux,  EdtNb,
                      EdtEpaisseur, CbxEssence,  BitBtnEpaisseur, BtnPred,    BtnSuivant,
                      BtnAnnul,    BtnNouveau,   BtnSupprimer, BtnTerminer,   BtnPremier,
                      BtnDernier,  BitBtnLongueur, BitBtnLargeur};
  // Chains each widget to the next, so 18 widgets take 17 setTabOrder calls; the thickness picker
  // follows the species box, and Tab ends on the length and width pickers.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  // The picker buttons take focus from Tab only, not from a click, so clicking one leaves the
  // focus in the field being typed; the click handler then checks that field itself.
  for (QToolButton* b : {BitBtnLongueur, BitBtnLargeur, BitBtnEpaisseur}) {
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::TabFocus);
  }
  // The three size fields' events pass through this form's eventFilter, so a right click can open
  // the standard-size picker.
  for (QLineEdit* e : {EdtLongueur, EdtLargeur, EdtEpaisseur}) e->installEventFilter(this);
}

void TSelPanneaux::FormCreate() {
  // Kept in grain-value order: the box index is the grain value a record holds, and
  // ShowGrainPicture maps text to kGrainPictures by this same position.
  grainTexts_ = {Text(TextId::Grain::Horizontal), Text(TextId::Grain::Vertical),
                 Text(TextId::Grain::Indifferent)};
  caption_ = Text(TextId::FieldChecks::Caption);
  msgLength_ = Text(TextId::FieldChecks::InvalidLength);
  msgWidth_ = Text(TextId::FieldChecks::InvalidWidth);
  msgDeleteCaption_ = Text(PanelText::DeleteCaption);
  msgLengthBelowWidth_ = Text(PanelText::LengthBelowWidth);

  BitBtnLongueur->setToolTip(Text(PanelText::BitBtnLongueurHint));
  BitBtnLargeur->setToolTip(Text(PanelText::BitBtnLargeurHint));
  BitBtnEpaisseur->setToolTip(Text(PanelText::BitBtnEpaisseurHint));

  CbxSens->clear();
  for (const QString& grain : grainTexts_) CbxSens->addItem(grain);
  CbxSens->setCurrentIndex(GrainHorizontal);

  lblSens->setText(Text(PanelText::LblSens));
  lblNb->setText(Text(PanelText::LblNb));
  lblEssence->setText(Text(PanelText::LblEssence));
  BtnAnnul->setText(Text(PanelText::BtnAnnul));
  BtnTerminer->setText(Text(PanelText::BtnTerminer));
  BtnPred->setText(Text(PanelText::BtnPred));
  BtnSuivant->setText(Text(PanelText::BtnSuivant));
  ChbNbPanneaux->setText(Text(PanelText::ChbNbPanneaux));
  GpbDebitComplexe->setTitle(Text(PanelText::GpbDebitComplexe));
  BtnNouveau->setText(Text(PanelText::BtnNouveau));
  BtnSupprimer->setText(Text(PanelText::BtnSupprimer));
  BtnPremier->setText(Text(PanelText::BtnPremier));
  BtnDernier->setText(Text(PanelText::BtnDernier));
  // First and Previous start disabled because the form opens on record 0.
  BtnPred->setEnabled(false);
  BtnPremier->setEnabled(false);
  BtnAnnul->setEnabled(true);

  // Composed here too, so the caption and messages exist before the first showing.
  ComposeWordTexts();
  // Escape cancels; Enter runs no button of its own (a person typing sizes is not finishing).
  SetCancelButton(BtnAnnul);
  // findChildren reaches every push button under the form, the record bar's included.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setDefault(false);
}

// The caption and the messages that carry the user's words for panels and parts, in lower case.
// Composed at each showing, so words changed in the options show at once.
void TSelPanneaux::ComposeWordTexts() {
  const QString panel = Lower(settings_.WordPanel);
  const QString panels = Lower(settings_.WordPanels);
  const QString parts = Lower(settings_.WordParts);
  formCaption_ = Text(PanelText::Caption) + panels;
  msgUntouched_ = Text(PanelText::UntouchedStart) + panel + Text(PanelText::UntouchedEnd);
  msgEditInvalid_ = Text(PanelText::EditInvalidStart) + panel + Text(PanelText::PartsOf) + parts +
                    Text(PanelText::NoPanelTakes) + panel + QStringLiteral(" !");
  msgListInvalid_ = Text(PanelText::ListInvalidStart) + panels + Text(PanelText::PartsOf) + parts +
                    Text(PanelText::NoPanelTakes) + panel + QStringLiteral(" !");
  msgRemoveParts_ = Text(PanelText::RemovePartsStart) + panel + Text(PanelText::RemovePartsMiddle) +
                    parts + Text(PanelText::RemovePartsEnd);
  msgDelete_ = Text(PanelText::DeleteStart) + parts + Text(PanelText::DeleteMiddle) + panel +
               Text(PanelText::DeleteEnd) + panel + QStringLiteral(" ?");
  // Replaces the title set in the constructor with the caption built from the user's words.
  setWindowTitle(formCaption_);
}

// The unit and the regional separator are read through lambdas when a field is checked, so a Unit
// written after construction is the one used. Each field's stored value is the record shown's, not
// the pending one, which matches the OnRefused handlers below.
void TSelPanneaux::MakeCheckedFields() {
  const auto unit = [this]() -> const UNITE_MESURE& { return Unit; };
  const auto separator = [] { return RegionalDecimalSeparator(); };
  auto make = [&](QLineEdit* field, int textId, std::function<EntryRange()> range,
                  std::function<double()> stored, bool isCount) {
    CheckedFieldRule rule;
    rule.IsCount = isCount;
    rule.Guard = FieldExitGuard::Modified;
    rule.OnRefusal = RefusedFieldText::StoredValue;
    rule.FieldTextId = textId;
    return std::make_unique<CheckedField>(
        field, rule, CheckedField::Sources{unit, std::move(range), std::move(stored), separator},
        prompts_);
  };
  // Length and width are bounded by the maxima in the settings, thickness and count by fixed
  // limits; only the count field is flagged as a count.
  length_ = make(
      EdtLongueur, TextId::FieldChecks::InvalidLength,
      [this] { return EntryRange{0.0, false, settings_.MaxLength, true}; },
      [this] { return Shown().Length; }, false);
  width_ = make(
      EdtLargeur, TextId::FieldChecks::InvalidWidth,
      [this] { return EntryRange{0.0, false, settings_.MaxWidth, true}; },
      [this] { return Shown().Width; }, false);
  thickness_ = make(
      EdtEpaisseur, TextId::FieldChecks::InvalidThickness,
      [] { return EntryRange{0.0, false, kMaxRecordThickness, true}; },
      [this] { return Shown().Thickness; }, false);
  count_ = make(
      EdtNb, TextId::FieldChecks::InvalidCount,
      [] { return EntryRange{0.0, false, static_cast<double>(kMaxQuantity), true}; },
      [this] { return static_cast<double>(Shown().Quantity); }, true);

  // An accepted value is pending for the record; a refused one brings the record's value back.
  auto accepted = [this](double& pending, std::uint8_t& dirty) {
    return [this, &pending, &dirty](double value) {
      pending = value;
      dirty = 1;
      navigator_->RecordTouched();
      BtnNouveau->setEnabled(true);
    };
  };
  length_->OnAccepted = accepted(PendingLength, LengthDirty);
  width_->OnAccepted = accepted(PendingWidth, WidthDirty);
  thickness_->OnAccepted = accepted(PendingThickness, ThicknessDirty);
  // The count needs its own handler because PendingCount is an int32: the accepted value is
  // truncated, so 3.0 gives 3.
  count_->OnAccepted = [this](double value) {
    PendingCount = static_cast<std::int32_t>(value);
    CountDirty = 1;
    navigator_->RecordTouched();
    BtnNouveau->setEnabled(true);
  };
  // A refusal also drops any value accepted earlier for that field: the pending value returns to
  // the record's and the flag clears, so the next commit leaves that size as the record holds it.
  length_->OnRefused = [this] {
    PendingLength = Shown().Length;
    LengthDirty = 0;
  };
  width_->OnRefused = [this] {
    PendingWidth = Shown().Width;
    WidthDirty = 0;
  };
  thickness_->OnRefused = [this] {
    PendingThickness = Shown().Thickness;
    ThicknessDirty = 0;
  };
  count_->OnRefused = [this] {
    PendingCount = Shown().Quantity;
    CountDirty = 0;
  };

  // Each field's exit runs its CheckedField; the species box has its own exit, which may add a
  // typed name to the list.
  SetFieldExit(EdtLongueur, [this] { return EdtLongueurExit(); });
  SetFieldExit(EdtLargeur, [this] { return EdtLargeurExit(); });
  SetFieldExit(EdtEpaisseur, [this] { return EdtEpaisseurExit(); });
  SetFieldExit(EdtNb, [this] { return EdtNbExit(); });
  SetFieldExit(CbxEssence, [this] { return CbxEssenceExit(); });
}

void TSelPanneaux::ConnectHandlers() {
  connect(BtnPremier, &QPushButton::clicked, this, [this] { BtnPremierClick(); });
  connect(BtnPred, &QPushButton::clicked, this, [this] { BtnPredClick(); });
  connect(BtnSuivant, &QPushButton::clicked, this, [this] { BtnSuivantClick(); });
  connect(BtnDernier, &QPushButton::clicked, this, [this] { BtnDernierClick(); });
  connect(BtnNouveau, &QPushButton::clicked, this, [this] { BtnNouveauClick(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { BtnSupprimerClick(); });
  connect(BtnTerminer, &QPushButton::clicked, this, [this] { BtnTerminerClick(); });
  connect(BtnAnnul, &QPushButton::clicked, this, [this] { BtnAnnulClick(); });
  // Ticked or unticked by the user or by the form alike.
  connect(ChbNbPanneaux, &QCheckBox::toggled, this, [this] { ChbNbPanneauxClick(); });
  // A choice of the user only: the form setting the grain of a record shown is no edit.
  connect(CbxSens, &QComboBox::activated, this, [this] { CbxSensClick(); });
  // Typing in length or width enables Finish once the other size field has text; nothing here
  // disables it.
  connect(EdtLongueur, &QLineEdit::textChanged, this, [this] { EdtLongueurChange(); });
  connect(EdtLargeur, &QLineEdit::textChanged, this, [this] { EdtLargeurChange(); });
  // All three picker buttons run the same handler, which works on length, width and thickness
  // together.
  for (QToolButton* b : {BitBtnLongueur, BitBtnLargeur, BitBtnEpaisseur})
    connect(b, &QToolButton::clicked, this, [this] { BitBtnLongueurClick(); });
}

// ---- Showing --------------------------------------------------------------------------------

void TSelPanneaux::NewShowing() {
  FormShow();
}

void TSelPanneaux::FormShow() {
  // Recomposed at each showing, then the unit abbreviation is added to each size label.
  ComposeWordTexts();
  const QString inUnit = Text(PanelText::InUnit) + QString::fromStdString(Unit.Abbreviation);
  lblLongueur->setText(Text(PanelText::LblLongueur) + inUnit);
  lblLargeur->setText(Text(PanelText::LblLargeur) + inUnit);
  lblEpaisseur->setText(Text(PanelText::LblEpaisseur) + inUnit);
  // The handlers in this file only set these two flags to 1, so after this reset they tell what
  // happened during this showing alone.
  SpeciesChanged = 0;
  PanelSizesChanged = 0;
}

const Panneau_p& TSelPanneaux::Shown() const {
  // PanelList must be set and must hold the navigator's index; ShowPanelRecord adds a record to an
  // empty list before any record is shown.
  return (*PanelList)[static_cast<std::size_t>(navigator_->Index())];
}

void TSelPanneaux::ClearPendingMarks() {
  LengthDirty = 0;
  WidthDirty = 0;
  CountDirty = 0;
  GrainDirty = 0;
  ThicknessDirty = 0;
  SpeciesEdited = 0;
}

void TSelPanneaux::FillSpeciesBox(int recordSpecies) {
  // Fills the box from the species list and its retired flags, the record's own species passed
  // along.
  tranchex::FillSpeciesBox(*CbxEssence, SpeciesList, SpeciesRetired, {recordSpecies});
}

// A new record's species: 0 unless the job is of kind 2 with a species list; otherwise the first
// species in shown order, or kNoSpecies when none is shown. A null SpeciesRetired is read as an
// empty list of retired flags.
int TSelPanneaux::NewRecordSpecies() const {
  if (JobKind != 2 || SpeciesList == nullptr) return 0;
  static const std::vector<std::uint8_t> kNoneRetired;
  const std::vector<std::size_t> shown =
      SpeciesShownOrder(*SpeciesList, SpeciesRetired != nullptr ? *SpeciesRetired : kNoneRetired);
  return shown.empty() ? kNoSpecies : static_cast<int>(shown.front());
}

// Matches the box text against the grain texts, so the picture follows whatever the box shows; a
// text that matches no grain leaves the previous picture in place.
void TSelPanneaux::ShowGrainPicture() {
  const QString text = CbxSens->currentText();
  for (int grain = 0; grain < 3; ++grain) {
    if (text == grainTexts_[static_cast<std::size_t>(grain)]) {
      Image->setPixmap(LoadNamedBitmap(QString::fromLatin1(kGrainPictures[grain])));
      return;
    }
  }
}

void TSelPanneaux::SetGrain(int grain) {
  // A grain outside the box's items clears the selection: grain 5 with 3 items gives index -1.
  CbxSens->setCurrentIndex(grain >= 0 && grain < CbxSens->count() ? grain : -1);
  ShowGrainPicture();
}

void TSelPanneaux::ShowSpecies(int species) {
  ShowSpeciesInBox(*CbxEssence, species);
  // Remembered so CbxEssenceExit can put this text back when a typed name is not added.
  speciesShown_ = CbxEssence->currentText();
}

int TSelPanneaux::ShownSpeciesIndex() const { return tranchex::ShownSpeciesIndex(*CbxEssence); }

void TSelPanneaux::EnableKindControls() {
  // Thickness and species belong to jobs of kind 2 only and are disabled for any other kind.
  const bool complex = JobKind == 2;
  for (QWidget* w : std::initializer_list<QWidget*>{GpbDebitComplexe, lblEpaisseur, EdtEpaisseur,
                                                    lblEssence, CbxEssence})
    w->setEnabled(complex);
  EnablePicker();
}

void TSelPanneaux::EnablePicker() {
  const bool picker = Picker != nullptr;
  BitBtnLongueur->setEnabled(picker);
  BitBtnLargeur->setEnabled(picker);
  // Every picker button needs a Picker; the thickness picker also needs a job of kind 2.
  BitBtnEpaisseur->setEnabled(picker && JobKind == 2);
}

// Clears the pending marks, sets the grain box, adds a default record to an empty list, then shows
// record 0. It also unticks the count box and disables the count field at each call.
void TSelPanneaux::ShowPanelRecord() {
  if (PanelList == nullptr) return;
  ClearPendingMarks();

  // The grain box: free in the modification that ends an import, else as the options say.
  if (ImportPending == 1) {
    lblSens->setEnabled(true);
    CbxSens->setEnabled(true);
    // With no import grain given, the box keeps whatever it showed.
    if (ImportGrain != -1) SetGrain(ImportGrain);
  } else if (settings_.GrainDirectionEnabled) {
    lblSens->setEnabled(true);
    CbxSens->setEnabled(true);
  } else {
    SetGrain(GrainIndifferent);
    lblSens->setEnabled(false);
    CbxSens->setEnabled(false);
  }

  if (PanelList->empty()) {
    BtnSupprimer->setEnabled(false);
    length_->Show(settings_.DefaultPanelLength);
    width_->Show(settings_.DefaultPanelWidth);
    if (settings_.GrainDirectionEnabled) SetGrain(GrainHorizontal);
    count_->Show(1);
    thickness_->Clear();
    if (JobKind == 2) thickness_->Show(kDefaultThickness);
    PendingLength = settings_.DefaultPanelLength;
    PendingWidth = settings_.DefaultPanelWidth;
    PendingCount = 1;
    PendingThickness = kDefaultThickness;
    // A cleared grain box gives grain 0 for this record, so DisplayRecord(0) below always finds a
    // record to show.
    Panneau_p panel(settings_.DefaultPanelLength, settings_.DefaultPanelWidth, kDefaultThickness,
                    NewRecordSpecies());
    panel.Grain = std::max(0, CbxSens->currentIndex());
    panel.Quantity = 1;
    SetPanelEntryIndex(panel, 0);
    PanelList->push_back(std::move(panel));
  } else {
    BtnSupprimer->setEnabled(true);
  }
  // The navigator is reset before record 0 is shown; DisplayRecord then replaces the field values
  // set above with the record's.
  navigator_->Reset();
  DisplayRecord(0);
  BtnAnnul->setEnabled(true);
  EnableKindControls();
  ChbNbPanneaux->setChecked(false);
  EdtNb->setEnabled(false);
}

// The record at index in the fields; the pending values become its own.
void TSelPanneaux::DisplayRecord(int index) {
  const Panneau_p& panel = (*PanelList)[static_cast<std::size_t>(index)];
  PendingLength = panel.Length;
  length_->Show(panel.Length);
  PendingWidth = panel.Width;
  width_->Show(panel.Width);
  PendingCount = panel.Quantity;
  count_->Show(panel.Quantity);
  SetGrain(panel.Grain);
  PendingThickness = panel.Thickness;
  // Only a job of kind 2 shows thickness and species; otherwise the thickness field is emptied,
  // while PendingThickness still takes the record's value.
  if (JobKind == 2) {
    thickness_->Show(panel.Thickness);
    FillSpeciesBox(panel.Species);
    ShowSpecies(panel.Species);
  } else {
    thickness_->Clear();
  }
  FocusWithoutExit(EdtLongueur);  // each record is typed from its first field
}

// ---- Writing a record -----------------------------------------------------------------------

// The pending edits into the record shown. A length below the width is refused (at the finish
// with the rule spelt out); what follows the refused field stays pending.
bool TSelPanneaux::CommitPanelEdits(bool finishing) {
  // Flags are handled in a fixed order and the first refusal returns at once. Both sizes are
  // checked against the pending pair: with length 500 and width 600 pending, a dirty length is
  // refused, while 600 by 600 passes.
  Panneau_p& panel = (*PanelList)[static_cast<std::size_t>(navigator_->Index())];
  const auto refuse = [&](const QString& message, QLineEdit* field) {
    prompts_.Notice(caption_,
                    finishing ? message + QStringLiteral("\n") + msgLengthBelowWidth_ : message,
                    PromptIcon::Warning);
    field->setFocus();
    return false;
  };
  if (LengthDirty) {
    if (PendingWidth > PendingLength) return refuse(msgLength_, EdtLongueur);
    panel.Length = PendingLength;
    ResizePanelLayout(panel);
    LengthDirty = 0;
  }
  if (WidthDirty) {
    if (PendingWidth > PendingLength) return refuse(msgWidth_, EdtLargeur);
    panel.Width = PendingWidth;
    ResizePanelLayout(panel);
    WidthDirty = 0;
  }
  if (CountDirty) {
    panel.Quantity = PendingCount;
    CountDirty = 0;
  }
  if (GrainDirty) {
    // A cleared grain box (index -1) leaves the record's grain as it was, but the flag still
    // drops.
    if (CbxSens->currentIndex() >= 0) panel.Grain = CbxSens->currentIndex();
    GrainDirty = 0;
  }
  if (ThicknessDirty) {
    panel.Thickness = PendingThickness;
    ThicknessDirty = 0;
  }
  if (SpeciesEdited) {
    // A name that is in no item (declined, or emptied) leaves the record's species as it was.
    const int species = ShownSpeciesIndex();
    if (species >= 0) panel.Species = species;
    SpeciesEdited = 0;
  }
  return true;
}

// Leaving the record shown: its edits are written, then, when a job is modified and the record
// was not created just now, the job's parts must still fit.
bool TSelPanneaux::LeaveRecord() {
  if (!CommitPanelEdits(false)) return false;
  // The check flag is true only in a modified job and for a record not created during this stay; a
  // null PartList is read as an empty list.
  const bool check = ModifyMode == 1 && !navigator_->CurrentIsNew();
  static const tranchex::PartList kNoParts;
  if (!PartsStillFitAfterPanelEdit(*PanelList, Shown(), PartList ? *PartList : kNoParts, Margins,
                                   check)) {
    ReportFailure();
    return false;
  }
  return true;
}

// The refusal of a record that cannot be left, also said of any failure while leaving it.
void TSelPanneaux::ReportFailure() {
  prompts_.Notice(caption_, msgEditInvalid_ + QStringLiteral("\n\n") + msgRemoveParts_,
                  PromptIcon::Warning);
}

// ---- Buttons --------------------------------------------------------------------------------

void TSelPanneaux::Navigate(RecordNavigator::Move move) {
  // A field still being typed in is left first (a button pressed from the keyboard).
  if (!LeaveFocusedField()) return;
  // Any exception thrown during the move is reported with the same message as a record that cannot
  // be left, and the form stays open.
  try {
    navigator_->Go(move);
  } catch (const std::exception&) {
    ReportFailure();
  }
}

void TSelPanneaux::BtnPremierClick() { Navigate(RecordNavigator::Move::First); }
void TSelPanneaux::BtnPredClick() { Navigate(RecordNavigator::Move::Previous); }
void TSelPanneaux::BtnSuivantClick() { Navigate(RecordNavigator::Move::Next); }
void TSelPanneaux::BtnDernierClick() { Navigate(RecordNavigator::Move::Last); }

void TSelPanneaux::BtnNouveauClick() {
  if (!LeaveFocusedField()) return;
  try {
    // A job holds at most kMaxJobPanels stock entries: more could be neither laid out nor saved.
    if (const auto fault = CheckJobListSizes(static_cast<std::int64_t>(PanelList->size()) + 1, 0)) {
      prompts_.Notice(caption_, RuleSentence(fault->message), PromptIcon::Warning);
      return;
    }
    // The size limit is checked before the record shown is committed, so a full list refuses New
    // without writing that record's edits.
    if (!LeaveRecord()) return;

    // The record first: should it fail to be added, the form stays on the record it showed.
    int grain = GrainHorizontal;
    // The new record's grain: during an import, the import grain, or the box's grain when none was
    // given (a cleared box counts as 0); with grain direction off, indifferent; otherwise
    // horizontal.
    if (ImportPending == 1) {
      grain = ImportGrain != -1 ? ImportGrain : std::max(0, CbxSens->currentIndex());
    } else if (!settings_.GrainDirectionEnabled) {
      grain = GrainIndifferent;
    }
    // During an import into a job of kind 1 with parts, the new record takes the first part's
    // thickness; otherwise it takes kDefaultThickness.
    const double thickness = ImportPending == 1 && JobKind == 1 && PartList && !PartList->empty()
                                 ? PartList->front().Thickness
                                 : kDefaultThickness;
    Panneau_p panel(settings_.DefaultPanelLength, settings_.DefaultPanelWidth, thickness,
                    NewRecordSpecies());
    panel.Quantity = 1;
    panel.Grain = grain;
    SetPanelEntryIndex(panel, navigator_->NewRecordIndex());
    PanelList->push_back(std::move(panel));

    // The fields show it; nothing is pending, the record holds what they show.
    length_->Show(settings_.DefaultPanelLength);
    width_->Show(settings_.DefaultPanelWidth);
    if (ImportPending == 1) {
      lblSens->setEnabled(true);
      CbxSens->setEnabled(true);
    }
    SetGrain(grain);
    count_->Show(1);
    if (JobKind == 2) FillSpeciesBox(NewRecordSpecies());
    ShowSpecies(NewRecordSpecies());
    PendingThickness = thickness;
    thickness_->Show(thickness);
    PendingLength = settings_.DefaultPanelLength;
    PendingWidth = settings_.DefaultPanelWidth;
    PendingCount = 1;

    BtnSupprimer->setEnabled(true);
    // The navigator is told only once the record is in the list and the fields show it.
    navigator_->NewRecordAppended();
    FocusWithoutExit(EdtLongueur);  // each record is typed from its first field
  } catch (const std::exception&) {
    ReportFailure();
  }
}

// The record shown goes, its pending edits with it. When the job is modified and some part
// needs it, the user is asked first.
void TSelPanneaux::BtnSupprimerClick() {
  static const tranchex::PartList kNoParts;
  // The focused field is not left first. The fit check runs with its flag set only for a modified
  // job; when it fails, only a Yes answer goes on and any other answer keeps the record.
  const std::size_t index = static_cast<std::size_t>(navigator_->Index());
  if (!PartsStillFitAfterPanelDelete(*PanelList, Shown(), PartList ? *PartList : kNoParts,
                                     Margins, ModifyMode == 1)) {
    if (prompts_.Ask(msgDeleteCaption_, msgDelete_, PromptButtons::YesNo) != PromptAnswer::Yes)
      return;
  }
  PanelList->erase(PanelList->begin() + static_cast<std::ptrdiff_t>(index));
  ClearPendingMarks();
  navigator_->ClearNewFlags();
  // Deleting index 0 of 4 restarts through ShowPanelRecord on the new first record, which also
  // locks the count field again; deleting index 2 of 4 moves through StepBackAfterDelete. Emptying
  // the list makes ShowPanelRecord add a default record.
  if (PanelList->size() <= 1 || index == 0) {
    ShowPanelRecord();
  } else {
    navigator_->StepBackAfterDelete();
  }
  if (PanelList->size() <= 1) BtnSupprimer->setEnabled(false);
}

void TSelPanneaux::BtnTerminerClick() {
  if (!LeaveFocusedField()) return;
  try {
    // Committed with finishing set, so a refused size also spells out the length rule; any refusal
    // keeps the form open.
    if (!CommitPanelEdits(true)) return;
    static const tranchex::PartList kNoParts;
    // The whole list is what the job will be cut from, a record just added included.
    const bool check = ModifyMode == 1;
    if (!AllPartsFitSomePanel(*PanelList, PartList ? *PartList : kNoParts, Margins, check)) {
      prompts_.Notice(caption_, msgListInvalid_, PromptIcon::Warning);
      return;
    }
    // Copies in all: a stock list past the job's limit could not be laid out.
    if (const auto fault = CheckJobCopies(*PanelList, kNoParts)) {
      prompts_.Notice(caption_, RuleSentence(fault->message), PromptIcon::Warning);
      return;
    }
    // Finished is set before the navigator is left and the dialog accepted.
    Finished = 1;
    navigator_->Leave();
    accept();
  } catch (const std::exception&) {
    ReportFailure();
  }
}

void TSelPanneaux::BtnAnnulClick() {
  // Cancel writes no pending edit, but records added or deleted during this showing have already
  // changed PanelList.
  Finished = 0;
  navigator_->Leave();
  reject();
}

// Unticking disables the count field but keeps a count already accepted pending for the record.
void TSelPanneaux::ChbNbPanneauxClick() { EdtNb->setEnabled(ChbNbPanneaux->isChecked()); }

// ---- Fields ---------------------------------------------------------------------------------

bool TSelPanneaux::EdtLongueurExit() { return length_->Exit(); }
bool TSelPanneaux::EdtLargeurExit() { return width_->Exit(); }
bool TSelPanneaux::EdtEpaisseurExit() { return thickness_->Exit(); }
bool TSelPanneaux::EdtNbExit() { return count_->Exit(); }

void TSelPanneaux::EdtLongueurChange() {
  if (!EdtLargeur->text().isEmpty()) BtnTerminer->setEnabled(true);
}

void TSelPanneaux::EdtLargeurChange() {
  if (!EdtLongueur->text().isEmpty()) BtnTerminer->setEnabled(true);
}

void TSelPanneaux::CbxSensClick() {
  // The grain itself is read from the box at commit time; only the flag records the choice here.
  ShowGrainPicture();
  GrainDirty = 1;
  navigator_->RecordTouched();
  BtnNouveau->setEnabled(true);
}

// A typed name that is in no item (exact letters, case counts) may join the species list. A
// name not added, refused or emptied puts the species shown before back in the box.
bool TSelPanneaux::CbxEssenceExit() {
  // The callback handed in refills the box from the record's species; SpeciesChanged is raised
  // when the typed name joined the species list.
  const TypedSpecies typed = OfferTypedSpecies(*CbxEssence, AddSpecies, prompts_, [this] {
    FillSpeciesBox(Shown().Species);
  });
  if (typed == TypedSpecies::Added) SpeciesChanged = 1;
  // Any outcome but NotAdded keeps what was typed.
  const bool keepTyped = typed != TypedSpecies::NotAdded;
  if (keepTyped) {
    // A listed name typed by hand selects its item.
    if (ShownSpeciesIndex() >= 0) ShowSpeciesInBox(*CbxEssence, ShownSpeciesIndex());
    speciesShown_ = CbxEssence->currentText();
  } else {
    // Puts back the species shown before: its item when that exact text is found, no item when the
    // text was empty or not found, then the same text in the edit line.
    const int index = CbxEssence->findText(speciesShown_, Qt::MatchExactly | Qt::MatchCaseSensitive);
    CbxEssence->setCurrentIndex(speciesShown_.isEmpty() ? -1 : index);
    CbxEssence->setEditText(speciesShown_);
  }
  // The exit always succeeds and always marks the species as edited, even when the old text was
  // put back; CommitPanelEdits then keeps the record's species if the text is in no item.
  SpeciesEdited = 1;
  navigator_->RecordTouched();
  BtnNouveau->setEnabled(true);
  return true;
}

// ---- The standard-size picker ---------------------------------------------------------------

bool TSelPanneaux::eventFilter(QObject* watched, QEvent* event) {
  // The base filter runs first and wins when it consumes the event; without a Picker the size
  // fields keep their own right-click menu.
  if (DialogFrame::eventFilter(watched, event)) return true;
  const bool sizeField = watched == EdtLongueur || watched == EdtLargeur || watched == EdtEpaisseur;
  if (sizeField && Picker != nullptr) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      // A right click in any of the three fields opens the same picker.
      BitBtnLongueurClick();
      return true;
    }
    // The right button opens the picker, not the field's own menu.
    if (event->type() == QEvent::ContextMenu) return true;
  }
  return false;
}

// Runs for all three picker buttons and for a right click in a size field, and does nothing
// without a Picker.
void TSelPanneaux::BitBtnLongueurClick() {
  if (Picker == nullptr) return;
  SizePickerInput in;
  in.SizeList = PanelSizeList;
  in.SizePanelList = nullptr;
  in.SizeJobKind = JobKind;
  in.SizePickMode = 1;
  in.SizeContext = JobKind == 1 ? 1 : 2;
  // Sizes typed and not yet checked are checked first: the picker starts from accepted values.
  length_->Exit();
  width_->Exit();
  thickness_->Exit();
  // Pending values are truncated to whole internal units; an empty field passes 0.
  in.SizeLength = EdtLongueur->text().isEmpty() ? 0 : static_cast<std::int32_t>(PendingLength);
  in.SizeWidth = EdtLargeur->text().isEmpty() ? 0 : static_cast<std::int32_t>(PendingWidth);
  in.SizeThickness =
      EdtEpaisseur->text().isEmpty() ? 0 : static_cast<std::int32_t>(PendingThickness);

  const SizePickerOutput out = Picker->Pick(in, *this);
  if (out.SizePicked) {
    // A size outside what a record may hold is not taken.
    const auto usable = [](std::int32_t v, double max) { return v > 0 && v <= max; };
    // Each size is judged on its own: a picked length of 0, or one above kMaxRecordSize, leaves
    // the length as it was, while a valid width is still taken and marked dirty for the next
    // commit.
    if (usable(out.SizeLength, kMaxRecordSize)) {
      PendingLength = out.SizeLength;
      length_->Show(PendingLength);
      LengthDirty = 1;
    }
    if (usable(out.SizeWidth, kMaxRecordSize)) {
      PendingWidth = out.SizeWidth;
      width_->Show(PendingWidth);
      WidthDirty = 1;
    }
    // Thickness is taken only in a job of kind 2, only when the picker reports one, and only up to
    // kMaxRecordThickness.
    if (JobKind == 2 && out.ThicknessGiven && usable(out.SizeThickness, kMaxRecordThickness)) {
      PendingThickness = out.SizeThickness;
      thickness_->Show(PendingThickness);
      ThicknessDirty = 1;
    }
  }
  // PanelSizesChanged is raised from SizeChanged whether or not a size was picked.
  if (out.SizeChanged) PanelSizesChanged = 1;
}

}  // namespace tranchex
