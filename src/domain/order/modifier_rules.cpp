/*
 * Keeps the picked modifiers as a list of counts and changes it according to the limits on the
 * modifier rows. The tap functions look up the current pick and then go through
 * onModifierIncrement or onModifierDecrement, which read the limits from text and write with set
 * or remove. The selection itself checks no limits. Its lookups scan in pick order and return the
 * first match, some by id or group, while countOf, set and remove compare the whole record.
 */
#include "domain/order/modifier_rules.h"

#include <optional>

#include "core/json/json.h"

double ModifierSelection::countOf(const SModifier& modifier) const {
  for (const Entry& entry : entries_) {
    if (entry.modifier == modifier) return entry.count;
  }
  return 0;
}

ModifierSelection::Entry* ModifierSelection::find(const SModifier& modifier) {
  for (Entry& entry : entries_) {
    if (entry.modifier == modifier) return &entry;
  }
  return nullptr;
}

void ModifierSelection::set(const SModifier& modifier, double count) {
  if (Entry* entry = find(modifier)) {
    entry->count = count;
    return;
  }
  // Adding may move the stored entries, so pointers from the find functions must not be used after
  // this.
  entries_.push_back(Entry{modifier, count});
}

void ModifierSelection::remove(const SModifier& modifier) {
  std::erase_if(entries_, [&modifier](const Entry& entry) { return entry.modifier == modifier; });
}

const ModifierSelection::Entry* ModifierSelection::findById(const QString& id) const {
  for (const Entry& entry : entries_) {
    if (entry.modifier.id == id) return &entry;
  }
  return nullptr;
}

const ModifierSelection::Entry* ModifierSelection::findByGroupAndId(const QString& groupid,
                                                                    const QString& id) const {
  for (const Entry& entry : entries_) {
    if (entry.modifier.groupid == groupid && entry.modifier.id == id) return &entry;
  }
  return nullptr;
}

const ModifierSelection::Entry* ModifierSelection::firstOfGroup(const QString& groupid) const {
  for (const Entry& entry : entries_) {
    if (entry.modifier.groupid == groupid) return &entry;
  }
  return nullptr;
}

const ModifierSelection::Entry* ModifierSelection::firstPickedOfGroup(const QString& groupid) const {
  for (const Entry& entry : entries_) {
    if (entry.modifier.groupid == groupid && entry.count > 0) return &entry;
  }
  return nullptr;
}

double ModifierSelection::groupTotal(const QString& groupid) const {
  double sum = 0;
  for (const Entry& entry : entries_) {
    if (entry.modifier.groupid == groupid) sum += entry.count;
  }
  return sum;
}

double ModifierSelection::total() const {
  double sum = 0;
  for (const Entry& entry : entries_) sum += entry.count;
  return sum;
}

namespace {

// Rows read from the local database carry "null" for an empty column.
bool isMissing(const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() || t == QLatin1String("null");
}

// Empty when the text is blank or not a number, so callers can tell that from a real 0.
std::optional<double> numberModifierRules(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

double tolerant(const QString& text) {
  return json::toDouble(text, 0);
}

bool isLimit(double value) {
  return value != 0 && value != -1;
}

// A text that is neither missing nor a number makes the group no special
// kind, so the panel falls back to free taps instead of failing.
bool strictEquals(const QString& text, double missingAs, double wanted) {
  // A blank limit stands for the value the caller names in missingAs.
  if (isMissing(text)) return missingAs == wanted;
  const std::optional<double> value = numberModifierRules(text);
  return value && *value == wanted;
}

}  // namespace

bool OrderUtils::isOneOfManyModifier(const SModifier& modifier) {
  return strictEquals(modifier.groupmin, 1, 1) && strictEquals(modifier.groupmax, 1, 1);
}

// A blank groupmin counts as 0 here but as 1 in isOneOfManyModifier, so with groupmax 1 such a
// group passes both tests.
bool OrderUtils::isOneOfManyOrNothingModifier(const SModifier& modifier) {
  return strictEquals(modifier.groupmin, 0, 0) && strictEquals(modifier.groupmax, 1, 1);
}

void OrderUtils::onModifierIncrement(const SModifier& modifier, ModifierSelection& selection) {
  const double groupLimit = tolerant(modifier.groupmax);
  // The group limit counts all picks of the group: with groupmax 3 and counts 2 and 1, a further
  // tap on either changes nothing.
  if (isLimit(groupLimit) && selection.groupTotal(modifier.groupid) >= groupLimit) return;

  const double current = selection.findById(modifier.id) ? selection.countOf(modifier) : 0;
  const double maxCount = tolerant(modifier.maxcount);
  if (isLimit(maxCount) && current == maxCount) return;

  const double minCount = tolerant(modifier.mincount);
  // With mincount and maxcount both 3, one tap goes from 0 straight to 3.
  if (minCount == maxCount && isLimit(maxCount)) {
    selection.set(modifier, maxCount);
    return;
  }
  selection.set(modifier, current + 1);
}

void OrderUtils::onModifierDecrement(const SModifier& modifier, ModifierSelection& selection) {
  const ModifierSelection::Entry* entry = selection.findByGroupAndId(modifier.groupid, modifier.id);
  if (!entry) return;
  const double current = entry->count;
  if (current <= 1) {
    // Copied because remove compares against its argument while it erases entries; a reference
    // into the list could change under it. The stored record is used since remove matches whole
    // records.
    const SModifier picked = entry->modifier;
    selection.remove(picked);
    return;
  }
  const double maxCount = tolerant(modifier.maxcount);
  const double minCount = tolerant(modifier.mincount);
  // A fixed count of 3 drops to 0 here and keeps its entry; a further decrement finds 0 and
  // removes it above.
  if (minCount == maxCount && isLimit(maxCount)) {
    selection.set(modifier, 0.0);
    return;
  }
  selection.set(modifier, current - 1);
}

void OrderUtils::onSingleModifierTap(const SModifier& modifier, ModifierSelection& selection) {
  if (selection.findById(modifier.id)) {
    onModifierDecrement(modifier, selection);
  } else {
    onModifierIncrement(modifier, selection);
  }
}

void OrderUtils::isOneOfManyModifierOnTap(const SModifier& modifier, ModifierSelection& selection) {
  if (const ModifierSelection::Entry* pick = selection.firstOfGroup(modifier.groupid)) {
    if (pick->modifier.id == modifier.id) return;
    // The copy outlives the entry, which the decrement may erase.
    const SModifier previous = pick->modifier;
    // The old pick must go first: with groupmax 1 the group would still be full and the increment
    // would return without adding.
    onModifierDecrement(previous, selection);
  }
  onModifierIncrement(modifier, selection);
}

void OrderUtils::isOneOfManyOrNothingModifierOnTap(const SModifier& modifier, ModifierSelection& selection) {
  // Entries left at count 0 are skipped, so they are not taken for the current pick.
  if (const ModifierSelection::Entry* pick = selection.firstPickedOfGroup(modifier.groupid)) {
    const SModifier previous = pick->modifier;
    onModifierDecrement(previous, selection);
    if (previous.id == modifier.id) return;
  }
  onModifierIncrement(modifier, selection);
}

double OrderUtils::getModifierCount(const SModifier& modifier, const ModifierSelection& selection) {
  return selection.findById(modifier.id) ? selection.countOf(modifier) : 0;
}

bool OrderUtils::isModifierSelected(const SModifier& modifier, const ModifierSelection& selection) {
  // Finding an entry is not enough, since one may remain with count 0.
  const ModifierSelection::Entry* entry = selection.findById(modifier.id);
  return entry && entry->count != 0;
}

bool OrderUtils::isModifierCountShown(const SModifier& groupModifier, const SModifier& modifier) {
  // Blank limits do not equal 1 here, unlike in isOneOfManyModifier, so they do not hide the
  // count.
  if (numberModifierRules(groupModifier.groupmin) == 1.0 && numberModifierRules(groupModifier.groupmax) == 1.0) return false;
  const double minCount = tolerant(modifier.mincount);
  const double maxCount = tolerant(modifier.maxcount);
  // A fixed count leaves nothing to adjust: limits 2 and 2 hide the count, 0 and 5 show it, and a
  // maxcount of 1 hides it below.
  if (minCount == maxCount && maxCount > 1) return false;
  return maxCount > 1 || maxCount == 0 || maxCount == -1;
}

bool OrderUtils::isReachedMax(const SModifier& groupModifier, const ModifierSelection& groupSelection) {
  const std::optional<double> groupLimit = numberModifierRules(groupModifier.groupmax);
  // A missing, unreadable, zero or negative limit is never reached.
  if (!groupLimit || *groupLimit <= 0) return false;
  // The total covers the whole selection without filtering by group, so the caller must pass the
  // picks of this group alone.
  return groupSelection.total() >= *groupLimit;
}
