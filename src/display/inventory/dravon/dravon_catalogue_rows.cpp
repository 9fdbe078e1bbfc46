/*
 * Links the inventory tabs to the catalogue's list machines and keeps one row model per tab in
 * step with them. Each machine is fetched by its private accessor on first use; the accessor also
 * subscribes to the machine's state, so later calls just return it. Loads, searches and reloads go
 * out as events, and new rows arrive through the subscription, not from the call. Lookups by row
 * and the items reset work only on a machine already fetched and never fetch one.
 */
#include "display/inventory/dravon/dravon_catalogue_rows.h"

#include "display/inventory/inventory_logging.h"
#include "display/inventory/items/catalogue_item_cells.h"
#include "display/inventory/items/items_list_sheets.h"
#include "domain/catalogue/add_update_category_bloc.h"
#include "domain/catalogue/categories_list_bloc.h"
#include "domain/catalogue/items_list_bloc.h"
#include "domain/catalogue/modifier_list_bloc.h"

namespace {

// `name` turns a record into a whole row, not just its name. Order and count are kept, so model
// row n is record n; groupAt() and categoryAt() rely on that when they index the machine's
// records.
template <typename Record, typename Name>
std::vector<DravonCatalogueRow> catalogueRowsOf(const std::vector<Record>& records, Name name) {
  std::vector<DravonCatalogueRow> rows;
  rows.reserve(records.size());
  for (const Record& record : records) rows.push_back(name(record));
  return rows;
}

}  // namespace

DravonCatalogueRows::DravonCatalogueRows(Machines machines, QObject* parent)
    : QObject(parent), machines_(std::move(machines)) {}

// The show callback dereferences items_, so the pointer has to be set before the first call. Names
// and visible columns are read again on every state, so a column change reaches the cells with the
// next state.
ItemsListBloc& DravonCatalogueRows::items() {
  if (!items_) {
    items_ = machines_.items();
    const auto show = [this](const ItemsListState& s) {
      const ItemsListNames& names = items_->names();
      const std::vector<ItemsListFields> visible = items_->visibleFields();
      itemRows_.updateRecords(catalogueRowsOf(s.records, [&](const SItem& i) {
        CatalogueCells cells = CatalogueItemCells::cellsOf(i, names, visible, false);
        return DravonCatalogueRow{i.id, i.name, std::move(cells.fields), std::move(cells.texts),
                                  std::move(cells.ownColour)};
      }));
    };
    itemsFollowed_ = items_->onState(show);
    // Fills the rows from the state the machine already holds, so a list loaded earlier elsewhere
    // shows without waiting for the next state.
    show(items_->state());
  }
  return *items_;
}

CategoriesListBloc& DravonCatalogueRows::categories() {
  if (!categories_) {
    categories_ = machines_.categories();
    const auto show = [this](const CategoriesListState& s) {
      categoryRows_.updateRecords(catalogueRowsOf(
          s.records, [](const CategoryModel& m) { return DravonCatalogueRow{m.category.id, m.category.name}; }));
    };
    categoriesFollowed_ = categories_->onState(show);
    show(categories_->state());
  }
  return *categories_;
}

ModifierListBloc& DravonCatalogueRows::modifiers() {
  if (!modifiers_) {
    modifiers_ = machines_.modifiers();
    const auto show = [this](const ModifierGroupListState& s) {
      modifierRows_.updateRecords(
          catalogueRowsOf(s.records, [](const SModifier& g) { return DravonCatalogueRow{g.id, g.name}; }));
    };
    modifiersFollowed_ = modifiers_->onState(show);
    show(modifiers_->state());
  }
  return *modifiers_;
}

void DravonCatalogueRows::load(DravonInventoryTabKind kind) {
  if (!mayList(kind)) {
    qCInfo(lcDisplayInventory) << "The employee may not see the list of the tab" << DravonInventoryTabs::pathOf(kind);
    return;
  }
  switch (kind) {
    case DravonInventoryTabKind::items:
      items().add(ItemsListLoadEvent{});
      break;
    case DravonInventoryTabKind::categories:
      categories().add(CategoriesLoadEvent{});
      break;
    case DravonInventoryTabKind::modifiers:
      modifiers().add(ModifierGroupListLoadEvent{});
      break;
    case DravonInventoryTabKind::import:
      // The import tab has no list, so there is nothing to load.
      break;
  }
}

void DravonCatalogueRows::search(DravonInventoryTabKind kind, const QString& text) {
  if (!mayList(kind)) return;
  switch (kind) {
    case DravonInventoryTabKind::items:
      // The items machine holds the search text itself besides receiving it in the event;
      // reloadItemsAfterSave() clears that held copy.
      items().setSearchText(text);
      items().add(ItemListSearchEvent{text});
      break;
    case DravonInventoryTabKind::categories:
      categories().add(CategoriesSearchEvent{text});
      break;
    case DravonInventoryTabKind::modifiers:
      modifiers().add(ModifierGroupListSearchEvent{text});
      break;
    case DravonInventoryTabKind::import:
      break;
  }
}

void DravonCatalogueRows::openFilter(DravonInventoryTabKind kind) {
  if (kind != DravonInventoryTabKind::items) {
    qCInfo(lcDisplayInventory) << "No filter sheet is built for the tab" << DravonInventoryTabs::pathOf(kind);
    return;
  }
  if (!mayList(kind)) return;
  // Drops an earlier sheet first, so at most one is current.
  closeFilter();
  // Called for its side effect: items_ may still be null here, and the sheet is given that
  // pointer.
  items();  // the sheet starts from the list the tab follows
  itemsFilter_ = new ItemsFilterSheet(items_, this);
}

void DravonCatalogueRows::closeFilter() {
  // Deletion waits for the event loop, so a sheet can be closed from one of its own handlers;
  // itemsFilter() returns null at once.
  if (itemsFilter_) itemsFilter_->deleteLater();
  itemsFilter_ = nullptr;
}

void DravonCatalogueRows::disposeItems() {
  if (items_) items_->add(ItemsListLoadDispose{});
}

std::optional<Json> DravonCatalogueRows::itemAt(int row) const {
  // The negative check must come before the cast, as -1 would become a huge index. With 3 items,
  // rows 0 to 2 give an item, and -1 and 3 give none.
  if (!items_ || row < 0 || row >= static_cast<int>(items_->items().size())) return std::nullopt;
  return items_->items()[static_cast<size_t>(row)].toJson();
}

std::optional<Json> DravonCatalogueRows::groupAt(int row) const {
  if (!modifiers_ || row < 0 || row >= static_cast<int>(modifiers_->state().records.size())) return std::nullopt;
  return modifiers_->state().records[static_cast<size_t>(row)].toJson();
}

std::optional<Json> DravonCatalogueRows::categoryAt(int row) const {
  if (!categories_) return std::nullopt;
  const std::vector<CategoryModel>& shown = categories_->state().records;
  if (row < 0 || row >= static_cast<int>(shown.size())) return std::nullopt;
  return AddUpdateCategoryBloc::modelJson(shown[static_cast<size_t>(row)]);
}

void DravonCatalogueRows::reloadItemsAfterSave() {
  if (!mayList(DravonInventoryTabKind::items)) return;
  // The text is cleared before the load is sent, so the load cannot run with the old search.
  items().setSearchText(QString());
  items().add(ItemsListLoadEvent{});
}

QAbstractItemModel* DravonCatalogueRows::rows(DravonInventoryTabKind kind) {
  if (!mayList(kind)) return nullptr;
  switch (kind) {
    case DravonInventoryTabKind::items:
      // Fetches the machine and fills the model but sends no load. The returned pointer is to a
      // member, so it stays the same for this object's life.
      items();
      return &itemRows_;
    case DravonInventoryTabKind::categories:
      categories();
      return &categoryRows_;
    case DravonInventoryTabKind::modifiers:
      modifiers();
      return &modifierRows_;
    case DravonInventoryTabKind::import:
      break;
  }
  return nullptr;
}
