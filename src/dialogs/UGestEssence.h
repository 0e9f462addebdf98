#pragma once
// The species manager: the wood species list. The list shows the names the lists offer, sorted
// (by their bytes); a name typed in the field is added, the selected name is deleted. Job
// records, the open job's and those of saved job files, name a species by its place in the list,
// and a place names its species for good: an added name joins the list at once through
// AddSpecies (the species file first), at the next place, or at its own place when it was
// deleted before, and shows at the end of the shown list (with the names other copies of the
// program added meanwhile) until the next showing; a deleted name is retired at once through
// RetireSpecies: it leaves the rows, and every record that names it still reads it. Nothing is
// refused for being in use. OK sorts nothing. The close box (and Escape) does not ask about the
// name in the field; Changed is reported either way. Names the species file cannot hold are
// refused. A name is taken without the blanks at its ends, which are no part of it (the field
// then shows what is kept): "Hêtre " typed is "Hêtre", and is the name a list of an earlier
// version holds as "Hêtre ".

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/DialogFrame.h"
#include "dialogs/SpeciesBox.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tranchex {

class TFGestEssence : public DialogFrame {
  Q_OBJECT

 public:
  TFGestEssence(Prompts& prompts, HelpViewer& help, QWidget* parent = nullptr);

  QListWidget* LbEssence = nullptr;
  QLineEdit* EdtEssence = nullptr;
  QPushButton* BtnAjouter = nullptr;
  QPushButton* BtnSupprimer = nullptr;
  QPushButton* BtnOK = nullptr;

  // The list shown (the main window hands in SpeciesNames and its retired marks), how a name
  // joins it and how one is retired; without an adder no name is added, without a retirer none
  // is deleted. The retirer returns false when the list could not take it (the user was told).
  const std::vector<std::string>* SpeciesList = nullptr;
  const std::vector<std::uint8_t>* SpeciesRetired = nullptr;
  SpeciesAdder AddSpecies;
  std::function<bool(std::size_t place)> RetireSpecies;
  // 1 once a species was added or deleted during this showing.
  std::uint8_t Changed = 0;

  // The question OK asks about a new name left in the field, and its caption: texts of the
  // program, not of the language table.
  static const QString kAddQuestion;
  static const QString kAddCaption;

 protected:
  void NewShowing() override;

 private:
  void FormShow();
  void LbEssenceClick();
  void EdtEssenceChange();
  // Step 2 of both the add button and OK's question: false when the name was refused.
  bool AddTypedName();
  void BtnAjouterClick();
  void BtnSupprimerClick();
  void BtnOKClick();
  bool InList(const std::string& name) const;
  bool Shown(std::size_t place) const;
  // The rows follow the list: a name it no longer offers leaves them, a name it offers now is
  // added at the end, in place order.
  void FollowList();

  // The place in SpeciesList of each row of LbEssence.
  std::vector<std::size_t> shownPlaces_;
};

}  // namespace tranchex
