#include <gtest/gtest.h>

#include <memory>

#include "data/repositories/orders_repository.h"
#include "data/sources/local/orders_local_source_impl.h"
#include "data/sources/remote/orders_remote_source_impl.h"
#include "data/sources/remote/remote_db.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "server/order_tables_fixture.h"

namespace {

// A client terminal's order through the venue's serving terminal, both on
// this machine: the client's own order path (use case, repository, remote
// source and its HTTP client) talks over loopback to the serving
// terminal's local server, which stores the order in the tables the back
// office delivered, numbers it and tells the other clients.
class ClientOrderTest : public OrderTablesFixture {
 protected:
  void SetUp() override {
    OrderTablesFixture::SetUp();
    // The steak's doneness, a modifier of no price.
    insert(QStringLiteral("s_modifier"), Json::parse(R"([{"id":"m31","modifier_id":"31","name":"Medium","price":"0",
      "parentid":"0","isgroup":"0","mark_deleted":"0"}])"));
    CreateRemoteOrder::resetForTests();
    // The client's venue server is the serving terminal's local server,
    // which gave it the waiter's token at its sign-in.
    becomeItsClient();
  }
  void TearDown() override {
    CreateRemoteOrder::resetForTests();
    OrderTablesFixture::TearDown();
  }

  static AddOrderArgs newOrder(const QString& id, const QString& table) {
    AddOrderArgs args = tableOrder(id, table, QStringLiteral("2"), QStringLiteral("Ribeye steak"), 24.5);
    TOrder medium;
    medium.id = id + QStringLiteral("-2");
    medium.orderid = id;
    medium.parentid = args.tOrders.front().id;
    medium.itemid = QStringLiteral("31");
    medium.name = QStringLiteral("Medium");
    // A modifier goes as a line of its own under its dish.
    args.tOrders.push_back(medium);
    return args;
  }

  std::shared_ptr<OrdersRepository> repository = std::make_shared<OrdersRepositoryImpl>(
      std::make_shared<OrdersLocalSourceImpl>(), std::make_shared<OrdersRemoteSourceImpl>());
};

TEST_F(ClientOrderTest, AClientsOrderIsStoredNumberedPaidAndReadBackOnTheServingTerminal) {
  auto otherClient = connectPushClient();
  CreateRemoteOrder create(repository);

  const Outcome<AOrder> first = run(create.handle(newOrder(QStringLiteral("7001"), QStringLiteral("101"))));
  ASSERT_FALSE(first.isFailure()) << first.failure->toStdString();
  EXPECT_EQ(first.value->dOrder.idout.value_or(QString()), QStringLiteral("1"));
  const Json stored = row("d_order", "7001");
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored["idout"], "1");
  EXPECT_EQ(stored["objectid"], "101");
  // Marked for the serving terminal's upload to the back office.
  EXPECT_EQ(stored["idlink"], "0");
  EXPECT_EQ(row("t_order", "7001-1")["name"], "Ribeye steak");
  EXPECT_EQ(row("t_order", "7001-2")["parentid"], "7001-1");
  const Json notice = nextMessage(*otherClient);
  EXPECT_EQ(notice["status"], "created") << notice.dump();

  // The next order of the shift has the next number.
  const Outcome<AOrder> second = run(create.handle(newOrder(QStringLiteral("7002"), QStringLiteral("102"))));
  ASSERT_FALSE(second.isFailure()) << second.failure->toStdString();
  EXPECT_EQ(second.value->dOrder.idout.value_or(QString()), QStringLiteral("2"));

  // Cash pays the first order and closes it.
  UpdateOrderArgs pay;
  DOrder header = first.value->dOrder;
  header.closed = QStringLiteral("1");
  pay.dOrder = header;
  TOrderPriceType cash;
  cash.id = QStringLiteral("7001-p");
  cash.orderid = QStringLiteral("7001");
  cash.pricetypeid = QStringLiteral("1");
  cash.sum = 24.5;
  cash.operation_type = PriceTypeOperation::sale;
  pay.tOrderPriceTypes = std::vector<TOrderPriceType>{cash};
  const std::optional<AOrder> paid = run(UpdateRemoteOrder(repository).handle(pay));
  ASSERT_TRUE(paid.has_value());
  EXPECT_EQ(row("d_order", "7001")["closed"], "1");
  EXPECT_EQ(row("d_order", "7001")["idout"], "1");
  EXPECT_EQ(row("t_order_price_type", "7001-p")["orderid"], "7001");

  // What the client reads back is the order as the server holds it.
  const RemoteOrderRead read = run(repository->getOrder(QStringLiteral("7001")));
  ASSERT_FALSE(read.failed()) << read.failure->toStdString();
  ASSERT_TRUE(read.order.has_value());
  EXPECT_EQ(read.order->dOrder.idout.value_or(QString()), QStringLiteral("1"));
  EXPECT_EQ(read.order->dOrder.closed, QStringLiteral("1"));
  ASSERT_EQ(read.order->tOrderPriceTypes.size(), 1u);
  EXPECT_DOUBLE_EQ(read.order->tOrderPriceTypes[0].sum.value_or(0), 24.5);
  EXPECT_EQ(count("d_order"), 2);
}

TEST_F(ClientOrderTest, AnOrderDiscountTakenBeforeTheFirstSaveIsKeptForEveryReload) {
  // 24.50 less an order discount of 4.90, as an amount or as 20 %.
  struct Case {
    const char* id;
    double amount;
    double percent;
  };
  const Case cases[] = {{"7101", 4.9, 0}, {"7102", 0, 20}};
  CreateRemoteOrder create(repository);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const QString id = QString::fromLatin1(c.id);
    AddOrderArgs args = tableOrder(id, QStringLiteral("103"), QStringLiteral("2"), QStringLiteral("Ribeye steak"), 24.5);
    args.dOrder.discountamount = c.amount;
    args.dOrder.discountpercent = c.percent;
    args.dOrder.discountsum = 4.9;
    args.dOrder.totalsum = 19.6;
    args.tOrders.front().discountsum = 4.9;
    args.tOrders.front().salesum = 19.6;
    // The order engine records the order discount in its row as it takes it.
    TOrderDiscounts row;
    row.id = id + QStringLiteral("-d");
    row.d_order_id = id;
    row.t_order_id = QStringLiteral("0");
    row.discount_amount = args.dOrder.discountsum;
    row.discount_percent = c.percent;
    row.mark_deleted = QStringLiteral("0");
    args.tOrderDiscounts = std::vector<TOrderDiscounts>{row};
    const Outcome<AOrder> stored = run(create.handle(args));
    ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();
    EXPECT_DOUBLE_EQ(stored.value->dOrder.discountamount, c.amount);
    EXPECT_DOUBLE_EQ(stored.value->dOrder.discountpercent, c.percent);

    // The payment screen calculates the order it reads again: the discount
    // is still there to be taken.
    const RemoteOrderRead read = run(repository->getOrder(id));
    ASSERT_TRUE(read.order.has_value());
    EXPECT_DOUBLE_EQ(read.order->dOrder.discountamount, c.amount);
    EXPECT_DOUBLE_EQ(read.order->dOrder.discountpercent, c.percent);
    EXPECT_DOUBLE_EQ(read.order->dOrder.totalsum, 19.6);
  }
}

}  // namespace
