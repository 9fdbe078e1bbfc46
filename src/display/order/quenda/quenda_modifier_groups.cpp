/*
 * Holds the choices made among an item's modifiers, group by group, and turns them into the one
 * selection that Apply sends. The constructor sorts the modifiers into groups and fills a parallel
 * list of selections, so index g means the same group in both. Taps and counter changes go to the
 * current group through OrderUtils, and a group that reaches its maximum hands over to the next. A
 * group's limits are read from its first modifier. Callers ask applyEnabled first, go to
 * showFirstUnmet when it is false, and take finalSelection otherwise.
 */
#include "display/order/quenda/quenda_modifier_groups.h"

#include <algorithm>
#include <map>

namespace QuendaModifierRules {

// The order of the tests matters: a modifier that passes both single-choice checks is caught by
// the first.
Kind kindOf(const SModifier& first) {
  if (OrderUtils::isOneOfManyModifier(first)) return Kind::exactlyOne;
  if (OrderUtils::isOneOfManyOrNothingModifier(first)) return Kind::oneOrNone;
  return Kind::free;
}

std::optional<double> number(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

namespace {

// 0 and -1 both stand for no limit, as does a text that could not be read.
bool quendaIsLimit(const std::optional<double>& value) {
  return value && *value != 0 && *value != -1;
}

// Drops the fraction: 2.7 becomes "2".
QString quendaWhole(double value) {
  return QString::number(static_cast<qint64>(value));
}

}  // namespace

// The minimum decides whether there is a line at all: with "0" and "3" nothing is shown, not even
// the maximum. With "2" and "-1" the line is "Min 2".
QString limitsLine(const SModifier& first) {
  const std::optional<double> min = number(first.groupmin);
  if (!quendaIsLimit(min)) return {};
  QString line = QStringLiteral("Min ") + quendaWhole(*min);
  const std::optional<double> max = number(first.groupmax);
  if (max && *max > 0) line += QStringLiteral(", Max ") + quendaWhole(*max);
  return line;
}

// `current` counts from 0, so 1 of 3 groups gives "2/3".
QString counterText(int current, int count) {
  if (count <= 1) return {};
  return QString::number(current + 1) + QLatin1Char('/') + QString::number(count);
}

ButtonLook buttonLook(const SModifier& first, const SModifier& modifier,
                      const ModifierSelection& groupSelection) {
  ButtonLook look;
  look.selected = OrderUtils::isModifierSelected(modifier, groupSelection);
  look.groupFull = OrderUtils::isReachedMax(first, groupSelection);
  look.countShown = OrderUtils::isModifierCountShown(first, modifier);
  // The count gets a decimal part when the number text has none: 2 becomes "2.0", 1.5 stays. A
  // text with an exponent such as "1e+06" is left alone, since ".0" behind it would spoil it.
  QString count = QString::number(OrderUtils::getModifierCount(modifier, groupSelection));
  if (!count.contains(QLatin1Char('.')) && !count.contains(QLatin1Char('e'))) count += QStringLiteral(".0");
  look.countText = count;
  const std::optional<double> groupMin = number(first.groupmin);
  const std::optional<double> groupMax = number(first.groupmax);
  const std::optional<double> ownMin = number(modifier.mincount);
  const std::optional<double> ownMax = number(modifier.maxcount);
  // All four limits must be readable. A group of 1 to 3 with a modifier of 0 to 2 passes on 0 and
  // 2; a modifier of 1 to 3 passes on nothing.
  if (groupMin && groupMax && ownMin && ownMax && (*ownMax != *groupMax || *ownMin != *groupMin)) {
    look.ownMin = ownMin;
    look.ownMax = ownMax;
  }
  return look;
}

void tap(const SModifier& first, const SModifier& modifier, ModifierSelection& groupSelection) {
  switch (kindOf(first)) {
    case Kind::exactlyOne:
      OrderUtils::isOneOfManyModifierOnTap(modifier, groupSelection);
      break;
    case Kind::oneOrNone:
      OrderUtils::isOneOfManyOrNothingModifierOnTap(modifier, groupSelection);
      break;
    case Kind::free:
      OrderUtils::onSingleModifierTap(modifier, groupSelection);
      break;
  }
}

}  // namespace QuendaModifierRules

namespace {

// The line's modifierId decides when it has one; the item id is compared only for a line without
// it.
bool quendaLineMatches(const TOrder& line, const SModifier& modifier) {
  if (line.modifierId) return *line.modifierId == modifier.id;
  return line.itemid == modifier.modifier_id;
}

// An unreadable text counts as 0, so a modifier with no usable sortindex sorts level with those at
// 0.
int quendaWholeOf(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

}  // namespace

QuendaModifierGroups::QuendaModifierGroups(std::vector<SModifier> modifiers,
                                           const std::vector<TOrder>& lineModifiers, bool editing) {
  ModifierSelection all;
  std::vector<QString> order;
  std::map<QString, std::vector<SModifier>> byGroup;
  for (const SModifier& modifier : modifiers) {
    // An edited line keeps its own choices: the defaults are for new lines.
    if (!editing && modifier.is_default == QLatin1String("1")) OrderUtils::onModifierIncrement(modifier, all);
    // Runs after the default above and sets the count outright, so the line's quantity replaces
    // whatever was there. Lines with a quantity of 0 or less choose nothing.
    for (const TOrder& line : lineModifiers) {
      if (quendaLineMatches(line, modifier) && line.quantity > 0) all.set(modifier, line.quantity);
    }
    // The map sorts by id, so `order` remembers the sequence in which the groups first appeared.
    auto [it, added] = byGroup.try_emplace(modifier.groupid);
    if (added) order.push_back(modifier.groupid);
    it->second.push_back(modifier);
  }
  for (const QString& id : order) groups_.push_back(std::move(byGroup[id]));
  // Groups with a minimum above 0 move to the front, each part keeping its order. This has to come
  // before the loop below, which stores selections and forced indexes by final position.
  std::stable_partition(groups_.begin(), groups_.end(), [](const std::vector<SModifier>& group) {
    const std::optional<double> min = QuendaModifierRules::number(group.front().groupmin);
    return min && *min > 0;
  });
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    std::vector<SModifier>& group = groups_[g];
    ModifierSelection chosen;
    for (const ModifierSelection::Entry& entry : all.entries()) {
      if (entry.modifier.groupid == group.front().groupid) chosen.set(entry.modifier, entry.count);
    }
    selections_.push_back(std::move(chosen));
    // Modifiers with equal sortindex keep their given order. The sort can change which modifier is
    // first, and the limits are read from that one from here on.
    std::stable_sort(group.begin(), group.end(), [](const SModifier& a, const SModifier& b) {
      return quendaWholeOf(a.sortindex) < quendaWholeOf(b.sortindex);
    });
    const bool required =
        quendaWholeOf(group.front().mincount) >= 1 || quendaWholeOf(group.front().groupmin) >= 1;
    if (required && group.size() == 1) forced_.push_back(static_cast<int>(g));
  }
}

void QuendaModifierGroups::setCurrent(int index) {
  if (index >= 0 && index < count()) current_ = index;
}

// Null for a position outside the current group or when there are no groups, which turns tap,
// increment and decrement into no-ops.
SModifier* QuendaModifierGroups::at(int position) {
  if (empty() || position < 0 || position >= static_cast<int>(groups_[current_].size())) return nullptr;
  return &groups_[current_][static_cast<std::size_t>(position)];
}

void QuendaModifierGroups::tap(int position) {
  SModifier* modifier = at(position);
  if (!modifier) return;
  QuendaModifierRules::tap(groups_[current_].front(), *modifier, selections_[current_]);
  moveToNextWhenMaximum();
}

void QuendaModifierGroups::increment(int position) {
  SModifier* modifier = at(position);
  if (!modifier) return;
  OrderUtils::onModifierIncrement(*modifier, selections_[current_]);
  moveToNextWhenMaximum();
}

void QuendaModifierGroups::decrement(int position) {
  SModifier* modifier = at(position);
  if (!modifier) return;
  OrderUtils::onModifierDecrement(*modifier, selections_[current_]);
  moveToNextWhenMaximum();
}

// Does not check the index: callers pass one from a loop over the groups or a current_ known to
// exist.
double QuendaModifierGroups::groupSum(int index) const {
  const auto i = static_cast<std::size_t>(index);
  return selections_[i].groupTotal(groups_[i].front().groupid);
}

// Moves on when the sum exactly equals the maximum: with a maximum of 2, the second piece takes
// current_ from 0 to 1. The last group stays current. Needs at least one group, which the callers
// have proved through at().
void QuendaModifierGroups::moveToNextWhenMaximum() {
  const std::optional<double> max = QuendaModifierRules::number(groups_[current_].front().groupmax);
  if (max && *max != 0 && *max != -1 && *max == groupSum(current_) && current_ + 1 < count()) ++current_;
}

// True without groups. Minimums of 0, -1 or unreadable text hold nothing back.
bool QuendaModifierGroups::applyEnabled() const {
  for (int g = 0; g < count(); ++g) {
    const std::optional<double> min = QuendaModifierRules::number(group(g).front().groupmin);
    if (min && *min != 0 && *min != -1 && groupSum(g) < *min) return false;
  }
  return true;
}

// Uses the same test as applyEnabled, so it finds a group whenever that returned false; otherwise
// the current group stays.
void QuendaModifierGroups::showFirstUnmet() {
  for (int g = 0; g < count(); ++g) {
    const std::optional<double> min = QuendaModifierRules::number(group(g).front().groupmin);
    if (min && *min != 0 && *min != -1 && groupSum(g) < *min) {
      current_ = g;
      return;
    }
  }
}

ModifierSelection QuendaModifierGroups::finalSelection() const {
  ModifierSelection result;
  for (const ModifierSelection& chosen : selections_) {
    for (const ModifierSelection::Entry& entry : chosen.entries()) result.set(entry.modifier, entry.count);
  }
  // A required group's only modifier goes with the line even when nobody
  // picked it; a count the operator raised stays.
  for (int g : forced_) {
    if (groupSum(g) <= 0) result.set(group(g).front(), 1);
  }
  return result;
}

// Sizes are compared first, so the search need only run one way. Order does not matter, but a
// changed count does: 2 chosen against a line of 1 is a change. Two empty sides are equal.
bool QuendaModifierGroups::changedFrom(const ModifierSelection& selection,
                                       const std::vector<TOrder>& lineModifiers) {
  if (selection.entries().size() != lineModifiers.size()) return true;
  return std::any_of(
      selection.entries().begin(), selection.entries().end(), [&](const ModifierSelection::Entry& entry) {
        return std::none_of(lineModifiers.begin(), lineModifiers.end(), [&](const TOrder& line) {
          return line.modifierId == entry.modifier.id && line.quantity == entry.count;
        });
      });
}
