/*
 * Gives the species lists what they show, gathers the places a job and its entry copies name,
 * sorts those places into reservable and far ones, and wraps the three kinds of species-file
 * change. Each change fills one SpeciesChange and hands it to ChangeSpeciesFile, which updates the
 * settings' list.
 */
#include "job/SpeciesList.h"

#include <algorithm>

#include "job/SettingsFiles.h"
#include "platform/Cp1252.h"

namespace tranchex {

// A reserved place has an empty name and is never shown. The retired marks may be fewer than the
// names, and a place past them counts as not retired.
bool SpeciesShown(const std::vector<std::string>& names, const std::vector<std::uint8_t>& retired,
                  std::int64_t place) {
  if (place < 0 || place >= static_cast<std::int64_t>(names.size())) return false;
  const auto i = static_cast<std::size_t>(place);
  return !names[i].empty() && (i >= retired.size() || !retired[i]);
}

std::vector<std::size_t> SpeciesShownOrder(const std::vector<std::string>& names,
                                           const std::vector<std::uint8_t>& retired) {
  std::vector<std::size_t> order;
  order.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (SpeciesShown(names, retired, static_cast<std::int64_t>(i))) order.push_back(i);
  }
  // The places enter in ascending order, so the stable sort keeps equal names in place order:
  // "Chêne" at 4 and at 1 show as 1, then 4.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return Cp1252Less(names[a], names[b]);
  });
  return order;
}

std::int32_t FirstShownSpecies(const Settings& settings) {
  const std::vector<std::size_t> shown =
      SpeciesShownOrder(settings.SpeciesNames, settings.SpeciesRetired);
  // The first place in shown order, not the lowest place.
  return shown.empty() ? kNoSpecies : static_cast<std::int32_t>(shown.front());
}

std::vector<std::int64_t> SpeciesPlacesNamed(const JobState& job,
                                             const SpeciesRecordCopies& copies) {
  std::vector<std::int64_t> places;
  // A simple job's records keep 0, which names nothing.
  if (job.JobKind == 1) return places;
  const auto note = [&](std::int32_t species) { places.push_back(species); };
  for (const auto& panel : job.JobPanels) note(panel.Species);
  for (const auto& part : job.JobParts) note(part.Species);
  for (const auto& panel : job.ResultPanels) {
    note(panel.Species);
    for (const auto& part : panel.PlacedParts) note(part.Species);
  }
  for (const auto& group : job.PartGroups) {
    for (const auto& part : group) note(part.Species);
  }
  for (const auto& offcut : job.Offcuts) note(offcut.Species);
  for (const auto& characteristic : job.PanelCharacteristics) note(characteristic.Species);
  // A null copy pointer is skipped.
  for (const PanelList* panels : copies.Panels) {
    if (panels != nullptr)
      for (const auto& panel : *panels) note(panel.Species);
  }
  for (const PartList* parts : copies.Parts) {
    if (parts != nullptr)
      for (const auto& part : *parts) note(part.Species);
  }
  // Each place appears once, in ascending order, whatever number of records name it.
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  return places;
}

std::vector<std::int64_t> ReservableSpeciesPlaces(const std::vector<std::int64_t>& places,
                                                  std::size_t listSize) {
  std::vector<std::int64_t> out;
  for (const std::int64_t place : places) {
    if (SpeciesPlaceReservable(place, listSize)) out.push_back(place);
  }
  return out;
}

std::vector<std::int64_t> FarSpeciesPlaces(const std::vector<std::int64_t>& places,
                                           std::size_t listSize) {
  std::vector<std::int64_t> out;
  for (const std::int64_t place : places) {
    // A far place lies past the list but stays below kMaxSpeciesPlaces, so kNoSpecies is never
    // one. For a list of 10 places, 5000 lies past the reserve reach of 10 + 1000 and is far,
    // while 500 is reservable.
    if (place >= static_cast<std::int64_t>(listSize) &&
        place < static_cast<std::int64_t>(kMaxSpeciesPlaces) &&
        !SpeciesPlaceReservable(place, listSize)) {
      out.push_back(place);
    }
  }
  return out;
}

std::vector<std::int32_t> AddSpecies(const std::filesystem::path& dataFolder, Settings& settings,
                                     const JobState& job, const SpeciesRecordCopies& copies,
                                     const std::vector<std::string>& names,
                                     const std::vector<std::int64_t>& reserve) {
  SpeciesChange change;
  change.Reserve = reserve;
  // The places the job and the copies name are never handed to a new name; ChangeSpeciesFile
  // reserves them instead. Places is filled in by ChangeSpeciesFile.
  change.Avoid = SpeciesPlacesNamed(job, copies);
  change.Add = names;
  ChangeSpeciesFile(dataFolder, settings, change);
  return change.Places;
}

void ReserveSpecies(const std::filesystem::path& dataFolder, Settings& settings,
                    const std::vector<std::int64_t>& reserve, std::chrono::milliseconds patience) {
  SpeciesChange change;
  change.Reserve = reserve;
  // Only a reservation sets its own wait for the lock; add and retire keep kSpeciesLockPatience.
  change.Patience = patience;
  ChangeSpeciesFile(dataFolder, settings, change);
}

void RetireSpecies(const std::filesystem::path& dataFolder, Settings& settings,
                   const std::vector<std::size_t>& places) {
  SpeciesChange change;
  change.Retire = places;
  ChangeSpeciesFile(dataFolder, settings, change);
}

}  // namespace tranchex
