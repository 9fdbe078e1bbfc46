#pragma once

#include <QColor>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

#include "data/models/s_item.h"
#include "domain/catalogue/items_list_bloc.h"

// The cells of the catalogue's item rows and of their title row, shared by
// the items dashboard, the item picker and the Dravon items tab. The cells
// come in one fixed order whatever the order of the visible columns; each
// is a map {field, text, muted} a row delegate draws by its field: "strip"
// (text: the colour), "image" (text: the picture address), "useInMenu"
// (text "1" when ticked), "handle", and the text columns.
class CatalogueItemCells {
 public:
  // Every column in the order the rows show them.
  static const std::vector<ItemsListFields>& allFields();
  // The column's name as the rows and the columns sheet know it ("itemId").
  static QString key(ItemsListFields field);
  static std::optional<ItemsListFields> fieldOf(const QString& key);
  // The column's label in the columns sheet.
  static QString label(ItemsListFields field);

  // The strip: the item's own colour, a light blue without one.
  static QColor stripColour(const std::optional<QString>& colour);
  static QString shownName(const QString& name);
  // The price cell: an open price says so.
  static QString shownPrice(double price);
  // The name of the item's category in the list; empty without one.
  static QString categoryName(const SItem& item, const ItemsListState& state);

  // The row of `item`; `state` names its category and unit.
  static QVariantList cellsOf(const SItem& item, const ItemsListState& state,
                              const std::vector<ItemsListFields>& visible, bool dragHandle);
  // The title row over those cells: a title over the image, id, name,
  // category, use-in-menu and price cells, an empty one over the others.
  // Sortable titles carry {sortField, sortIcon}.
  static QVariantList titlesOf(const std::vector<ItemsListFields>& visible, bool sortable, SortField field,
                               ItemsListSortState direction, bool dragHandle);
  // A tap on a sortable title: descending after an ascending order, ascending otherwise.
  static ItemSortByTapEvent tapOn(SortField field, ItemsListSortState current);
};
