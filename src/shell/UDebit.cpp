/*
 * Builds and runs the program's main window: its menus, the tool panel laid over the drawing area,
 * and the dialog forms, each created once and wired to one another. Job commands go on and off as
 * one set, and captions come from the language texts and the words in settings_. Start-up runs
 * once, on the first show: it takes the data folder's lock, records digests of the shared lists,
 * loads the settings files and the recent jobs, then a timer and a queued call finish it with the
 * update check and the command-line job. Closing waits for start-up to end, and nothing is written
 * over a list another copy saved since this one read it.
 */
#include "shell/UDebit.h"
#include "shell/UDebitPrint.h"
#include "shell/DataFolderLock.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QSysInfo>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolButton>

#include "platform/FileIO.h"
#include "platform/TextIds.h"
#include "platform/Texts.h"
#include "dialogs/UGestDimensions.h"
#include "dialogs/UGestDesPieces.h"
#include "dialogs/UGestDonneesPanneaux.h"
#include "dialogs/UGestEssence.h"
#include "dialogs/USelDebit.h"
#include "dialogs/USelMarge.h"
#include "dialogs/USelMargesMultiples.h"
#include "dialogs/USelModeAffPanneaux.h"
#include "dialogs/SelModif.h"
#include "dialogs/USelOptimisation.h"
#include "dialogs/USelPanneaux.h"
#include "dialogs/USelPieces.h"
#include "dialogs/USelUnite.h"
#include "dialogs/UOptions.h"
#include "dialogs/UAffichage.h"
#include "exchange/UImpressionEtiquettes.h"
#include "dialogs/UFSelExport.h"
#include "exchange/UCaractPanneaux.h"
#include "exchange/UFlisteChutes.h"
#include "exchange/UFExportChutes.h"
#include "exchange/UImportation.h"
#include "exchange/UOptionsImportation.h"
#include "job/Outils_debit.h"
#include "platform/Prompts.h"
#include "job/RecentJobs.h"
#include "job/SettingsFiles.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace tranchex {
namespace {

// LoadString gives a std::string, read here as UTF-8; every caption and message in this file goes
// through this helper.
QString Text(int id) { return QString::fromStdString(LoadString(id)); }

// Tool panel measures, in pixels.
constexpr int kPanelHeight = 31;
// How long start-up waits for the window's first paint before it goes on without it.
constexpr int kFirstPaintWaitMs = 1000;
// The panel is 31 high and its row has 3-pixel top and bottom margins, so 31 - 3 - 3 = 25 pixels
// are left, which is the height of every button; the counter field takes 23 of them.
constexpr int kButtonHeight = 25;
// Also the base for the print button, which is 6 wider at 34 pixels to fit its text caption.
constexpr int kIconButtonWidth = 28;
// ApplyWordCaptions fits the words into the button's width less 6, so at this width a word gets 58
// pixels.
constexpr int kViewButtonWidth = 64;
constexpr int kNavigationButtonWidth = 40;
// The longest counter the field shows whole.
// The parts view has a page per part, and a job holds up to 10,000 parts.
constexpr const char* kWidestCounter = "99999\\99999";

// The width of a line edit that shows the widest counter whole, frame and margins included.
int CounterWidth(const QLineEdit& field) {
  // The option takes its state, palette and font from the field itself and its frame width from
  // the style, so the size the style returns includes that frame.
  QStyleOptionFrame option;
  option.initFrom(&field);
  option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
  const QFontMetrics metrics = field.fontMetrics();
  // QLineEdit's own text margin is 2 pixels on each side.
  const QSize text(metrics.horizontalAdvance(QString::fromLatin1(kWidestCounter)) + 4 + 2,
                   metrics.height());
  // The style grows the text size by its frame and padding; only the width is kept, since the
  // caller fixes the height to match the buttons.
  return field.style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, &field).width();
}

// A picture whose disabled look is plainly faded: a grey picture looks the same either way.
QIcon WithFadedDisabledLook(const QIcon& icon, int size) {
  QIcon out = icon;
  // Rendered at the size the button asks for, so the faded copy is the pixmap shown in the
  // disabled state.
  const QPixmap normal = icon.pixmap(size, size);
  QPixmap faded(normal.size());
  // Keeping the device pixel ratio keeps the faded copy the same logical size as the normal one on
  // high-density screens.
  faded.setDevicePixelRatio(normal.devicePixelRatio());
  // A new QPixmap's content is undefined, so it is cleared first; the parts outside the picture
  // then stay see-through.
  faded.fill(Qt::transparent);
  QPainter painter(&faded);
  painter.setOpacity(0.3);
  painter.drawPixmap(0, 0, normal);
  // The painter must finish before the pixmap is handed to the icon.
  painter.end();
  // Only the Disabled mode is replaced; every other mode still draws from the standard icon that
  // was copied.
  out.addPixmap(faded, QIcon::Disabled);
  return out;
}

}  // namespace

// ---- Construction ---------------------------------------------------------------------------

TFDebit::TFDebit(Prompts& prompts, Settings& settings, JobState& job, QString dataFolder,
                 std::optional<QString> commandLineJob, QWidget* parent)
    : QMainWindow(parent),
      ProgramFolder(std::move(dataFolder)),
      CommandLineJob(std::move(commandLineJob)),
      prompts_(prompts),
      settings_(settings),
      job_(job) {
  setObjectName(QStringLiteral("FDebit"));
  // The application name, until a job names the window.
  Texts = LoadMainWindowTexts();
  // The application name from the texts loaded just above.
  setWindowTitle(Texts.AppTitle);
  resize(690, 430);

  // The drawing area has to exist before CreateToolPanel, which makes the panel its child and
  // sizes it to the area's width.
  View = new TFDebitView(*this);
  View->setObjectName(QStringLiteral("ZoneDessin"));
  setCentralWidget(View);
  CreateMenus();
  CreateToolPanel();
  CreateViewMenu();

  // The dialog forms, each created once, after the main window.
  FSelModeAffPanneaux = new TFSelModeAffPanneaux(prompts_, Help, this);
  FSelDebit = new TFSelDebit(prompts_, Help, this);
  FSelUnite = new TFSelUnite(prompts_, Help, this);
  FImpEtiquettes = new TFImpEtiquettes(prompts_, Help, this);
  FSelExport = new TFSelExport(prompts_, Help, this);
  FCaractPanneaux = new TFCaractPanneaux(prompts_, Help, this);
  // FCaractPanneaux is created first because it becomes this form's parent.
  FListesChutes = new TFListesChutes(prompts_, Help, FCaractPanneaux);  // opened over it
  FExportChutes = new TFExportChutes(prompts_, Help, this);
  // The characteristics form reaches its offcut list through this pointer, so the list must be
  // assigned before that form is used.
  FCaractPanneaux->OffcutList = FListesChutes;
  FSelMarge = new TSelMarge(prompts_, Help, this);
  FSelMargesMultiples = new TSelMargesMultiples(prompts_, Help, this);
  FGestEssence = new TFGestEssence(prompts_, Help, this);
  SelPanneaux = new TSelPanneaux(settings_, prompts_, Help, this);
  SelPieces = new TSelPieces(settings_, prompts_, Help, this);
  FSelMod = new TFSelMod(settings_, prompts_, Help, this);
  FOptimisation = new TFOptimisation(prompts_, Help, this);
  FOptions = new TFOptions(prompts_, Help, this);
  FAffichage = new TFAffichage(prompts_, Help, this);
  FGestDimensions = new TFGestDimensions(settings_, prompts_, Help, this);
  // One dimensions manager serves as the picker for both the panel and the part selection forms.
  SelPanneaux->Picker = SelPieces->Picker = FGestDimensions;
  FGestDesPieces = new TFGestDesPieces(prompts_, Help, this);
  FGestDonneesPanneaux = new TFGestDonneesPanneaux(prompts_, Help, this);
  SelPieces->DesignationsPicker = FGestDesPieces;
  SelPieces->CharacteristicsPicker = FGestDonneesPanneaux;
  CreateHelpCommands();
  FImportation = new TFImportation(prompts_, Help, this);
  FOptionsImportation = new TFOptionsImportation(prompts_, Help, this);

  PanelDrawMode = 0;
  // No job is open yet: every job command starts off and every view button up. This needs the
  // menus and the panel built above.
  DisableJobCommands();
}

TFDebit::~TFDebit() { ResetBusy(); }

// Every action is a child of the window and is deleted with it. Its caption stays empty until
// LoadMainFormTexts sets it on the first show.
QAction* TFDebit::AddAction(QMenu* menu, const char* name) {
  auto* action = new QAction(this);
  action->setObjectName(QString::fromLatin1(name));
  menu->addAction(action);
  return action;
}

void TFDebit::CreateMenus() {
  QMenuBar* bar = menuBar();
  // A null parent puts the menu on the menu bar; any other makes it a submenu of that parent.
  auto addMenu = [&](QMenu* parentMenu, const char* name) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(name));
    if (parentMenu) {
      parentMenu->addMenu(menu);
    } else {
      bar->addMenu(menu);
    }
    return menu;
  };

  Fichier = addMenu(nullptr, "Fichier");
  Nouveau = AddAction(Fichier, "Nouveau");
  Ouvrir = AddAction(Fichier, "Ouvrir");
  Enregistrer = AddAction(Fichier, "Enregistrer");
  Enre = AddAction(Fichier, "Enre");
  Fichier->addSeparator();
  Importer = AddAction(Fichier, "Importer");
  Exporter = AddAction(Fichier, "Exporter");
  Fichier->addSeparator();
  Recap = AddAction(Fichier, "Recap");
  Etiquettes = AddAction(Fichier, "Etiquettes");
  Imprimer = AddAction(Fichier, "Imprimer");
  Fichier->addSeparator();
  Quitter = AddAction(Fichier, "Quitter");

  Edition = addMenu(nullptr, "Edition");
  Modifier = AddAction(Edition, "Modifier");
  Supprimer = AddAction(Edition, "Supprimer");

  Options = addMenu(nullptr, "Options");
  GestionnaireDesEssences = AddAction(Options, "GestionnaireDesEssences");
  GestionnaireDesDimensions = addMenu(Options, "GestionnaireDesDimensions");
  DimensionsDesPanneaux = AddAction(GestionnaireDesDimensions, "DimensionsDesPanneaux");
  DimensionsPieces = AddAction(GestionnaireDesDimensions, "DimensionsPieces");
  GestionDesignationsPieces = AddAction(Options, "GestionDesignationsPieces");
  Options->addSeparator();
  Unites = AddAction(Options, "Unites");
  Affichage = AddAction(Options, "Affichage");
  OptionsGl = AddAction(Options, "OptionsGl");
  Options->addSeparator();
  ImportationFichesDebit = AddAction(Options, "ImportationFichesDebit");
  ExportationDesChutes = AddAction(Options, "ExportationDesChutes");

  N11 = addMenu(nullptr, "N11");
  // This title is fixed text: LoadMainFormTexts sets only the captions of this menu's items and
  // its access keys.
  N11->setTitle(QStringLiteral("&?"));
  AideTranchex = AddAction(N11, "AideTranchex");
  PagePresentationdeTranchex = AddAction(N11, "PagePresentationdeTranchex");
  VideosDemonstrationTranchex = AddAction(N11, "VideosDemonstrationTranchex");
  SiteInternetAuteur = AddAction(N11, "SiteInternetAuteur");
  N11->addSeparator();
  MiseANiveau = AddAction(N11, "MiseANiveau");
  AproposdeTranchex = AddAction(N11, "AproposdeTranchex");

  // The language menu is kept hidden; its two items do nothing.
  Langue = addMenu(nullptr, "Langue");
  Langue->setTitle(QStringLiteral("&Langue"));
  // Hiding the menu's action removes it from the bar while its items still exist.
  Langue->menuAction()->setVisible(false);
  Francais = AddAction(Langue, "Francais");
  Francais->setText(QStringLiteral("&Français"));
  Francais->setCheckable(true);
  // FormActivate later checks Anglais as the opposite of this, so it starts unchecked.
  Francais->setChecked(true);
  Anglais = AddAction(Langue, "Anglais");
  Anglais->setText(QStringLiteral("&Anglais"));
  Anglais->setCheckable(true);

  // Menu items call the handlers through lambdas; Enregistrer and the panel's save button both
  // reach EnregistrerClick, while Enre reaches EnreClick.
  connect(Nouveau, &QAction::triggered, this, [this] { NouveauClick(); });
  connect(Ouvrir, &QAction::triggered, this, [this] { OuvrirClick(); });
  connect(Enregistrer, &QAction::triggered, this, [this] { EnregistrerClick(); });
  connect(Enre, &QAction::triggered, this, [this] { EnreClick(); });
  connect(Quitter, &QAction::triggered, this, [this] { QuitterClick(); });
  connect(Imprimer, &QAction::triggered, this, [this] { ImprimerClick(); });
  connect(Unites, &QAction::triggered, this, [this] { UnitesClick(); });
  connect(Etiquettes, &QAction::triggered, this, [this] { EtiquettesClick(); });
  connect(Exporter, &QAction::triggered, this, [this] { ExporterClick(); });
  connect(Recap, &QAction::triggered, this, [this] { RecapClick(); });
  connect(ExportationDesChutes, &QAction::triggered, this,
          [this] { ExportationDesChutesClick(); });
  connect(GestionnaireDesEssences, &QAction::triggered, this,
          [this] { GestionnaireDesEssencesClick(); });
  connect(DimensionsPieces, &QAction::triggered, this, [this] { DimensionsPiecesClick(); });
  connect(DimensionsDesPanneaux, &QAction::triggered, this, [this] { DimensionsDesPanneauxClick(); });
  connect(Modifier, &QAction::triggered, this, [this] { ModifierClick(); });
  connect(OptionsGl, &QAction::triggered, this, [this] { OptionsGlClick(); });
  connect(Affichage, &QAction::triggered, this, [this] { AffichageClick(); });
  connect(GestionDesignationsPieces, &QAction::triggered, this,
          [this] { GestionDesignationsPiecesClick(); });
  connect(Supprimer, &QAction::triggered, this, [this] { SupprimerClick(); });
  connect(Importer, &QAction::triggered, this, [this] { ImporterClick(); });
  connect(ImportationFichesDebit, &QAction::triggered, this, [this] { ImportationFichesDebitClick(); });
}

QToolButton* TFDebit::AddButton(const char* name, bool checkable) {
  // The button belongs to Panel1, so Panel1 must exist before any call. With no focus, a click
  // leaves keyboard focus where it was.
  auto* button = new QToolButton(Panel1);
  button->setObjectName(QString::fromLatin1(name));
  button->setCheckable(checkable);
  button->setAutoRaise(false);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedHeight(kButtonHeight);
  return button;
}

void TFDebit::CreateToolPanel() {
  // The panel is a child of the drawing area and covers its top 31 pixels; its filled background
  // hides the drawing below it.
  Panel1 = new QWidget(View);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setAutoFillBackground(true);
  Panel1->setGeometry(0, 0, View->width(), kPanelHeight);
  auto* row = new QHBoxLayout(Panel1);
  // With these margins and the 31-pixel panel height, the buttons get 25 pixels.
  row->setContentsMargins(2, 3, 2, 3);
  row->setSpacing(1);

  QStyle* s = style();
  auto iconButton = [&](const char* name, QStyle::StandardPixmap pixmap, const QString& hint) {
    QToolButton* b = AddButton(name, false);
    // The faded look is made at the button's own icon height, the size it will draw.
    b->setIcon(WithFadedDisabledLook(s->standardIcon(pixmap), b->iconSize().height()));
    b->setToolTip(hint);
    b->setFixedWidth(kIconButtonWidth);
    return b;
  };
  BtnNouveau = iconButton("BtnNouveau", QStyle::SP_FileIcon, QStringLiteral("Nouveau débit"));
  BtnOuvrir =
      iconButton("BtnOuvrir", QStyle::SP_DialogOpenButton, QStringLiteral("Charger un débit"));
  BtnEnre =
      iconButton("BtnEnre", QStyle::SP_DialogSaveButton, QStringLiteral("Sauvegarder le débit"));
  // The print button has a text caption rather than a standard picture.
  BtnImpression = AddButton("BtnImpression", false);
  BtnImpression->setText(QStringLiteral("Imp"));
  BtnImpression->setToolTip(QStringLiteral("Imprimer"));
  BtnImpression->setFixedWidth(kIconButtonWidth + 6);

  // The three view buttons are checkable. The panel and part buttons get their captions from
  // ApplyWordCaptions, the sheet button from LoadMainFormTexts.
  SBtnPanneaux = AddButton("SBtnPanneaux", true);
  SBtnPanneaux->setFixedWidth(kViewButtonWidth);
  SBtnModeAffPanneaux = AddButton("SBtnModeAffPanneaux", false);
  SBtnModeAffPanneaux->setText(QStringLiteral("..."));
  SBtnModeAffPanneaux->setFixedWidth(kIconButtonWidth);
  SBtnPieces = AddButton("SBtnPieces", true);
  SBtnPieces->setFixedWidth(kViewButtonWidth);
  SBtnFiche = AddButton("SBtnFiche", true);
  SBtnFiche->setFixedWidth(kViewButtonWidth);
  // Its tooltip is set later by LoadMainFormTexts.
  SBtnRecap = iconButton("SBtnRecap", QStyle::SP_FileDialogDetailedView, QString());

  // The page buttons carry a picture and no caption.
  auto navButton = [&](const char* name, QStyle::StandardPixmap picture, const QString& hint) {
    QToolButton* b = iconButton(name, picture, hint);
    b->setFixedWidth(kNavigationButtonWidth);
    return b;
  };
  BtnPremier = navButton("BtnPremier", QStyle::SP_MediaSkipBackward, QStringLiteral("Première page"));
  BtnPrecedant =
      navButton("BtnPrecedant", QStyle::SP_MediaSeekBackward, QStringLiteral("Page précédente"));
  // The page counter is read-only and takes no focus; it starts disabled and DisableJobCommands
  // empties it.
  EdtQuantieme = new QLineEdit(Panel1);
  EdtQuantieme->setObjectName(QStringLiteral("EdtQuantieme"));
  EdtQuantieme->setReadOnly(true);
  EdtQuantieme->setFocusPolicy(Qt::NoFocus);
  EdtQuantieme->setAlignment(Qt::AlignCenter);
  // Wide enough for the widest counter, and 2 pixels shorter than the buttons beside it.
  EdtQuantieme->setFixedSize(CounterWidth(*EdtQuantieme), kButtonHeight - 2);
  EdtQuantieme->setEnabled(false);
  BtnSuivant = navButton("BtnSuivant", QStyle::SP_MediaSeekForward, QStringLiteral("Page suivante"));
  BtnDernier = navButton("BtnDernier", QStyle::SP_MediaSkipForward, QStringLiteral("Dernière page"));

  // Gaps of one pixel, four before the view buttons and before the navigation.
  for (QWidget* w : {static_cast<QWidget*>(BtnNouveau), static_cast<QWidget*>(BtnOuvrir),
                     static_cast<QWidget*>(BtnEnre), static_cast<QWidget*>(BtnImpression)}) {
    row->addWidget(w);
  }
  row->addSpacing(3);
  for (QWidget* w : {static_cast<QWidget*>(SBtnPanneaux),
                     static_cast<QWidget*>(SBtnModeAffPanneaux), static_cast<QWidget*>(SBtnPieces),
                     static_cast<QWidget*>(SBtnFiche), static_cast<QWidget*>(SBtnRecap)}) {
    row->addWidget(w);
  }
  row->addSpacing(3);
  for (QWidget* w : {static_cast<QWidget*>(BtnPremier), static_cast<QWidget*>(BtnPrecedant),
                     static_cast<QWidget*>(EdtQuantieme), static_cast<QWidget*>(BtnSuivant),
                     static_cast<QWidget*>(BtnDernier)}) {
    row->addWidget(w);
  }
  // The stretch keeps the buttons packed to the left however wide the panel grows.
  row->addStretch(1);

  connect(BtnNouveau, &QToolButton::clicked, this, [this] { NouveauClick(); });
  connect(BtnOuvrir, &QToolButton::clicked, this, [this] { OuvrirClick(); });
  connect(BtnEnre, &QToolButton::clicked, this, [this] { EnregistrerClick(); });
  connect(BtnImpression, &QToolButton::clicked, this, [this] { BtnImpressionClick(); });
  // The group is set first, so the handler runs with only the clicked view button down.
  connect(SBtnPanneaux, &QToolButton::clicked, this, [this] {
    PressViewButton(SBtnPanneaux);
    SBtnPanneauxClick();
  });
  connect(SBtnPieces, &QToolButton::clicked, this, [this] {
    PressViewButton(SBtnPieces);
    SBtnPiecesClick();
  });
  connect(SBtnFiche, &QToolButton::clicked, this, [this] {
    PressViewButton(SBtnFiche);
    SBtnFicheClick();
  });
  connect(SBtnModeAffPanneaux, &QToolButton::clicked, this, [this] { SBtnModeAffPanneauxClick(); });
  connect(SBtnRecap, &QToolButton::clicked, this, [this] { SBtnRecapClick(); });
  connect(BtnPremier, &QToolButton::clicked, this, [this] { BtnPremierClick(); });
  connect(BtnPrecedant, &QToolButton::clicked, this, [this] { BtnPrecedentClick(); });
  connect(BtnSuivant, &QToolButton::clicked, this, [this] { BtnSuivantClick(); });
  connect(BtnDernier, &QToolButton::clicked, this, [this] { BtnDernierClick(); });
}

// The three view buttons act as a group: the one clicked stays down, the others go up.
void TFDebit::PressViewButton(QToolButton* pressed) {
  // A checkable button toggles on click, so clicking the one already down would raise it; setting
  // it checked again here puts it back down.
  for (QToolButton* b : {SBtnPanneaux, SBtnPieces, SBtnFiche}) b->setChecked(b == pressed);
}

// Actions and widgets both go through this, so one list can mix menu items and panel buttons; any
// other object is left as it is.
void TFDebit::SetCommandEnabled(QObject* command, bool enabled) {
  if (auto* action = qobject_cast<QAction*>(command)) {
    action->setEnabled(enabled);
  } else if (auto* widget = qobject_cast<QWidget*>(command)) {
    widget->setEnabled(enabled);
  }
}

// ---- Job commands on and off ------------------------------------------------------------------

void TFDebit::EnableJobCommands() {
  // The display mode button and the four page buttons are not in this list: this call leaves them
  // as they were.
  for (QObject* c : std::initializer_list<QObject*>{
           Enregistrer, Enre, Imprimer, Recap, Exporter, Modifier, Supprimer, BtnEnre,
           SBtnPanneaux, SBtnPieces, SBtnFiche, BtnImpression, SBtnRecap}) {
    SetCommandEnabled(c, true);
  }
  // Each time the commands come on, the panels view is the one shown pressed.
  PressViewButton(SBtnPanneaux);
}

void TFDebit::DisableJobCommands() {
  // Every command of the enable list is here too, along with the display mode and page buttons.
  for (QObject* c : std::initializer_list<QObject*>{
           Enregistrer, Enre, Imprimer, Recap, Exporter, Modifier, Supprimer, BtnEnre,
           SBtnPanneaux, SBtnModeAffPanneaux, SBtnRecap, SBtnPieces, SBtnFiche, BtnImpression,
           BtnPremier, BtnPrecedant, BtnSuivant, BtnDernier}) {
    SetCommandEnabled(c, false);
  }
  // All three view buttons up: none of the views can be chosen.
  for (QToolButton* b : {SBtnPanneaux, SBtnPieces, SBtnFiche}) b->setChecked(false);
  // With no job there is no page to count.
  EdtQuantieme->setText(QString());
}

// ---- Texts ----------------------------------------------------------------------------------

MainFormTexts LoadMainWindowTexts() {
  namespace id = TextId::Messages;
  // A free function, so the constructor can fill Texts before any widget is built.
  MainFormTexts t;
  t.AppTitle = Text(TextId::MainForm::AppTitle);
  t.MsgSaveChanges = Text(id::MsgSaveChanges);
  t.MsgNotSaved = Text(id::MsgNotSaved);
  t.MsgOpenError = Text(id::MsgOpenError);
  t.MsgOpenCancelled = Text(id::MsgOpenCancelled);
  t.MsgNewJobError = Text(id::MsgNewJobError);
  t.MsgNewJobCancelled = Text(id::MsgNewJobCancelled);
  t.MsgDeleteTitle = Text(id::MsgDeleteTitle);
  t.MsgDeleteConfirm = Text(id::MsgDeleteConfirm);
  t.MsgExportTitle = Text(id::MsgExportTitle);
  t.MsgExportBadExtension = Text(id::MsgExportBadExtension);
  t.MsgExportBadExtensionEnd = Text(id::MsgExportBadExtensionEnd);
  t.MsgExportDone = Text(id::MsgExportDone);
  t.MsgExportCancelled = Text(id::MsgExportCancelled);
  return t;
}

void TFDebit::LoadMainFormTexts() {
  namespace id = TextId::MainForm;
  // The title goes back to the application name each time the texts are loaded.
  setWindowTitle(Texts.AppTitle);

  // Pairs each menu item with its text id; the offcut export item takes its caption from another
  // group of texts.
  const std::pair<QAction*, int> captions[] = {
      {Nouveau, id::Nouveau},
      {Ouvrir, id::Ouvrir},
      {Enregistrer, id::Enregistrer},
      {Enre, id::Enre},
      {Importer, id::Importer},
      {Exporter, id::Exporter},
      {Recap, id::Recap},
      {Imprimer, id::Imprimer},
      {Quitter, id::Quitter},
      {Modifier, id::Modifier},
      {Supprimer, id::Supprimer},
      {GestionnaireDesEssences, id::GestionnaireDesEssences},
      {Unites, id::Unites},
      {OptionsGl, id::OptionsGl},
      {MiseANiveau, id::MiseANiveau},
      {AideTranchex, id::AideTranchex},
      {AproposdeTranchex, id::AproposdeTranchex},
      {PagePresentationdeTranchex, id::PagePresentationdeTranchex},
      {SiteInternetAuteur, id::SiteInternetAuteur},
      {VideosDemonstrationTranchex, id::VideosDemonstrationTranchex},
      {Etiquettes, id::Etiquettes},
      {Affichage, id::Affichage},
      {GestionDesignationsPieces, id::GestionDesignationsPieces},
      {ImportationFichesDebit, id::ImportationFichesDebit},
      {ExportationDesChutes, TextId::OffcutExport::TextOffcutExport},
  };
  Fichier->setTitle(Text(id::Fichier));
  Edition->setTitle(Text(id::Edition));
  Options->setTitle(Text(id::Options));
  for (const auto& [action, textId] : captions) action->setText(Text(textId));
  // The print shortcut is set after the caption, and it is the same on every language.
  Imprimer->setShortcut(QKeySequence::Print);

  // The four words start from the language texts; the options may replace them.
  if (settings_.CustomWordsLoaded == 0) ApplyDefaultWords(settings_);
  ApplyWordCaptions();
  SBtnModeAffPanneaux->setToolTip(Text(id::SBtnModeAffPanneauxHint));

  GestionnaireDesDimensions->setTitle(Text(id::GestionnaireDesDimensions));
  // The plural word is lowered and added after the text, so the word "Pièces" gives the text
  // followed by "pièces".
  DimensionsPieces->setText(Text(id::DimensionsOf) +
                            QString::fromStdString(settings_.WordParts).toLower());
  DimensionsDesPanneaux->setText(Text(id::DimensionsOf) +
                                 QString::fromStdString(settings_.WordPanels).toLower());

  SBtnFiche->setText(Text(id::SBtnFiche));
  SBtnFiche->setToolTip(Text(id::SBtnFicheHint));
  SBtnRecap->setToolTip(QStringLiteral("Récapitulatif du débit"));
  // Run last, once every caption in these menus has its final text.
  for (QMenu* menu : {Fichier, Edition, Options, GestionnaireDesDimensions, N11})
    AssignAccessKeys(*menu);
}

// The view buttons carry the words, shortened to the button's width whichever way they came
// (the language texts, the options file, the options form), and the views show them at once.
void TFDebit::ApplyWordCaptions() {
  // The average character width feeds EllipsizeText with a pixel budget of the button's width less
  // 6, so a 64-pixel button gives 58.
  const int c = QFontMetrics(font()).averageCharWidth();
  auto apply = [c](QToolButton* button, const std::string& word) {
    button->setText(QString::fromStdString(EllipsizeText(word, c, button->width() - 6)));
    // The tooltip keeps the whole word when the caption is shortened.
    button->setToolTip(QString::fromStdString(word));
  };
  apply(SBtnPanneaux, settings_.WordPanel);
  apply(SBtnPieces, settings_.WordPart);
  ApplyViewMenuWords();
  // The views draw the words too, so they are repainted now.
  View->update();
}

// ---- Start-up -------------------------------------------------------------------------------

void TFDebit::showEvent(QShowEvent* event) {
  // The base class handles the event first, on every show.
  QMainWindow::showEvent(event);
  // The first showing only: a second run would reload every file over unsaved edits.
  if (activated_) return;
  activated_ = true;
  FormActivate();
}

void TFDebit::LoadSettingsFiles() {
  // The folder's QString is turned into a path through its UTF-8 form.
  const std::filesystem::path folder = ProgramFolder.toStdString();
  std::vector<FileLoadResult> refused;
  // If the loader throws, refused stays empty: only the one notice is shown, and start-up goes on
  // with whatever settings_ then holds.
  try {
    refused = tranchex::LoadSettingsFiles(folder, settings_);
  } catch (const std::exception& e) {
    // Start-up goes on with what was loaded.
    prompts_.Notice(Texts.MsgOpenError, Texts.MsgOpenError + QString::fromUtf8(e.what()),
                    PromptIcon::Warning);
  }
  for (const FileLoadResult& r : refused) {
    QString message = QString::fromStdString(r.Message);
    // The detail, when there is one, goes on its own line under the message.
    if (!r.Detail.empty()) message += QStringLiteral("\n") + QString::fromStdString(r.Detail);
    prompts_.Notice(Texts.MsgOpenError, message, PromptIcon::Warning);
  }
  // The loaded options may have replaced the four words, so the view buttons are written again.
  ApplyWordCaptions();
}

void TFDebit::FormActivate() {
  // The folder is made first, so the lock file and the lists can be created in a new data folder.
  QDir().mkpath(ProgramFolder);
  Anglais->setChecked(!Francais->isChecked());
  LoadMainFormTexts();
  // The lock is taken before any list is read. A lock that is not taken is only told, and start-up
  // goes on either way.
  LockDataFolder();
  // Before the lists are read: a list written in between by another copy is then taken as
  // changed, never as ours.
  {
    std::vector<std::string> lists = SettingsFileNames();
    lists.emplace_back(kRecentJobsFileName);
    // Kept in listsRead_ until closing, when FormClose and SaveRecentJobs compare each list
    // against these digests before writing it.
    listsRead_ = TakeListDigests(ProgramFolder.toStdString(), lists);
  }
  LoadSettingsFiles();
  // The files of places in use that earlier versions left, when no process holds them: gone.
  RemoveDeadSpeciesUses(ProgramFolder.toStdString());

  settings_.RecentJobs = ReadRecentJobsFile(RecentJobsFilePath(ProgramFolder.toStdString()));
  // This copy is kept to tell, at close, whether the recent jobs changed during the run.
  recentAtStart_ = settings_.RecentJobs;
  RebuildRecentMenu();

  // The measures come from the client area as it is now shown.
  if (QLayout* l = layout()) l->activate();
  FormResize();

  // The window shows and paints first: the update check may wait seconds for the server. The
  // check then runs before the job named on the command line opens. A window that is never
  // painted (hidden at once) goes on after a short wait.
  MiseANiveau->setVisible(false);
  // While this flag is set, closeEvent defers any close, and ContinueStartUp is allowed to queue
  // the rest.
  startingUp_ = true;
  // After 1000 ms the start-up goes on even if the window was never painted; the guard in
  // ContinueStartUp makes any later call do nothing.
  QTimer::singleShot(kFirstPaintWaitMs, this, [this] { ContinueStartUp(); });
}

void TFDebit::ContinueStartUp() {
  // Once FinishStartUp has cleared startingUp_, or a call has already been queued, nothing more
  // happens: the rest of start-up runs at most once.
  if (!startingUp_ || startUpQueued_) return;
  startUpQueued_ = true;
  // Queued, so FinishStartUp runs from the event loop after the current handler has returned, not
  // inside it.
  QMetaObject::invokeMethod(this, [this] { FinishStartUp(); }, Qt::QueuedConnection);
}

void TFDebit::FinishStartUp() {
  // The update check comes first, before a job named on the command line opens.
  RunUpdateCheck();
  if (!CommandLineJob) {
    // With no job to open, the commands stay off.
    DisableJobCommands();
  } else {
    CommandLineOpen();
  }
  startingUp_ = false;
  // A close asked for during start-up is carried out now that start-up is over.
  if (closeRequested_) {
    closeRequested_ = false;
    // close() goes through closeEvent again, now with startingUp_ cleared, so the usual close
    // runs.
    close();
  }
}

// ---- Closing --------------------------------------------------------------------------------

void TFDebit::QuitterClick() { close(); }

// One file: its own message (text 215 for a read-only one). Several: one line each, the file's
// name and why.
void TFDebit::ReportUnsavedSettingsFiles(const std::vector<SettingsFileError>& failures) {
  // No failures, no notice.
  if (failures.empty()) return;
  QString text;
  if (failures.size() == 1) {
    // A single failure shows its message as it stands, line breaks included.
    text = QString::fromUtf8(failures.front().what());
  } else {
    QStringList lines;
    for (const SettingsFileError& e : failures) {
      // With several, each message's line breaks become spaces, so each failure fills one line:
      // two failures give two lines of the form "name : reason".
      lines << QString::fromStdString(e.fileName()) + QStringLiteral(" : ") +
                   QString::fromUtf8(e.what()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    text = lines.join(QLatin1Char('\n'));
  }
  prompts_.Notice(Texts.MsgOpenError, text, PromptIcon::Warning);
}

void TFDebit::closeEvent(QCloseEvent* event) {
  // Start-up is not interrupted: the close waits for its end.
  if (startingUp_) {
    closeRequested_ = true;
    event->ignore();
    return;
  }
  // FormClose decides: false keeps the window and the job.
  if (FormClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool TFDebit::FormClose() {
  const std::filesystem::path folder = ProgramFolder.toStdString();
  // The reference stores that changed, before the job prompt; those that could not be written
  // are told in one box, whatever their number. A list another copy wrote since this one read
  // it is not written over: each is looked at and written under its lock, so a copy closing at
  // the same moment is seen too.
  ReportUnsavedSettingsFiles(SaveDirtySettingsFiles(folder, settings_, &listsRead_));
  QStringList notSaved;
  for (const std::string& name : listsRead_.ChangedOnDisk)
    notSaved << QString::fromStdString(name);

  // Cancelling the save dialog, or a save that failed, keeps the window and the job.
  if (OfferToSaveJob(SavePromptUse::CloseWindow) != SavePromptOutcome::GoOn) return false;
  // The places a job opened here names past the list, still owed: the last moment to reserve
  // them, waiting for the lock as a save does; told when it still cannot be had.
  ReservePendingSpecies(SpeciesReservationMoment::Close);

  // Recent jobs come last; a recent-jobs list another copy changed joins the same notice as the
  // settings lists.
  SaveRecentJobs(notSaved);
  TellListsNotSaved(notSaved);
  return true;
}

void TFDebit::SaveRecentJobs(QStringList& notSaved) {
  const std::filesystem::path folder = ProgramFolder.toStdString();
  // Compared with the copy taken at start, so only a list this run changed counts as a loss.
  const bool changed = settings_.RecentJobs != recentAtStart_;
  // With no recorded digest, a null pointer is passed.
  const auto read = listsRead_.Digests.find(kRecentJobsFileName);
  // Written always, unless another copy wrote it since; a file that cannot be written is not
  // reported, as the job files' own writer does not report it, but a lock another copy holds
  // past the wait is, when this copy's jobs are left out.
  try {
    // A false result means the file was left unwritten; that is told only when this run changed
    // the list, as an unchanged one loses nothing.
    if (!WriteListFileUnlessChanged(
            folder, kRecentJobsFileName, read != listsRead_.Digests.end() ? &read->second : nullptr,
            kListLockPatience,
            [&] { WriteRecentJobsFile(RecentJobsFilePath(folder), settings_.RecentJobs); }) &&
        changed) {
      notSaved << QString::fromLatin1(kRecentJobsFileName);
    }
  } catch (const SettingsFileError& e) {
    // A write error is reported only for a changed list. Any other exception is dropped, and the
    // close goes on.
    if (changed) ReportUnsavedSettingsFiles({e});
  } catch (const std::exception&) {
  }
}

void TFDebit::LockDataFolder() {
  // The lock file sits in the data folder under the fixed name Tranchex.lock.
  const QString path = QDir(ProgramFolder).filePath(QStringLiteral("Tranchex.lock"));
  // When taken, dataLock_ keeps the lock for the window's lifetime; HeldDataLock lets it go and
  // removes its file when it goes.
  const DataLockResult result = TakeDataFolderLock(path, dataLock_);
  const QString folder = QDir::toNativeSeparators(ProgramFolder);
  // Added to the notices where another copy may be running, to tell what happens to the shared
  // lists at close.
  const QString listsKept = QStringLiteral(
      "\nA la fermeture, une liste que l'autre fenêtre aura enregistrée entre-temps (dimensions, "
      "désignations, étiquettes, options, unité, débits récents) ne sera pas remplacée. La liste "
      "des essences est partagée : chaque essence ajoutée y est enregistrée aussitôt.");
  switch (result.What) {
    // Nothing is said when the lock is taken, or when the folder takes no lock and none was left.
    case DataLockResult::Kind::Taken:
    case DataLockResult::Kind::NotTaken:
      return;
    // The lock's name is taken by something that is not a plain file, so another copy would not be
    // detected.
    case DataLockResult::Kind::NotAFile:
      prompts_.Notice(Texts.AppTitle,
                      QStringLiteral("Le verrou du dossier de données n'a pas pu être pris : ") +
                          QDir::toNativeSeparators(path) +
                          QStringLiteral(" n'est pas un fichier ordinaire.\nUne autre fenêtre "
                                         "de Tranchex sur ce dossier ne sera pas signalée.") +
                          listsKept,
                      PromptIcon::Exclamation);
      return;
    // A leftover lock could not be removed; the system's reason is shown, and the lists will not
    // be saved in that folder.
    case DataLockResult::Kind::FolderNotWritable:
      prompts_.Notice(Texts.AppTitle,
                      QStringLiteral("Le dossier de données ne peut pas être écrit (%1) :\n")
                              .arg(result.Reason) +
                          folder +
                          QStringLiteral("\nLes listes (essences, dimensions, désignations, "
                                         "étiquettes, options, unité, débits récents) n'y "
                                         "seront pas enregistrées."),
                      PromptIcon::Exclamation);
      return;
    // Another computer's lock: its host name and the time it wrote the lock are shown, the date as
    // "dd/MM/yyyy à HH:mm".
    case DataLockResult::Kind::HeldElsewhere:
      prompts_.Notice(Texts.AppTitle,
                      QStringLiteral("Tranchex est déjà ouvert sur ce dossier de données par "
                                     "l'ordinateur « %1 », depuis le %2 :\n")
                              .arg(result.Host,
                                   result.Since.toString(QStringLiteral("dd/MM/yyyy à HH:mm"))) +
                          folder +
                          QStringLiteral("\nUne fois Tranchex fermé sur l'ordinateur « %1 », le "
                                         "fichier Tranchex.lock peut y être supprimé à la main.")
                              .arg(result.Host) +
                          listsKept,
                      PromptIcon::Exclamation);
      return;
    // A process on this machine holds the lock, and this copy goes on beside it.
    case DataLockResult::Kind::HeldHere:
      prompts_.Notice(Texts.AppTitle,
                      QStringLiteral("Tranchex est déjà ouvert sur ce dossier de données :\n") +
                          folder + listsKept,
                      PromptIcon::Exclamation);
      return;
    case DataLockResult::Kind::Unjudged:
      // Left as it is: removing a live copy's lock would let a third copy start unseen.
      prompts_.Notice(Texts.AppTitle,
                      QStringLiteral("Tranchex est peut-être déjà ouvert sur ce dossier de "
                                     "données : son verrou Tranchex.lock ne peut pas être "
                                     "vérifié ici.\n") +
                          folder +
                          QStringLiteral("\nUne fois qu'aucun autre Tranchex n'est ouvert sur "
                                         "ce dossier, le fichier Tranchex.lock peut y être "
                                         "supprimé à la main.") +
                          listsKept,
                      PromptIcon::Exclamation);
      return;
  }
}

void TFDebit::TellListsNotSaved(const QStringList& names) {
  // When every list was written, nothing is shown.
  if (names.isEmpty()) return;
  prompts_.Notice(Texts.AppTitle,
                  QStringLiteral("Une autre fenêtre de Tranchex a enregistré ces listes depuis "
                                 "leur lecture ; vos modifications n'y ont pas été "
                                 "enregistrées :\n") +
                      names.join(QLatin1Char('\n')),
                  PromptIcon::Exclamation);
}

}  // namespace tranchex
