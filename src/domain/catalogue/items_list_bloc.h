#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "core/bloc/record_list.h"
#include "data/db/local_db.h"
#include "data/models/s_item.h"
#include "data/models/s_picture.h"

class GetLocalSUnitMeaseruments;
class SItemOperations;
class SyncTable;

enum class ItemsListSortState { asc, dsc, clear };
// `none` is the manual order (sortindex).
enum class SortField { none, name, price, cateogry, visibility };
enum class ItemsListFields {
  name, price, units, itemId, itemCode, category, image, barcode, vendorCode,
  vendor, itemType, receiptPrice, useInMenu, weightItem, description, services, externalId, printersSection,
};

using ItemsListState = RecordListState<SItem>;

// What the item rows name besides the items: the live categories and the
// units, read with the items.
struct ItemsListNames {
  std::vector<SItem> categories;
  std::vector<SUnitMeasurement> units;
};

// The column's name as the rows, the columns sheet and the list's query
// know it ("itemId"); empty for none.
QString itemsListFieldKey(ItemsListFields field);
std::optional<ItemsListFields> itemsListFieldOf(const QString& key);

struct ItemsListLoadEvent {};
struct ItemListSearchEvent {
  QString text;
};
struct ItemsListFilterEvent {
  std::optional<QString> categoryId;
  ItemsListSortState sortState = ItemsListSortState::clear;
  std::optional<double> minPrice;
  std::optional<double> maxPrice;
  bool showDeleted = false;
};
struct ItemSortByTapEvent {
  SortField field = SortField::none;
  ItemsListSortState sortState = ItemsListSortState::clear;
};
// Positions as a reorderable list reports them: the new one counts the
// dragged row still in its place.
struct ItemsListReorderEvent {
  int oldIndex = 0;
  int newIndex = 0;
};
struct ItemListUseInMenuSelectionEvent {
  QString itemId;
  bool useInMenu = false;
};
struct ItemsListVisibleSettingsEvent {
  std::vector<ItemsListFields> fields;
};
struct ItemCategoriesLoadEvent {};
struct ItemMeasurementLoadEvent {};
struct ItemsListLoadDispose {};

using ItemsListEvent =
    std::variant<ItemsListLoadEvent, ItemListSearchEvent, ItemsListFilterEvent, ItemSortByTapEvent,
                 ItemsListReorderEvent, ItemListUseInMenuSelectionEvent, ItemsListVisibleSettingsEvent,
                 ItemCategoriesLoadEvent, ItemMeasurementLoadEvent, ItemsListLoadDispose>;

// The catalogue's item list behind the items dashboard, the item picker and
// the Dravon items tab: one instance for the whole run. It loads the items
// (the modifier mirrors left out) with their categories and units,
// searches, filters and sorts them, writes the manual order after a drag
// and the use-in-menu flag, and keeps the columns the rows show. Columns,
// sort and filter live only here; a closing screen's dispose returns them
// to the defaults.
//
// A search runs on every keystroke over the whole list and lifts the
// filter and the sort; it finds no deleted row, and shows its rows in the
// order read. A load shows the search text set (`setSearchText`) and the
// filter without its deleted rows. The filter sorts by name, its "default"
// in the manual order. A failed read is logged and the list keeps what it
// showed. A use-in-menu write that fails is counted in the state
// (`changeFailures`, the item in `changeFailedId`), after which the list is
// read again.
class ItemsListBloc : public RecordList<SItem> {
 public:
  struct Services {
    std::shared_ptr<SItemOperations> items;
    std::shared_ptr<GetLocalSUnitMeaseruments> units;
    std::shared_ptr<SyncTable> syncTable;
  };

  explicit ItemsListBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("ItemsListBloc"); }

  using RecordList<SItem>::add;
  void add(ItemsListEvent event);

  const std::vector<SItem>& items() const { return state().records; }
  const std::vector<SItem>& categories() const { return names_->categories; }
  const std::vector<SUnitMeasurement>& units() const { return names_->units; }
  const ItemsListNames& names() const { return *names_; }

  // The columns the rows show, the sort and the filter last chosen.
  std::vector<ItemsListFields> visibleFields() const;
  SortField sortField() const;
  ItemsListSortState sortState() const;
  std::optional<QString> filterCategoryId() const;
  std::pair<std::optional<double>, std::optional<double>> priceRange() const;

  // The search text the lists' search fields edit.
  const QString& searchText() const { return searchText_; }
  void setSearchText(QString text) { searchText_ = std::move(text); }

  // Sorts `list` (a copy) by the field in the direction; `categories` names the items' categories.
  static std::vector<SItem> sortItems(SortField field, std::vector<SItem> list, ItemsListSortState direction,
                                      const std::vector<SItem>& categories);

 private:
  ItemsListBloc(Services services, std::shared_ptr<ItemsListNames> names, QObject* parent);
  // The search set and the filter without its deleted rows, then a read.
  void load();

  Services services_;
  std::shared_ptr<ItemsListNames> names_;
  // The numbers a drag changes, from its placing to its write.
  std::shared_ptr<Rows> pendingOrder_ = std::make_shared<Rows>();
  QString searchText_;
};
