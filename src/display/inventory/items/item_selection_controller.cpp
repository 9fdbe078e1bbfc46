/*
 * Shows the device's items list as a picker: each state the list reports redraws the rows, while
 * loads and searches go back to the list as events. Rows and titles use a fixed column set and no
 * sort marks, whatever the dashboard is set to. The base picker holds the choice, seeded from the
 * route's selected items. The list is shared, so it is loaded on opening and told to dispose its
 * load on closing.
 */
#include "display/inventory/items/item_selection_controller.h"

#include "core/async/guarded.h"
#include "display/inventory/inventory_logging.h"
#include "display/inventory/items/catalogue_item_cells.h"
#include "domain/catalogue/items_list_bloc.h"
#include "domain/navigation/navigator.h"

namespace {

QString chosenId(const Json& item) { return json::text(item, "id"); }

// Anything but an array, null included, gives no items, so the picker then opens with nothing
// chosen.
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
    : CataloguePickerOf(chosenId, itemsOf(args.selectedItems), services.navigator, args.appBarTitle,
                        std::move(args.onApply), parent),
      services_(std::move(services)), categoryId_(args.selectedCategoryId) {
  if (services_.items) {
    // Subscribed before the load event below, so the states it brings are heard; showRows() then
    // draws what the list already holds.
    listed_ = services_.items->onState([this](const ItemsListState&) { showRows(); });
    showRows();
    // The search field opens empty; a search left by another list would hide rows it does not show.
    services_.items->setSearchText(QString());
    services_.items->add(ItemsListLoadEvent{});
  }
}

// The flag goes down first so that a suspended addFlow() stops on resuming, and the subscription
// ends before the dispose event, whose states must not reach a controller being destroyed.
ItemSelectionController::~ItemSelectionController() {
  *alive_ = false;
  listed_.cancel();
  if (services_.items) services_.items->add(ItemsListLoadDispose{});
}

const std::vector<SItem>& ItemSelectionController::shown() const {
  // Static, because the method returns a reference that has to outlive the call.
  static const std::vector<SItem> none;
  return services_.items ? services_.items->items() : none;
}

ItemSelectionRow ItemSelectionController::rowOf(const SItem& item, bool ticked) const {
  CatalogueItemRow row = CatalogueItemCells::rowOf(item, services_.items->names(), kPickerColumns, false);
  return ItemSelectionRow{std::move(row).listRow(), std::move(row.category), std::move(row.price), ticked};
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

void ItemSelectionController::add() {
  spawnGuarded([this] { return addFlow(); }, lcDisplayInventory(), QStringLiteral("ItemSelectionScreen"),
               QStringLiteral("add"));
}

// Resumes after the editor closes, when the controller may be gone; hence the copies of the list
// pointer and the flag, and no member is touched after the wait.
QCoro::Task<> ItemSelectionController::addFlow() {
  Navigator* navigator = services_.navigator;
  const std::shared_ptr<ItemsListBloc> items = services_.items;
  const std::shared_ptr<bool> alive = alive_;
  if (!navigator) co_return;
  AddItemRouteArgs args;
  args.categoryId = categoryId_;
  PageRouteInfo route(routeTo(std::move(args)));
  const std::optional<QVariant> saved = co_await navigator->openForResult(std::move(route));
  // The new item shows unfiltered; the search field keeps its text.
  if (!*alive || !items || !saved || !saved->toBool()) co_return;
  items->setSearchText(QString());
  items->add(ItemsListLoadEvent{});
}
