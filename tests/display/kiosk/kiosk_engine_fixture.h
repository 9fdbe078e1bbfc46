/*
 * Runs a kiosk menu machine over a freshly filled local database and records what it emits, so
 * that a test can send an event and read the outcome. SetUp prepares the database and the
 * registry, fills the tables, then creates the machine and subscribes to it. Its states land in
 * states, and the events it posts to itself land in posted. A test writes its options or sales
 * point first, then calls fullLoad, then tap or send. The static row builders make table rows with
 * text values, which catalogue() joins by their ids into one menu.
 */
#pragma once

#include <QTest>

#include <memory>
#include <optional>
#include <vector>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "core/l10n/app_localizations.h"
#include "data/db/local_db.h"
#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"
#include "domain/settings/kiosk_interface_settings.h"
#include "domain/order/order_math.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/create_order_for_orderout.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/sync/sync_tables.h"
#include "support/orders_back_office_fixture.h"

// The kiosk's state machine over a small catalogue in the local database of
// the demo terminal (sales point "1"):
//
//   menus in force: 12 "Lunch" (Food 200, Fries 2002), 13 "Dinner"
//   100 Drinks (5) > 110 Hot (1) > 111 Teas > 1111 Green tea 3, 1112 Black tea 2.5
//                  > 120 Cold (2) > 1201 Lemonade 4
//   200 Food (3)   > 2001 Burger 10 (modifiers), 2002 Fries 4 (VAT 12 %, fee 5 %),
//                    2003 Secret -1, 2004 Soup 6 (stop list, stock 0), 2005 Salad 5
//   Burger's groups: Extras (index 1, up to 2: Cheese 2, Bacon 1), Doneness
//   (required, index 2, "1.0": Rare, Well done by default), Bun (required,
//   index 2, one: Brioche), Sauce (index 3, "1.0", one: Ketchup)
//   recommended: with Fries Lemonade and Burger; with Food's items the Teas
class KioskEngineTest : public OrdersBackOfficeTest {
 protected:
  // The order matters: the registry is emptied before it is filled, the services must be
  // registered before services() looks them up, and the virtual fillLocalTables may itself use one
  // of them. Subscribing last means that states starts empty in each test.
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    openLocalDb();
    createLocalSchema();
    ServiceRegistry::instance().resetForTests();
    registerServices();
    KioskInterfaceSettings::resetForTests();
    fillLocalTables();
    // Up to 256 states no push_back moves the vector, so pointers from last() stay valid;
    // states.clear() still ends them.
    states.reserve(256);  // states are read by pointer while more arrive
    bloc = std::make_unique<KioskMenuSelectedBloc>(services());
    watching = bloc->onState([this](const KioskMenuState& state) {
      states.push_back(state);
      // The card's selectedModifiers is shared and goes on growing after the state has arrived, so
      // its size is noted here. Read later through the recorded state, it would already count the
      // preselections.
      if (const auto* card = state.as<KioskItemModifiersSelectRequiredState>()) {
        chosenWhenTheCardCame.push_back(card->selectedModifiers->size());
      }
    });
  }
  // The subscription ends before the machine it watches is destroyed, and the machine goes before
  // the registry and the base fixture it was built on.
  void TearDown() override {
    watching.cancel();
    bloc.reset();
    KioskInterfaceSettings::resetForTests();
    ServiceRegistry::instance().resetForTests();
    OrdersBackOfficeTest::TearDown();
  }

  // The small catalogue above; the demo venue's fixture pulls its own.
  virtual void fillLocalTables() {
    // Clearing first makes the result independent of rows the tables may already hold. The name is
    // spliced into the statement because SQL cannot bind a table name as a parameter.
    for (const char* table :
         {"s_items", "s_menu", "t_menu_items", "t_menu_schedule", "s_time_price", "t_time_price_ap",
          "t_time_price_items", "s_modifier", "s_modificator_s_items", "s_nds_type", "t_tax",
          "t_tax_relations", "s_tips", "s_stop_list", "s_automated_point", "c_base_config",
          "s_items_recommends", "s_pictures", "s_shtrih"}) {
      run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)));
    }
    catalogue();
    // With askCount "0" a tap on an item without modifiers adds it at once; salesPoint("1") makes
    // the same tap open the card.
    salesPoint("0");
  }

  // The use cases come from the registry, while ids, preferences and the posted hook are lambdas.
  // Those capture this, so the machine must not outlive the fixture; TearDown destroys it in time.
  KioskMenuSelectedBloc::Services services() {
    KioskMenuSelectedBloc::Services s;
    s.sItemOperations = sl<SItemOperations>();
    s.getLocalClients = sl<GetLocalClients>();
    s.createRemoteClients = sl<CreateRemoteClients>();
    s.updateRemoteClients = sl<UpdateRemoteClients>();
    s.syncTable = sl<SyncTable>();
    s.getLocalModifiers = sl<GetLocalModifiers>();
    s.createRemoteOrder = sl<CreateRemoteOrder>();
    s.taxesAndFeesOperations = sl<TaxesAndFeesOperations>();
    s.getLocalOrderService = sl<GetLocalOrderService>();
    s.getLocalSettings = sl<GetLocalSettings>();
    s.updateRemoteOrder = sl<UpdateRemoteOrder>();
    s.getOrderShortlink = sl<GetOrderShortlink>();
    s.sendSMS = sl<SendSMS>();
    s.sendEmail = sl<SendEmail>();
    s.getLocalSItemsRecommends = sl<GetLocalSItemsRecommends>();
    s.createOrderForOrderout = sl<CreateOrderForOrderout>();
    s.getLocalTips = sl<GetLocalTips>();
    s.getLocalMenus = sl<GetLocalMenus>();
    s.getPaymentDevices = sl<GetPaymentDevices>();
    s.orderMath = sl<OrderMath>();
    // Ids run id1, id2 and so on, and stay distinct within a test even when it builds a second
    // machine.
    s.newId = [this] { return QStringLiteral("id%1").arg(++ids); };
    // A preference that is not set comes back as nullopt, which keeps it apart from one that was
    // stored empty.
    s.preference = [this](const QString& key) -> std::optional<QString> {
      if (!hasPref(key)) return std::nullopt;
      return pref(key);
    };
    // Receives what the machine adds to its own queue. An event that a test passes to add() does
    // not show up here, so a test can count the machine's own follow-ups.
    s.posted = [this](const KioskMenuSelectedEvent& event) { posted.push_back(event); };
    return s;
  }

  // Runs the insert to its end before returning, so the rows are there for the next read.
  static void put(const char* table, Rows rows) {
    run(LocalDB::instance().insertManyBatch(QString::fromLatin1(table), std::move(rows)));
  }
  static void sql(const char* statement) {
    run(LocalDB::instance().rawUpdate(QString::fromLatin1(statement)));
  }

  // Values are text, numbers included. The sort index decides the place in the menu, not the
  // insertion order: Food with "3" is listed before Drinks with "5". An inMenu of "0" keeps a top
  // catalog out of the menu.
  static Row itemRow(const char* id, const char* parent, const char* name, double price, const char* sort,
                     bool group = false, const char* inMenu = "1") {
    return Json{{"id", id},
                {"parentid", parent},
                {"name", name},
                {"price", json::utf8(json::doubleText(price))},
                {"sortindex", sort},
                {"isgroup", group ? "1" : "0"},
                {"i_useInMenu", inMenu},
                {"mark_deleted", "0"},
                {"idlink", ""},
                {"i_printer", "0"},
                {"weight", "0"},
                {"dtedit", "2026-01-10 09:00:00"}};
  }

  void catalogue() {
    // Two rows would stand out if a filter failed: Secret, priced -1, has the lowest sort index in
    // Food and would come first there, and Back room, sorted "1" but not used in the menu, would
    // lead the top catalogs.
    put("s_items",
        {itemRow("100", "0", "Drinks", 0, "5", true), itemRow("110", "100", "Hot", 0, "1", true),
         itemRow("111", "110", "Teas", 0, "1", true), itemRow("1111", "111", "Green tea", 3, "2"),
         itemRow("1112", "111", "Black tea", 2.5, "1"), itemRow("120", "100", "Cold", 0, "2", true),
         itemRow("1201", "120", "Lemonade", 4, "1"), itemRow("200", "0", "Food", 0, "3", true),
         itemRow("2001", "200", "Burger", 10, "1"), itemRow("2002", "200", "Fries", 4, "2"),
         itemRow("2003", "200", "Secret", -1, "0"), itemRow("2004", "200", "Soup", 6, "4"),
         itemRow("2005", "200", "Salad", 5, "3"), itemRow("300", "0", "Back room", 0, "1", true, "0")});
    // One window over nearly the whole day, with both dates at the epoch. The load tests expect
    // Lunch and Dinner in force under it, so such dates must not bar a menu. The t_time_price_ap
    // row ties the window to sales point "1".
    const Json always{{"id", "1"},
                      {"name", "All day"},
                      {"timestart", "00:00:01"},
                      {"timeend", "23:59:59"},
                      {"datebegin", "1970-01-01 00:00:00"},
                      {"dateend", "1970-01-01 00:00:00"},
                      {"mark_deleted", "0"}};
    put("s_time_price", {always});
    put("t_time_price_ap",
        {Json{{"id", "1"}, {"idautomatedpoint", "1"}, {"timepriceid", "1"}, {"mark_deleted", "0"}}});
    put("s_menu", {Json{{"id", "12"}, {"name", "Lunch"}, {"parentid", "0"}, {"mark_deleted", "0"}},
                   Json{{"id", "13"}, {"name", "Dinner"}, {"parentid", "0"}, {"mark_deleted", "0"}}});
    put("t_menu_schedule",
        {Json{{"id", "1"}, {"s_menu_id", "12"}, {"s_time_price_id", "1"}, {"mark_deleted", "0"}},
         Json{{"id", "2"}, {"s_menu_id", "13"}, {"s_time_price_id", "1"}, {"mark_deleted", "0"}},
         // Lunch in force through a second window too: read twice, shown once.
         Json{{"id", "3"}, {"s_menu_id", "12"}, {"s_time_price_id", "2"}, {"mark_deleted", "0"}}});
    // Lunch holds one catalog and one item directly, so selecting it lists Food as a subcategory
    // and Fries as its item. Dinner has no rows here.
    put("t_menu_items",
        {Json{{"id", "1"}, {"menuid", "12"}, {"itemid", "200"}, {"price", "0"}, {"mark_deleted", "0"}},
         Json{{"id", "2"}, {"menuid", "12"}, {"itemid", "2002"}, {"price", "4"}, {"mark_deleted", "0"}}});
    put("s_nds_type",
        {ndsRow("1", "VAT", 12, "0"), ndsRow("2", "Service", 5, "1"), ndsRow("3", "City", 10, "0")});
    // Fries gets both VAT and Service. City hangs on item 900, which has no s_items row and is
    // reached through a modifier's itemid instead.
    put("t_tax", {taxLink("1", "2002", "1"), taxLink("2", "2002", "2"), taxLink("3", "900", "3")});
    // Stock 0 makes Soup sold out at sales point "1"; the always_show_stoplist option decides
    // whether it disappears or shows with a mark.
    put("s_stop_list", {Json{{"id", "1"},
                             {"apid", "1"},
                             {"menu_item_id", "2004"},
                             {"mark_deleted", "0"},
                             {"stock_quantity", "0"},
                             {"dtedit", "2026-01-10 09:00:00"}}});
    put("s_tips", {Json{{"id", "1"},
                        {"name", "10%"},
                        {"percent", "10"},
                        {"sortnumber", "1"},
                        {"mark_deleted", "0"},
                        {"isgroup", "0"},
                        {"parentid", "0"}}});
    // Fries is offered Lemonade and Burger, but Burger has modifiers and so never reaches the
    // card's offers. The third row links two catalogs: an item of Food without rows of its own,
    // such as Salad, is offered the items of Teas.
    put("s_items_recommends",
        {recommend("1", "2002", "1201"), recommend("2", "2002", "2001"), recommend("3", "200", "111")});
    // Burger's modifier groups and their modifiers.
    put("s_modifier",
        {group("500", "Doneness", "1", "1.0", "2"), modifier("501", "500", "Rare", 0, "1"),
         modifier("502", "500", "Well done", 0, "2", "1"), group("510", "Sauce", "0", "1.0", "3"),
         modifier("511", "510", "Ketchup", 0, "1"), group("520", "Extras", "0", "2", "1"),
         modifier("521", "520", "Cheese", 2, "2"), modifier("522", "520", "Bacon", 1, "1"),
         group("530", "Bun", "1", "1", "2"), modifier("531", "530", "Brioche", 0, "1")});
    // The offers run 500, 510, 520, 530, which differs from the groups' own sort index, where
    // Extras (520) comes first. A test can therefore tell which of the two orders was used.
    put("s_modificator_s_items",
        {offer("1", "500"), offer("2", "510"), offer("3", "520"), offer("4", "530")});
  }

  // A kind of "0" marks a tax and "1" a fee: the tests find VAT in tax_percent and Service in
  // fee_percent.
  static Row ndsRow(const char* id, const char* name, double value, const char* kind,
                    const char* isDefault = "0") {
    return Json{{"id", id},
                {"name", name},
                {"value", json::utf8(json::doubleText(value))},
                {"type", kind},
                {"included", "0"},
                {"is_default", isDefault},
                {"mark_deleted", "0"},
                {"dtedit", "2026-01-10 09:00:00"}};
  }
  static Row taxLink(const char* id, const char* item, const char* tax) {
    return Json{{"id", id}, {"itemid", item}, {"idtax", tax}, {"mark_deleted", "0"}};
  }
  // The viewed id goes into dst and the offered one into src; either may name a catalog instead of
  // an item.
  static Row recommend(const char* id, const char* viewed, const char* offered) {
    return Json{{"id", id}, {"dst_s_item_id", viewed}, {"src_s_item_id", offered}, {"mark_deleted", "0"}};
  }
  // The limits stay text, so a maximum occurs both as "1" and as "1.0", and the two have to be
  // read as the same number.
  static Row group(const char* id, const char* name, const char* min, const char* max, const char* sort) {
    return Json{{"id", id},          {"parentid", "0"},    {"isgroup", "1"},    {"name", name},
                {"mincount", min},   {"maxcount", max},    {"sortindex", sort}, {"price", "0"},
                {"modifier_id", ""}, {"mark_deleted", "0"}};
  }
  // The parentid ties the modifier to its group. Its own maxcount of "1" is a cap besides the one
  // the group sets.
  static Row modifier(const char* id, const char* group, const char* name, double price, const char* sort,
                      const char* isDefault = "0") {
    return Json{{"id", id},           {"parentid", group},
                {"isgroup", "0"},     {"name", name},
                {"mincount", "0"},    {"maxcount", "1"},
                {"sortindex", sort},  {"price", json::utf8(json::doubleText(price))},
                {"modifier_id", id},  {"is_default", isDefault},
                {"mark_deleted", "0"}};
  }
  static Row offer(const char* id, const char* group) {
    return Json{
        {"id", id}, {"itemid", "2001"}, {"modifier_id", group}, {"sortindex", id}, {"mark_deleted", "0"}};
  }

  // Replaces the row instead of adding one, so the table holds a single sales point. Call it
  // before fullLoad, so that the load finds it.
  static void salesPoint(const char* askCount) {
    sql("DELETE FROM s_automated_point");
    put("s_automated_point",
        {Json{{"id", "1"}, {"name", "Demo Bistro"}, {"askCount", askCount}, {"mark_deleted", "0"}}});
  }
  // The options go as JSON text into one config row. A second call replaces the first and does not
  // merge with it.
  void kioskOptions(const Json& options) {
    sql("DELETE FROM c_base_config");
    put("c_base_config", {Json{{"id", "k"},
                               {"key_name", "interface.kiosk"},
                               {"key_value", json::utf8(json::dump(options))},
                               {"ap_id", "1"},
                               {"wp_id", "1"},
                               {"dtedit", "2026-01-01 10:00:00"},
                               {"input_type", "text"},
                               {"name", "interface.kiosk"},
                               {"mark_deleted", "0"}}});
  }

  // This is a database read, so it must not be called while a test holds the database in a
  // transaction: it would wait for the holder.
  std::optional<SItem> item(const char* id) {
    return run(sl<SItemOperations>()->getItemById(QString::fromLatin1(id)));
  }
  // Takes the first row found, or nullopt when the id names no catalog.
  std::optional<SItem> category(const char* id) {
    const std::vector<SItem> rows = run(sl<SItemOperations>()->getCatalogsById(QString::fromLatin1(id)));
    if (rows.empty()) return std::nullopt;
    return rows.front();
  }

  // Sends the event and waits until `count` more states have come.
  void send(KioskMenuSelectedEvent event, size_t count = 1) {
    // Counted before add(), because a state can be emitted before add() returns.
    const size_t from = states.size();
    bloc->add(std::move(event));
    spinUntil([&] { return states.size() >= from + count; });
  }
  // Lets queued events and finished reads run.
  static void settle() { QTest::qWait(20); }

  template <typename S>
  const S* last() const {
    // Searches from the newest state back. The result points into states, so fetch it again after
    // sending another event.
    for (auto it = states.rbegin(); it != states.rend(); ++it) {
      if (const S* s = it->as<S>()) return s;
    }
    return nullptr;
  }

  void fullLoad() {
    // An initial load answers with two states: progress first, then loaded or failed.
    KioskMenuLoadEvent load;
    load.isInit = true;
    send(load, 2);
  }
  // A tap on a grid item.
  void tap(const char* id) {
    KioskItemSelectEvent select;
    // The id must exist, since the optional is dereferenced unchecked. For Burger the wait ends at
    // the card state, while its preselections are still on their way.
    select.item = *item(id);
    send(select);
  }

  static QStringList names(const std::vector<SItem>& rows) {
    QStringList out;
    for (const SItem& row : rows) out << row.name;
    return out;
  }
  // "name x quantity" of each line, top first.
  static QStringList lines(const std::vector<TOrder>& list) {
    QStringList out;
    // A whole quantity prints without decimals, so 2.0 gives "Fries x2".
    for (const TOrder& line : list) out << QStringLiteral("%1 x%2").arg(line.name).arg(line.quantity);
    return out;
  }

  int ids = 0;
  std::unique_ptr<KioskMenuSelectedBloc> bloc;
  Subscription watching;
  std::vector<KioskMenuState> states;
  std::vector<KioskMenuSelectedEvent> posted;
  // How many modifiers each card state held as it was emitted.
  std::vector<size_t> chosenWhenTheCardCame;
};
