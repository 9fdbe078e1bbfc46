#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "data/models/s_item.h"
#include "domain/catalogue/items_list_bloc.h"

// One row's cells, left to right: the column keys and their texts side by
// side. "strip" comes first and "handle" last when asked; the strip's text
// is empty, the row's own colour in `ownColour` (empty: the theme's strip
// colour), the picture's address under "image", "1" under a ticked
// "useInMenu".
struct CatalogueCells {
  QStringList fields;
  QStringList texts;
  QString ownColour;
};

// What every list of the catalogue shows of a row: its id, its name and its
// cells as above (none on the lists that draw no cells). The rows of the
// item lists derive from it with what they show more.
struct CatalogueListRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QStringList cellFields MEMBER cellFields)
  Q_PROPERTY(QStringList cellTexts MEMBER cellTexts)
  Q_PROPERTY(QString ownColour MEMBER ownColour)

 public:
  QString id;
  QString name;
  QStringList cellFields;
  QStringList cellTexts;
  QString ownColour;

  bool operator==(const CatalogueListRow&) const = default;
};

// The title row over such cells: a title over the image, id, name,
// category, use-in-menu and price cells, an empty one over the others; a
// sortable title names its order's icon ("sortaz" while that title's order
// ascends, else "sortza"), the others an empty one.
struct CatalogueTitles {
  QStringList fields;
  QStringList texts;
  QStringList icons;
};

// What an item's row shows whatever its list: the item's id, its name,
// category and price as shown, and its cells.
struct CatalogueItemRow {
  QString id;
  QString name;
  QString category;
  QString price;
  CatalogueCells cells;

  // Its id, name and cells as a list row; the category and price stay.
  CatalogueListRow listRow() && {
    return {std::move(id), std::move(name), std::move(cells.fields), std::move(cells.texts),
            std::move(cells.ownColour)};
  }
};

// The cells of the catalogue's item rows and of their title row, shared by
// the items dashboard, the item picker and the Dravon items tab. The cells
// come in one fixed order whatever the order of the visible columns.
class CatalogueItemCells {
 public:
  // Every column in the order the columns sheet lists them.
  static const std::vector<ItemsListFields>& allFields();
  // The column's name as the rows and the columns sheet know it ("itemId").
  static QString key(ItemsListFields field);
  static std::optional<ItemsListFields> fieldOf(const QString& key);
  // The column's label in the columns sheet.
  static QString label(ItemsListFields field);
  // The order a tap on the column's title sorts by; none for a column that does not sort.
  static std::optional<SortField> sortFieldOf(const QString& key);

  // The item's own colour as "#rrggbb", empty without a readable one.
  static QString ownColour(const std::optional<QString>& colour);
  static QString shownName(const QString& name);
  // The price cell: an open price says so.
  static QString shownPrice(double price);
  // The name of the item's category in the list; empty without one.
  static QString categoryName(const SItem& item, const ItemsListNames& names);

  // The row of `item`; `names` names its category and unit.
  static CatalogueCells cellsOf(const SItem& item, const ItemsListNames& names,
                                const std::vector<ItemsListFields>& visible, bool dragHandle);
  // The row of `item` with the `visible` columns; `names` names its category and unit.
  static CatalogueItemRow rowOf(const SItem& item, const ItemsListNames& names,
                                const std::vector<ItemsListFields>& visible, bool dragHandle);
  static CatalogueTitles titlesOf(const std::vector<ItemsListFields>& visible, bool sortable, SortField field,
                                  ItemsListSortState direction, bool dragHandle);
  // A tap on a sortable title: descending after an ascending order, ascending otherwise.
  static ItemSortByTapEvent tapOn(SortField field, ItemsListSortState current);
};
