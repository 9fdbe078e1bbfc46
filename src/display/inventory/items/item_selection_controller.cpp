#include "display/inventory/items/item_selection_controller.h"

#include <algorithm>

#include "core/async/guarded.h"
#include "display/inventory/inventory_logging.h"
#include "display/inventory/items/catalogue_item_cells.h"
#include "domain/catalogue/items_list_bloc.h"
#include "domain/navigation/navigator.h"

namespace {

QString chosenId(const Json& item) { return json::text(item, "id"); }

QString shownId(const SItem& item) { return item.id; }

std::vector<Json> itemsOf(const Json& list) {
  std::vector<Json> items;
  if (list.is_array()) {
    for (const Json& item : list) items.push_back(item);
  }
  return items;
}

// The picker's columns, whatever the dashboard shows.
const std::vector<ItemsListFields> kPickerColumns{ItemsListFields::price, ItemsListFields::category,
                                                  ItemsListFields::image, ItemsListFields::name};

}  // namespace

ItemSelectionController::ItemSelectionController(Services services, ItemSelectionRouteArgs args, QObject* parent)
    : QObject(parent), services_(std::move(services)), args_(std::move(args)),
      ticks_(chosenId, itemsOf(args_.selectedItems)) {
  if (services_.items) {
    listed_ = services_.items->onState([this](const ItemsListState&) { showRows(); });
    showRows();
    // The search field opens empty; a search left by another list would hide rows it does not show.
    services_.items->setSearchText(QString());
    services_.items->add(ItemsListLoadEvent{});
  }
}

ItemSelectionController::~ItemSelectionController() {
  *alive_ = false;
  listed_.cancel();
  if (services_.items) services_.items->add(ItemsListLoadDispose{});
}

bool ItemSelectionController::allTicked() const {
  return services_.items && ticks_.allShown(services_.items->items(), shownId);
}

void ItemSelectionController::showRows() {
  if (!services_.items) return;
  const std::vector<SItem>& shown = services_.items->items();
  const ItemsListNames& names = services_.items->names();
  std::vector<ItemSelectionRow> rows;
  rows.reserve(shown.size());
  for (const SItem& item : shown) {
    CatalogueItemRow row = CatalogueItemCells::rowOf(item, names, kPickerColumns, false);
    rows.push_back(ItemSelectionRow{std::move(row.id), std::move(row.name), std::move(row.category),
                                    std::move(row.price), ticks_.has(item.id), std::move(row.cells.fields),
                                    std::move(row.cells.texts), std::move(row.cells.ownColour)});
  }
  rows_.updateRecords(std::move(rows));
  emit selectionChanged();
}

QStringList ItemSelectionController::titleFields() const {
  return CatalogueItemCells::titlesOf(kPickerColumns, false, SortField::none, ItemsListSortState::clear, false).fields;
}

QStringList ItemSelectionController::titleTexts() const {
  return CatalogueItemCells::titlesOf(kPickerColumns, false, SortField::none, ItemsListSortState::clear, false).texts;
}

void ItemSelectionController::search(const QString& text) {
  if (!services_.items) return;
  services_.items->setSearchText(text);
  services_.items->add(ItemListSearchEvent{text});
}

void ItemSelectionController::setTicked(int row, bool ticked) {
  if (!services_.items || row < 0 || row >= static_cast<int>(services_.items->items().size())) return;
  const SItem& item = services_.items->items()[static_cast<size_t>(row)];
  if (ticked) {
    if (!ticks_.has(item.id)) ticks_.choose(item.toJson());
  } else {
    ticks_.drop(item.id);
  }
  showRows();
}

void ItemSelectionController::setAllTicked(bool ticked) {
  if (!services_.items) return;
  ticks_.setShown(services_.items->items(), ticked, shownId, [](const SItem& item) { return item.toJson(); });
  showRows();
}

void ItemSelectionController::add() {
  spawnGuarded([this] { return addFlow(); }, lcDisplayInventory(), QStringLiteral("ItemSelectionScreen"),
               QStringLiteral("add"));
}

QCoro::Task<> ItemSelectionController::addFlow() {
  Navigator* navigator = services_.navigator;
  const std::shared_ptr<ItemsListBloc> items = services_.items;
  const std::shared_ptr<bool> alive = alive_;
  if (!navigator) co_return;
  AddItemRouteArgs args;
  args.categoryId = args_.selectedCategoryId;
  PageRouteInfo route(routeTo(std::move(args)));
  const std::optional<QVariant> saved = co_await navigator->openForResult(std::move(route));
  // The new item shows unfiltered; the search field keeps its text.
  if (!*alive || !items || !saved || !saved->toBool()) co_return;
  items->setSearchText(QString());
  items->add(ItemsListLoadEvent{});
}

void ItemSelectionController::apply() {
  Json chosenItems = Json::array();
  for (const Json& item : ticks_.chosen()) chosenItems.push_back(item);
  if (args_.onApply) args_.onApply(chosenItems);
  if (services_.navigator) services_.navigator->pop();
}

void ItemSelectionController::back() {
  if (services_.navigator) services_.navigator->pop();
}
