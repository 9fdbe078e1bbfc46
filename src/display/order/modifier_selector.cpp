/*
 * Runs the choice of modifiers for a new product or an edited line. The constructor sorts the
 * modifiers into groups and fills selection_ from the edited line and the presets; taps and steps
 * then change it through OrderUtils. The headers and applyEnabled() read it, and apply() turns it
 * into a decision to edit, increment or add a line. A group's limits are texts taken from its
 * first modifier, which exists because a group is created together with one.
 */
#include "display/order/modifier_selector.h"

#include <algorithm>
#include <cmath>

#include "ui_kit/dialogs/reason_picker_state.h"

namespace {

// A limit of the modifier row as a number; `fallback` when absent or no number.
double modifierLimit(const QString& text, double fallback) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok ? value : fallback;
}

// Unlike modifierLimit, this keeps a missing number apart from zero: an empty text gives none, "0"
// gives 0.
std::optional<double> modifierLimitIfNumber(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

// A limit of 0 or -1 sets no bound, whether it is read as a maximum or a minimum.
bool modifierLimitIsOpen(double limit) { return limit == 0 || limit == -1; }

QString wholeText(double value) { return QString::number(static_cast<qint64>(std::floor(value))); }

}  // namespace

ModifierSelector::ModifierSelector(std::vector<SModifier> modifiers, std::optional<TOrder> editedLine)
    : editedLine_(std::move(editedLine)) {
  if (editedLine_) note_ = editedLine_->note;
  // Groups are created in the order their modifiers turn up, so this sort also puts the groups in
  // name order. Being stable, it leaves modifiers with the same group name in the order given.
  std::stable_sort(modifiers.begin(), modifiers.end(),
                   [](const SModifier& a, const SModifier& b) { return a.groupname < b.groupname; });
  for (const SModifier& modifier : modifiers) {
    if (editedLine_) {
      for (const TOrder& line : editedLine_->modifiers) {
        if (line.modifierId.value_or(QString()) == modifier.id && line.unit_quantity > 0) {
          selection_.set(modifier, line.unit_quantity);
        }
      }
    }
    // Groups are matched by id, so two groups that share a name stay apart.
    auto group = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.id == modifier.groupid; });
    if (group == groups_.end()) {
      groups_.push_back(Group{modifier.groupid, {}});
      // push_back may move the vector's storage, so the iterator is taken anew.
      group = groups_.end() - 1;
    }
    group->modifiers.push_back(modifier);
  }
  // Groups with a minimum above 0 move to the front, and both parts keep their name order.
  std::stable_partition(groups_.begin(), groups_.end(), [](const Group& g) {
    return modifierLimit(g.modifiers.front().groupmin, 0) > 0;
  });
  for (Group& group : groups_) {
    // Both flags have to be set before the presets, which read them. At most one is true; with
    // neither, the group takes free counts.
    group.requiredSingle = OrderUtils::isOneOfManyModifier(group.modifiers.front());
    group.optionalSingle = !group.requiredSingle && OrderUtils::isOneOfManyOrNothingModifier(group.modifiers.front());
    preselect(group);
    preselectDefaults(group);
  }
}

QString ModifierSelector::filteredNote(const QString& text) {
  // The note field refuses the same characters as a typed reason.
  return ReasonPickerState::withoutForbidden(text);
}

void ModifierSelector::preselect(Group& group) {
  // A group of one modifier taken at most once: "1" and "1.0" alike.
  if (group.modifiers.size() != 1 || modifierLimit(group.modifiers.front().groupmax, 0) != 1) return;
  const SModifier& only = group.modifiers.front();
  if (group.requiredSingle) {
    OrderUtils::onModifierIncrement(only, selection_);
    return;
  }
  // The minimum is recorded for tap() and decrement(), which refuse to go below it. A missing
  // groupmin counts as 1, so the lone modifier is chosen at once; "0" records 0 and chooses
  // nothing.
  group.recordedMinimum = modifierLimit(only.groupmin, 1);
  if (std::floor(group.recordedMinimum) >= 1) OrderUtils::onModifierIncrement(only, selection_);
}

void ModifierSelector::preselectDefaults(const Group& group) {
  // An edited line keeps its own choices: the defaults are for new lines,
  // and a group the rule above already filled keeps what it chose.
  if (editedLine_ || groupTotal(group) > 0) return;
  const double maximum = modifierLimit(group.modifiers.front().groupmax, 0);
  for (const SModifier& modifier : group.modifiers) {
    if (modifier.is_default.value_or(QString()).trimmed() != QLatin1String("1")) continue;
    // The total is checked before each default, so the defaults stop once the maximum is reached.
    // If each increment adds one, a maximum of 2 with three defaults takes the first two.
    if (!modifierLimitIsOpen(maximum) && groupTotal(group) >= maximum) return;
    if (group.requiredSingle) {
      OrderUtils::isOneOfManyModifierOnTap(modifier, selection_);
      return;
    }
    if (group.optionalSingle) {
      OrderUtils::isOneOfManyOrNothingModifierOnTap(modifier, selection_);
      return;
    }
    OrderUtils::onModifierIncrement(modifier, selection_);
  }
}

double ModifierSelector::groupTotal(const Group& group) const { return selection_.groupTotal(group.id); }

ModifierSelector::Header ModifierSelector::header(size_t index) const {
  const Group& group = groups_.at(index);
  const SModifier& first = group.modifiers.front();
  Header header;
  header.name = first.groupname;
  const double total = groupTotal(group);
  const std::optional<double> maximum = modifierLimitIfNumber(first.groupmax);
  const qint64 whole = maximum ? static_cast<qint64>(std::floor(*maximum)) : 0;
  // With a total of 2, a maximum of 3 shows " (2/3)" and a maximum of 0 or none shows " *2". A
  // maximum of 1 or -1 shows no count.
  if (maximum && whole > 1) {
    header.counts = QStringLiteral(" (%1/%2)").arg(wholeText(total)).arg(whole);
  } else if (!maximum || *maximum == 0) {
    header.counts = QStringLiteral(" *") + wholeText(total);
  }
  header.required = modifierLimit(first.groupmin, 0) > 0;
  return header;
}

double ModifierSelector::tileMaximum(const SModifier& modifier, const SModifier& groupModifier) {
  const double groupMaximum = modifierLimit(groupModifier.groupmax, 0);
  const QString own = modifier.maxcount.trimmed();
  // The modifier's own count holds only within the group's: in a group with a maximum of 3, an own
  // count of 2 gives 2, while 5 or -1 gives 3.
  if (own == QLatin1String("-1") || own == QLatin1String("-1.0") || modifierLimit(own, 0) > groupMaximum) {
    return groupMaximum;
  }
  return modifierLimit(own, 0);
}

bool ModifierSelector::tap(size_t index, const SModifier& modifier) {
  Group& group = groups_.at(index);
  const double maximum = modifierLimit(group.modifiers.front().groupmax, 0);
  const double before = groupTotal(group);
  if (group.requiredSingle) {
    OrderUtils::isOneOfManyModifierOnTap(modifier, selection_);
  } else if (group.optionalSingle) {
    OrderUtils::isOneOfManyOrNothingModifierOnTap(modifier, selection_);
  } else {
    // Tapping a chosen modifier is refused while no more modifiers are picked than the recorded
    // minimum: with a minimum of 1 and one picked, the selection stays. Different modifiers are
    // counted here, not their quantities.
    if (group.recordedMinimum > 0 && OrderUtils::isModifierSelected(modifier, selection_)) {
      int picked = 0;
      for (const SModifier& member : group.modifiers) {
        if (selection_.findById(member.id)) ++picked;
      }
      if (picked <= group.recordedMinimum) return false;
    }
    OrderUtils::onSingleModifierTap(modifier, selection_);
  }
  // True only for the tap that brings the group exactly to its maximum. Going from 1 to 2 of 2
  // gives true; swapping one choice for another leaves the total alone and gives false.
  return !modifierLimitIsOpen(maximum) && before != groupTotal(group) && groupTotal(group) == maximum;
}

bool ModifierSelector::increment(size_t index, const SModifier& modifier) {
  Group& group = groups_.at(index);
  const double before = groupTotal(group);
  OrderUtils::onModifierIncrement(modifier, selection_);
  const double maximum = modifierLimit(group.modifiers.front().groupmax, 0);
  const double total = groupTotal(group);
  // The same answer as in tap(): an increment that changes nothing in a full group gives false.
  return !modifierLimitIsOpen(maximum) && total != before && total == maximum;
}

void ModifierSelector::decrement(size_t index, const SModifier& modifier) {
  if (modifier.groupid.isEmpty()) return;
  Group& group = groups_.at(index);
  const double total = groupTotal(group);
  // Here the total quantity is held against the recorded minimum: at 1 with a minimum of 1 the
  // step down is ignored.
  if (group.recordedMinimum > 0 && selection_.findById(modifier.id) && total != 0 && total <= group.recordedMinimum) {
    return;
  }
  OrderUtils::onModifierDecrement(modifier, selection_);
}

bool ModifierSelector::applyEnabled() const {
  for (const Group& group : groups_) {
    const std::optional<double> minimum = modifierLimitIfNumber(group.modifiers.front().groupmin);
    // A minimum that is missing, 0 or -1 holds nothing back. A minimum of 2 with a total of 1
    // blocks the whole selector.
    if (!minimum || modifierLimitIsOpen(*minimum)) continue;
    if (groupTotal(group) < *minimum) return false;
  }
  return true;
}

ModifierSelector::Apply ModifierSelector::apply(const std::vector<TOrder>& sameItemLines) const {
  const QString note = note_.trimmed();
  // An edited line keeps its identity, so it is not compared with the other lines even if it now
  // equals one of them.
  if (editedLine_) return {Apply::Kind::editLine, editedLine_->id, note};
  std::vector<const ModifierSelection::Entry*> chosen;
  for (const ModifierSelection::Entry& entry : selection_.entries()) {
    if (entry.count > 0) chosen.push_back(&entry);
  }
  for (const TOrder& line : sameItemLines) {
    // Equal sizes are needed as well as the search below, which only shows that each chosen
    // modifier is on the line; a line with an extra modifier would pass otherwise. The first line
    // that matches is taken.
    if (line.note != note || line.modifiers.size() != chosen.size()) continue;
    const bool same = std::all_of(chosen.begin(), chosen.end(), [&](const ModifierSelection::Entry* entry) {
      return std::any_of(line.modifiers.begin(), line.modifiers.end(), [&](const TOrder& held) {
        return held.modifierId.value_or(QString()) == entry->modifier.id && held.quantity == entry->count;
      });
    });
    if (same) return {Apply::Kind::incrementLine, line.id, note};
  }
  return {Apply::Kind::addLine, QString(), note};
}
