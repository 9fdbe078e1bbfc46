#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <memory>

#include "core/utils/old_utils.h"
#include "data/repositories/orders_repository.h"
#include "data/sources/local/orders_local_source_impl.h"
#include "data/sources/remote/orders_remote_source_impl.h"
#include "data/sources/remote/remote_db.h"
#include "domain/order_list/order_list_conditions.h"
#include "domain/rights/employee_pin_lookup.h"
#include "domain/rights/pin_encoding.h"
#include "domain/rights/rights_access.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "server/order_tables_fixture.h"
#include "server/token/local_server_token_maker.h"

namespace {

// The venue's server terminal (workplace 1) and a client terminal
// (workplace 2) of one shift, over loopback: the server terminal's own
// orders go through its local server, as its server settings point it
// there, and the client's come over the same routes; the client hears of
// every change on the push channel, the server terminal through its own
// change notices. Both read their floor and their list of open orders with
// the conditions those screens build.
class TwoTerminalsTest : public OrderTablesFixture {
 protected:
  void SetUp() override {
    OrderTablesFixture::SetUp();
    CreateRemoteOrder::resetForTests();
    setPref(QStringLiteral("hostDBType"), QStringLiteral("sqlite"));
    becomeItsClient();
    QObject::connect(&ChangeStreams::instance(), &ChangeStreams::changed, &receiver,
                     [this](const QString& notice) { serverNotices << notice; });
  }
  void TearDown() override {
    CreateRemoteOrder::resetForTests();
    OrderTablesFixture::TearDown();
  }

  static AddOrderArgs orderAt(const QString& id, const QString& table, const QString& workplace) {
    return tableOrder(id, table, workplace, QStringLiteral("Tomato soup"), 6.5);
  }

  // The tables that a terminal shows taken, by table id: the open table
  // orders of the shared shift, as the floor asks for them.
  std::string takenTables() {
    GetOrdersArgs args;
    args.condition = QStringLiteral("closed=0 and changeid='shift-1' and objectid!=0 and order_type=1");
    QStringList tables;
    for (const AOrder& order : run(repository->getOrders(args))) tables << order.dOrder.objectid;
    tables.sort();
    return tables.join(u',').toStdString();
  }
  // The open orders of the sales point as the order list asks for them.
  std::string openOrderNumbers() {
    OrderListConditions::DOrderInputs inputs;
    inputs.mayViewOthers = true;
    GetOrdersArgs args;
    args.condition = OrderListConditions::dOrder(inputs);
    args.apId = QStringLiteral("1");
    QStringList numbers;
    for (const AOrder& order : run(repository->getOrders(args)))
      numbers << order.dOrder.idout.value_or(QStringLiteral("?"));
    numbers.sort();
    return numbers.join(u',').toStdString();
  }

  std::shared_ptr<OrdersRepository> repository = std::make_shared<OrdersRepositoryImpl>(
      std::make_shared<OrdersLocalSourceImpl>(), std::make_shared<OrdersRemoteSourceImpl>());
  QObject receiver;
  QStringList serverNotices;
};

TEST_F(TwoTerminalsTest, AnOrderTakenOnEitherTerminalShowsOnTheOthersFloorAndListWithinASecond) {
  auto client = connectPushClient();
  CreateRemoteOrder create(repository);

  // The server terminal seats T2: the client hears of it at once.
  QElapsedTimer clock;
  clock.start();
  const Outcome<AOrder> onServer = run(create.handle(orderAt(QStringLiteral("8001"), QStringLiteral("102"), "1")));
  ASSERT_FALSE(onServer.isFailure()) << onServer.failure->toStdString();
  const Json notice = nextMessage(*client);
  EXPECT_LT(clock.elapsed(), 1000);
  ASSERT_TRUE(notice.is_object());
  EXPECT_EQ(notice["status"], "created");
  EXPECT_NE(std::find(notice["data"].begin(), notice["data"].end(), Json("d_order")), notice["data"].end())
      << notice.dump();
  EXPECT_EQ(takenTables(), "102");

  // The client seats T6 with the venue's next number: the server terminal's
  // floor is told at once.
  serverNotices.clear();
  clock.restart();
  const Outcome<AOrder> onClient = run(create.handle(orderAt(QStringLiteral("8002"), QStringLiteral("106"), "2")));
  ASSERT_FALSE(onClient.isFailure()) << onClient.failure->toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return serverNotices.contains(QStringLiteral("TableService")); }, 1000))
      << serverNotices.join(u',').toStdString();
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_EQ(onServer.value->dOrder.idout.value_or(QString()), QStringLiteral("1"));
  EXPECT_EQ(onClient.value->dOrder.idout.value_or(QString()), QStringLiteral("2"));

  // One floor and one list of open orders on both.
  EXPECT_EQ(takenTables(), "102,106");
  EXPECT_EQ(openOrderNumbers(), "1,2");
  EXPECT_EQ(json::text(row("d_order", "8002"), "mark_deleted").toStdString(), "0");
}

// The server terminal signs in to its own local server as its workplace and
// has its PINs checked there, as its clients do: the orders its waiter
// takes are stored in that waiter's name, and a name nobody signed in with
// on it is refused.
TEST_F(TwoTerminalsTest, TheServerTerminalsWaiterTakesOrdersInTheirOwnName) {
  const QString registerToken =
      LocalServerTokenMaker::encrypt(QByteArray(32, 'k'), QStringLiteral("workplace:1:"));
  insert(QStringLiteral("t_workplace"), Json::array({Json{{"id", "1"},
                                                          {"login", "register1"},
                                                          {"cookie_key", json::utf8(registerToken)},
                                                          {"mark_deleted", "0"}}}));
  insert(QStringLiteral("s_employee"),
         Json::array({Json{{"id", "6"},
                           {"name", "Ana"},
                           {"isuser", "0"},
                           {"password", json::utf8(PinEncoding::encodePin(QStringLiteral("2468")))},
                           {"mark_deleted", "0"}}}));
  setPref(QStringLiteral("token"), registerToken);
  const PinMatch signedIn = run(RightsAccess::pinLookup().find(QStringLiteral("2468")));
  ASSERT_EQ(signedIn.kind, PinMatch::Kind::one);
  ASSERT_TRUE(signedIn.employee.has_value());
  EXPECT_EQ(signedIn.employee->id, QStringLiteral("6"));
  CreateRemoteOrder create(repository);

  const auto takenBy = [](const QString& id, const QString& employee) {
    AddOrderArgs args = orderAt(id, QStringLiteral("103"), QStringLiteral("1"));
    args.dOrder.employeeid = employee;
    for (TOrder& line : args.tOrders) line.employeeid = employee;
    return args;
  };
  const Outcome<AOrder> own = run(create.handle(takenBy(QStringLiteral("8101"), QStringLiteral("6"))));
  ASSERT_FALSE(own.isFailure()) << own.failure->toStdString();
  EXPECT_EQ(json::text(row("d_order", "8101"), "employeeid"), QStringLiteral("6"));
  EXPECT_EQ(json::text(row("d_order", "8101"), "wpid"), QStringLiteral("1"));

  CreateRemoteOrder::resetForTests();
  const Outcome<AOrder> forged = run(create.handle(takenBy(QStringLiteral("8102"), QStringLiteral("5"))));
  ASSERT_TRUE(forged.isFailure());
  EXPECT_NE(forged.failure->indexOf(QLatin1String("employee 5 did not sign in on this terminal")), -1)
      << forged.failure->toStdString();
  EXPECT_TRUE(row("d_order", "8102").is_null());
}

}  // namespace
