#include "display/inventory/items/items_dashboard_controller.h"

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/inventory/inventory_logging.h"
#include "domain/catalogue/add_update_item_bloc.h"
#include "domain/catalogue/items_list_bloc.h"
#include "domain/navigation/inventory_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"

ItemsDashboardController::ItemsDashboardController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  if (services_.items) {
    listed_ = services_.items->onState([this](const ItemsListState& state) {
      rows_.updateRecords(rowsOf(state.itemsList, state.categoryList));
    });
    rows_.setRecords(rowsOf(services_.items->items(), services_.items->categories()));
  }
  if (services_.editor) {
    // A save or delete anywhere, this page's editor among them.
    edited_ = services_.editor->onState([this](const AddUpdateItemState& state) {
      if (state.status == AddUpdateItemStatus::saved || state.status == AddUpdateItemStatus::deleted) reload();
    });
  }
  reload();
}

ItemsDashboardController::~ItemsDashboardController() {
  *alive_ = false;
  listed_.cancel();
  edited_.cancel();
  if (services_.items) services_.items->add(ItemsListLoadDispose{});
}

QString ItemsDashboardController::searchText() const {
  return services_.items ? services_.items->searchText() : QString();
}

QString ItemsDashboardController::shownName(const QString& name) {
  QString shown = name.toLower();
  bool wordStart = true;
  for (QChar& c : shown) {
    if (wordStart && c.isLetter()) c = c.toUpper();
    wordStart = c.isSpace();
  }
  return shown;
}

QString ItemsDashboardController::shownPrice(double price) {
  if (price == -1) return AppLocalizations::instance().text(u"reportsContentOpenPrice");
  return DecimalExtension::correctWithMark(price);
}

std::vector<ItemsDashboardRow> ItemsDashboardController::rowsOf(const std::vector<SItem>& items,
                                                               const std::vector<SItem>& categories) {
  std::vector<ItemsDashboardRow> rows;
  rows.reserve(items.size());
  for (const SItem& item : items) {
    QString category;
    for (const SItem& c : categories) {
      if (c.id == item.parentid) category = c.name;
    }
    rows.push_back(ItemsDashboardRow{item.id, shownName(item.name), category, shownPrice(item.price),
                                     item.i_useInMenu == QLatin1String("1")});
  }
  return rows;
}

void ItemsDashboardController::reload() {
  if (!services_.items) return;
  services_.items->setSearchText(QString());
  services_.items->add(ItemsListLoadEvent{});
  emit searchChanged();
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

QCoro::Task<> ItemsDashboardController::inMenuFlow(int row, bool inMenu) {
  const std::shared_ptr<ItemsListBloc> items = services_.items;
  const std::shared_ptr<AccessPinPort> accessPin = services_.accessPin;
  if (!items || row < 0 || row >= static_cast<int>(items->items().size())) co_return;
  const QString itemId = items->items()[static_cast<size_t>(row)].id;
  bool allowed = ApplicationRights::sItems.edit;
  if (!allowed && accessPin) {
    const RightRefs rights{&ApplicationRights::sItems};
    allowed = co_await accessPin->showAccessToFeatureDialog(rights);
  }
  if (!allowed) co_return;
  ItemListUseInMenuSelectionEvent event;
  event.itemId = itemId;
  event.useInMenu = inMenu;
  items->add(std::move(event));
}

void ItemsDashboardController::back() {
  if (services_.navigator) services_.navigator->pop();
}

void ItemsDashboardController::openDrawer() {
  if (services_.openDrawer) services_.openDrawer();
}
