#pragma once

#include <QString>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// The ticks of a catalogue picker: the chosen records in the order they were
// ticked, told apart by id. The head box works on the shown rows only: it is
// ticked when each of them is, ticking adds them and unticking takes away
// only them, so that a choice the search or the list hides survives both.
template <typename Chosen>
class PickerTicks {
 public:
  using IdOf = std::function<QString(const Chosen&)>;

  PickerTicks(IdOf idOf, std::vector<Chosen> chosen = {})
      : idOf_(std::move(idOf)), chosen_(std::move(chosen)) {}

  const std::vector<Chosen>& chosen() const { return chosen_; }

  bool has(const QString& id) const {
    return std::any_of(chosen_.begin(), chosen_.end(), [&](const Chosen& held) { return idOf_(held) == id; });
  }

  // Adds the record at the end unless one of its id is chosen.
  void choose(Chosen record) {
    if (!has(idOf_(record))) chosen_.push_back(std::move(record));
  }

  // Takes away every chosen record of the id.
  void drop(const QString& id) {
    std::erase_if(chosen_, [&](const Chosen& held) { return idOf_(held) == id; });
  }

  // The head box: `chosenOf` makes a shown row the record the picker hands back.
  template <typename Shown, typename IdOfShown, typename ChosenOf>
  void setShown(const std::vector<Shown>& shown, bool ticked, IdOfShown idOfShown, ChosenOf chosenOf) {
    for (const Shown& row : shown) {
      const QString id = idOfShown(row);
      if (!ticked) {
        drop(id);
      } else if (!has(id)) {
        chosen_.push_back(chosenOf(row));
      }
    }
  }

  template <typename Shown, typename IdOfShown>
  bool allShown(const std::vector<Shown>& shown, IdOfShown idOfShown) const {
    return !shown.empty() &&
           std::all_of(shown.begin(), shown.end(), [&](const Shown& row) { return has(idOfShown(row)); });
  }

 private:
  IdOf idOf_;
  std::vector<Chosen> chosen_;
};
