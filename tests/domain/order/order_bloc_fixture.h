#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

#include "app/registry/configure_dependencies.h"
#include "app/registry/register_order_services.h"
#include "app/registry/order_engine_session.h"
#include "app/registry/service_registry.h"
#include "core/async/after_frame_port.h"
#include "core/bloc/bloc.h"
#include "data/db/local_db.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/sync_repository.h"
#include "domain/order/order_bloc.h"
#include "domain/order/tax_exempt_operations.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/sync/sync_table.h"
#include "support/orders_back_office_fixture.h"

// The device's preferences as the terminal holds them; the employee, the
// rights, the edition and the new ids as a test sets them.
class RecordingOrderSession : public AppOrderSession {
 public:
  std::optional<QString> employeeId() const override { return employee; }
  QString employeeName() const override { return name; }
  bool mayEditOtherEmployeesOrders() const override { return editOthers; }
  AppInterface edition() const override { return interface; }
  QString newId() override { return QStringLiteral("77") + QString::number(++issued); }

  std::optional<QString> employee = QStringLiteral("1");
  QString name = QStringLiteral("Anna Waiter");
  bool editOthers = true;
  AppInterface interface = AppInterface::velmarpos;
  int issued = 0;
};

struct CustomerScreenMessage {
  QStringList receivers;
  QString status;
  Json details;
};

class RecordingCustomerScreen : public CustomerScreenChannel {
 public:
  void send(QStringList receivers, QString status, Json details) override {
    ++sent;
    if (keep) messages.push_back({std::move(receivers), std::move(status), std::move(details)});
  }
  std::vector<CustomerScreenMessage> messages;
  int sent = 0;
  // Off where only the sending matters (a benchmark): each message holds
  // every line of the order, and the terminal's own channel keeps none.
  bool keep = true;
};

// The order engine over the simulated back office and the terminal's real
// local database, which holds the demo venue's reference tables. Every
// state the engine emits is kept in order.
class OrderBlocTest : public OrdersBackOfficeTest {
 protected:
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    setPref(QStringLiteral("changeid"), QStringLiteral("1"));
    openLocalDb();
    createLocalSchema();
    ServiceRegistry::instance().resetForTests();
    registerServices();
    ExceptionUtils::setSink(log);
    if (recordMathChecks) {
      SystemDataChecker::instance().setMathChecker([this](const MathOrderCheck& check) { mathChecks.push_back(check); });
      MathOrderChecks::install([this](MathOrderRecords records) { orderChecks.push_back(std::move(records)); });
    }
    CreateRemoteOrder::resetForTests();
    prepareReferenceData();
    SyncTable pull(sl<DBRepository>(), sl<SyncRepository>());
    for (const char* table : {"s_items", "s_stop_list", "s_nds_type", "t_tax", "s_automated_point", "s_clients",
                              "s_objects", "s_discount", "t_discount_ap", "s_types_of_payment", "r_table_details"}) {
      run(pull.handle(QLatin1String(table)));
    }
    bloc = makeBloc();
  }

  void TearDown() override {
    subscription.cancel();
    // A handler still waiting on the database would wake in the next test,
    // after the engine and its services are gone.
    if (bloc) (void)QTest::qWaitFor([&] { return bloc->isIdle(); }, 5'000);
    bloc.reset();
    ServiceRegistry::instance().resetForTests();
    CreateRemoteOrder::resetForTests();
    OrdersBackOfficeTest::TearDown();
  }

  // Changes of the back office's reference rows before the terminal pulls them.
  virtual void prepareReferenceData() {}

  // An auto-gratuity type of 18% (id "9") for table service from a party of
  // `minimumPartySize`, on the back office.
  void putAutoGratuity(const char* minimumPartySize) {
    Json gratuity = account->rows(QStringLiteral("s_nds_type"), QStringLiteral("id = '3'"))[0];
    gratuity["id"] = "9";
    gratuity["name"] = "Gratuity";
    gratuity["guid"] = "Gratuity-GUID-0000-0000-000000000000";
    gratuity["value"] = "18";
    gratuity["is_default"] = "0";
    gratuity["extra"] = std::string(R"({"ordertypes": "1,", "minimum_party_size": ")") + minimumPartySize + "\"}";
    account->putRows(QStringLiteral("s_nds_type"), Json::array({gratuity}));
  }

  std::unique_ptr<OrderBloc> makeBloc() {
    OrderBlocDependencies d = orderBlocDependencies();
    d.session = session;
    d.menuItems = menu;
    d.customerScreen = screen;
    d.afterFrame = afterFrame;
    if (reasonsWriter) d.reasons = reasonsWriter;
    auto made = std::make_unique<OrderBloc>(std::move(d));
    if (recordStates) subscription = made->onState([this](const OrderState& state) { states.push_back(state); });
    return made;
  }

  // A shift open for the demo sales point, on the back office.
  void openShift() {
    account->putRows(QStringLiteral("d_changes"),
                     Json::array({Json{{"id", "1"},
                                       {"idautomated_point", "1"},
                                       {"idworkplace", "1"},
                                       {"dtopen", "2026-01-15 08:00:00"},
                                       {"dtclosed", nullptr},
                                       {"closed", "0"},
                                       {"mark_deleted", "0"}}}));
  }

  // Stores an order on the back office; `lines` of item 2013 by default.
  void storeOrder(const QString& id, DOrderType kind = DOrderType::tableService, const QString& employee = "1",
                  std::vector<TOrder> lines = {}, const QString& closed = "0") {
    AddOrderArgs args;
    args.dOrder = newHeader(id, kind);
    args.dOrder.employeeid = employee;
    args.dOrder.closed = closed;
    args.dOrder.idout = QStringLiteral("123");
    if (lines.empty()) lines.push_back(newLine(id + QStringLiteral("1"), id));
    args.tOrders = std::move(lines);
    const Outcome<AOrder> stored = run(sl<CreateRemoteOrder>()->handle(args));
    ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();
  }

  void add(OrderEvent event) { bloc->add(std::move(event)); }

  // Waits until the engine has emitted `count` states of kind S.
  template <typename S>
  std::vector<const S*> waitFor(size_t count = 1) {
    spinUntil([&] { return of<S>().size() >= count; });
    return of<S>();
  }
  template <typename S>
  std::vector<const S*> of() const {
    std::vector<const S*> found;
    for (const OrderState& state : states) {
      if (const S* s = state.as<S>()) found.push_back(s);
    }
    return found;
  }
  // Lets every handler of the engine that runs or waits come to its end,
  // with the writes it sent: a handler the test did not wait for (the
  // last-action stamp that follows each change) may still be writing after
  // the reload the test waited on. A fixture whose engine is not `bloc`
  // lets queued handlers run a while.
  void settle() {
    QCoreApplication::processEvents();
    if (!bloc) {
      QTest::qWait(50);
      return;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return bloc->isIdle(); }, 10'000)) << "a handler of the engine never ends";
    QCoreApplication::processEvents();
  }

  OrderEventLoaded loadOf(const QString& id, DOrderType kind = DOrderType::tableService) {
    OrderEventLoaded load;
    load.orderId = id;
    load.dOrderType = kind;
    load.objectId = QStringLiteral("101");
    load.firstLoad = true;
    return load;
  }

  static TOrder lineOf(const QString& id, const QString& orderId, const QString& itemId, double quantity,
                       const QString& label = QStringLiteral("1")) {
    TOrder line = newLine(id, orderId);
    line.itemid = itemId;
    line.quantity = quantity;
    line.label = label;
    return line;
  }

  // False: the registered order-math checker runs as in the terminal.
  bool recordMathChecks = true;
  // False: the states are not kept (a copy of each, which the terminal
  // never makes).
  bool recordStates = true;
  std::shared_ptr<RecordingOrderSession> session = std::make_shared<RecordingOrderSession>();
  std::shared_ptr<OrderMenuItems> menu = std::make_shared<OrderMenuItems>();
  std::shared_ptr<RecordingCustomerScreen> screen = std::make_shared<RecordingCustomerScreen>();
  // In place of the terminal's audit writer when set before makeBloc().
  std::shared_ptr<OrderReasonsWriter> reasonsWriter;
  std::unique_ptr<OrderBloc> bloc;
  Subscription subscription;
  // Where the engine's check waits for its frame (none: the event loop).
  std::shared_ptr<AfterFramePort> afterFrame;
  std::vector<OrderState> states;
};
