#pragma once

#include <QString>

#include <vector>

#include "data/models/s_modifier.h"

// The modifiers picked in a modifier panel, with their counts, in the order
// they were first picked. A modifier counts as picked when some entry has
// its id; its count is the one stored under that same record. An entry may
// stay with the count 0 (a modifier that is taken a fixed number of times
// and was taken back).
class ModifierSelection {
 public:
  struct Entry {
    SModifier modifier;
    double count = 0;
  };

  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

  // The count stored under exactly this record; 0 when there is none.
  double countOf(const SModifier& modifier) const;
  // Sets the count under this record, adding an entry at the end if needed.
  void set(const SModifier& modifier, double count);
  void remove(const SModifier& modifier);

  const Entry* findById(const QString& id) const;
  const Entry* findByGroupAndId(const QString& groupid, const QString& id) const;
  const Entry* firstOfGroup(const QString& groupid) const;
  const Entry* firstPickedOfGroup(const QString& groupid) const;
  double groupTotal(const QString& groupid) const;
  double total() const;

 private:
  Entry* find(const SModifier& modifier);

  std::vector<Entry> entries_;
};

// The rules by which the modifier panels of every edition change a
// selection. Limits come from the modifier row: "groupmax" and "maxcount"
// of 0 or -1 mean no limit.
namespace OrderUtils {

// A group where exactly one modifier is picked (groupmin and groupmax 1).
bool isOneOfManyModifier(const SModifier& modifier);
// A group where one modifier or none is picked (groupmin 0, groupmax 1).
bool isOneOfManyOrNothingModifier(const SModifier& modifier);

// One more of the modifier, unless its group or its own count is full; a
// modifier that must be taken exactly maxcount times gets all of them.
void onModifierIncrement(const SModifier& modifier, ModifierSelection& selection);
// One less; the last one removes the entry, and a fixed-count modifier drops
// to 0 in one step, keeping its entry.
void onModifierDecrement(const SModifier& modifier, ModifierSelection& selection);
// Takes the modifier back when it is picked, else adds one.
void onSingleModifierTap(const SModifier& modifier, ModifierSelection& selection);
// Replaces the group's pick; tapping the pick itself changes nothing.
void isOneOfManyModifierOnTap(const SModifier& modifier, ModifierSelection& selection);
// Replaces the group's pick; tapping the pick itself takes it back.
void isOneOfManyOrNothingModifierOnTap(const SModifier& modifier, ModifierSelection& selection);

double getModifierCount(const SModifier& modifier, const ModifierSelection& selection);
bool isModifierSelected(const SModifier& modifier, const ModifierSelection& selection);
// Whether the panel shows a count with plus and minus for the modifier of
// the group that `groupModifier` stands for.
bool isModifierCountShown(const SModifier& groupModifier, const SModifier& modifier);
// Whether the picks in `groupSelection` fill the group of `groupModifier`.
bool isReachedMax(const SModifier& groupModifier, const ModifierSelection& groupSelection);

}  // namespace OrderUtils
