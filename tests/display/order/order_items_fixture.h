/*
 * Sets up a fresh local database for each test, fills it by syncing from a simulated back office,
 * and builds an OrderItemsBloc whose callbacks lead back into the fixture. Tests steer the bloc
 * through the settings and edition fields and observe it through sent and noItemsShown. SetUp
 * creates no bloc: a test calls load(), or makeBloc() when something must happen before the first
 * load. settle() is the meeting point between queued events and the checks that follow them.
 */
#pragma once

#include <QTest>

#include <memory>
#include <vector>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "core/l10n/app_localizations.h"
#include "data/db/shared_db.h"
#include "display/edition_fixture.h"
#include "display/order/order_items_bloc.h"
#include "domain/settings/interface_settings.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/sync/sync_table.h"
#include "support/orders_back_office_fixture.h"

// An active stop-list row of the item `itemId` with `stock` left.
inline Json orderItemsStopRow(const char* id, const char* itemId, const char* stock) {
  // Every weekday is switched on, so the row applies whatever day the test's clock shows.
  return Json{{"id", id},        {"employeeid", "1"}, {"apid", "1"},    {"menu_item_id", itemId}, {"mark_deleted", "0"},
              {"is_group", "0"}, {"mon", "1"},        {"tue", "1"},     {"wed", "1"},             {"thu", "1"},
              {"fri", "1"},      {"sat", "1"},        {"sun", "1"},     {"source", "pos"},        {"stock_quantity", stock},
              {"dtedit", BackOfficeAccount::now().toStdString()}};
}

// The menu side over the terminal's real local database, holding the demo
// venue's catalogue pulled from the simulated back office plus a few rows of
// its own: a weighed cheese with article code 123, two items sharing code
// 456, a custom dish (product type 2) and an out-of-stock pizza.
class OrderItemsTest : public OrdersBackOfficeTest {
 protected:
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    setPref(QStringLiteral("changeid"), QStringLiteral("1"));
    openLocalDb();
    createLocalSchema();
    // Clears earlier registrations before registering anew; the sl<> lookups below and in
    // makeBloc() depend on this.
    ServiceRegistry::instance().resetForTests();
    registerServices();
    ExceptionUtils::setSink(log);
    // The rows must be in the account before the sync loop, which copies only what it finds there
    // into the local tables.
    account->putRows(QStringLiteral("s_items"),
                     Json::array({item("3001", "1001", "Cheese by weight", "123", "1"),
                                  item("3002", "1001", "Custom dish", "77", "0", "2"),
                                  item("3003", "1003", "Juice small", "456"), item("3004", "1003", "Juice large", "456")}));
    account->putRows(QStringLiteral("s_stop_list"), Json::array({stopRow("2", "2009", "0"), stopRow("3", "2013", "5")}));
    for (const char* table : {"s_items", "s_shtrih", "s_pictures", "s_stop_list", "s_time_price", "t_time_price_ap",
                              "t_time_price_items", "t_menu_items", "t_menu_schedule", "s_menu"}) {
      run(sl<SyncTable>()->handle(QLatin1String(table)));
    }
    settings = InterfaceSettings::defaultOrderSettings();
  }

  void TearDown() override {
    // The bloc goes first, while its services are still registered. Its callbacks also write to
    // sent and noItemsShown, which are declared after it and would be destroyed before it.
    bloc.reset();
    ServiceRegistry::instance().resetForTests();
    OrdersBackOfficeTest::TearDown();
  }

  // idout is the article code that scans match without leading zeros; weight "1" marks an item
  // sold by weight.
  static Json item(const char* id, const char* parent, const char* name, const char* idout, const char* weight = "0",
                   const char* productType = "0") {
    return Json{{"id", id},           {"parentid", parent},     {"isgroup", "0"},       {"name", name},
                {"idout", idout},     {"price", "4.5"},         {"mark_deleted", "0"},  {"sortindex", "50"},
                {"i_useInMenu", "1"}, {"product_type", productType}, {"weight", weight}, {"nds_type_id", "1"},
                {"i_printer", "0"},   {"idlink", ""},           {"dtedit", BackOfficeAccount::now().toStdString()}};
  }
  static Json stopRow(const char* id, const char* itemId, const char* stock) {
    return orderItemsStopRow(id, itemId, stock);
  }

  void makeBloc() {
    OrderItemsBloc::Services s;
    s.items = sl<SItemOperations>();
    s.menus = sl<GetLocalMenus>();
    s.stopList = sl<GetLocalStopList>();
    // These callbacks capture the fixture and not a copy, so changing settings or edition later
    // reaches a bloc that already exists.
    s.orderSettings = [this] { return settings; };
    s.edition = [this]() -> const Edition& { return editionFor(edition); };
    s.toOrder = [this](OrderEvent event) { sent.push_back(std::move(event)); };
    s.showNoItems = [this] { ++noItemsShown; };
    bloc = std::make_unique<OrderItemsBloc>(std::move(s));
  }

  // Everything added before has been handled: the handler takes events one
  // at a time, so a marker seat index arriving last means the rest is done.
  void settle() {
    // Each marker is a new number from 1001 up, so one left by an earlier call cannot end the wait
    // too soon. The price is that seatIndex is overwritten by every settle().
    const int marker = ++markers + 1000;
    bloc->add(OrderItemsTabUpdated{marker});
    spinUntil([&] { return bloc->state().seatIndex == marker; });
    // Reports a wait that ended without the marker. A fatal check here leaves settle() only; the
    // calling test goes on.
    ASSERT_EQ(bloc->state().seatIndex, marker);
  }

  void load() {
    makeBloc();
    bloc->add(OrderItemsLoaded{false});
    settle();
  }

  static QStringList names(const std::vector<SItem>& items) {
    QStringList list;
    for (const SItem& entry : items) list << entry.name;
    return list;
  }
  // Gives the first match, or null when there is none. The pointer lives only as long as the
  // vector passed in.
  static const SItem* byName(const std::vector<SItem>& items, const QString& name) {
    for (const SItem& entry : items) {
      if (entry.name == name) return &entry;
    }
    return nullptr;
  }

  Json settings;
  AppInterface edition = AppInterface::velmarpos;
  std::unique_ptr<OrderItemsBloc> bloc;
  // Holds the events in the order sent; building a new bloc does not empty it.
  std::vector<OrderEvent> sent;
  int noItemsShown = 0;
  int markers = 0;
};
