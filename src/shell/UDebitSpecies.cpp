// The main window's changes of the species list: the species manager, the one home through which
// the entry forms, the manager and the import add a species, and the reservation of the places a
// job from another data folder names. A job file names each record's species by its place in
// "FEssences.dat", and a place names its species for good: every change is on disk, under the
// species file's lock and with what other copies wrote taken in, before any record can name it.

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "dialogs/DialogFrame.h"
#include "dialogs/UGestEssence.h"
#include "job/SettingsFiles.h"
#include "job/SpeciesList.h"
#include "platform/Prompts.h"
#include "platform/TextIds.h"
#include "platform/Texts.h"
#include "shell/UDebit.h"

namespace tranchex {
namespace {

// Why the species file could not take a change, with the file's name.
QString SpeciesFileRefusal(const QString& what, const SettingsFileError& e,
                           const std::filesystem::path& folder) {
  return what + QStringLiteral("\nLa liste des essences n'a pas pu être enregistrée dans ") +
         QDir::toNativeSeparators(QString::fromStdString((folder / e.fileName()).string())) +
         QStringLiteral(" :\n") + QString::fromUtf8(e.what());
}

QString Quoted(const std::vector<std::string>& names) {
  QStringList quoted;
  for (const std::string& name : names)
    quoted << QStringLiteral("« ") + QString::fromStdString(name) + QStringLiteral(" »");
  return quoted.join(QStringLiteral(", "));
}

}  // namespace

std::optional<std::vector<std::int32_t>> TFDebit::AddSpeciesNames(
    const std::vector<std::string>& names, const QString& caption) {
  const std::filesystem::path folder = ProgramFolder.toStdString();
  try {
    std::vector<std::int32_t> places =
        AddSpecies(folder, settings_, job_, speciesCopies_, names, speciesToReserve_);
    speciesToReserve_.clear();  // made with the addition
    View->update();
    return places;
  } catch (const SettingsFileError& e) {
    prompts_.Notice(caption,
                    SpeciesFileRefusal(QStringLiteral("Pas d'ajout à la liste des essences : ") +
                                           Quoted(names) + QStringLiteral("."),
                                       e, folder),
                    PromptIcon::Warning);
    return std::nullopt;
  }
}

std::optional<int> TFDebit::AddTypedSpecies(const std::string& name) {
  const auto places = AddSpeciesNames(
      {name}, QString::fromStdString(LoadString(TextId::PanelForm::NewSpeciesCaption)));
  if (!places || places->empty()) return std::nullopt;
  return places->front();
}

bool TFDebit::RetireSpeciesAt(std::size_t place) {
  const std::filesystem::path folder = ProgramFolder.toStdString();
  const std::string name = place < settings_.SpeciesNames.size() ? settings_.SpeciesNames[place]
                                                                 : std::string();
  try {
    RetireSpecies(folder, settings_, {place});
    View->update();
    return true;
  } catch (const SettingsFileError& e) {
    prompts_.Notice(TFGestEssence::kAddCaption,
                    SpeciesFileRefusal(QStringLiteral("Essence non supprimée : ") +
                                           Quoted({name}) + QStringLiteral("."),
                                       e, folder),
                    PromptIcon::Warning);
    return false;
  }
}

void TFDebit::TakeInSpeciesList() {
  TakeInSpeciesFile(ProgramFolder.toStdString(), settings_);
}

void TFDebit::ReserveOpenedJobSpecies() {
  TakeInSpeciesList();
  const std::vector<std::int64_t> named = SpeciesPlacesNamed(job_);
  const std::size_t size = settings_.SpeciesNames.size();
  const std::vector<std::int64_t> far = FarSpeciesPlaces(named, size);
  // Added to what is still owed: an earlier job's file names its places all the same.
  for (const std::int64_t place : ReservableSpeciesPlaces(named, size)) {
    if (std::find(speciesToReserve_.begin(), speciesToReserve_.end(), place) ==
        speciesToReserve_.end()) {
      speciesToReserve_.push_back(place);
    }
  }
  const QString jobName = QStringLiteral("« ") + QString::fromStdString(job_.JobName) +
                          QStringLiteral(" »");
  if (!far.empty()) {
    QStringList places;
    for (const std::int64_t place : far) places << QString::number(place);
    prompts_.Notice(
        Texts.AppTitle,
        QStringLiteral("Le débit %1 nomme des essences à des places que la liste des essences de "
                       "ce dossier ne peut pas lui garder (%2) : elles se lisent « %3 ».")
            .arg(jobName, places.join(QStringLiteral(", ")),
                 QString::fromStdString(LoadString(TextId::Columns::TextNotSpecified))),
        PromptIcon::Exclamation);
  }
  if (speciesToReserve_.empty()) return;
  const std::filesystem::path folder = ProgramFolder.toStdString();
  try {
    ReserveSpecies(folder, settings_, speciesToReserve_);
    speciesToReserve_.clear();
  } catch (const SettingsFileError& e) {
    KeepTryingSpeciesReservation();
    prompts_.Notice(
        Texts.AppTitle,
        SpeciesFileRefusal(
            QStringLiteral("Les essences du débit %1 venues d'un autre dossier de données n'ont "
                           "pas pu être réservées dans la liste des essences : elles le seront "
                           "dès que la liste pourra être verrouillée, au plus tard à la "
                           "fermeture.")
                .arg(jobName),
            e, folder),
        PromptIcon::Warning);
  }
}

void TFDebit::KeepTryingSpeciesReservation() {
  if (speciesReservationRetry_ == nullptr) {
    speciesReservationRetry_ = new QTimer(this);
    speciesReservationRetry_->setInterval(1000);
    connect(speciesReservationRetry_, &QTimer::timeout, this, [this] {
      // Only while the window waits for the user: never under a form or a message, which may
      // be showing the list.
      if (QApplication::activeModalWidget() == nullptr && QApplication::activePopupWidget() == nullptr)
        ReservePendingSpecies(SpeciesReservationMoment::Soon);
    });
  }
  if (!speciesToReserve_.empty()) speciesReservationRetry_->start();
}

void TFDebit::ReservePendingSpecies(SpeciesReservationMoment moment) {
  if (speciesToReserve_.empty()) {
    if (speciesReservationRetry_ != nullptr) speciesReservationRetry_->stop();
    return;
  }
  const std::filesystem::path folder = ProgramFolder.toStdString();
  try {
    // A try in passing does not wait: the lock is tried again a second later.
    ReserveSpecies(folder, settings_, speciesToReserve_,
                   moment == SpeciesReservationMoment::Soon ? std::chrono::milliseconds(0)
                                                            : kSpeciesLockPatience);
    speciesToReserve_.clear();
    if (speciesReservationRetry_ != nullptr) speciesReservationRetry_->stop();
  } catch (const SettingsFileError& e) {
    KeepTryingSpeciesReservation();
    if (moment == SpeciesReservationMoment::Soon) return;
    ResetBusy();
    QStringList places;
    for (const std::int64_t place : speciesToReserve_) places << QString::number(place);
    const QString what =
        moment == SpeciesReservationMoment::Save
            ? QStringLiteral("Les essences du débit « %1 » venues d'un autre dossier de données "
                             "n'ont toujours pas pu être réservées dans la liste des essences : "
                             "le débit est enregistré tel quel, elles le seront dès que la liste "
                             "pourra être verrouillée, au plus tard à la fermeture.")
                  .arg(QString::fromStdString(job_.JobName))
            : (places.size() == 1
                   ? QStringLiteral("La place %1 de la liste des essences, que nomme un débit "
                                    "venu d'un autre dossier de données, n'a pas pu être réservée "
                                    "avant la fermeture : une essence ajoutée ensuite sur ce "
                                    "dossier pourrait la prendre. Rouvrez ce débit sur ce dossier "
                                    "pour la réserver.")
                   : QStringLiteral("Les places %1 de la liste des essences, que nomme un débit "
                                    "venu d'un autre dossier de données, n'ont pas pu être "
                                    "réservées avant la fermeture : une essence ajoutée ensuite "
                                    "sur ce dossier pourrait les prendre. Rouvrez ce débit sur ce "
                                    "dossier pour les réserver."))
                  .arg(places.join(QStringLiteral(", ")));
    prompts_.Notice(Texts.AppTitle, SpeciesFileRefusal(what, e, folder), PromptIcon::Warning);
  }
}

// The manager shows the names the list offers, with what other copies added; a name added joins
// the file at once, a name deleted is retired at once. Nothing is refused for being in use: every
// record that names a retired species still reads it.
void TFDebit::GestionnaireDesEssencesClick() {
  TFGestEssence& dialog = *FGestEssence;
  TakeInSpeciesList();
  dialog.SpeciesList = &settings_.SpeciesNames;
  dialog.SpeciesRetired = &settings_.SpeciesRetired;
  dialog.AddSpecies = [this](const std::string& name) { return AddTypedSpecies(name); };
  dialog.RetireSpecies = [this](std::size_t place) { return RetireSpeciesAt(place); };
  PlaceDialog(dialog, *this, 14);
  prompts_.ShowModal(dialog);
  dialog.AddSpecies = nullptr;
  dialog.RetireSpecies = nullptr;
  View->update();
}

}  // namespace tranchex
