/*
 * Runs KitchenBloc against a simulated back office, a local database with a small venue and a
 * clock that the tests move by hand. A test usually stores orders on the server, starts the bloc,
 * sends it events and then checks both the state it settles in and the requests the server
 * received. States, socket messages, notifications and sounds are recorded in the fixture. Later
 * tests put the quick settings, the QML screen and the change notices on top of the same fixture.
 * Orders and settings have to be written before the load that is meant to see them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include <qcoro/qcorotimer.h>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/old_utils.h"
#include "data/db/local_db.h"
#include "data/repositories/db_repository.h"
#include "data/sources/remote/orders_remote_source_impl.h"
#include "display/kitchen/kitchen_bloc.h"
#include "display/kitchen/kitchen_quick_settings.h"
#include "display/kitchen/kitchen_screen_controller.h"
#include "display/kitchen/kitchen_wiring.h"
#include "display/screen_window.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/deliveries/get_remote_deliveries.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "support/late_answers.h"
#include "support/orders_back_office_fixture.h"

namespace {

// The kitchen engine over the simulated back office's orders and a small
// local venue: table 5, employee 1 "Anna Cook", client 7 with a phone,
// printers 31 (the default kitchen printer) and 32, items 11 Burger and 12
// Salad of category 10.
class KitchenEngineTest : public OrdersBackOfficeTest {
 protected:
  // The order counts: the database has to be open with its schema before venue() can write rows,
  // and the registry is emptied before registering so that no service of an earlier test is
  // reused.
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    openLocalDb();
    createLocalSchema();
    ServiceRegistry::instance().resetForTests();
    registerServices();
    venue();
    states.reserve(512);
  }
  void TearDown() override {
    // The subscription goes first because its callback writes into this fixture. The bloc goes
    // next, while the registry, the server and the clock it works with still exist.
    watching.cancel();
    bloc.reset();
    ServiceRegistry::instance().resetForTests();
    OrdersBackOfficeTest::TearDown();
  }

  static void put(const char* table, Rows rows) {
    run(LocalDB::instance().insertManyBatch(QString::fromLatin1(table), std::move(rows)));
  }
  static void sql(const QString& statement) { run(LocalDB::instance().rawUpdate(statement)); }

  // The value is stored as JSON text inside a string column, so Json{{"is_send_sms", "1"}} becomes
  // the text {"is_send_sms":"1"}. The id is the caller's to keep unique: 900 is used for the
  // kitchen settings and 901 for the printers.
  static Json settingRow(const char* id, const char* key, const Json& value) {
    return Json{{"id", id},
                {"key_name", key},
                {"key_value", json::utf8(json::dump(value))},
                {"ap_id", "1"},
                {"wp_id", "1"},
                {"dtedit", "2026-01-01 10:00:00"},
                {"input_type", "text"},
                {"name", key},
                {"mark_deleted", "0"}};
  }
  // Starts from the defaults on each call and lays the given keys over them, so a change made by
  // an earlier call does not carry over. The old row is deleted first because the new one reuses
  // id 900. A running bloc sees the result with its next load.
  void kitchenSettings(const Json& changes) {
    Json s = KitchenUtils::kdsDefaultSettings();
    for (auto it = changes.begin(); it != changes.end(); ++it) s[it.key()] = it.value();
    sql(QStringLiteral("DELETE FROM c_base_config WHERE key_name = 'interface.kds'"));
    put("c_base_config", {settingRow("900", "interface.kds", s)});
  }

  void venue() {
    // Emptying the tables first makes the counts in the tests exact, such as one employee and one
    // client. It also leaves no kitchen settings row, so a test that writes none runs on the
    // defaults.
    for (const char* table : {"s_objects", "s_employee", "s_clients", "s_printers", "t_items_printers",
                              "s_items", "c_base_config"}) {
      sql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    }
    put("s_objects", {Json{{"id", "5"}, {"name", "5"}, {"mark_deleted", "0"}, {"parentid", "0"}}});
    put("s_employee",
        {Json{{"id", "1"}, {"name", "Anna"}, {"fio", "Anna Cook"}, {"mark_deleted", "0"}, {"isgroup", "0"}}});
    put("s_clients", {Json{{"id", "7"},
                           {"name", "Ben"},
                           {"phone", "+7 701 555 12 34"},
                           {"isgroup", "0"},
                           {"mark_deleted", "0"}}});
    put("s_printers", {Json{{"id", "31"}, {"name", "Hot"}, {"ip", "10.0.0.31"}, {"mark_deleted", "0"}},
                       Json{{"id", "32"}, {"name", ""}, {"ip", "10.0.0.32"}, {"mark_deleted", "0"}}});
    // A group of "1" makes the row a category. Burger and Salad both have parent 10, so a printer
    // link on item 10 can reach either of them.
    const auto item = [](const char* id, const char* parent, const char* name, const char* group) {
      return Json{{"id", id},         {"parentid", parent},  {"name", name},
                  {"isgroup", group}, {"mark_deleted", "0"}, {"price", "10"},
                  {"sortindex", "1"}, {"i_useInMenu", "1"},  {"idlink", ""},
                  {"i_printer", "0"}, {"weight", "0"},       {"dtedit", "2026-01-10 09:00:00"}};
    };
    put("s_items",
        {item("10", "0", "Food", "1"), item("11", "10", "Burger", "0"), item("12", "10", "Salad", "0")});
    put("c_base_config", {settingRow("901", "printers.settings",
                                     Json{{"kitchen_printers", Json::array({Json{{"id", "31"}}})}})});
  }
  // The item may also be the id of a category. A link with active "0" is not the same as no link:
  // it takes the item away from a printer it would otherwise go to.
  static Json link(const char* id, const char* item, const char* printer, const char* active) {
    return Json{{"id", id},
                {"s_items_id", item},
                {"s_printers_id", printer},
                {"is_active", active},
                {"mark_deleted", "0"}};
  }

  // An order stored on the server: its lines sent `minutesAgo` before now.
  struct KitchenLineSpec {
    // These are plain pointers, so the text has to live until storeOrder has read it. Literals do;
    // ids built at run time need an owner, like the QByteArray vector in the opening test.
    const char* id;
    const char* item = "11";
    const char* name = "Burger";
    double quantity = 2;
    const char* refuse = "0";
  };
  // By default the order is for table 5, has no client and comes from workplace 2, which is not
  // the display's own workplace 1; that difference decides whether a push is sent. The failure
  // check at the end leaves only this helper, so the calling test goes on after it.
  void storeOrder(const QString& id, std::vector<KitchenLineSpec> lines,
                  DOrderType kind = DOrderType::tableService, const QString& wp = QStringLiteral("2"),
                  const QString& client = QStringLiteral("0")) {
    AddOrderArgs args;
    args.dOrder = newHeader(id, kind);
    args.dOrder.idout = id;
    args.dOrder.objectid = QStringLiteral("5");
    args.dOrder.wpid = wp;
    args.dOrder.clientid = client;
    // Header and lines take the back office's current time, so an order starts with age zero and
    // grows older only when the test advances the clock.
    args.dOrder.creationdt = BackOfficeAccount::now();
    for (const KitchenLineSpec& spec : lines) {
      TOrder line = newLine(QString::fromLatin1(spec.id), id, QString::fromLatin1(spec.name));
      line.itemid = QString::fromLatin1(spec.item);
      line.quantity = spec.quantity;
      line.refuse_id = QString::fromLatin1(spec.refuse);
      line.printed = 1;
      line.dt = BackOfficeAccount::now();
      args.tOrders.push_back(line);
    }
    const Outcome<AOrder> stored = run(OrdersRemoteSourceImpl().addOrder(args));
    ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();
  }

  // The use cases are the real ones from the registry; only the outer ends are replaced. Messages,
  // notifications and sounds land in the fixture's lists, the display counts as shown, and time is
  // the test clock. A test may swap further callables in the returned struct before handing it to
  // start(). The lambdas hold the fixture's address, so the bloc must not outlive it.
  KitchenBloc::Services services() {
    KitchenUseCases u;
    u.orders = sl<GetRemoteKitchenOrders>();
    u.employees = sl<GetLocalEmployees>();
    u.tables = sl<GetLocalObjects>();
    u.clients = sl<GetLocalClients>();
    u.settings = sl<GetLocalSettings>();
    u.printers = sl<GetLocalPrinters>();
    u.defaultPrinters = sl<GetLocalDefaultPrinters>();
    u.itemPrinters = sl<GetLocalItemPrinters>();
    u.items = sl<SItemOperations>();
    u.units = sl<GetLocalSUnitMeaseruments>();
    u.updateOrder = sl<UpdateRemoteOrder>();
    u.sendSms = sl<SendSMS>();
    u.repository = sl<DBRepository>();
    KitchenBloc::Services s = kitchenServicesOf(u);
    s.sendSocket = [this](Json message) { socket.push_back(std::move(message)); };
    s.createNotification = [this](SNotification row) { notifications.push_back(std::move(row)); };
    s.shown = [] { return true; };
    s.now = [this] { return clock->now(); };
    s.playSound = [this](QString sound) { sounds << sound; };
    return s;
  }
  // The watch begins after the bloc is made and before a test adds an event, so the states that an
  // event causes are recorded from the first one on.
  void start(KitchenBloc::Services s) {
    bloc = std::make_unique<KitchenBloc>(std::move(s));
    watching = bloc->onState([this](const KitchenState& st) { states.push_back(st); });
  }
  void start() { start(services()); }
  // Adds the event and waits until the engine settles in a state that `done` accepts.
  template <typename Done>
  void send(KitchenEvent event, Done done) {
    // Taken before the event is added, so an old state that already fits cannot end the wait: with
    // 4 states recorded, a fifth has to arrive. Only the newest state is tested, so a fitting
    // state that is quickly followed by another may be passed over.
    const size_t before = states.size();
    bloc->add(std::move(event));
    spinUntil([&] { return states.size() > before && done(states.back()); });
  }
  void init() {
    // Waits for the end of loading, not for success, so a failed opening ends the wait as well and
    // the check below prints its error.
    send(KitchenInitEvent{}, [](const KitchenState& s) { return s.status != KitchenBlocStatus::loading; });
    ASSERT_EQ(state().status, KitchenBlocStatus::completed) << state().error.toStdString();
  }
  // Ends on success and on failure alike. A test for which the difference matters has to check the
  // status itself afterwards.
  void settle(KitchenEvent event) {
    send(std::move(event), [](const KitchenState& s) {
      return s.status == KitchenBlocStatus::completed || s.status == KitchenBlocStatus::failure;
    });
  }
  const KitchenState& state() const { return bloc->state(); }
  // Keeps the order of the list, so comparing the result also checks the sequence of the tiles
  // unless the test sorts it first.
  static QStringList ids(const std::vector<KitchenOrder>& list) {
    QStringList out;
    for (const KitchenOrder& o : list) out << o.id;
    return out;
  }
  // The reference points into the bloc's current state and is good only until that state is
  // replaced; tests that need the order across events copy it. An unknown id throws, which ends
  // the test as failed instead of comparing an empty order.
  const KitchenOrder& inProgress(const QString& id) const {
    for (const KitchenOrder& o : state().ordersInProgress) {
      if (o.id == id) return o;
    }
    throw std::runtime_error("no such order in progress");
  }
  // Needs at least one update request to have been sent, since it takes the last element of the
  // list.
  Json lastUpdate() const { return server.requestsTo("/api/v1.9/updateOrder").last().json(); }

  std::unique_ptr<KitchenBloc> bloc;
  Subscription watching;
  // Oldest first, and only ever appended to: send() relies on its growth to notice a new state,
  // and the sorting test searches it for a state that has already passed.
  std::vector<KitchenState> states;
  std::vector<Json> socket;
  std::vector<SNotification> notifications;
  QStringList sounds;
};

TEST_F(KitchenEngineTest, OpeningReadsEveryPageOfTheRecentOrdersIntoTiles) {
  std::vector<QByteArray> lineIds;
  for (int i = 0; i < 53; ++i) lineIds.push_back(QByteArray::number(70000 + i));
  for (int i = 0; i < 53; ++i)
    storeOrder(QString::number(7000 + i), {{lineIds[static_cast<size_t>(i)].constData()}});
  start();
  init();
  EXPECT_EQ(state().ordersInProgress.size(), 53u);  // past the first page of 50
  const auto searches = server.requestsTo("/api/v1.9/searchOrders");
  // 53 orders at 50 a page are one full page and one of 3, hence requests for page 0 and page 1
  // and no third.
  ASSERT_EQ(searches.size(), 2);
  const Json first = searches[0].json();
  EXPECT_EQ(first["limit"], 50);
  EXPECT_EQ(first["page"], 0);
  EXPECT_EQ(first["sort"], (Json{{"t_order", "dt desc"}}));
  EXPECT_EQ(first["condition"]["d_order"], "idautomated_point = '1'");
  EXPECT_EQ(searches[1].json()["page"], 1);
  EXPECT_EQ(state().employees.size(), 1u);
  EXPECT_EQ(state().tables.size(), 1u);
  EXPECT_EQ(state().clients.size(), 1u);
  EXPECT_EQ(KitchenUtils::setting(state().kitchenSettings, "is_ready_switch"), "1");  // the defaults
  EXPECT_EQ(KitchenUtils::setting(state().orderSettings, "timeout_interval"), "03:00:00");
  // The deadline comes once the orders have an age.
  clock->advance(600'000);
  settle(KitchenFetchEvent{});
  // The deadline is worked out in a step after the load has completed, so settle() alone may
  // return before it is there.
  spinUntil([&] { return state().ttl.has_value(); });
  // The interval of 03:00:00 is 10800 s and the orders are 600 s old, which leaves 10200 s.
  EXPECT_EQ(state().ttl, 10200);
}

// The tile reads a line as the order holds it: a part of a portion keeps
// its decimals, an item sold by weight its unit.
TEST_F(KitchenEngineTest, LinesShowTheirQuantityAsOrderedWithTheUnitOfAWeighedItem) {
  sql(QStringLiteral("DELETE FROM s_units_of_measurement"));
  put("s_units_of_measurement", {Json{{"id", "1"}, {"name", "pcs"}, {"parentid", "0"}, {"mark_deleted", "0"}},
                                 Json{{"id", "2"}, {"name", "kg"}, {"parentid", "0"}, {"mark_deleted", "0"}}});
  put("s_items", {Json{{"id", "13"}, {"parentid", "10"}, {"name", "Parmesan"}, {"isgroup", "0"},
                       {"mark_deleted", "0"}, {"price", "40"}, {"sortindex", "1"}, {"i_useInMenu", "1"},
                       {"idlink", ""}, {"i_printer", "0"}, {"weight", "1"}, {"measurement", "2"},
                       {"dtedit", "2026-01-10 09:00:00"}}});
  // Burger gets a unit too, but its weight flag stays "0". Its title therefore reads "2.5 *
  // Burger" without "pcs", while Parmesan with weight "1" shows "0.25 kg".
  sql(QStringLiteral("UPDATE s_items SET measurement = '1' WHERE id = '11'"));
  storeOrder("8101", {{"81011", "11", "Burger", 2.5}, {"81012", "13", "Parmesan", 0.25}});
  start();
  init();
  ASSERT_EQ(state().ordersInProgress.size(), 1u);
  const std::vector<KitchenOrderItem>& items = state().ordersInProgress[0].items;
  ASSERT_EQ(items.size(), 2u);
  QStringList titles;
  for (const KitchenOrderItem& item : items) titles << KitchenUtils::progressLineTitle(item);
  // Sorted because the sequence of the lines is not what is checked here.
  titles.sort();
  EXPECT_EQ(titles, (QStringList{"0.25 kg Parmesan", "2.5 * Burger"}));
}

TEST_F(KitchenEngineTest, AFailedStartShowsItsFailure) {
  put("c_base_config", {settingRow("902", "interface.order", Json("not an object"))});
  // settingRow can only write well-formed JSON, so the row is inserted first and its text then
  // overwritten with something that does not parse.
  sql(QStringLiteral("UPDATE c_base_config SET key_value = 'not json' WHERE key_name = 'interface.order'"));
  start();
  // init() is not used because it insists on a completed opening, and this one is meant to fail.
  send(KitchenInitEvent{}, [](const KitchenState& s) { return s.status != KitchenBlocStatus::loading; });
  EXPECT_EQ(state().status, KitchenBlocStatus::failure);
  EXPECT_FALSE(state().error.isEmpty());
}

TEST_F(KitchenEngineTest, OrderKindsAndPrintersFilterTheLoad) {
  storeOrder("8001", {{"80011"}}, DOrderType::tableService);
  storeOrder("8002", {{"80021"}}, DOrderType::delivery);
  storeOrder("8003", {{"80031"}}, DOrderType::togo);
  start();
  struct Case {
    const char* kinds;
    QStringList shown;
  };
  // Kinds are stored as numbers: 1 and 5 let the table order and the delivery through and keep the
  // takeaway order out. Text that is no number matches no order, while an empty setting filters
  // nothing.
  const Case cases[] = {{"1,5", {"8002", "8001"}}, {"abc", {}}, {"", {"8003", "8002", "8001"}}};
  for (const Case& c : cases) {
    kitchenSettings(Json{{"order_types", c.kinds}});
    // There was no opening event before this; a fetch loads orders and rereads the kitchen
    // settings by itself, which is why a change of settings shows without a restart.
    settle(KitchenFetchEvent{});
    QStringList shown = ids(state().ordersInProgress);
    std::sort(shown.begin(), shown.end(), std::greater<>());
    EXPECT_EQ(shown, c.shown) << c.kinds;
  }
}

TEST_F(KitchenEngineTest, PrinterRestrictionFollowsTheItemsAndTheirCategories) {
  storeOrder("8101", {{"81011", "11", "Burger"}, {"81012", "12", "Salad"}});
  storeOrder("8102", {{"81021", "12", "Salad"}});
  start();
  struct Case {
    const char* printer;
    Rows links;
    QStringList lines;  // of both orders, in the order of the tiles
  };
  // The item's own link decides first, then the link of its category, then the list of default
  // kitchen printers. In the fourth case category 10 would bring Burger and Salad to printer 32,
  // but Salad's own inactive link takes it out again, so 81011 is left and order 8102 disappears.
  const Case cases[] = {
      // The default kitchen printer: every line of both.
      {"31", {}, {"81011", "81012", "81021"}},
      // An inactive link of the item takes the default away.
      {"31", {link("1", "12", "31", "0")}, {"81011"}},
      // An active link to a printer that is no default adds it; the order
      // left with no line is not shown.
      {"32", {link("1", "11", "32", "1")}, {"81011"}},
      // The item's own link wins over its category's.
      {"32", {link("1", "10", "32", "1"), link("2", "12", "32", "0")}, {"81011"}},
      // A printer that does not exist restricts nothing.
      {"99", {}, {"81011", "81012", "81021"}},
  };
  for (const Case& c : cases) {
    // Links of the previous case would otherwise still count, and the ids 1 and 2 are used again.
    sql(QStringLiteral("DELETE FROM t_items_printers"));
    if (!c.links.empty()) put("t_items_printers", c.links);
    kitchenSettings(Json{{"subdivision_types", c.printer}});
    settle(KitchenFetchEvent{});
    QStringList lines;
    std::vector<KitchenOrder> all = state().ordersInProgress;
    std::sort(all.begin(), all.end(),
              [](const KitchenOrder& a, const KitchenOrder& b) { return a.id < b.id; });
    for (const KitchenOrder& o : all) {
      for (const KitchenOrderItem& i : o.items) lines << i.id;
    }
    lines.sort();
    EXPECT_EQ(lines, c.lines) << c.printer << " " << c.links.size();
  }
}

TEST_F(KitchenEngineTest, ALineTapWritesOneRowAndAnnouncesIt) {
  // Three orders for three outcomes: 1024 from another workplace is announced by socket,
  // notification and push; 1025 from a kiosk by none of them; 1026 from the own workplace by
  // socket and notification but not by push.
  storeOrder("1024", {{"10241", "11", "Burger", 2}});
  storeOrder("1025", {{"10251", "11", "Burger", 1}}, DOrderType::kiosk);
  storeOrder("1026", {{"10261", "11", "Burger", 1}}, DOrderType::tableService, QStringLiteral("1"));
  start();
  init();
  // A copy, because the event below replaces the state that inProgress() refers to.
  const KitchenOrder order = inProgress("1024");
  settle(KitchenChangeOrderItemStatus{order, order.items[0]});
  ASSERT_EQ(state().status, KitchenBlocStatus::completed) << state().error.toStdString();
  const Json body = lastUpdate();
  ASSERT_EQ(body["t_order"].size(), 1u);
  EXPECT_EQ(body["t_order"][0]["t_order_cookingtime"].size(), 1u);
  // On the server 0 is new, 1 cooking and 2 ready; a tap moves the line one step, here from 0 to
  // 1.
  EXPECT_EQ(body["t_order"][0]["t_order_cookingtime"][0]["cooking_status"], 1);
  EXPECT_EQ(inProgress("1024").items[0].cookingStatus, KitchenCookingStatus::cooking);
  EXPECT_EQ(inProgress("1024").cookingStatus, KitchenCookingStatus::cooking);  // the order follows at once
  ASSERT_EQ(socket.size(), 1u);
  EXPECT_EQ(socket[0], (Json{{"workplace", "2"},
                             {"table", "#1024 Table - 5"},
                             {"items", " 2 * Burger"},
                             {"status", "Cooking"}}));
  // The push request may still be on its way when the state has settled, so it is waited for
  // separately.
  spinUntil([&] { return !server.requestsTo("/api/v1.9/push").isEmpty(); });
  const Json push = server.requestsTo("/api/v1.9/push").last().json();
  EXPECT_EQ(push["message"]["title"], "KDS");
  EXPECT_EQ(push["message"]["body"], "[2] [#1024 Table - 5] [ 2 * Burger] [Cooking]");
  ASSERT_EQ(notifications.size(), 1u);
  EXPECT_EQ(notifications[0].name, "Cooking status");
  EXPECT_EQ(notifications[0].msg, " 2 * Burger #1024 Table - 5 Cooking");
  EXPECT_EQ(notifications[0].tableRowId, "1024");

  // A kiosk order changes on the server only; the own workplace gets no push.
  const int pushes = server.requestsTo("/api/v1.9/push").size();
  const KitchenOrder kiosk = inProgress("1025");
  settle(KitchenChangeOrderItemStatus{kiosk, kiosk.items[0]});
  EXPECT_EQ(socket.size(), 1u);
  EXPECT_EQ(notifications.size(), 1u);
  const KitchenOrder own = inProgress("1026");
  settle(KitchenChangeOrderItemStatus{own, own.items[0]});
  EXPECT_EQ(socket.size(), 2u);
  EXPECT_EQ(notifications.size(), 2u);
  // A push that should not happen can only be ruled out after giving it time to arrive.
  QTest::qWait(50);
  EXPECT_EQ(server.requestsTo("/api/v1.9/push").size(), pushes);
}

TEST_F(KitchenEngineTest, ADoubleTapAdvancesALineOnce) {
  storeOrder("1024", {{"10241"}});
  start();
  init();
  const KitchenOrder order = inProgress("1024");
  const int before = server.requestsTo("/api/v1.9/updateOrder").size();
  // Both events carry the same copy, in which the line is still new. If the second were counted as
  // a further step, the line would go on from cooking to ready and a second update would be sent.
  bloc->add(KitchenChangeOrderItemStatus{order, order.items[0]});
  bloc->add(KitchenChangeOrderItemStatus{order, order.items[0]});
  // The status alone is not enough: it is already completed from the opening before the taps are
  // handled, so the line has to have moved as well.
  spinUntil([&] {
    return state().status == KitchenBlocStatus::completed &&
           inProgress("1024").items[0].cookingStatus != KitchenCookingStatus::empty;
  });
  QTest::qWait(50);
  EXPECT_EQ(server.requestsTo("/api/v1.9/updateOrder").size(), before + 1);
  EXPECT_EQ(inProgress("1024").items[0].cookingStatus, KitchenCookingStatus::cooking);
}

TEST_F(KitchenEngineTest, WholeOrderChangesWriteRowsForTheLinesBelowTheTarget) {
  storeOrder("1024", {{"10241"}, {"10242", "12", "Salad", 1}});
  start();
  init();
  KitchenOrder order = inProgress("1024");
  settle(KitchenChangeOrderItemStatus{order, order.items[1]});                            // Salad cooking
  // The order is read again for each event so that the tap carries the status the line has now,
  // cooking, and moves it to ready.
  settle(KitchenChangeOrderItemStatus{inProgress("1024"), inProgress("1024").items[1]});  // Salad ready
  settle(KitchenChangeOrderStatus{inProgress("1024"), KitchenCookingStatus::cooking});
  // Only the Burger was below cooking.
  Json body = lastUpdate();
  ASSERT_EQ(body["t_order"].size(), 1u);
  EXPECT_EQ(body["t_order"][0]["id"], "10241");
  EXPECT_EQ(ids(state().ordersInProgress), (QStringList{"1024"}));  // in its place
  // Salad is ready already and Burger is cooking, so only Burger is below the target and one row
  // is written again.
  settle(KitchenChangeOrderStatus{inProgress("1024"), KitchenCookingStatus::ready});
  body = lastUpdate();
  ASSERT_EQ(body["t_order"].size(), 1u);
  const Json row = body["t_order"][0]["t_order_cookingtime"][0];
  EXPECT_EQ(row["cooking_status"], 2);
  EXPECT_NE(row["id"], "10241");  // a new row, never the line's own id
  // Done is the step that moves the order from the list in progress to the done list.
  settle(KitchenChangeOrderStatus{inProgress("1024"), KitchenCookingStatus::done});
  EXPECT_TRUE(state().ordersInProgress.empty());
  EXPECT_EQ(ids(state().ordersDone), (QStringList{"1024"}));

  // Recall: every line back to new, and the order in progress again.
  settle(KitchenReturnOrder{state().ordersDone[0]});
  body = lastUpdate();
  // Unlike the steps forward, a recall writes a row for both lines, each with status 0.
  ASSERT_EQ(body["t_order"].size(), 2u);
  EXPECT_EQ(body["t_order"][0]["t_order_cookingtime"][0]["cooking_status"], 0);
  EXPECT_EQ(ids(state().ordersInProgress), (QStringList{"1024"}));
  EXPECT_EQ(inProgress("1024").cookingStatus, KitchenCookingStatus::empty);
}

TEST_F(KitchenEngineTest, ARefusedWriteIsAFailureAndChangesNothing) {
  storeOrder("1024", {{"10241"}});
  start();
  init();
  // Set after the opening so that the load runs normally and only the write is refused.
  server.reply("/api/v1.9/updateOrder",
               Json{{"error", Json{{"code", "500"}, {"message", "Database is down"}}}}, 500);
  settle(KitchenChangeOrderStatus{inProgress("1024"), KitchenCookingStatus::done});
  EXPECT_EQ(state().status, KitchenBlocStatus::failure);
  // The state carries the app's own translated text, not the "Database is down" sent by the
  // server.
  EXPECT_EQ(state().error, AppLocalizations::instance().text(u"kitchenUpdateRefused"));
  EXPECT_EQ(ids(state().ordersInProgress), (QStringList{"1024"}));
  EXPECT_TRUE(socket.empty());
}

TEST_F(KitchenEngineTest, TheClientGetsOneSmsWhenTheOrderFirstBecomesReady) {
  kitchenSettings(Json{{"is_send_sms", "1"}});
  storeOrder("1024", {{"10241"}, {"10242", "12", "Salad", 1}}, DOrderType::togo, QStringLiteral("2"),
             QStringLiteral("7"));
  start();
  init();
  // Marking it done sends none while the ready switch is on.
  settle(KitchenChangeOrderStatus{inProgress("1024"), KitchenCookingStatus::cooking});
  // Cooking is not a step the client hears about, so there is no message yet.
  EXPECT_TRUE(orders().textMessages().isEmpty());
  settle(KitchenChangeOrderStatus{inProgress("1024"), KitchenCookingStatus::ready});
  ASSERT_EQ(orders().textMessages().size(), 1);
  // Stored as "+7 701 555 12 34"; the blanks are dropped before sending and the plus stays.
  EXPECT_EQ(orders().textMessages()[0]["phone"], "+77015551234");
  EXPECT_EQ(orders().textMessages()[0]["text"], "Order #1024 is ready. Pick it up!");
  settle(KitchenChangeOrderStatus{inProgress("1024"), KitchenCookingStatus::done});
  EXPECT_EQ(orders().textMessages().size(), 1);

  // Line taps: once, on the tap that makes the last line ready.
  storeOrder("1030", {{"10301"}, {"10302", "12", "Salad", 1}}, DOrderType::togo, QStringLiteral("2"),
             QStringLiteral("7"));
  // Order 1030 was stored after the opening, so a reload has to bring it into the list before it
  // can be tapped.
  settle(KitchenFetchEvent{});
  // Reads the order anew on each call, so repeated taps on one line walk it through cooking, ready
  // and done.
  const auto tap = [&](int line) {
    const KitchenOrder o = inProgress("1030");
    settle(KitchenChangeOrderItemStatus{o, o.items[static_cast<size_t>(line)]});
  };
  tap(0);  // cooking
  tap(0);  // ready
  tap(1);  // cooking
  // Still the one message of order 1024: the first line is ready, but the second is only cooking,
  // so order 1030 as a whole is not ready.
  EXPECT_EQ(orders().textMessages().size(), 1);
  tap(1);  // ready: the order is ready now
  EXPECT_EQ(orders().textMessages().size(), 2);
  tap(1);  // done
  EXPECT_EQ(orders().textMessages().size(), 2);
}

TEST_F(KitchenEngineTest, ARefusedSmsStillAppliesTheChangeAndSaysWhy) {
  kitchenSettings(Json{{"is_send_sms", "1"}});
  // The phone is a single blank, so the client has a value in the field but no number to send to.
  put("s_clients",
      {Json{{"id", "8"}, {"name", "Blank"}, {"phone", " "}, {"isgroup", "0"}, {"mark_deleted", "0"}}});
  storeOrder("1024", {{"10241"}}, DOrderType::togo, QStringLiteral("2"), QStringLiteral("8"));
  start();
  init();
  settle(KitchenChangeOrderStatus{inProgress("1024"), KitchenCookingStatus::ready});
  // Here failure concerns the message alone. The order's new status was accepted and is kept, so a
  // failure state does not always mean that nothing changed.
  EXPECT_EQ(state().status, KitchenBlocStatus::failure);
  EXPECT_EQ(state().error, "Sms is not sent. Invalid phone number.");
  EXPECT_EQ(inProgress("1024").cookingStatus, KitchenCookingStatus::ready);
}

TEST_F(KitchenEngineTest, OnlyTheNewestReadIsApplied) {
  storeOrder("1024", {{"10241"}});
  KitchenBloc::Services s = services();
  // Copied before s.orders is replaced; a wrapper that called s.orders itself would end up calling
  // itself.
  auto real = s.orders;
  auto slow = std::make_shared<bool>(false);
  // The first read after the switch answers only after a later one did.
  s.orders = [real, slow](KitchenSortType sort, QString limit) -> QCoro::Task<std::vector<AOrder>> {
    // The flag is read and cleared before the first co_await, so only the first fetch after the
    // switch is late and the one right behind it already sees false.
    const bool late = *slow;
    *slow = false;
    std::vector<AOrder> found = co_await real(sort, limit);
    if (late) {
      // An empty answer makes the late read visible: if it were applied, the order would vanish
      // from the list.
      found.clear();
      co_await QCoro::sleepFor(std::chrono::milliseconds(300));
    }
    co_return found;
  };
  start(std::move(s));
  init();
  *slow = true;
  bloc->add(KitchenFetchEvent{});  // the slow one, which would empty the list
  settle(KitchenFetchEvent{});
  // Longer than the 300 ms delay, so the late answer has arrived before the list is checked.
  QTest::qWait(400);
  EXPECT_EQ(state().status, KitchenBlocStatus::completed);
  EXPECT_EQ(ids(state().ordersInProgress), (QStringList{"1024"}));
}

TEST_F(KitchenEngineTest, SortingAsksForTheOtherDirection) {
  storeOrder("1024", {{"10241"}});
  start();
  init();
  settle(KitchenChangeSortType{KitchenSortType::asc});
  EXPECT_EQ(state().sortType, KitchenSortType::asc);
  EXPECT_EQ(server.requestsTo("/api/v1.9/searchOrders").last().json()["sort"], (Json{{"t_order", "dt asc"}}));
  // The loading state is over when settle() returns, so it is looked up in the recorded states. It
  // has to carry the new direction already, before the orders arrive.
  const bool sawLoading = std::any_of(states.begin(), states.end(), [](const KitchenState& st) {
    return st.status == KitchenBlocStatus::loading && st.sortType == KitchenSortType::asc;
  });
  EXPECT_TRUE(sawLoading);
}

// --- the quick settings ---

// The use cases are held by the callables: their calls outlive the lookups.
KitchenQuickSettingsServices kitchenQuickServices() {
  KitchenQuickSettingsServices q;
  q.storedRow = [u = sl<GetLocalSettings>()] {
    return u->getSettingByNameConfig(QStringLiteral("interface.kds"));
  };
  q.printers = [u = sl<GetLocalPrinters>()] { return u->handle(); };
  q.create = [u = sl<ScopedSettingWrite>()](QString key, QString value) { return u->handle(key, value); };
  q.update = [u = sl<SettingRowChange>()](Json columns, QString id) { return u->handle(columns, id); };
  q.pull = [u = sl<SyncTable>()](QString table) { return u->handle(table); };
  return q;
}

TEST_F(KitchenEngineTest, QuickSettingsStoreTheChosenKindsInTheirOrder) {
  // Creates and updates are counted together, so a save that writes by either way is noticed.
  const auto writes = [&] {
    return server.requestsTo("/api/v1.9/create").size() + server.requestsTo("/api/v1.9/update").size();
  };
  KitchenQuickSettingsServices q = kitchenQuickServices();
  // The second argument is the stored printer choice as a comma-separated list; ids without a
  // local printer are left out of the result. No settings row exists yet, so rowId is empty.
  KitchenQuickSettingsLists lists = run(KitchenQuickSettingsDialog::read(q, QStringLiteral("32,40")));
  EXPECT_FALSE(lists.rowId.has_value());
  EXPECT_EQ(lists.kinds.size(), 6u);
  EXPECT_EQ(lists.chosenPrinters, (std::vector<QString>{"32"}));  // 40 is no printer
  KitchenQuickSettingsDialog dialog(lists, q, {});
  ASSERT_EQ(dialog.printers()->rowCount(), 2);
  // By name; one without a name shows its address.
  EXPECT_EQ(dialog.printers()->get(0)["text"].toString(), "10.0.0.32");
  EXPECT_TRUE(dialog.printers()->get(0)["ticked"].toBool());
  EXPECT_EQ(dialog.printers()->get(1)["text"].toString(), "Hot");

  // No change writes nothing but still pulls.
  const int pulls = server.requestsTo("/api/v1.9/getList").size() + server.requestsTo("/api/v1.9/get").size();
  // save() compares the choice with the lists that were read and returns whether it wrote
  // anything; the same choice gives false.
  EXPECT_FALSE(run(KitchenQuickSettingsDialog::save(q, lists, lists.chosenKinds, lists.chosenPrinters)));
  EXPECT_EQ(writes(), 0);
  // Only growth is checked, because the number of requests one pull takes is not the point here.
  EXPECT_GT(server.requestsTo("/api/v1.9/getList").size() + server.requestsTo("/api/v1.9/get").size(), pulls);

  // The argument is the place in the shown list, not the stored number. Ticking place 2 and then
  // place 0 stores "3,1": the sequence of the ticks is kept, not that of the list.
  dialog.toggleKind(2);  // To Go
  dialog.toggleKind(0);  // Dine in
  EXPECT_TRUE(run(KitchenQuickSettingsDialog::save(q, lists, dialog.chosenKinds(), dialog.chosenPrinters())));
  EXPECT_EQ(writes(), 1);
  const Json stored =
      account->rows(QStringLiteral("c_base_config"), QStringLiteral("key_name = 'interface.kds'"));
  ASSERT_EQ(stored.size(), 1u) << server.requests().size();
  const Json value = json::parseOrNull(json::textForm(stored[0]["key_value"]));
  EXPECT_EQ(value["order_types"], "3,1");
  EXPECT_EQ(value["first_color"], "#DCE775");  // made from the defaults

  // The pulled row is updated the next time, and a dropped printer leaves the list.
  KitchenQuickSettingsLists again = run(KitchenQuickSettingsDialog::read(q, QStringLiteral("32")));
  // The first save pulled the settings after writing them, so the new row is now in the local
  // database and its id is found.
  ASSERT_TRUE(again.rowId.has_value());
  EXPECT_EQ(again.chosenKinds, (std::vector{DOrderType::togo, DOrderType::tableService}));
  const int updates = server.requestsTo("/api/v1.9/update").size();
  // With a rowId the save changes that row instead of creating another, which is why the server
  // still holds one row afterwards.
  EXPECT_TRUE(run(KitchenQuickSettingsDialog::save(q, again, again.chosenKinds, {"31"})));
  EXPECT_EQ(server.requestsTo("/api/v1.9/update").size(), updates + 1);
  const Json updated =
      account->rows(QStringLiteral("c_base_config"), QStringLiteral("key_name = 'interface.kds'"));
  ASSERT_EQ(updated.size(), 1u);
  EXPECT_EQ(json::parseOrNull(json::textForm(updated[0]["key_value"]))["subdivision_types"], "31");
}

// --- the screen ---

TEST_F(KitchenEngineTest, TheScreenShowsTilesWithTheirAgeAndReloadsAtTheDeadline) {
  storeOrder("1024", {{"10241", "11", "Burger", 2}});
  start();
  KitchenScreenController::Services c;
  // The empty deleter leaves the fixture as the owner of the bloc; the controller only borrows it
  // and, being local to the test, is gone before TearDown destroys the bloc.
  std::shared_ptr<KitchenBloc> shared(bloc.get(), [](KitchenBloc*) {});
  c.bloc = shared;
  c.clock = clock;
  c.tr = [](QString key) { return AppLocalizations::instance().text(key); };
  QStringList snacks;
  c.showSnack = [&](const QString& text) { snacks << text; };
  KitchenScreenController controller(c);
  init();
  // Declared after the controller so that it is destroyed before it, since the QML items read from
  // the controller.
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Kitchen/KitchenScreen.qml", &controller, QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  ASSERT_EQ(controller.progressTiles().size(), 1u);
  EXPECT_EQ(window.text("kitchenOrderTitle"), "#1024 Table - 5");
  EXPECT_EQ(window.text("kitchenEmployee"), "Anna Cook");
  EXPECT_EQ(window.text("kitchenPaid"), "Unpaid");
  EXPECT_EQ(window.text("kitchenLineText"), "2 * Burger");
  EXPECT_EQ(window.text("kitchenElapsed"), "00:00:00");
  // The clock of the tile runs on the injected clock; its colour follows the age.
  clock->advance(61'000);
  EXPECT_EQ(window.text("kitchenElapsed"), "00:01:01");
  EXPECT_EQ(controller.progressTiles()[0].color, *KitchenUtils::hexColor("#FFD54F"));
  // A line tap through the screen.
  window.tap(window.item("kitchenLineStatus"));
  // The tap only starts the write, so the test waits until the answer has changed the line.
  spinUntil([&] { return inProgress("1024").items[0].cookingStatus == KitchenCookingStatus::cooking; });
  EXPECT_EQ(controller.linesOf("1024")[0].statusText, "COOKING");
  // A deadline once the order has an age: the reload comes when it runs out.
  settle(KitchenFetchEvent{});
  spinUntil([&] { return state().ttl.has_value(); });
  // The order is 61 s old, which leaves 10739 s of the three hours.
  EXPECT_EQ(state().ttl, 10800 - 61);
  EXPECT_TRUE(controller.reloadArmed());
  // Leaving the tab drops the deadline; coming back asks again.
  controller.progressTabShown(false);
  // A ttl of 0 means that the deadline was dropped, while an empty one means that none was set
  // yet; the wait further down treats both as no deadline.
  spinUntil([&] { return state().ttl == 0; });
  EXPECT_FALSE(controller.reloadArmed());
  controller.progressTabShown(true);
  spinUntil([&] { return state().ttl.value_or(0) > 0; });
  EXPECT_TRUE(controller.reloadArmed());
  const int searches = server.requestsTo("/api/v1.9/searchOrders").size();
  // The ttl is in seconds and the clock takes milliseconds: 10739 s become 10739000 ms, which
  // lands exactly on the deadline.
  clock->advance(*state().ttl * 1000LL);
  spinUntil([&] { return server.requestsTo("/api/v1.9/searchOrders").size() > searches; });
  EXPECT_GT(server.requestsTo("/api/v1.9/searchOrders").size(), searches);
  EXPECT_TRUE(snacks.isEmpty());
}

// Each tile is made once, in column (position mod columns); a tile scrolled
// into view shows its current age, however many ticks passed while it was
// out of view.
TEST_F(KitchenEngineTest, TilesFallIntoColumnsOnceEachAndAScrolledInClockIsCurrent) {
  const char* const orders[][2] = {{"2001", "20011"}, {"2002", "20021"}, {"2003", "20031"}, {"2004", "20041"},
                                   {"2005", "20051"}, {"2006", "20061"}, {"2007", "20071"}};
  // Each order has one line and the same table, so the titles differ only in the order number and
  // can serve as keys below.
  for (const auto& [order, line] : orders) storeOrder(QString::fromLatin1(order), {{line}});
  start();
  KitchenScreenController::Services c;
  c.bloc = std::shared_ptr<KitchenBloc>(bloc.get(), [](KitchenBloc*) {});
  c.clock = clock;
  c.tr = [](QString key) { return AppLocalizations::instance().text(key); };
  c.showSnack = [](const QString&) {};
  KitchenScreenController controller(c);
  init();
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Kitchen/KitchenScreen.qml", &controller, QSize(1000, 420));
  ASSERT_TRUE(window.loaded());
  const std::vector<KitchenTileRow>& tiles = controller.progressTiles();
  ASSERT_EQ(tiles.size(), 7u);

  // The tiles by their title, each with the left edge of its column.
  std::map<QString, QQuickItem*> tileOf;
  // A std::function because the lambda has to call itself to go down the item tree.
  std::function<void(QQuickItem*)> collect = [&](QQuickItem* parent) {
    for (QQuickItem* child : parent->childItems()) {
      if (child->objectName() == u"kitchenOrderTitle") {
        QQuickItem* tile = child;
        // Climbs from the title to the item directly below its column, which is the whole tile.
        // The class name is compared by its beginning because QML adds a suffix to the names of
        // its types.
        while (tile->parentItem() &&
               !QByteArray(tile->parentItem()->metaObject()->className()).startsWith("KitchenTileColumn"))
          tile = tile->parentItem();
        EXPECT_EQ(tileOf.count(child->property("text").toString()), 0u) << "made twice";
        tileOf[child->property("text").toString()] = tile;
      }
      collect(child);
    }
  };
  collect(window.view().contentItem());
  // As many items as rows means that the tiles outside the view exist too, not only the visible
  // ones.
  ASSERT_EQ(tileOf.size(), tiles.size());
  std::vector<qreal> lefts;
  for (const KitchenTileRow& row : tiles) {
    ASSERT_TRUE(tileOf.count(row.title)) << row.title.toStdString();
    // Scene coordinates, because x() is relative to the parent and would not tell the columns
    // apart.
    lefts.push_back(tileOf[row.title]->mapToScene(QPointF()).x());
  }
  // 1000 wide: three columns, tile k in column k mod 3, below the one before it there.
  for (size_t k = 0; k < lefts.size(); ++k) {
    EXPECT_DOUBLE_EQ(lefts[k], lefts[k % 3]) << k;
    // Here y() will do, since tiles k and k - 3 share a column: tile 6 has to lie below tile 3,
    // and tile 3 below tile 0.
    if (k >= 3) EXPECT_GT(tileOf[tiles[k].title]->y(), tileOf[tiles[k - 3].title]->y()) << k;
  }
  EXPECT_LT(lefts[0], lefts[1]);
  EXPECT_LT(lefts[1], lefts[2]);

  clock->advance(61'000);
  const auto chipOf = [&](size_t k) {
    QQuickItem* chip = ScreenWindow::child(tileOf[tiles[k].title], QStringLiteral("kitchenElapsed"));
    // The placeholder turns an absent clock into a readable mismatch instead of a null access.
    return chip ? chip->property("text").toString() : QStringLiteral("<missing>");
  };
  EXPECT_EQ(chipOf(0), "00:01:01");
  // The last tile lies below the view until the list is scrolled to its end.
  QQuickItem* list = window.item(QStringLiteral("kitchenProgress"));
  ASSERT_NE(list, nullptr);
  // The largest scroll offset is the height of the content less the height of the view. The check
  // below makes sure that the list really has that far to scroll.
  const qreal end = list->property("contentHeight").toReal() - list->height();
  ASSERT_GT(end, tileOf[tiles[0].title]->height()) << "the fixture's tiles fit the view";
  list->setProperty("contentY", end);
  EXPECT_EQ(chipOf(6), "00:01:01");
  // Now that the tile is in view, it also has to follow an ordinary tick.
  clock->advance(1'000);
  EXPECT_EQ(chipOf(6), "00:01:02");
}

TEST_F(KitchenEngineTest, NoticesReloadTheShownDisplay) {
  storeOrder("1024", {{"10241"}});
  start();
  init();
  bool shown = true;
  watchKitchenNotices(ChangeStreams::instance(), *bloc, *clock, [&] { return shown; });
  // The one order fits on one page, so each reload shows up as exactly one search.
  const auto searches = [&] { return server.requestsTo("/api/v1.9/searchOrders").size(); };
  int before = searches();
  // This notice reloads at once; the clock is not moved before the search is expected.
  ChangeStreams::instance().addChange(QStringLiteral("KDS"));
  spinUntil([&] { return searches() > before && state().status == KitchenBlocStatus::completed; });
  EXPECT_EQ(searches(), before + 1);
  // "TableService" waits 30 s after the last notice, and only while shown.
  before = searches();
  ChangeStreams::instance().addChange(QStringLiteral("TableService,5"));
  clock->advance(20'000);
  // Starts the 30 s wait again. The notices come at 0 s and 20 s, so nothing may be read at 40 s
  // and the reload is due at 50 s, one for both notices.
  ChangeStreams::instance().addChange(QStringLiteral("TableService"));
  clock->advance(20'000);
  // Gives a reload that came too early time to reach the server before the count is checked.
  QTest::qWait(20);
  EXPECT_EQ(searches(), before);
  clock->advance(10'000);
  spinUntil([&] { return searches() > before; });
  EXPECT_EQ(searches(), before + 1);
  shown = false;
  before = searches();
  ChangeStreams::instance().addChange(QStringLiteral("KDS"));
  ChangeStreams::instance().addChange(QStringLiteral("TableService"));
  // The full wait runs out too, so neither the immediate nor the delayed notice may read while the
  // display is hidden.
  clock->advance(30'000);
  QTest::qWait(50);
  EXPECT_EQ(searches(), before);
}

// Every read answers late; the display closes while one is pending.
TEST_F(KitchenEngineTest, ADisplayClosedDuringALoadReadsNothingMore) {
  storeOrder("8201", {{"82011", "11", "Burger"}, {"82012", "12", "Salad"}});
  // With a printer chosen, a load also has to look up printers, item links and categories, which
  // are the reads some of the cases close at.
  kitchenSettings(Json{{"subdivision_types", "31"}});
  struct Case {
    const char* load;
    bool opening;
    // Counted from 1, starting at the event under test: 4 closes the display while the fourth read
    // after that event is unanswered. The numbers follow the sequence of the reads, so they have
    // to be adapted when a load gains, loses or moves one.
    int closeAtCall;  // the display closes while this read is pending
  };
  const Case cases[] = {{"opening, staff", true, 1},          {"opening, kitchen settings", true, 4},
                        {"opening, orders", true, 6},         {"opening, item category", true, 9},
                        {"reload, kitchen settings", false, 1}, {"reload, orders", false, 2},
                        {"reload, live printers", false, 3},  {"reload, item printers", false, 6}};
  for (const Case& c : cases) {
    // A new probe for each case, held in a shared pointer because a pending answer can come after
    // the bloc is gone.
    auto probe = std::make_shared<LateAnswers>();
    KitchenBloc::Services s = services();
    LateAnswers::slow(s.employees, probe);
    LateAnswers::slow(s.tables, probe);
    LateAnswers::slow(s.clients, probe);
    LateAnswers::slow(s.setting, probe);
    LateAnswers::slow(s.orders, probe);
    LateAnswers::slow(s.livePrinters, probe);
    LateAnswers::slow(s.defaultKitchenPrinters, probe);
    LateAnswers::slow(s.itemParent, probe);
    LateAnswers::slow(s.itemPrinterLinks, probe);
    LateAnswers::slow(s.item, probe);
    LateAnswers::slow(s.units, probe);
    start(std::move(s));
    // A reload needs a finished opening, which runs here through the same slow reads.
    if (!c.opening) {
      send(KitchenInitEvent{}, [](const KitchenState& st) { return st.status != KitchenBlocStatus::loading; });
      ASSERT_EQ(state().status, KitchenBlocStatus::completed) << c.load;
    }
    QTest::qWait(100);  // the time-out reads that follow a load
    // Counting starts anew, so the reads of the first opening and those that follow it do not
    // shift closeAtCall.
    probe->calls = 0;
    // Added directly, because send() would wait for a new state and the display has to close in
    // the middle of the load.
    bloc->add(c.opening ? KitchenEvent{KitchenInitEvent{}} : KitchenEvent{KitchenFetchEvent{}});
    spinUntil([&] { return probe->calls >= c.closeAtCall; });
    watching.cancel();
    bloc.reset();
    // Set once the bloc is destroyed, so a read that begins from here on counts as one made after
    // closing.
    probe->closed = true;
    // Time for the pending read to answer; its continuation is where a further read would be
    // started if the load did not stop.
    QTest::qWait(400);
    EXPECT_EQ(probe->callsAfterClose, 0) << c.load;
  }
}

}  // namespace
