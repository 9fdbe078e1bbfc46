#include "data/models/note_category.h"

#include "core/l10n/app_localizations.h"

namespace {

struct NoteCategoryRow {
  NoteCategory category;
  const char* name;
  const char* labelKey;
  const char* condition;
};

constexpr NoteCategoryRow kNoteCategoryRows[] = {
    {NoteCategory::notesForItems, "notesForItems", "reasonsAndNotesForItems", "itemid > 0"},
    {NoteCategory::notesForModifiers, "notesForModifiers", "reasonsAndNotesForModifiers", "itemid = -7"},
    {NoteCategory::voidReasons, "voidReasons", "reasonsAndNotesVoidReasons", "itemid = -1"},
    {NoteCategory::discountReasons, "discountReasons", "reasonsAndNotesDiscountReasons", "itemid = -3"},
    {NoteCategory::compReasons, "compReasons", "reasonsAndNotesCompReasons", "itemid = -5"},
    {NoteCategory::priceAdjustmentReasons, "priceAdjustmentReasons", "reasonsAndNotesPriceAdjustmentReasons",
     "itemid = -4"},
    {NoteCategory::surchargeReasons, "surchargeReasons", "reasonsAndNotesSurchargeReasons", "itemid = -6"},
};

const NoteCategoryRow& noteCategoryRow(NoteCategory category) {
  return kNoteCategoryRows[static_cast<int>(category)];
}

}  // namespace

namespace NoteCategories {

QString name(NoteCategory category) {
  return QString::fromLatin1(noteCategoryRow(category).name);
}

std::optional<NoteCategory> fromName(const QString& name) {
  for (const NoteCategoryRow& row : kNoteCategoryRows) {
    if (name == QLatin1String(row.name)) return row.category;
  }
  return std::nullopt;
}

QString labelKey(NoteCategory category) {
  return QString::fromLatin1(noteCategoryRow(category).labelKey);
}

QString localize(NoteCategory category) {
  return AppLocalizations::instance().text(labelKey(category));
}

QString condition(NoteCategory category) {
  return QString::fromLatin1(noteCategoryRow(category).condition);
}

}  // namespace NoteCategories
