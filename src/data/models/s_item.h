#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/json/json.h"

class ColumnRow;
using ColumnPositions = std::vector<int>;

// One item or one category of `s_items` (a category has isgroup "1").
struct SItem {
  QString id;
  QString guid;
  QString idout;
  QString idlink;
  QString mark_deleted;
  QString sortindex;
  QString name;
  QString alternative_name;
  QString measurement;
  QString description;
  double price = 0;  // -1: the operator enters the price at sale
  bool isOpenPrice = false;
  QString isservice;
  QString i_useInMenu;
  QString loss_cold;
  QString loss_hot;
  QString check_in_egais;
  QString need_marking;
  QString dtedit;
  QString product_type;
  QString lastinprice;
  std::optional<QString> picture;
  QString isgroup;
  QString parentid;
  QString articul;
  QString mainShtrih;
  QStringList shtrih;
  QString i_printer;
  QString nds_type_id;
  std::optional<int> discount;
  std::optional<QString> color_button;
  QString PLU;
  bool weight = false;
  std::optional<QString> menuItemId;
  QString isMenuItemDeleted;
  QString tMenuItemId;
  // The entry's place on its menu, when read with a menu's entries.
  std::optional<int> menuSortId;
  bool isSoldOut = false;
  std::optional<double> temp_price;
  std::optional<double> cost_price;
  std::optional<int> stock_quantity;
  std::optional<QString> s_stop_list_id;
  QString s_stop_list_mark_deleted;

  static constexpr const char* table = "s_items";
  // guid of the hidden category that holds the mirror items of modifiers.
  static const QString& modifierGroupGuid();

  // Throws std::invalid_argument when `price` is missing or not a number.
  static SItem fromJson(const Json& row);
  // Where each of the record's columns stands in a statement's rows, found
  // once from the column names for every row of one read.
  static ColumnPositions columnsIn(const ColumnRow& row);
  static SItem fromColumns(const ColumnRow& row, const ColumnPositions& columns);
  // The same, written into a new item where it already stands (an item in
  // its list's place, so thousands of rows are not moved in one by one).
  static void readColumns(const ColumnRow& row, const ColumnPositions& columns, SItem& into);
  Json toJson() const;

  // A navigation tile shown as a category.
  static SItem empty(const QString& name, const QString& id, const QString& description);
  static SItem copy(const SItem& item) { return item; }

  const QString& printerID() const { return i_printer; }
  bool isNotAvailableStockQuantity() const;

  bool operator==(const SItem&) const = default;
};
