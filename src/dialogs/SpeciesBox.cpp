/*
 * Builds and reads the editable species combo box. FillSpeciesBox loads items whose data is the
 * species' place in the list. ShowSpeciesInBox and ShownSpeciesIndex map between a place and the
 * shown text. OfferTypedSpecies runs when the field is left: it matches the typed name to an item
 * or, after a check and the user's Yes, adds it through the adder and refills the box. The item
 * data carries the place, not the row, so sorting and retired extras never change which species a
 * record names.
 */
#include "dialogs/SpeciesBox.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QString>
#include <algorithm>

#include "dialogs/DialogFrame.h"
#include "job/JobRecordChecks.h"
#include "job/ListLookup.h"
#include "job/SpeciesList.h"
#include "platform/Prompts.h"
#include "platform/TextIds.h"
#include "platform/Texts.h"

namespace tranchex {

void MakeSpeciesBox(QComboBox& box) {
  box.setEditable(true);
  box.setInsertPolicy(QComboBox::NoInsert);  // a name joins the list only when asked
  box.completer()->setCaseSensitivity(Qt::CaseSensitive);
  // Shown only while the box is empty, never taken as a typed name.
  box.lineEdit()->setPlaceholderText(
      QString::fromStdString(LoadString(TextId::Columns::TextNotSpecified)));
}

void FillSpeciesBox(QComboBox& box, const std::vector<std::string>* list,
                    const std::vector<std::uint8_t>* retired,
                    const std::vector<std::int64_t>& kept) {
  // The box is cleared first, so a null list leaves an empty box rather than stale items.
  box.clear();
  if (list == nullptr) return;
  static const std::vector<std::uint8_t> kNoneRetired;
  const std::vector<std::uint8_t>& marks = retired != nullptr ? *retired : kNoneRetired;
  for (const std::size_t place : SpeciesShownOrder(*list, marks))
    box.addItem(QString::fromStdString((*list)[place]), static_cast<int>(place));
  // Sorting and deduplicating makes each kept place add at most one item, in place order. Places
  // the sorted pass already shows are skipped, and a place SpeciesNameAt gives no name for adds no
  // item.
  std::vector<std::int64_t> own = kept;
  std::sort(own.begin(), own.end());
  own.erase(std::unique(own.begin(), own.end()), own.end());
  for (const std::int64_t place : own) {
    if (SpeciesShown(*list, marks, place)) continue;
    if (const std::string* name = SpeciesNameAt(*list, place))
      box.addItem(QString::fromStdString(*name), static_cast<int>(place));
  }
}

void ShowSpeciesInBox(QComboBox& box, int species) {
  const int item = species >= 0 ? box.findData(species) : -1;
  if (item >= 0) {
    box.setCurrentIndex(item);
    // The edit text is set too, since a current index that does not change leaves whatever was
    // typed in the field.
    box.setEditText(box.itemText(item));
  } else {
    box.setCurrentIndex(-1);
    box.setEditText(QString());
  }
}

int ShownSpeciesIndex(const QComboBox& box) {
  const QString text = box.currentText();
  if (text.isEmpty()) return -1;
  const int current = box.currentIndex();
  // The current item counts only while its text still matches. Otherwise the first row with the
  // same text gives its place: with rows reading "Chêne" at places 3 then 9 and neither current,
  // the result is 3.
  if (current >= 0 && box.itemText(current) == text) return box.itemData(current).toInt();
  for (int i = 0; i < box.count(); ++i) {
    if (box.itemText(i) == text) return box.itemData(i).toInt();
  }
  return -1;
}

TypedSpecies OfferTypedSpecies(QComboBox& box, const SpeciesAdder& add, Prompts& prompts,
                               const std::function<void()>& refill) {
  // Taken without the blanks at its ends, as the box then shows it.
  const QString text =
      box.lineEdit() != nullptr ? TakeTypedName(*box.lineEdit()) : box.currentText();
  const std::string name = text.toStdString();
  // An empty text is never taken as listed, even when some item is empty.
  if (box.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0 && !text.isEmpty())
    return TypedSpecies::Listed;
  // The same name as an item with blanks at its ends (an earlier version's "Hêtre "): that item.
  std::vector<std::string> items;
  for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdString());
  if (const std::optional<std::size_t> item = FindName(items, name)) {
    ShowSpeciesInBox(box, box.itemData(static_cast<int>(*item)).toInt());
    return TypedSpecies::Listed;
  }
  if (text.isEmpty() || !add) return TypedSpecies::NotAdded;
  const QString caption =
      QString::fromStdString(LoadString(TextId::PanelForm::NewSpeciesCaption));
  if (const auto why = SpeciesNameRefusal(name)) {
    prompts.Notice(caption, QString::fromStdString(*why), PromptIcon::Warning);
    return TypedSpecies::NotAdded;
  }
  if (prompts.Ask(caption, QString::fromStdString(LoadString(TextId::PanelForm::NewSpeciesQuestion)),
                  PromptButtons::YesNo) != PromptAnswer::Yes)
    return TypedSpecies::NotAdded;
  // Nothing back means the list did not take the name, so the box is left as typed.
  const std::optional<int> place = add(name);
  if (!place) return TypedSpecies::NotAdded;
  if (refill) refill();
  ShowSpeciesInBox(box, *place);
  return TypedSpecies::Added;
}

}  // namespace tranchex
