#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/models/order_line.h"
#include "data/models/s_modifier.h"
#include "domain/order/modifier_rules.h"

// The modifier groups of the second edition's modifiers panel and page: the
// groups of an item's modifiers, one selection per group, the current group,
// and what Apply takes from them. The views only lay this out.
namespace QuendaModifierRules {

enum class Kind { exactlyOne, oneOrNone, free };
// The group's kind by its first modifier; both single kinds at once (no
// limits at all) count as exactly one.
Kind kindOf(const SModifier& first);

// A limit text read as a number; none when absent or unreadable.
std::optional<double> number(const QString& text);
// "Min 1, Max 3", "Min 2" or nothing, for a group tab and a title.
QString limitsLine(const SModifier& first);
// "2/3", or nothing with a single group.
QString counterText(int current, int count);

// What a modifier's button shows.
struct ButtonLook {
  bool selected = false;
  bool groupFull = false;
  bool countShown = false;
  QString countText;
  // The modifier's own limits, passed to its counter only when they differ
  // from its group's.
  std::optional<double> ownMin;
  std::optional<double> ownMax;
  bool operator==(const ButtonLook&) const = default;
};
ButtonLook buttonLook(const SModifier& first, const SModifier& modifier,
                      const ModifierSelection& groupSelection);

// A tap on the tile, by the group's kind.
void tap(const SModifier& first, const SModifier& modifier, ModifierSelection& groupSelection);

}  // namespace QuendaModifierRules

class QuendaModifierGroups {
 public:
  // `lineModifiers` are an edited line's modifier lines; default modifiers
  // start chosen only for a new line.
  QuendaModifierGroups(std::vector<SModifier> modifiers, const std::vector<TOrder>& lineModifiers,
                       bool editing);

  int count() const { return static_cast<int>(groups_.size()); }
  bool empty() const { return groups_.empty(); }
  const std::vector<SModifier>& group(int index) const { return groups_[static_cast<std::size_t>(index)]; }
  const ModifierSelection& selection(int index) const { return selections_[static_cast<std::size_t>(index)]; }
  int current() const { return current_; }
  void setCurrent(int index);
  QString counterText() const { return QuendaModifierRules::counterText(current_, count()); }

  // Changes of the current group's modifier at `position`; a change that
  // fills the group moves on to the next one.
  void tap(int position);
  void increment(int position);
  void decrement(int position);

  // False while a group with a minimum holds less than it.
  bool applyEnabled() const;
  // Makes the first group below its minimum the current one.
  void showFirstUnmet();
  // What Apply sends: every group's choices, then a required group's only
  // modifier when nothing of that group was chosen.
  ModifierSelection finalSelection() const;
  // Whether `selection` differs from the edited line's modifier lines.
  static bool changedFrom(const ModifierSelection& selection, const std::vector<TOrder>& lineModifiers);

 private:
  double groupSum(int index) const;
  void moveToNextWhenMaximum();
  SModifier* at(int position);

  std::vector<std::vector<SModifier>> groups_;
  std::vector<ModifierSelection> selections_;
  std::vector<int> forced_;  // groups whose only modifier goes with the line
  int current_ = 0;
};
