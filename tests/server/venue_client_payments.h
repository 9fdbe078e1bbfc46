#pragma once

#include <QTest>

#include <memory>

#include "domain/order/order_math.h"
#include "domain/order/order_rights_gate.h"
#include "domain/payment/payment_runner.h"
#include "domain/payment/terminal_fixture.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "server/order_tables_fixture.h"
#include "support/wait_bound.h"

// Every right asked is granted.
class AllowingRights : public OrderRightsGate {
 public:
  QCoro::Task<bool> allows(const ApplicationRightModel&) override { co_return true; }
};

// A till whose cash payments take the venue's cash discount.
class CashDiscountSession : public RecordingTerminalSession {
 public:
  std::optional<QString> cashDiscountPercent() const override { return percent; }
  std::optional<QString> percent;
};

// A client terminal's payments and their reversals, stored through the
// venue's server: the rows are the ones the terminal's own order engine,
// payment flow and refund page write, and the server holds them to what
// the order sold and was paid.
class VenueClientPaymentsTest : public OrderTablesFixture, public TerminalPeers {
 protected:
  void SetUp() override {
    OrderTablesFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    CreateRemoteOrder::resetForTests();
    setPref(QStringLiteral("hostDBType"), QStringLiteral("sqlite"));
    becomeItsClient();
    session = cashSession;
    scriptProviders();
    bloc = std::make_shared<TerminalBloc>(services());
    subscription = bloc->onState([this](const TerminalState& state) { states.push_back(state); });
  }
  void TearDown() override {
    subscription.cancel();
    bloc.reset();
    CreateRemoteOrder::resetForTests();
    OrderTablesFixture::TearDown();
  }

  // An order of sales point 1 at table 102, priced by the order engine,
  // stored through the server.
  AOrder sell(const QString& id, std::vector<TOrder> lines) {
    AddOrderArgs args = tableOrder(id, QStringLiteral("102"), QStringLiteral("2"), QStringLiteral("Soup"), 0);
    OrderMath::CalcArgs calc;
    calc.tOrders = &lines;
    run(sl<OrderMath>()->calc(args.dOrder, calc));
    args.tOrders = lines;
    const Outcome<AOrder> stored = run(sl<CreateRemoteOrder>()->handle(args));
    EXPECT_FALSE(stored.isFailure()) << stored.failure.value_or(QString()).toStdString();
    return stored.value.value_or(AOrder{});
  }
  static TOrder line(const QString& id, const QString& orderId, double price, double quantity,
                     const QString& parent = QStringLiteral("0")) {
    TOrder l;
    l.id = id;
    l.orderid = orderId;
    l.itemid = QStringLiteral("11");
    l.name = QStringLiteral("Soup");
    l.price = price;
    l.quantity = quantity;
    l.sum = l.salesum = price * quantity;
    l.parentid = parent;
    l.dt = QStringLiteral("now()");
    return l;
  }

  // Runs the event to its end and answers the order as the server holds it.
  AOrder settle(TerminalEvent event, const QString& orderId) {
    const size_t before = states.size();
    bloc->add(std::move(event));
    waitUntilHolds([&] {
      for (size_t i = before; i < states.size(); ++i) {
        if (states[i].status == TerminalBlocStatus::completed || states[i].status == TerminalBlocStatus::failed)
          return true;
      }
      return false;
    });
    EXPECT_EQ(bloc->state().status, TerminalBlocStatus::completed) << bloc->state().error.value_or(QString()).toStdString();
    return readBack(orderId);
  }
  AOrder readBack(const QString& id) {
    const RemoteOrderRead read = run(sl<GetRemoteOrder>()->handle(id));
    EXPECT_TRUE(read.order) << id.toStdString();
    return read.order.value_or(AOrder{});
  }

  AOrder payCash(const AOrder& order, double amount) {
    TerminalPaymentCash cash;
    cash.order = order;
    cash.amount = amount;
    cash.pricetypeid = QStringLiteral("1");
    cash.isCash = true;
    return settle(cash, order.dOrder.id);
  }

  Rows rowsOf(const char* table, const char* column, const QString& value) {
    return query(QStringLiteral("SELECT * FROM ") + QLatin1String(table) + QStringLiteral(" WHERE ") +
                     QLatin1String(column) + QStringLiteral(" = ?"),
                 Json::array({json::utf8(value)}));
  }

  std::shared_ptr<CashDiscountSession> cashSession = std::make_shared<CashDiscountSession>();
  std::shared_ptr<TerminalBloc> bloc;
  Subscription subscription;
  std::vector<TerminalState> states;
};
