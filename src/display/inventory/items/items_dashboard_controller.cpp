/*
 * Runs the items dashboard over the shared items list: operator actions become events on the list,
 * and the states it reports come back through listed(), which rebuilds rows, titles and the kit's
 * list view. A use-in-menu change is held as pending from the moment it is sent until the list
 * shows it or reports a failure. Edits first pass mayEdit(), which may wait on a PIN dialog. Flows
 * that touch the controller or the list after a wait therefore hold their own copies of the list
 * pointer and the alive flag, and check the flag on resuming.
 */
#include "display/inventory/items/items_dashboard_controller.h"

#include <algorithm>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/inventory/export/inventory_export_flow.h"
#include "display/inventory/inventory_logging.h"
#include "display/inventory/items/catalogue_item_cells.h"
#include "display/inventory/items/items_list_sheets.h"
#include "domain/catalogue/add_update_item_bloc.h"
#include "domain/catalogue/items_list_bloc.h"
#include "domain/exchange/inventory_export_bloc.h"
#include "domain/navigation/inventory_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "platform/share/share_file.h"

namespace {

constexpr int kFailureMs = 3000;

}  // namespace

// Both a member and a QObject child of the dashboard: members are destroyed before the QObject
// base, so this object has left its parent before the base deletes remaining children.
ItemsDashboardList::ItemsDashboardList(ItemsDashboardController* dashboard)
    : RecordListController(dashboard), dashboard_(dashboard) {
  QObject::connect(this, &RecordListController::opened, dashboard, &ItemsDashboardController::open);
  QObject::connect(this, &RecordListController::adding, dashboard, &ItemsDashboardController::add);
}

QAbstractItemModel* ItemsDashboardList::rows() { return dashboard_->rows(); }

// Goes to readAgain() and not to the dashboard's own reload(), which would empty the search.
void ItemsDashboardList::reload() { dashboard_->readAgain(); }

void ItemsDashboardList::search(const QString& text) { dashboard_->search(text); }

// The direction passed in is ignored; the dashboard works out the next one from the list's current
// sort state.
void ItemsDashboardList::sortBy(const QString& sort, bool) { dashboard_->sortBy(sort); }

// The cast below needs both status enums to number their values alike. Of the filters only their
// count is passed on.
void ItemsDashboardList::showState(const ItemsListState& state) {
  ListQueryView query;
  query.search = state.query.search;
  query.sort = state.query.sort;
  query.descending = state.query.descending;
  query.filters = static_cast<int>(state.query.filters.size());
  // A list that kept its last read through a failure goes on showing it.
  Status status = static_cast<Status>(state.status);
  if (state.status == RecordListStatus::failed && !state.records.empty()) status = Status::Ready;
  show(status, state.message, state.refreshing, false, query, -1);
}

ItemsDashboardController::ItemsDashboardController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  if (services_.items) {
    listed_ = services_.items->onState([this](const ItemsListState& state) { listed(state); });
    // The baseline for listed(): if the list already counts 2 failures when the page opens, a
    // state with 2 says nothing and one with 3 is reported.
    menuFailures_ = services_.items->state().changeFailures;
    rows_.setRecords(rowsOf(*services_.items));
    const ItemsListBloc& list = *services_.items;
    titles_ = CatalogueItemCells::titlesOf(list.visibleFields(), true, list.sortField(), list.sortState(), true);
    list_.showState(list.state());
  }
  export_ = std::make_unique<InventoryExportFlow>(
      InventoryExportFlow::Services{services_.exporter, services_.exportFolder, services_.saveFile, services_.status});
  if (services_.editor) {
    // A save or delete anywhere, this page's editor among them.
    edited_ = services_.editor->onState([this](const AddUpdateItemState& state) {
      if (state.status == AddUpdateItemStatus::saved || state.status == AddUpdateItemStatus::deleted) reload();
    });
  }
  reload();
}

// Lowering the flag first stops suspended flows from using the controller. Both subscriptions end
// before the dispose event, so no state it causes arrives during destruction.
ItemsDashboardController::~ItemsDashboardController() {
  *alive_ = false;
  listed_.cancel();
  edited_.cancel();
  if (services_.items) services_.items->add(ItemsListLoadDispose{});
}

QString ItemsDashboardController::searchText() const {
  return services_.items ? services_.items->searchText() : QString();
}

// Gives one row per item, in the order of list.items(). open() and setInMenu() index that same
// vector by row number, so skipping or reordering items here would make them act on the wrong one.
std::vector<ItemsDashboardRow> ItemsDashboardController::rowsOf(const ItemsListBloc& list,
                                                               const QStringList& waiting) {
  const std::vector<SItem>& shown = list.items();
  const ItemsListNames& names = list.names();
  const std::vector<ItemsListFields> visible = list.visibleFields();
  std::vector<ItemsDashboardRow> rows;
  rows.reserve(shown.size());
  for (const SItem& item : shown) {
    CatalogueItemRow row = CatalogueItemCells::rowOf(item, names, visible, true);
    // Only the stored text "1" ticks the box; any other value, empty included, leaves it clear.
    rows.push_back(ItemsDashboardRow{std::move(row).listRow(), std::move(row.category), std::move(row.price),
                                     item.i_useInMenu == QLatin1String("1"), waiting.contains(item.id)});
  }
  return rows;
}

// Runs only through the list subscription, so the list pointer is set here. Failures come before
// the early return for a read under way, so a refused write is told even while the list refreshes.
void ItemsDashboardController::listed(const ItemsListState& state) {
  if (state.changeFailures != menuFailures_) {
    // Remembered even when no item id came with the failure, so that later states with the same
    // count are not taken for a new one.
    menuFailures_ = state.changeFailures;
    if (!state.changeFailedId.isEmpty()) menuRefused(state.changeFailedId);
  }
  list_.showState(state);
  // A read under way shows what was shown before it.
  if (state.refreshing) return;
  // A box's wait ends when the list shows the value asked, or when the write failed (above).
  std::erase_if(pendingMenu_, [&state](const std::pair<QString, bool>& pending) {
    const auto found = std::find_if(state.records.begin(), state.records.end(),
                                    [&pending](const SItem& item) { return item.id == pending.first; });
    // With {A, on} pending, the entry stays while A's record reads "0" and goes once it reads "1".
    // It also stays while A is absent from the records.
    return found != state.records.end() && (found->i_useInMenu == QLatin1String("1")) == pending.second;
  });
  const ItemsListBloc& list = *services_.items;
  rows_.updateRecords(rowsOf(list, waitingIds()));
  CatalogueTitles titles =
      CatalogueItemCells::titlesOf(list.visibleFields(), true, list.sortField(), list.sortState(), true);
  // States arrive far more often than titles change, so the signal is sent only when a field, text
  // or icon differs.
  if (titles.fields != titles_.fields || titles.texts != titles_.texts || titles.icons != titles_.icons) {
    titles_ = std::move(titles);
    emit titlesChanged();
  }
}

// Drops every pending entry of the item before rebuilding the rows, so the box stops waiting and
// shows the stored value again.
void ItemsDashboardController::menuRefused(const QString& itemId) {
  std::erase_if(pendingMenu_, [&itemId](const std::pair<QString, bool>& pending) { return pending.first == itemId; });
  if (services_.items) rows_.updateRecords(rowsOf(*services_.items, waitingIds()));
  if (services_.status) {
    services_.status(AppLocalizations::instance().text(u"inventoryUseInMenuNotSaved"), kFailureMs, true);
  }
}

QStringList ItemsDashboardController::waitingIds() const {
  QStringList ids;
  for (const auto& [id, asked] : pendingMenu_) ids << id;
  return ids;
}

// Used on opening and after a save or delete. Unlike readAgain() it empties the search, and the
// signal makes the bound search text follow.
void ItemsDashboardController::reload() {
  if (!services_.items) return;
  services_.items->setSearchText(QString());
  services_.items->add(ItemsListLoadEvent{});
  emit searchChanged();
}

void ItemsDashboardController::readAgain() {
  if (services_.items) services_.items->add(ItemsListLoadEvent{});
}

void ItemsDashboardController::search(const QString& text) {
  if (!services_.items) return;
  services_.items->setSearchText(text);
  services_.items->add(ItemListSearchEvent{text});
  emit searchChanged();
}

void ItemsDashboardController::add() {
  spawnGuarded([this] { return addFlow(); }, lcDisplayInventory(), QStringLiteral("ItemsDashboardScreen"),
               QStringLiteral("add"));
}

void ItemsDashboardController::open(int row) {
  spawnGuarded([this, row] { return openFlow(row); }, lcDisplayInventory(), QStringLiteral("ItemsDashboardScreen"),
               QStringLiteral("open"));
}

QCoro::Task<> ItemsDashboardController::addFlow() {
  Navigator* navigator = services_.navigator;
  if (!navigator) co_return;
  // Named first: a braced temporary in an awaited call is one g++ 12 mishandles.
  const AddItemRouteArgs fresh;
  PageRouteInfo route(routeTo(fresh));
  co_await navigator->openForResult(std::move(route));
}

QCoro::Task<> ItemsDashboardController::openFlow(int row) {
  Navigator* navigator = services_.navigator;
  const std::shared_ptr<ItemsListBloc> items = services_.items;
  const std::shared_ptr<bool> alive = alive_;
  // The row is checked and its item copied to JSON before the wait, since the list may hold other
  // rows by the time the editor closes.
  if (!navigator || !items || row < 0 || row >= static_cast<int>(items->items().size())) co_return;
  AddItemRouteArgs args;
  args.item = items->items()[static_cast<size_t>(row)].toJson();
  PageRouteInfo route(routeTo(std::move(args)));
  co_await navigator->openForResult(std::move(route));
  // Back from the editor, whatever it answered, the list is read again.
  if (*alive) items->add(ItemsListLoadEvent{});
}

void ItemsDashboardController::setInMenu(int row, bool inMenu) {
  spawnGuarded([this, row, inMenu] { return inMenuFlow(row, inMenu); }, lcDisplayInventory(),
               QStringLiteral("ItemsDashboardScreen"), QStringLiteral("setInMenu"));
}

// An employee with the edit flag passes without a dialog; without the flag and without a PIN port
// the answer is no. The port is copied to a local so that it outlives the dialog even if the
// controller does not.
QCoro::Task<bool> ItemsDashboardController::mayEdit() {
  if (ApplicationRights::sItems.edit) co_return true;
  const std::shared_ptr<AccessPinPort> accessPin = services_.accessPin;
  if (!accessPin) co_return false;
  const RightRefs rights{&ApplicationRights::sItems};
  co_return co_await accessPin->showAccessToFeatureDialog(rights);
}

QCoro::Task<> ItemsDashboardController::inMenuFlow(int row, bool inMenu) {
  const std::shared_ptr<ItemsListBloc> items = services_.items;
  const std::shared_ptr<bool> alive = alive_;
  if (!items || row < 0 || row >= static_cast<int>(items->items().size())) co_return;
  // The id is taken before the wait because the row number may point at another item once the PIN
  // dialog has closed.
  const QString itemId = items->items()[static_cast<size_t>(row)].id;
  const bool allowed = co_await mayEdit();
  // Refused, the box keeps showing the stored value.
  if (!allowed || !*alive) co_return;
  // Entered before the event is sent, so the state that answers it finds the entry to clear; the
  // other way round, a prompt answer could leave the box waiting.
  pendingMenu_.emplace_back(itemId, inMenu);
  rows_.updateRecords(rowsOf(*items, waitingIds()));
  ItemListUseInMenuSelectionEvent event;
  event.itemId = itemId;
  event.useInMenu = inMenu;
  items->add(std::move(event));
}

// A key that names no sortable column is ignored. The event depends on the sort state at the time
// of the tap, so repeated taps on a title can differ in effect.
void ItemsDashboardController::sortBy(const QString& field) {
  const std::optional<SortField> sortField = CatalogueItemCells::sortFieldOf(field);
  if (!services_.items || !sortField) return;
  services_.items->add(CatalogueItemCells::tapOn(*sortField, services_.items->sortState()));
}

void ItemsDashboardController::reorder(int oldIndex, int newIndex) {
  spawnGuarded([this, oldIndex, newIndex] { return reorderFlow(oldIndex, newIndex); }, lcDisplayInventory(),
               QStringLiteral("ItemsDashboardScreen"), QStringLiteral("reorder"));
}

QCoro::Task<> ItemsDashboardController::reorderFlow(int oldIndex, int newIndex) {
  const std::shared_ptr<ItemsListBloc> items = services_.items;
  const std::shared_ptr<bool> alive = alive_;
  // A row dropped where it started ends here, before any PIN is asked for.
  if (!items || oldIndex == newIndex) co_return;
  const bool allowed = co_await mayEdit();
  if (!*alive) co_return;
  if (!allowed) {
    // The dragged row goes back to its place.
    rows_.setRecords(rowsOf(*items));
    co_return;
  }
  items->add(ItemsListReorderEvent{oldIndex, newIndex});
}

void ItemsDashboardController::openFilter() {
  sheets_.openFilter(services_.items, this);
  emit sheetsChanged();
}

void ItemsDashboardController::openColumns() {
  sheets_.openColumns(services_.items, this);
  emit sheetsChanged();
}

void ItemsDashboardController::closeSheets() {
  if (sheets_.close()) emit sheetsChanged();
}

// Needs no null check: the constructor makes the export flow whichever services are set.
void ItemsDashboardController::exportItems() {
  export_->start();
}

void ItemsDashboardController::back() {
  if (services_.navigator) services_.navigator->pop();
}

void ItemsDashboardController::openDrawer() {
  if (services_.openDrawer) services_.openDrawer();
}
