#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"

class ColumnRow;
using ColumnPositions = std::vector<int>;

// One row of `s_modifier`: a group (isgroup "1") or a modifier of the group
// named by parentid; the modifier reads add the holding group's columns.
struct SModifier {
  QString id;
  QString idlink;
  QString idNote;
  QString mark_deleted;
  QString mincount;
  QString maxcount;
  QString modifier_id;
  QString name;
  QString isgroup;
  QString picture;
  QString itemid;
  QString parentid;
  QString groupmin;
  QString groupmax;
  QString sortindex;
  QString groupid;
  QString groupname;
  double price = 0;
  QString groupprice;
  QString dtedit;
  std::optional<QString> is_default;
  QString description;

  static constexpr const char* table = "s_modifier";

  static SModifier fromJson(const Json& row);
  // Where each of the record's columns stands in a statement's rows, found
  // once from the column names for every row of one read.
  static ColumnPositions columnsIn(const ColumnRow& row);
  static SModifier fromColumns(const ColumnRow& row, const ColumnPositions& columns);
  Json toJson() const;

  bool operator==(const SModifier&) const = default;
};

// The link that offers a modifier group on an item or a category.
struct SModifierItem {
  QString id;
  QString itemid;
  QString modifier_id;
  QString dtedit;
  QString mark_deleted;
  QString sortindex;

  static constexpr const char* table = "s_modificator_s_items";

  static SModifierItem fromJson(const Json& row);
  Json toJson() const;

  bool operator==(const SModifierItem&) const = default;
};
