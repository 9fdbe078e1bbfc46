/*
 * Lists the notes of one category from the local database, adding the catalogue group for notes
 * tied to an item. The data source runs the SQL and maps rows to plain structs. The repository
 * asks it once for the category and then once more for each item note that names an item, so a
 * long list of item notes costs as many extra queries. Nothing is cached between calls.
 */
#include "data/repositories/reasons_and_notes_repository.h"

#include "core/json/json.h"
#include "data/db/local_db.h"

QString CategoryNoteItem::toString() const {
  return QStringLiteral("CategoryNoteItem(id: ") + id + QStringLiteral(", name: ") + name + QLatin1Char(')');
}

QCoro::Task<std::vector<SNote>> ReasonsAndNotesDataSource::fetchCategories(NoteCategory category) {
  // The condition is the category's own fixed text; nothing from outside goes into the statement.
  const Rows rows = co_await db_.rawQuery(
      QStringLiteral("SELECT id, guid, idout, idlink, parentid, isgroup, name, itemid, dtedit FROM s_note "
                     "WHERE mark_deleted = 0 AND ") +
      NoteCategories::condition(category));
  std::vector<SNote> notes;
  notes.reserve(rows.size());
  for (const Json& row : rows) {
    SNote note;
    // A column that gives no text becomes an empty string, so the row is still listed; an empty
    // `itemid` later makes the repository skip the group lookup.
    note.id = json::optText(row, "id").value_or(QString());
    note.name = json::optText(row, "name").value_or(QString());
    note.itemid = json::optText(row, "itemid").value_or(QString());
    note.parentid = json::optText(row, "parentid").value_or(QString());
    notes.push_back(std::move(note));
  }
  co_return notes;
}

QCoro::Task<std::vector<NoteParentItem>> ReasonsAndNotesDataSource::fetchSItemParentSItem(QString itemId) {
  Json args = Json::array();
  args.push_back(itemId.toStdString());
  // The self-join yields no row when the item has no parent row or the parent is marked deleted.
  const Rows rows = co_await db_.rawQuery(
      QStringLiteral("SELECT parent.id, parent.name, parent.price, parent.parentid, parent.mark_deleted, "
                     "parent.isgroup FROM s_items AS item JOIN s_items AS parent ON item.parentid = parent.id "
                     "WHERE item.id = ? AND parent.mark_deleted = 0"),
      args);
  std::vector<NoteParentItem> parents;
  for (const Json& row : rows) parents.push_back({json::optText(row, "id").value_or(QString()), json::optText(row, "name").value_or(QString())});
  co_return parents;
}

QCoro::Task<std::vector<NoteItem>> ReasonsAndNotesRepository::fetchCategories(NoteCategory category) {
  const std::vector<SNote> notes = co_await source_.fetchCategories(category);
  std::vector<NoteItem> items;
  items.reserve(notes.size());
  for (const SNote& note : notes) {
    NoteItem item{note.id, note.name, category, std::nullopt};
    if (category == NoteCategory::notesForItems && !note.itemid.isEmpty()) {
      const std::vector<NoteParentItem> parents = co_await source_.fetchSItemParentSItem(note.itemid);
      // Only the first parent counts; without one the note is still listed, with no group.
      if (!parents.empty()) item.itemCategory = CategoryNoteItem{parents.front().id, parents.front().name};
    }
    items.push_back(std::move(item));
  }
  co_return items;
}
