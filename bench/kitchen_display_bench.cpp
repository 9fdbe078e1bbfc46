// The kitchen display over 300 open tickets of five lines each, six pages of
// the simulated back office's recent orders, with the printer restriction on
// (every item linked to a printer that is no default kitchen printer), served
// on loopback with its replies stored. Measured: a reload from a "KDS" change
// notice to the engine's completed state, beside the bare replay of the same
// requests and SQL statements (bare_replay.h); one tick of the tiles' 1 s
// clocks with the screen open offscreen; the item-printer reads of a load
// (each item and its category).
// Run it from the build tree, pinned to two cores of its own:
//   taskset -c 2-3 bench/kitchen_display_bench
// VELMAR_BENCH_RUNS sets the number of timed rounds (10 by default).
// Goals: notice to state (median) within 1.5 times its bare replay (median)
// and under 300 ms beyond it; a tick under 5 ms (median) that redraws only the tiles whose
// row changed, in the fields that changed; item printers read once per item
// per load.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "bare_replay.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/old_utils.h"
#include "data/db/local_db.h"
#include "data/repositories/db_repository.h"
#include "data/sources/remote/orders_remote_source_impl.h"
#include "display/kitchen/kitchen_bloc.h"
#include "display/kitchen/kitchen_screen_controller.h"
#include "display/kitchen/kitchen_wiring.h"
#include "display/screen_window.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/deliveries/get_remote_deliveries.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "support/orders_back_office_fixture.h"

namespace {

constexpr int kKdsBenchOrders = 300;
constexpr int kKdsBenchLines = 5;
constexpr int kKdsBenchDefaultRuns = 10;

double kdsBenchMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

class KitchenDisplayBenchmark : public OrdersBackOfficeTest {
 protected:
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    openLocalDb();
    createLocalSchema();
    ServiceRegistry::instance().resetForTests();
    registerServices();
    venue();
  }
  void TearDown() override {
    bloc.reset();
    ServiceRegistry::instance().resetForTests();
    OrdersBackOfficeTest::TearDown();
  }

  static void put(const char* table, Rows rows) {
    run(LocalDB::instance().insertManyBatch(QString::fromLatin1(table), std::move(rows)));
  }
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

  // Table 5, printers 31 (the default kitchen printer) and 32, items 11-15
  // of category 10 linked to printer 32, which the display is restricted to.
  void venue() {
    for (const char* table :
         {"s_objects", "s_employee", "s_printers", "t_items_printers", "s_items", "c_base_config"}) {
      run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)));
    }
    put("s_objects", {Json{{"id", "5"}, {"name", "5"}, {"mark_deleted", "0"}, {"parentid", "0"}}});
    put("s_employee",
        {Json{{"id", "1"}, {"name", "Anna"}, {"fio", "Anna Cook"}, {"mark_deleted", "0"}, {"isgroup", "0"}}});
    put("s_printers", {Json{{"id", "31"}, {"name", "Hot"}, {"ip", "10.0.0.31"}, {"mark_deleted", "0"}},
                       Json{{"id", "32"}, {"name", "Cold"}, {"ip", "10.0.0.32"}, {"mark_deleted", "0"}}});
    Rows items;
    Rows links;
    const auto item = [](const std::string& id, const char* parent, const char* group) {
      return Json{{"id", id},         {"parentid", parent},  {"name", "Dish " + id},
                  {"isgroup", group}, {"mark_deleted", "0"}, {"price", "10"},
                  {"sortindex", "1"}, {"i_useInMenu", "1"},  {"idlink", ""},
                  {"i_printer", "0"}, {"weight", "0"},       {"dtedit", "2026-01-10 09:00:00"}};
    };
    items.push_back(item("10", "0", "1"));
    for (int i = 0; i < kKdsBenchLines; ++i) {
      const std::string id = std::to_string(11 + i);
      items.push_back(item(id, "10", "0"));
      links.push_back(Json{{"id", std::to_string(500 + i)},
                           {"s_items_id", id},
                           {"s_printers_id", "32"},
                           {"is_active", "1"},
                           {"mark_deleted", "0"}});
    }
    put("s_items", std::move(items));
    put("t_items_printers", std::move(links));
    Json kitchen = KitchenUtils::kdsDefaultSettings();
    kitchen["subdivision_types"] = "32";
    put("c_base_config", {settingRow("901", "printers.settings",
                                     Json{{"kitchen_printers", Json::array({Json{{"id", "31"}}})}}),
                          settingRow("900", "interface.kds", kitchen)});
  }

  void storeOrders() {
    for (int o = 0; o < kKdsBenchOrders; ++o) {
      const QString id = QString::number(60000 + o);
      AddOrderArgs args;
      args.dOrder = newHeader(id);
      args.dOrder.idout = id;
      args.dOrder.objectid = QStringLiteral("5");
      args.dOrder.wpid = QStringLiteral("2");
      args.dOrder.creationdt = BackOfficeAccount::now();
      for (int l = 0; l < kKdsBenchLines; ++l) {
        TOrder line = newLine(id + QString::number(l), id, QStringLiteral("Dish %1").arg(11 + l));
        line.itemid = QString::number(11 + l);
        line.printed = 1;
        line.dt = BackOfficeAccount::now();
        args.tOrders.push_back(line);
      }
      const Outcome<AOrder> stored = run(OrdersRemoteSourceImpl().addOrder(args));
      ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();
    }
  }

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
    u.updateOrder = sl<UpdateRemoteOrder>();
    u.sendSms = sl<SendSMS>();
    u.repository = sl<DBRepository>();
    KitchenBloc::Services s = kitchenServicesOf(u);
    s.sendSocket = [](Json) {};
    s.createNotification = [](SNotification) {};
    s.shown = [] { return true; };
    s.now = [this] { return clock->now(); };
    s.playSound = [](QString) {};
    // Counts the item-printer reads of each item.
    s.itemPrinterLinks = [this, links = s.itemPrinterLinks](QString item) {
      ++printerReads[item];
      return links(std::move(item));
    };
    return s;
  }

  std::unique_ptr<KitchenBloc> bloc;
  std::map<QString, int> printerReads;
};

TEST_F(KitchenDisplayBenchmark, NoticeToStateAndOneTickOfTheTiles) {
  storeOrders();
  bloc = std::make_unique<KitchenBloc>(services());
  QEventLoop untilSettled;
  Subscription settling = bloc->onState([&](const KitchenState& state) {
    if (state.status == KitchenBlocStatus::completed || state.status == KitchenBlocStatus::failure)
      untilSettled.quit();
  });
  bloc->add(KitchenInitEvent{});
  untilSettled.exec();
  ASSERT_EQ(bloc->state().status, KitchenBlocStatus::completed) << bloc->state().error.toStdString();
  ASSERT_EQ(bloc->state().ordersInProgress.size(), static_cast<size_t>(kKdsBenchOrders));
  const int searchPages = server.requestsTo("/api/v1.9/searchOrders").size();
  ASSERT_GE(searchPages, 6);
  watchKitchenNotices(ChangeStreams::instance(), *bloc, *clock, [] { return true; });

  const int asked = qEnvironmentVariableIntValue("VELMAR_BENCH_RUNS");
  const int runs = asked > 0 ? asked : kKdsBenchDefaultRuns;
  const auto notice = [&] {
    printerReads.clear();
    QElapsedTimer timer;
    timer.start();
    ChangeStreams::instance().addChange(QStringLiteral("KDS"));
    untilSettled.exec();
    return timer.nsecsElapsed() / 1e3;
  };
  server.storeReplies(true);
  notice();  // the back office builds and stores its replies
  BareReplay::Replay replay;
  replay.start(LocalDB::instance().openPath(), server);
  notice();
  replay.stop(server);
  ASSERT_EQ(replay.unstored(), 0);
  ASSERT_GT(replay.requests(), 0u);
  ASSERT_EQ(bloc->state().status, KitchenBlocStatus::completed);
  int mostReads = 0;
  for (const auto& [item, reads] : printerReads) mostReads = std::max(mostReads, reads);
  const size_t itemsRead = printerReads.size();

  std::vector<double> noticeUs;
  std::vector<double> bareUs;
  for (int i = 0; i < runs; ++i) {
    noticeUs.push_back(notice());
    bareUs.push_back(replay.runUs());
  }

  // The screen over the loaded engine; each tick is one second of the
  // injected clock.
  KitchenScreenController::Services c;
  c.bloc = std::shared_ptr<KitchenBloc>(bloc.get(), [](KitchenBloc*) {});
  c.clock = clock;
  c.tr = [](QString key) { return AppLocalizations::instance().text(key); };
  c.showSnack = [](const QString&) {};
  KitchenScreenController controller(c);
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Kitchen/KitchenScreen.qml", &controller, QSize(1920, 1080));
  ASSERT_TRUE(window.loaded());
  ASSERT_EQ(controller.progressTiles().size(), static_cast<size_t>(kKdsBenchOrders));
  int changedRows = 0;
  int rebuilt = 0;
  // A tick names the fields it changes: the clock, and the colour when an
  // age passes a limit; a change that names none makes every binding re-read.
  const QHash<int, QByteArray> roleNames = controller.progress()->roleNames();
  QSet<QByteArray> tickFields;
  QObject::connect(controller.progress(), &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                     changedRows += to.row() - from.row() + 1;
                     if (roles.isEmpty()) tickFields.insert("<every field>");
                     for (int role : roles) tickFields.insert(roleNames.value(role));
                   });
  QObject::connect(controller.progress(), &QAbstractItemModel::modelReset, [&] { ++rebuilt; });
  QObject::connect(controller.progress(), &QAbstractItemModel::rowsInserted, [&] { ++rebuilt; });
  QObject::connect(controller.progress(), &QAbstractItemModel::rowsRemoved, [&] { ++rebuilt; });
  std::vector<double> tickUs;
  std::vector<int> tickRows;
  for (int i = 0; i < runs; ++i) {
    const std::vector<KitchenTileRow> before = controller.progressTiles();
    changedRows = 0;
    QElapsedTimer timer;
    timer.start();
    clock->advance(1000);
    tickUs.push_back(timer.nsecsElapsed() / 1e3);
    const std::vector<KitchenTileRow> after = controller.progressTiles();
    int differing = 0;
    for (size_t t = 0; t < after.size(); ++t) differing += before[t] == after[t] ? 0 : 1;
    // Only the tiles whose row changed are announced (one span of them).
    EXPECT_EQ(changedRows, differing);
    tickRows.push_back(changedRows);
    QCoreApplication::processEvents();
  }

  const double noticeMedian = kdsBenchMedian(noticeUs);
  const double bare = kdsBenchMedian(bareUs);
  const double tick = kdsBenchMedian(tickUs);
  std::printf("%d tickets of %d lines, %d pages; medians of %d:\n", kKdsBenchOrders, kKdsBenchLines,
              searchPages, runs);
  std::printf("notice to completed state:         %.2f ms\n", noticeMedian / 1e3);
  std::printf("its bare replay (%zu requests, %zu SQL statements): %.2f ms\n", replay.requests(),
              replay.statements(), bare / 1e3);
  std::printf("notice / bare replay:              %.2fx (goal <= 1.5x); beyond it %.2f ms (goal < 300 ms)\n",
              noticeMedian / bare, (noticeMedian - bare) / 1e3);
  std::printf("one tick of %d tile clocks:        %.0f us (goal < 5000 us); rows redrawn %d of %d\n",
              kKdsBenchOrders, tick, tickRows.back(), kKdsBenchOrders);
  std::printf("item-printer reads per load:       %zu items, at most %d per item (goal 1)\n", itemsRead,
              mostReads);
  EXPECT_LT(noticeMedian - bare, 300'000);
  EXPECT_LE(noticeMedian, 1.5 * bare);
  EXPECT_LT(tick, 5'000);
  EXPECT_EQ(rebuilt, 0);
  EXPECT_TRUE(tickFields.contains("elapsed"));
  EXPECT_TRUE((tickFields - QSet<QByteArray>{"elapsed", "color"}).isEmpty())
      << tickFields.values().join(' ').data();
  EXPECT_EQ(mostReads, 1);
  EXPECT_EQ(itemsRead, static_cast<size_t>(kKdsBenchLines + 1));  // and their category
}

}  // namespace
