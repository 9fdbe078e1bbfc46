/*
 * Reads modifiers from two kinds of row, a Json object and a statement's ColumnRow, and writes
 * them as Json. Each kind is wrapped in a small cell class with the same text and has functions,
 * and one template fills the record from either, so the field mapping exists once. For statement
 * rows columnsIn runs first, and the positions it finds are handed to fromColumns for each row of
 * that read.
 */
#include "data/models/s_modifier.h"

#include <iterator>
#include <string_view>

#include "data/models/column_row.h"

using json::optText;
using json::text;
using json::utf8;

namespace {

// The columns a modifier is read from, and their slots in the same order.
constexpr std::string_view kSModifierColumnNames[] = {
    "id",       "idlink",   "id_note",  "idNote",    "mark_deleted", "mincount",
    "maxcount", "modifier_id", "name",  "isgroup",   "picture",      "itemid",
    "parentid", "groupmin", "groupmax", "sortindex", "groupid",      "groupname",
    "price",    "groupprice", "dtedit", "is_default", "description",
};
// A slot's value is the index of its column in kSModifierColumnNames: sModifierIdNote is 2, and
// "id_note" stands at index 2. A new column must go to the same place in both lists, and
// sModifierSlotCount must stay last because it serves as the count.
enum SModifierSlot : size_t {
  sModifierId, sModifierIdlink, sModifierIdNote, sModifierIdNoteOld, sModifierMarkDeleted, sModifierMincount,
  sModifierMaxcount, sModifierModifierId, sModifierName, sModifierIsgroup, sModifierPicture, sModifierItemid,
  sModifierParentid, sModifierGroupmin, sModifierGroupmax, sModifierSortindex, sModifierGroupid,
  sModifierGroupname, sModifierPrice, sModifierGroupprice, sModifierDtedit, sModifierIsDefault,
  sModifierDescription, sModifierSlotCount
};
// Stops the build when a column is added to one list only. It compares lengths, not order, so two
// swapped entries would pass and fill the wrong fields.
static_assert(sModifierSlotCount == std::size(kSModifierColumnNames));

// Finds each cell by column name. It keeps a reference to the row, so it must not outlive it;
// fromJson uses it within one expression.
class SModifierJsonCells {
 public:
  explicit SModifierJsonCells(const Json& row) : row_(row) {}
  QString text(SModifierSlot slot) const { return json::text(row_, kSModifierColumnNames[slot]); }
  bool has(SModifierSlot slot) const { return row_.contains(kSModifierColumnNames[slot]); }

 private:
  const Json& row_;
};

// Finds each cell by a position looked up beforehand, which spares a name search per row. A
// negative position means the statement has no such column, and it then reads as the text "null",
// as a missing key does on the Json path.
class SModifierStatementCells {
 public:
  // Both arguments are held by reference and must outlive this object. The positions are indexed
  // without a bounds check, so there must be one for each slot.
  SModifierStatementCells(const ColumnRow& row, const std::vector<int>& at) : row_(row), at_(at) {}
  QString text(SModifierSlot slot) const {
    return at_[slot] < 0 ? QStringLiteral("null") : row_.textForm(at_[slot]);
  }
  bool has(SModifierSlot slot) const { return at_[slot] >= 0; }

 private:
  const ColumnRow& row_;
  const std::vector<int>& at_;
};

// Cells needs only text(slot) and has(slot). A rule added here applies to both kinds of row.
template <typename Cells>
SModifier sModifierFrom(const Cells& row) {
  SModifier m;
  m.id = row.text(sModifierId);
  m.idlink = row.text(sModifierIdlink);
  // The table column is id_note, which is also what toJson writes; the older
  // spelling is still accepted from rows that carry only it.
  m.idNote = row.has(sModifierIdNote) ? row.text(sModifierIdNote) : row.text(sModifierIdNoteOld);
  m.mark_deleted = row.text(sModifierMarkDeleted);
  m.mincount = row.text(sModifierMincount);
  m.maxcount = row.text(sModifierMaxcount);
  m.modifier_id = row.text(sModifierModifierId);
  m.name = row.text(sModifierName);
  m.isgroup = row.text(sModifierIsgroup);
  m.picture = row.text(sModifierPicture);
  m.itemid = row.text(sModifierItemid);
  m.parentid = row.text(sModifierParentid);
  m.groupmin = row.text(sModifierGroupmin);
  m.groupmax = row.text(sModifierGroupmax);
  m.sortindex = row.text(sModifierSortindex);
  m.groupid = row.text(sModifierGroupid);
  m.groupname = row.text(sModifierGroupname);
  // The one field converted to a number; 0.0 is passed as the fallback for text that is not one.
  m.price = json::toDouble(row.text(sModifierPrice), 0.0);
  m.groupprice = row.text(sModifierGroupprice);
  m.dtedit = row.text(sModifierDtedit);
  m.is_default = row.text(sModifierIsDefault);
  m.description = row.text(sModifierDescription);
  return m;
}

}  // namespace

SModifier SModifier::fromJson(const Json& row) { return sModifierFrom(SModifierJsonCells(row)); }

// The positions come back in the order of the names passed, which is what lets a slot serve as an
// index into them.
ColumnPositions SModifier::columnsIn(const ColumnRow& row) {
  return row.positionsOf(kSModifierColumnNames, std::size(kSModifierColumnNames));
}

// The columns must come from columnsIn on a row of the same statement. Positions taken from a
// statement with another column order would pick the wrong cells.
SModifier SModifier::fromColumns(const ColumnRow& row, const ColumnPositions& columns) {
  return sModifierFrom(SModifierStatementCells(row, columns));
}

// Writes fewer columns than are read: picture, itemid, description and the group's own columns
// (groupid, groupname, groupmin, groupmax, groupprice) are left out. A record read back from this
// object therefore lacks them.
Json SModifier::toJson() const {
  Json j = Json::object();
  j["id"] = utf8(id);
  j["idlink"] = utf8(idlink);
  j["mark_deleted"] = utf8(mark_deleted);
  j["mincount"] = utf8(mincount);
  j["modifier_id"] = utf8(modifier_id);
  j["maxcount"] = utf8(maxcount);
  j["isgroup"] = utf8(isgroup);
  j["parentid"] = utf8(parentid);
  j["id_note"] = utf8(idNote);
  j["name"] = utf8(name);
  j["price"] = price;
  j["dtedit"] = utf8(dtedit);
  j["sortindex"] = utf8(sortindex);
  // A record whose is_default was never set is written as not default.
  j["is_default"] = is_default ? utf8(*is_default) : std::string("0");
  return j;
}

SModifierItem SModifierItem::fromJson(const Json& row) {
  return SModifierItem{text(row, "id"),     text(row, "itemid"),       text(row, "modifier_id"),
                       text(row, "dtedit"), text(row, "mark_deleted"), text(row, "sortindex")};
}

Json SModifierItem::toJson() const {
  Json j = Json::object();
  j["id"] = utf8(id);
  j["itemid"] = utf8(itemid);
  j["modifier_id"] = utf8(modifier_id);
  j["dtedit"] = utf8(dtedit);
  j["mark_deleted"] = utf8(mark_deleted);
  j["sortindex"] = utf8(sortindex);
  return j;
}
