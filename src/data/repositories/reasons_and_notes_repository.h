#pragma once

#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_types_payment.h"
#include "data/models/note_category.h"

class LocalDB;

// The catalogue group that holds the item a note belongs to.
struct CategoryNoteItem {
  QString id;
  QString name;
  bool operator==(const CategoryNoteItem&) const = default;
  QString toString() const;
};

// One text of a category as listed. Two are the same note when id, name and
// category agree; the group is not compared.
struct NoteItem {
  QString id;
  QString name;
  NoteCategory category = NoteCategory::notesForItems;
  // Notes of items only: the item's group, none without a live one.
  std::optional<CategoryNoteItem> itemCategory;
  bool operator==(const NoteItem& other) const {
    return id == other.id && name == other.name && category == other.category;
  }
};

// The group of an item as read: id and name of its live parent row.
struct NoteParentItem {
  QString id;
  QString name;
};

// Reads `s_note` and the items' groups from the local database; writes
// nothing (the back office is the notes' only editor).
class ReasonsAndNotesDataSource {
 public:
  explicit ReasonsAndNotesDataSource(LocalDB& db) : db_(db) {}
  // The live rows of the category, in the order the database gives them.
  QCoro::Task<std::vector<SNote>> fetchCategories(NoteCategory category);
  // The live parents of the item `itemId`.
  QCoro::Task<std::vector<NoteParentItem>> fetchSItemParentSItem(QString itemId);

 private:
  LocalDB& db_;
};

class ReasonsAndNotesRepository {
 public:
  explicit ReasonsAndNotesRepository(LocalDB& db) : source_(db) {}
  // The texts of the category in row order; a note of an item carries the
  // item's group when the item has a live parent.
  QCoro::Task<std::vector<NoteItem>> fetchCategories(NoteCategory category);

 private:
  ReasonsAndNotesDataSource source_;
};
