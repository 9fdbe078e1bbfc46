/*
 * Keeps the counts chosen in an item's modifier groups and holds them to the groups' limits. load
 * builds the groups and restores an edited line's counts; tap, plus and minus then change one
 * group's picks and end in afterChange, which corrects the groups before anything reads them. The
 * minimum checks, badge, chosen, findExisting and editUpdate are computed from those picks on
 * demand, so there is no second copy to keep in step. Group arguments are positions in the sorted
 * list, so they mean something only after load.
 */
#include "display/order/dravon/modifiers/dravon_modifier_model.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// An absent limit counts as 0; a text that is no number has none.
std::optional<double> dravonLimit(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || trimmed == QLatin1String("null")) return 0.0;
  bool ok = false;
  const double value = trimmed.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Gives the id to compare with SModifier::id: the line's modifierId, or its itemid when that is
// absent or empty. load and findExisting both match through it, so they agree on what a saved line
// holds.
QString dravonModifierKey(const TOrder& line) {
  if (line.modifierId && !line.modifierId->isEmpty()) return *line.modifierId;
  return line.itemid;
}

}  // namespace

ModifierController::ModifierController(std::optional<TOrder> edited) : edited_(std::move(edited)) {
  if (edited_) {
    // The index is a place in kPriorities, not the priority itself: 15 gives 3, and 20, which is
    // not listed, gives -1. Without an edited line the index stays 1, the choice 0.
    const auto found = std::find(kPriorities.begin(), kPriorities.end(), edited_->print_priority);
    priorityIndex_ = found == kPriorities.end() ? -1 : static_cast<int>(found - kPriorities.begin());
  }
}

void ModifierController::load(const std::vector<SModifier>& modifiers) {
  groups_.clear();
  selectedGroup_ = 0;
  for (const SModifier& modifier : modifiers) {
    auto group = std::find_if(groups_.begin(), groups_.end(),
                              [&](const Group& g) { return g.id == modifier.groupid; });
    if (group == groups_.end()) {
      Group made;
      made.id = modifier.groupid;
      made.name = modifier.groupname;
      // A group takes its limits and its one-of rules from the first of its modifiers to arrive;
      // later modifiers of the group only join the list. A negative or unreadable maximum becomes
      // 0, which means no maximum.
      made.minimum = dravonLimit(modifier.groupmin);
      made.maximum = std::max(0.0, dravonLimit(modifier.groupmax).value_or(0));
      made.exactlyOne = OrderUtils::isOneOfManyModifier(modifier);
      made.oneOrNone = OrderUtils::isOneOfManyOrNothingModifier(modifier);
      groups_.push_back(std::move(made));
      // push_back may move the vector's storage, so the iterator is taken again before it is used
      // below.
      group = groups_.end() - 1;
    }
    group->modifiers.push_back(modifier);
    if (edited_) {
      for (const TOrder& line : edited_->modifiers) {
        if (dravonModifierKey(line) == modifier.id && line.unit_quantity > 0)
          group->picks.set(modifier, line.unit_quantity);
      }
    }
  }
  // Unreadable minimums sort as 0 here but stay none in the group. Minimums 0, 2, 1 come out as 2,
  // 1, 0. The sort has to come last, as it changes the positions by which groups are addressed.
  std::stable_sort(groups_.begin(), groups_.end(), [](const Group& a, const Group& b) {
    return a.minimum.value_or(0) > b.minimum.value_or(0);
  });
  // A line chosen under an older menu may hold more than its groups allow now.
  afterChange(groups_.size(), SModifier{});
}

void ModifierController::setPrintPriorityIndex(int index) {
  // -1 is accepted and means no listed priority; editUpdate then leaves the priority out. Other
  // values outside the list change nothing.
  if (index >= -1 && index < static_cast<int>(kPriorities.size())) priorityIndex_ = index;
}

void ModifierController::selectGroup(int index) {
  if (index >= 0 && index < static_cast<int>(groups_.size())) selectedGroup_ = index;
}

double ModifierController::groupCount(size_t group) const {
  return group < groups_.size() ? groups_[group].picks.total() : 0;
}

double ModifierController::countOf(size_t group, const SModifier& modifier) const {
  if (group >= groups_.size()) return 0;
  const ModifierSelection::Entry* entry = groups_[group].picks.findById(modifier.id);
  return entry ? entry->count : 0;
}

bool ModifierController::isSelected(size_t group, const SModifier& modifier) const {
  return countOf(group, modifier) > 0;
}

bool ModifierController::groupComplete(size_t group) const {
  if (group >= groups_.size()) return true;
  const Group& g = groups_[group];
  // An empty group counts as complete, since nothing in it could be picked and Done would
  // otherwise stay blocked for good.
  if (g.modifiers.empty() || !g.minimum || *g.minimum <= 0) return true;
  return g.picks.total() >= *g.minimum;
}

bool ModifierController::minimumsMet() const {
  // An item without groups passes, so Done is open for it at once.
  for (size_t i = 0; i < groups_.size(); ++i) {
    if (!groupComplete(i)) return false;
  }
  return true;
}

void ModifierController::tap(size_t group, const SModifier& modifier) {
  if (group >= groups_.size()) return;
  Group& g = groups_[group];
  // A fixed-count modifier taken back stays listed at 0: it counts as not chosen.
  const bool wasSelected = countOf(group, modifier) > 0;
  if (wasSelected) {
    OrderUtils::onModifierDecrement(modifier, g.picks);
  } else if (g.exactlyOne) {
    OrderUtils::isOneOfManyModifierOnTap(modifier, g.picks);
  } else if (g.oneOrNone) {
    OrderUtils::isOneOfManyOrNothingModifierOnTap(modifier, g.picks);
  } else {
    OrderUtils::onModifierIncrement(modifier, g.picks);
  }
  afterChange(group, modifier);
  if (!wasSelected) moveToNext(group);
}

bool ModifierController::plusAllowed(size_t group, const SModifier& modifier) const {
  // A missing, unreadable, zero or negative maxcount means no limit. With "2", a count of 1 may
  // grow and a count of 2 may not. The group's own maximum is not asked here: afterChange makes
  // room for it by lowering the largest count.
  const double most = std::max(0.0, dravonLimit(modifier.maxcount).value_or(0));
  return group < groups_.size() && !(most > 0 && countOf(group, modifier) >= most);
}

void ModifierController::plus(size_t group, const SModifier& modifier) {
  if (!plusAllowed(group, modifier)) return;
  OrderUtils::onModifierIncrement(modifier, groups_[group].picks);
  afterChange(group, modifier);
  moveToNext(group);
}

bool ModifierController::minusAllowed(size_t group, const SModifier& modifier) const {
  if (group >= groups_.size() || countOf(group, modifier) <= 0) return false;
  const Group& g = groups_[group];
  // The floor is on the group's total, not on this modifier: with a minimum of 2, a total of 3 may
  // lose one and a total of 2 may not. A group whose minimum is none, 0 or negative has no floor.
  return !(g.minimum && *g.minimum > 0 && g.picks.total() <= *g.minimum);
}

void ModifierController::minus(size_t group, const SModifier& modifier) {
  if (!minusAllowed(group, modifier)) return;
  OrderUtils::onModifierDecrement(modifier, groups_[group].picks);
  afterChange(group, modifier);
}

void ModifierController::afterChange(size_t changed, const SModifier& tapped) {
  // The walk covers the whole list, as load calls this with an index past the end to correct
  // restored picks. Groups with an unreadable minimum are left as they are.
  for (size_t i = 0; i < groups_.size(); ++i) {
    Group& g = groups_[i];
    if (g.modifiers.empty() || !g.minimum) continue;
    // A group past its maximum (an edited line from an older menu, or a
    // fixed count that overshoots) is brought back within it, largest
    // counts first, so that what shows is what Done sends.
    if (g.maximum > 0) {
      while (g.picks.total() > g.maximum) {
        const auto& entries = g.picks.entries();
        auto largest = std::max_element(entries.begin(), entries.end(),
                                        [](const auto& a, const auto& b) { return a.count < b.count; });
        // With a maximum of 3 and counts 4 and 2, the excess is 3, so the 4 becomes 1 and the
        // total is 3. If the excess is more than the largest count, that entry goes and the loop
        // takes the next largest.
        const double excess = g.picks.total() - g.maximum;
        const double left = std::max(0.0, largest->count - excess);
        // Copied because largest points into the picks that remove and set are about to change.
        const SModifier modifier = largest->modifier;
        if (left <= 0)
          g.picks.remove(modifier);
        else
          g.picks.set(modifier, left);
      }
    }
    // An exactly-one group that holds more than one keeps the choice just
    // made in it, or its latest one when the change was elsewhere.
    if (g.exactlyOne && g.picks.total() > 1) {
      SModifier keep = g.picks.entries().back().modifier;
      // Both tests are needed: the index tells whether the change was in this group, and the group
      // id rejects the blank modifier that load passes.
      if (i == changed && tapped.groupid == g.id) keep = tapped;
      g.picks = ModifierSelection{};
      g.picks.set(keep, 1);
    }
  }
}

void ModifierController::moveToNext(size_t group) {
  if (group + 1 < groups_.size()) selectedGroup_ = static_cast<int>(group + 1);
}

ModifierController::Badge ModifierController::badge(size_t group) const {
  if (group >= groups_.size() || groups_[group].modifiers.empty()) return {};
  const SModifier& first = groups_[group].modifiers.front();
  const std::optional<double> minText = dravonLimit(first.groupmin);
  // Limits are cut to whole numbers for display. Minimum 0 with maximum 3 gives checkMax 3;
  // minimum 2 with maximum 3 and one picked gives pick 3, not met. A minimum of -1 or an
  // unreadable one gives no badge.
  const int max = static_cast<int>(std::trunc(dravonLimit(first.groupmax).value_or(0)));
  if (!minText) return {};
  const int min = static_cast<int>(std::trunc(*minText));
  if (min == 0 && max == 0) return {Badge::Kind::check, 0, true};
  if (min == 0 && max > 0) return {Badge::Kind::checkMax, max, true};
  if (min != 0 && min != -1) return {Badge::Kind::pick, max, groupCount(group) >= min};
  return {};
}

ModifierSelection ModifierController::chosen() const {
  ModifierSelection all;
  for (const Group& g : groups_) {
    for (const ModifierSelection::Entry& entry : g.picks.entries()) {
      if (entry.count > 0) all.set(entry.modifier, entry.count);
    }
  }
  return all;
}

std::optional<QString> ModifierController::findExisting(const std::vector<TOrder>& seatLines,
                                                        const QString& itemId) const {
  std::set<QString> wanted;
  const ModifierSelection picked = chosen();
  for (const ModifierSelection::Entry& entry : picked.entries()) wanted.insert(entry.modifier.id);
  for (const TOrder& line : seatLines) {
    // Only a line of the same item that is neither printed nor disabled may grow. The first match
    // in seat order wins, and a line without modifiers matches when nothing is picked, as both
    // sets are empty.
    if (line.itemid != itemId || line.printed != 0 || line.isDisabled) continue;
    std::set<QString> has;
    for (const TOrder& modifier : line.modifiers) {
      if (modifier.unit_quantity > 0) has.insert(dravonModifierKey(modifier));
    }
    if (has == wanted) return line.id;
  }
  return std::nullopt;
}

ModifierController::EditUpdate ModifierController::editUpdate(const QString& typedNote) const {
  EditUpdate update;
  update.selection = chosen();
  if (priorityIndex_ >= 0) update.priority = kPriorities[static_cast<size_t>(priorityIndex_)];
  const QString typed = typedNote.trimmed();
  // A note of blanks counts as not typed, so emptying the field keeps the edited line's note
  // instead of erasing it.
  update.note = !typed.isEmpty() ? typed : (edited_ ? edited_->note : QString());
  return update;
}
