#pragma once
// Checked look-ups in the job's lists: the views and printouts never trust an index from a
// file or a part number to lie inside its list.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Blanks.h"

namespace tranchex {

template <class List>
bool ValidIndex(const List& list, std::int64_t i) {
  return i >= 0 && i < static_cast<std::int64_t>(list.size());
}

// The entry at i, or an empty text when the list has none there.
inline const std::string& EntryOrEmpty(const std::vector<std::string>& list, std::int64_t i) {
  static const std::string kEmpty;
  return ValidIndex(list, i) ? list[static_cast<std::size_t>(i)] : kEmpty;
}

// The name at a place of the species list; nothing when the place is past the list (a job from
// another machine) or its species was deleted (an empty name keeps the place).
inline const std::string* SpeciesNameAt(const std::vector<std::string>& names,
                                        std::int64_t species) {
  if (!ValidIndex(names, species)) return nullptr;
  const std::string& name = names[static_cast<std::size_t>(species)];
  return name.empty() ? nullptr : &name;
}

// The entry of a list of names (species, designations) that a name stands for: an entry of the
// very same text before one that is the same name once the blanks at the ends are left out
// (SameName: a list from an earlier version may hold "Hêtre ", a sheet or a field gives "Hêtre");
// within each, an entry `preferred` accepts before any other, then the first. Nothing when no
// entry is that name, and for a name of blanks only, which names nothing.
template <class Preferred>
std::optional<std::size_t> FindName(const std::vector<std::string>& list, std::string_view name,
                                    Preferred preferred) {
  if (NameText(name).empty()) return std::nullopt;
  std::optional<std::size_t> best;
  int bestRank = 4;
  for (std::size_t i = 0; i < list.size() && bestRank > 0; ++i) {
    if (!SameName(list[i], name)) continue;
    const int rank = (list[i] == name ? 0 : 2) + (preferred(i) ? 0 : 1);
    if (rank < bestRank) {
      best = i;
      bestRank = rank;
    }
  }
  return best;
}

inline std::optional<std::size_t> FindName(const std::vector<std::string>& list,
                                           std::string_view name) {
  return FindName(list, name, [](std::size_t) { return true; });
}

}  // namespace tranchex
