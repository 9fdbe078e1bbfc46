#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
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

struct ItemsListState {
  std::vector<SItem> itemsList;     // the rows shown, in display order
  std::vector<SItem> categoryList;  // live categories
  std::optional<QString> selectedCategoryFilterId;
  std::vector<ItemsListFields> visibleFields{ItemsListFields::name, ItemsListFields::category,
                                             ItemsListFields::useInMenu, ItemsListFields::price,
                                             ItemsListFields::image};
  std::vector<SUnitMeasurement> units;
  ItemsListSortState sortState = ItemsListSortState::clear;
  SortField sortField = SortField::none;
  // The price range of the last filter; set (possibly with neither bound) once a filter was applied.
  std::optional<std::pair<std::optional<double>, std::optional<double>>> minMaxValue;

  bool operator==(const ItemsListState&) const = default;
};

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

// A use-in-menu write that did not take: the list keeps the stored value.
struct ItemsListUseInMenuFailed {
  QString itemId;
  bool operator==(const ItemsListUseInMenuFailed&) const = default;
};

using ItemsListEvent =
    std::variant<ItemsListLoadEvent, ItemListSearchEvent, ItemsListFilterEvent, ItemSortByTapEvent,
                 ItemsListReorderEvent, ItemListUseInMenuSelectionEvent, ItemsListVisibleSettingsEvent,
                 ItemCategoriesLoadEvent, ItemMeasurementLoadEvent, ItemsListLoadDispose>;

// The catalogue's item list behind the items dashboard, the item picker and
// the Dravon items tab: one instance for the whole run. It loads the items
// (the modifier mirrors left out), searches, filters and sorts them, writes
// the manual order after a drag and the use-in-menu flag, and keeps the
// columns the rows show. Columns, sort and filter live only here; a closing
// screen's dispose returns them to the defaults.
//
// A search runs on every keystroke over the whole list, never on the
// filtered one, and finds no deleted row; a load while a search text is set
// shows that search's result. A use-in-menu write that fails says so as
// an effect, after which the list is read again.
class ItemsListBloc : public Bloc<ItemsListEvent, ItemsListState, ItemsListUseInMenuFailed> {
 public:
  struct Services {
    std::shared_ptr<SItemOperations> items;
    std::shared_ptr<GetLocalSUnitMeaseruments> units;
    std::shared_ptr<SyncTable> syncTable;
  };

  explicit ItemsListBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("ItemsListBloc"); }

  const std::vector<SItem>& items() const { return state().itemsList; }
  const std::vector<SItem>& categories() const { return state().categoryList; }
  const std::vector<SUnitMeasurement>& units() const { return state().units; }

  // The search text the lists' search fields edit.
  const QString& searchText() const { return searchText_; }
  void setSearchText(QString text) { searchText_ = std::move(text); }

  // Sorts `list` (a copy) by the field in the direction; `categories` names the items' categories.
  static std::vector<SItem> sortItems(SortField field, std::vector<SItem> list, ItemsListSortState direction,
                                      const std::vector<SItem>& categories);


 private:
  QCoro::Task<> onLoad(const ItemsListLoadEvent& event, Emit& emitter);
  QCoro::Task<> onSearch(const ItemListSearchEvent& event, Emit& emitter);
  QCoro::Task<> onFilter(const ItemsListFilterEvent& event, Emit& emitter);
  QCoro::Task<> onSortByTap(const ItemSortByTapEvent& event, Emit& emitter);
  QCoro::Task<> onReorder(const ItemsListReorderEvent& event, Emit& emitter);
  QCoro::Task<> onUseInMenu(const ItemListUseInMenuSelectionEvent& event, Emit& emitter);
  QCoro::Task<> onVisibleFields(const ItemsListVisibleSettingsEvent& event, Emit& emitter);
  QCoro::Task<> onCategories(const ItemCategoriesLoadEvent& event, Emit& emitter);
  QCoro::Task<> onUnits(const ItemMeasurementLoadEvent& event, Emit& emitter);
  QCoro::Task<> onDispose(const ItemsListLoadDispose& event, Emit& emitter);

  std::vector<SItem> filterItems(bool showDeleted, const std::optional<QString>& categoryId,
                                 std::optional<double> min, std::optional<double> max) const;
  // The live rows (and the shown deleted ones) in their manual order.
  std::vector<SItem> manualOrder(const std::vector<SItem>& shown) const;

  Services services_;
  std::vector<SItem> allItems_;  // every item of the last load, deleted ones included
  QString searchText_;
};
