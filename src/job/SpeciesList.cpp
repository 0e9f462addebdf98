#include "job/SpeciesList.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "job/SettingsFiles.h"
#include "platform/Cp1252.h"

namespace tranchex {
namespace {

// Calls f with every species index the job holds (a reference into the job, const when the job
// is).
template <class Job, class F>
void ForEachSpecies(Job& job, F&& f) {
  for (auto& panel : job.JobPanels) f(panel.Species);
  for (auto& part : job.JobParts) f(part.Species);
  for (auto& panel : job.ResultPanels) {
    f(panel.Species);
    for (auto& part : panel.PlacedParts) f(part.Species);
  }
  for (auto& group : job.PartGroups) {
    for (auto& part : group) f(part.Species);
  }
  for (auto& offcut : job.Offcuts) f(offcut.Species);
  for (auto& characteristic : job.PanelCharacteristics) f(characteristic.Species);
}

std::int32_t ClampToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(v, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::vector<std::size_t> SpeciesShownOrder(const std::vector<std::string>& names) {
  std::vector<std::size_t> order;
  order.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!names[i].empty()) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return Cp1252Less(names[a], names[b]);
  });
  return order;
}

std::vector<bool> SpeciesUsedByJob(const JobState& job, std::size_t listSize) {
  std::vector<bool> used(listSize, false);
  ForEachSpecies(job, [&](std::int32_t species) {
    if (species >= 0 && static_cast<std::size_t>(species) < listSize)
      used[static_cast<std::size_t>(species)] = true;
  });
  return used;
}

namespace {

// Calls f with every species index of the job and of the forms' copies, each copy once and never
// a list of the job's own.
template <class F>
void ForEachRecordSpecies(JobState& job, const SpeciesRecordCopies& copies, F&& f) {
  ForEachSpecies(job, f);
  std::vector<const void*> done{&job.JobPanels, &job.JobParts};
  const auto once = [&](const void* list) {
    if (list == nullptr || std::find(done.begin(), done.end(), list) != done.end()) return false;
    done.push_back(list);
    return true;
  };
  for (PanelList* panels : copies.Panels) {
    if (!once(panels)) continue;
    for (auto& panel : *panels) f(panel.Species);
  }
  for (PartList* parts : copies.Parts) {
    if (!once(parts)) continue;
    for (auto& part : *parts) f(part.Species);
  }
}

}  // namespace

bool MoveSpeciesPastList(JobState& job, const SpeciesRecordCopies& copies, std::size_t oldSize,
                         std::size_t newSize) {
  if (newSize <= oldSize) return false;
  const auto growth = static_cast<std::int64_t>(newSize - oldSize);
  bool moved = false;
  ForEachRecordSpecies(job, copies, [&](std::int32_t& species) {
    if (species < 0 || static_cast<std::size_t>(species) < oldSize) return;
    const std::int32_t next = ClampToInt32(species + growth);
    if (next != species) {
      species = next;
      moved = true;
    }
  });
  return moved;
}

bool MoveSpeciesPastEveryList(JobState& job, const SpeciesRecordCopies& copies,
                              std::size_t size) {
  const auto far = static_cast<std::int64_t>(kMaxSpeciesPlaces);
  const auto listSize = static_cast<std::int64_t>(size);
  // Past the places already moved there, so that two places never become one.
  std::int64_t offset = far;
  std::int64_t last = -1;
  ForEachRecordSpecies(job, copies, [&](std::int32_t& species) {
    if (species >= far && species != kNoSpecies)
      offset = std::max<std::int64_t>(offset, std::int64_t{species} + 1);
    if (species >= listSize && species < far) last = std::max<std::int64_t>(last, species);
  });
  if (last < 0 || offset + (last - listSize) >= kNoSpecies) return false;
  ForEachRecordSpecies(job, copies, [&](std::int32_t& species) {
    if (species >= listSize && species < far)
      species = static_cast<std::int32_t>(offset + (species - listSize));
  });
  return true;
}

namespace {

// The job's places past the list follow the list's growth from oldSize.
void FollowGrowth(Settings& settings, JobState& job, const SpeciesRecordCopies& copies,
                  std::size_t oldSize) {
  if (MoveSpeciesPastList(job, copies, oldSize, settings.SpeciesNames.size())) job.JobModified = 1;
}

}  // namespace

std::vector<std::int32_t> AddSpecies(const std::filesystem::path& dataFolder, Settings& settings,
                                     JobState& job, const SpeciesRecordCopies& copies,
                                     const std::vector<std::string>& names,
                                     std::unique_ptr<HeldFile>* uses) {
  const std::size_t oldSize = settings.SpeciesNames.size();
  bool followed = false;
  std::vector<std::int32_t> places = AddSpeciesToFile(
      dataFolder, settings, names,
      uses == nullptr ? SpeciesPlacesStep{} : [&](const std::vector<std::int32_t>& given) {
        FollowGrowth(settings, job, copies, oldSize);
        followed = true;
        std::vector<std::size_t> used =
            SpeciesPlacesNamed(job, copies, settings.SpeciesNames.size());
        for (const std::int32_t place : given) used.push_back(static_cast<std::size_t>(place));
        try {
          WriteSpeciesUses(dataFolder, *uses, used);
        } catch (const SettingsFileError&) {
          // The names are on disk all the same: the addition stands.
        }
      });
  if (!followed) FollowGrowth(settings, job, copies, oldSize);
  return places;
}

void TakeInSpecies(const std::filesystem::path& dataFolder, Settings& settings, JobState& job,
                   const SpeciesRecordCopies& copies) {
  const std::size_t oldSize = settings.SpeciesNames.size();
  TakeInSpeciesFile(dataFolder, settings);
  FollowGrowth(settings, job, copies, oldSize);
}

std::vector<std::size_t> DeleteSpecies(const std::filesystem::path& dataFolder,
                                       Settings& settings, JobState& job,
                                       const SpeciesRecordCopies& copies,
                                       const std::vector<std::size_t>& places,
                                       const HeldFile* own) {
  const std::size_t oldSize = settings.SpeciesNames.size();
  std::vector<std::size_t> kept = DeleteSpeciesFromFile(dataFolder, settings, places, own);
  FollowGrowth(settings, job, copies, oldSize);
  return kept;
}

void SaveJobKeepingSpecies(const std::filesystem::path& dataFolder, Settings& settings,
                           JobState& job, const SpeciesRecordCopies& copies,
                           const std::function<void()>& write) {
  const std::size_t oldSize = settings.SpeciesNames.size();
  bool takenIn = false;
  try {
    TakeInSpeciesFileLocked(dataFolder, settings, [&] {
      takenIn = true;
      FollowGrowth(settings, job, copies, oldSize);
      if (MoveSpeciesPastEveryList(job, copies, settings.SpeciesNames.size()))
        job.JobModified = 1;
      write();
    });
  } catch (const SettingsFileError&) {
    if (takenIn) throw;
    // The list cannot be reached: no copy hands out a place meanwhile (an addition needs the
    // same lock and file), and the job is written as it stands, nothing of it lost.
    write();
  }
}

std::vector<std::size_t> SpeciesPlacesNamed(const JobState& job, const SpeciesRecordCopies& copies,
                                            std::size_t listSize) {
  std::vector<bool> used = SpeciesUsedByJob(job, listSize);
  const auto mark = [&](std::int32_t species) {
    if (species >= 0 && static_cast<std::size_t>(species) < listSize)
      used[static_cast<std::size_t>(species)] = true;
  };
  for (const PanelList* panels : copies.Panels) {
    if (panels != nullptr)
      for (const auto& panel : *panels) mark(panel.Species);
  }
  for (const PartList* parts : copies.Parts) {
    if (parts != nullptr)
      for (const auto& part : *parts) mark(part.Species);
  }
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (used[i]) places.push_back(i);
  }
  return places;
}

void NoteSpeciesInUse(const std::filesystem::path& dataFolder, Settings& settings, JobState& job,
                      const SpeciesRecordCopies& copies, std::unique_ptr<HeldFile>& own,
                      const std::vector<std::size_t>& extra) {
  const std::size_t oldSize = settings.SpeciesNames.size();
  TakeInSpeciesFileLocked(dataFolder, settings, [&] {
    FollowGrowth(settings, job, copies, oldSize);
    std::vector<std::size_t> places =
        SpeciesPlacesNamed(job, copies, settings.SpeciesNames.size());
    places.insert(places.end(), extra.begin(), extra.end());
    WriteSpeciesUses(dataFolder, own, places);
  });
}

std::optional<std::int32_t> ClaimSpecies(const std::filesystem::path& dataFolder,
                                         Settings& settings, JobState& job,
                                         const SpeciesRecordCopies& copies,
                                         std::unique_ptr<HeldFile>& own, const std::string& name) {
  const std::size_t oldSize = settings.SpeciesNames.size();
  std::optional<std::int32_t> place;
  TakeInSpeciesFileLocked(dataFolder, settings, [&] {
    FollowGrowth(settings, job, copies, oldSize);
    const std::vector<std::string>& list = settings.SpeciesNames;
    const auto found = std::find(list.begin(), list.end(), name);
    if (name.empty() || found == list.end()) return;
    const auto at = static_cast<std::size_t>(found - list.begin());
    std::vector<std::size_t> places = SpeciesPlacesNamed(job, copies, list.size());
    places.push_back(at);
    WriteSpeciesUses(dataFolder, own, places);
    place = static_cast<std::int32_t>(at);
  });
  return place;
}

}  // namespace tranchex
