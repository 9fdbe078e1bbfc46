/*
 * Gives tests a TablesBloc that runs against the simulated server and a real local database.
 * SetUp() puts rows on the server through floor(), pulls five tables down with SyncTable and
 * builds the TableUtils that the bloc is later handed. A test can then store orders, call
 * makeTables() and loaded(), and read the outcome through shown() or the request helpers. What the
 * bloc reports outwards lands in members such as messages, transfersCompleted and tablesSeen.
 * makeTables() has to come before loaded() and shown(), since both go through the tables pointer.
 */
#pragma once

#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/old_utils.h"
#include "data/db/local_db.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/sync_repository.h"
#include "domain/table_service/tables_bloc.h"
#include "domain/order/transfer_order_bloc.h"
#include "domain/order/order_math.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/order_rights_gate.h"
#include "domain/rights/access_pin_port.h"
#include "display/recording_access_pin.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/table_utils.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/sync/mark_local_table_row_as_deleted.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "support/orders_back_office_fixture.h"

// Keeps the audit rows asked for.
class TableServiceReasons : public OrderReasonsWriter {
 public:
  // Taken by value, so the request belongs to the coroutine and not to the caller. Requests pile
  // up in call order, and the answer is an empty optional.
  QCoro::Task<std::optional<QString>> createRTableRecord(OrderReasonCreateRTableDetail request) override {
    requests.push_back(request);
    co_return std::nullopt;
  }
  std::vector<OrderReasonCreateRTableDetail> requests;
};

// Grants or refuses every access-PIN check, keeping the rights asked for.
using TableServiceAccessPin = RecordingAccessPin;

// Says yes to any right; SetUp() gives it to TableUtils, so no rights check made through this gate
// stops a test.
class TableServiceRightsGate : public OrderRightsGate {
 public:
  QCoro::Task<bool> allows(const ApplicationRightModel&) override { co_return true; }
};

// The tables machine over the simulated back office and the terminal's real
// local database. The floor is what `floor()` puts on the
// back office: rooms "Hall" (1) and "Terrace" (2) of sales point 1, a deleted
// room (3), a room of sales point 9 (4) and a room without a sales point (5).
class TablesMachinesTest : public OrdersBackOfficeTest {
 protected:
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    setPref(QStringLiteral("changeid"), QStringLiteral("1"));
    openLocalDb();
    createLocalSchema();
    // The registry is one shared instance, so it is emptied here as well as in TearDown(). The
    // sl<>() calls below need registerServices() to have run after that.
    ServiceRegistry::instance().resetForTests();
    registerServices();
    ExceptionUtils::setSink(log);
    CreateRemoteOrder::resetForTests();
    // Has to come before the pulls below, which copy these rows into the local database. The call
    // is virtual, so a derived fixture's own floor is what gets pulled.
    floor();
    for (const char* table : {"s_location", "s_objects", "s_automated_point", "s_employee", "s_items"}) {
      run(sl<SyncTable>()->handle(QLatin1String(table)));
    }
    // New ids are "88" and a counter: the first is "881", the second "882". The lambda holds this,
    // so tableUtils must not be used once the fixture is gone.
    tableUtils = std::make_shared<TableUtils>(TableUtils::Services{
        .updateRemoteOrder = sl<UpdateRemoteOrder>(),
        .orderMath = sl<OrderMath>(),
        .rights = std::make_shared<TableServiceRightsGate>(),
        .newId = [this] { return QStringLiteral("88") + QString::number(++issued); },
    });
    // The pulls above are requests too; dropping them lets pullsOf() and bodiesTo() start from
    // nothing in the test body.
    server.clearRequests();
  }

  // The subscription goes first because its callback writes to this fixture, then the bloc, whose
  // services hold lambdas over it. The base class is torn down last, after everything built on top
  // of it.
  void TearDown() override {
    tablesSubscription.cancel();
    tables.reset();
    ServiceRegistry::instance().resetForTests();
    CreateRemoteOrder::resetForTests();
    OrdersBackOfficeTest::TearDown();
  }

  // The sales point is a Json so that it can be null, as it is for room 5.
  static Json room(const char* id, const char* name, Json point, const char* deleted = "0") {
    return Json{{"id", id},         {"name", name},         {"pointid", point},
                {"mark_deleted", deleted}, {"parentid", "0"}, {"dtedit", BackOfficeAccount::now().toStdString()}};
  }
  static Json table(const char* id, const char* name, const char* room, const char* parent = "0") {
    return Json{{"id", id},       {"name", name},    {"locationid", room}, {"parentid", parent},
                {"isgroup", "0"}, {"capacity", "4"}, {"note", ""},         {"mark_deleted", "0"},
                {"dtedit", BackOfficeAccount::now().toStdString()}};
  }

  // Tables 201, 202 and 203 stand in room 1 and 301 in room 2. 401, 501 and 601 stand in the
  // deleted room, the room of another sales point and the room without one, so each of those cases
  // has a table of its own.
  virtual void floor() {
    account->putRows(QStringLiteral("s_location"),
                     Json::array({room("1", "Hall", "1"), room("2", "Terrace", "1"), room("3", "Old", "1", "1"),
                                  room("4", "Elsewhere", "9"), room("5", "Shared", nullptr)}));
    account->putRows(QStringLiteral("s_objects"),
                     Json::array({table("201", "A1", "1"), table("202", "A2", "1"), table("301", "B1", "2"),
                                  table("203", "A3", "1"), table("401", "Gone", "3"), table("501", "Far", "4"),
                                  table("601", "S1", "5")}));
  }

  // An open table order on the server; `payments` are payment sums.
  void storeOrder(const QString& id, const QString& tableId, std::vector<double> payments = {},
                  const QString& closed = QStringLiteral("0")) {
    AddOrderArgs args;
    args.dOrder = newHeader(id);
    args.dOrder.objectid = tableId;
    args.dOrder.closed = closed;
    args.dOrder.idout = id;
    TOrder line = newLine(id + QStringLiteral("1"), id);
    line.label = QStringLiteral("1");
    args.tOrders.push_back(line);
    int n = 0;
    for (double sum : payments) {
      TOrderPriceType payment;
      // For order "50" the payments are "5091", "5092" and so on; the 9 keeps them apart from the
      // order line, which is "501".
      payment.id = id + QStringLiteral("9") + QString::number(++n);
      payment.orderid = id;
      payment.pricetypeid = QStringLiteral("1");
      payment.sum = sum;
      // The sign picks the operation and stays on the sum: 5.0 is a sale, -5.0 a refund, and zero
      // counts as a sale.
      payment.operation_type = sum < 0 ? PriceTypeOperation::refund : PriceTypeOperation::sale;
      args.tOrderPriceTypes.push_back(payment);
    }
    const Outcome<AOrder> stored = run(sl<CreateRemoteOrder>()->handle(args));
    // A failed assertion leaves this helper only; the test that called it runs on.
    ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();
  }

  // An open to-go order of the shift on the server.
  void storeToGo(const QString& id, const QString& idout) {
    AddOrderArgs args;
    args.dOrder = newHeader(id, DOrderType::togo);
    // Ties the order to none of the tables that floor() lays out.
    args.dOrder.objectid = QStringLiteral("0");
    args.dOrder.idout = idout;
    args.tOrders.push_back(newLine(id + QStringLiteral("1"), id));
    ASSERT_FALSE(run(sl<CreateRemoteOrder>()->handle(args)).isFailure());
  }

  TablesBloc::Services tablesServices() {
    TablesBloc::Services s;
    s.objects = sl<GetLocalObjects>();
    s.settings = sl<GetLocalSettings>();
    s.employees = sl<GetLocalEmployees>();
    s.remoteOrders = sl<GetRemoteOrders>();
    s.remoteOrder = sl<GetRemoteOrder>();
    s.updateOrder = sl<UpdateRemoteOrder>();
    s.repository = sl<DBRepository>();
    s.syncTable = sl<SyncTable>();
    // tableUtils and reasons are read when this runs, so a test that swaps either must do it
    // before makeTables().
    s.tableUtils = tableUtils;
    s.reasons = reasons;
    s.clock = clock;
    // A key that was not set gives an empty optional, which keeps it distinct from one set to an
    // empty string.
    s.preference = [this](const QString& key) -> std::optional<QString> {
      if (!hasPref(key)) return std::nullopt;
      return pref(key);
    };
    // Read at each call, so a test can change path after the bloc is built.
    s.currentPath = [this] { return path; };
    // Keeps text and duration as one string: "Saved" shown for 3000 becomes "Saved (3000)".
    s.showMessage = [this](const QString& text, int ms) { messages << QStringLiteral("%1 (%2)").arg(text).arg(ms); };
    s.transferCompleted = [this] { ++transfersCompleted; };
    s.changes = &ChangeStreams::instance();
    s.groupColours = groupColours();
    return s;
  }

  // Replaces any earlier bloc but does not clear tablesSeen, so the statuses of a second bloc
  // follow those of the first.
  TablesBloc& makeTables() {
    tables = std::make_unique<TablesBloc>(tablesServices());
    tablesSubscription = tables->onState([this](const TablesState& state) { tablesSeen.push_back(state.status); });
    return *tables;
  }

  // The merge groups' colours the tables machine is handed.
  virtual std::vector<QString> groupColours() const {
    return {QStringLiteral("#FF2E7D32"), QStringLiteral("#FF1565C0"), QStringLiteral("#FFAD1457")};
  }

  // Loads the tables and waits for the load to end.
  const TablesState& loaded(TablesLoadEvent event = {}) {
    tables->add(event);
    // A failed load ends the wait too, so the caller still has to check the status it gets back.
    spinUntil([&] {
      return tables->state().status == TablesBlocStatus::completed ||
             tables->state().status == TablesBlocStatus::failure;
    });
    return tables->state();
  }

  // The table of that id as the last state shows it.
  std::optional<SObjectWithOrderId> shown(const QString& id) const {
    // An empty result means that no room in the last state holds the table, which is how a test
    // can tell that it was left out.
    for (const TableRoom& r : tables->state().locationNameTableMap) {
      for (const SObjectWithOrderId& t : r.tables) {
        if (t.id == id) return t;
      }
    }
    return std::nullopt;
  }

  QStringList searchConditions() const {
    QStringList bodies;
    for (const RecordedRequest& request : server.requestsTo(QStringLiteral("/api/v1.9/searchOrders"))) {
      bodies << QString::fromStdString(request.json().dump());
    }
    return bodies;
  }

  // The endpoint is given without a slash: "update" reads the bodies sent to "/api/v1.9/update".
  std::vector<Json> bodiesTo(const char* endpoint) const {
    std::vector<Json> bodies;
    for (const RecordedRequest& request : server.requestsTo(QStringLiteral("/api/v1.9/") + QLatin1String(endpoint))) {
      bodies.push_back(request.json());
    }
    return bodies;
  }

  // A body with no "table" key is read as an empty name, so it does not count towards a named
  // table.
  int pullsOf(const char* table) const {
    int pulls = 0;
    for (const RecordedRequest& request : server.requestsTo(QStringLiteral("/api/v1.9/get"))) {
      if (request.json().value("table", std::string()) == table) ++pulls;
    }
    return pulls;
  }

  std::shared_ptr<TableServiceReasons> reasons = std::make_shared<TableServiceReasons>();
  std::shared_ptr<TableUtils> tableUtils;
  std::unique_ptr<TablesBloc> tables;
  Subscription tablesSubscription;
  std::vector<TablesBlocStatus> tablesSeen;
  QString path = QStringLiteral("/table-service");
  QStringList messages;
  int transfersCompleted = 0;
  int issued = 0;
};
