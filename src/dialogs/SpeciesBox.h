#pragma once
// The species box of the entry forms: an editable combo box whose items are the species the lists
// offer, sorted by their names, each carrying its place in the list (the species index records
// hold), and after them the retired species the form's records name, so that a record keeps and
// shows its own. A name typed that is no item may join the list (or come back to it, at its own
// place) once checked and once the user agrees. An empty box (a place the list does not name)
// reads "Non spécifié", greyed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;

namespace tranchex {

class Prompts;

// Adds a name to the species list for good (the main window's one home for it: the species file
// first): the name's place, or nothing when the list could not take it (the user has been told
// why, and the list is as it was). A form without one adds no species.
using SpeciesAdder = std::function<std::optional<int>(const std::string& name)>;

// Makes the species box editable, adding to its items only when asked, and completing exact
// names only (species names differ by their letter case too).
void MakeSpeciesBox(QComboBox& box);

// The species the lists show as the box's items, sorted by name, then the retired species at the
// `kept` places (those the form's records name), in place order; an emptied or reserved place has
// no item.
void FillSpeciesBox(QComboBox& box, const std::vector<std::string>* list,
                    const std::vector<std::uint8_t>* retired,
                    const std::vector<std::int64_t>& kept = {});

// Shows a species; one that is no item (a place the list does not name) shows an empty box,
// never the name shown before.
void ShowSpeciesInBox(QComboBox& box, int species);

// The species the box shows, by its exact text: the place of the item chosen when its text is
// still the one shown, else of the first item of that text; -1 when no item carries the text.
int ShownSpeciesIndex(const QComboBox& box);

enum class TypedSpecies {
  Listed,    // the name shown is an item
  Added,     // a name that was no item, now in the list (new, back, or added by another copy)
  NotAdded,  // empty, refused (not storable, too long), declined, or no adder
};

// The name the box shows, once its field is left, taken without the blanks at its ends (the box
// then shows what is kept). The name of an item, exact letters first, else with the blanks at
// the item's ends left out (an earlier version's "Hêtre "), shows that item. A name that is no
// item is checked as the species file must hold it (a refusal says why), then the user is asked
// whether to add it ("Nouvelle essence"); on Yes the adder gives its place (a new one, a retired
// name's own, or the one another copy gave it), `refill` fills the box again and the box shows
// it.
TypedSpecies OfferTypedSpecies(QComboBox& box, const SpeciesAdder& add, Prompts& prompts,
                               const std::function<void()>& refill);

}  // namespace tranchex
