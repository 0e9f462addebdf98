#pragma once
// The wood species list and the job records that name a species by its place in it. A place,
// once it names a species, names it for good, in every job, open or closed, in every copy of the
// program: it never moves, is never emptied and is never given to another name. A delete retires
// a name (no list offers it, every record that names it still reads it); adding it again brings it
// back at its own place. A job's places are never rewritten: those it names past this folder's
// list (a job from another data folder) are reserved, so no name added later takes them.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/Records.h"
#include "job/JobRecordChecks.h"
#include "job/JobState.h"
#include "job/Settings.h"
#include "job/SettingsFiles.h"

namespace tranchex {

// A record of no species: a cutting sheet's "Non spécifié" in a complex job, or a new record when
// no species is offered. Past every list the species file can hold: it reads "Non spécifié"
// everywhere, reserves nothing, and shares a stock panel with no listed species.
inline constexpr std::int32_t kNoSpecies = std::numeric_limits<std::int32_t>::max();

// Whether the lists offer the species at this place: a name, not retired.
bool SpeciesShown(const std::vector<std::string>& names, const std::vector<std::uint8_t>& retired,
                  std::int64_t place);
// The places of the species the lists offer, in the order they show them: by the names'
// Windows-1252 bytes (Cp1252Less), equal names in place order.
std::vector<std::size_t> SpeciesShownOrder(const std::vector<std::string>& names,
                                           const std::vector<std::uint8_t>& retired);
// What a record given the first species takes in a complex job: the first name the lists show,
// kNoSpecies when they show none.
std::int32_t FirstShownSpecies(const Settings& settings);

// Records outside the job that name species: the working copies the entry forms edit.
struct SpeciesRecordCopies {
  std::vector<const PanelList*> Panels;
  std::vector<const PartList*> Parts;
};

// Every place the job's records and the copies name, each once, in ascending order; none in a
// simple job, whose records keep 0, which names nothing.
std::vector<std::int64_t> SpeciesPlacesNamed(const JobState& job,
                                             const SpeciesRecordCopies& copies = {});
// Of the places given, those a reservation on a list of `listSize` places takes
// (SpeciesPlaceReservable), and those past the list it leaves (far places, which read "Non
// spécifié"): places at or past kMaxSpeciesPlaces (kNoSpecies, and those earlier versions moved
// past every list) are neither.
std::vector<std::int64_t> ReservableSpeciesPlaces(const std::vector<std::int64_t>& places,
                                                  std::size_t listSize);
std::vector<std::int64_t> FarSpeciesPlaces(const std::vector<std::int64_t>& places,
                                           std::size_t listSize);

// ---- The one home of every change of the species list -----------------------------------------
// Each is one change of the species file (ChangeSpeciesFile, SettingsFiles.h): under its lock,
// on what the file holds now, written whole. Throws SettingsFileError and changes nothing when
// the change cannot be made.

// The places of the names (a retired name brought back at its own place, a new one at the next
// place). `reserve` (places still to reserve) is reserved first, and no place the job or the
// copies name is handed out: such a place is reserved instead.
std::vector<std::int32_t> AddSpecies(const std::filesystem::path& dataFolder, Settings& settings,
                                     const JobState& job, const SpeciesRecordCopies& copies,
                                     const std::vector<std::string>& names,
                                     const std::vector<std::int64_t>& reserve = {});
// The places given reserved, waiting at most `patience` for the lock.
void ReserveSpecies(const std::filesystem::path& dataFolder, Settings& settings,
                    const std::vector<std::int64_t>& reserve,
                    std::chrono::milliseconds patience = kSpeciesLockPatience);
// The names at these places retired.
void RetireSpecies(const std::filesystem::path& dataFolder, Settings& settings,
                   const std::vector<std::size_t>& places);

}  // namespace tranchex
