#pragma once

#include <QString>

#include <array>
#include <optional>

// The categories of `s_note`, in the order they are listed, each selected
// by the column `itemid`: an item's id for the notes of items, a negative
// code for the others. A row with any other code is in no category.
enum class NoteCategory {
  notesForItems,
  notesForModifiers,
  voidReasons,
  discountReasons,
  compReasons,
  priceAdjustmentReasons,
  surchargeReasons
};

inline constexpr std::array<NoteCategory, 7> kNoteCategories = {
    NoteCategory::notesForItems,   NoteCategory::notesForModifiers, NoteCategory::voidReasons,
    NoteCategory::discountReasons, NoteCategory::compReasons,       NoteCategory::priceAdjustmentReasons,
    NoteCategory::surchargeReasons};

namespace NoteCategories {

// The value name a category travels by ("notesForItems", ...).
QString name(NoteCategory category);
// None for a text that is no value name.
std::optional<NoteCategory> fromName(const QString& name);
// The message key of its label.
QString labelKey(NoteCategory category);
// Its label in the interface language.
QString localize(NoteCategory category);
// The condition on `itemid` that selects its rows ("itemid > 0", "itemid = -7", ...).
QString condition(NoteCategory category);

}  // namespace NoteCategories
