/*
 * Runs the payment menu of a closed order against the shell's real checkout links, with a
 * recording terminal in place of the payment flow. A choice passes the access check first and then
 * either hands a request to the terminal or opens a page on the router, so the tests wait for the
 * outcome instead of reading it right after choose(). The order has two payments, 100 by card and
 * 20 in cash, that make up its total of 120.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "app/router/router_fixture.h"
#include "app/screens/shell_links.h"
#include "app/screens/shell_screen_ports.h"
#include "data/db/shared_db.h"
#include "display/order/velmar_closed_order.h"
#include "domain/payment/checkout_terminal.h"
#include "domain/payment/terminal_payment_info.h"
#include "support/temp_profile.h"

namespace {

class RecordingCheckoutTerminal : public CheckoutTerminal {
 public:
  void handle(const TerminalPaymentInfo& request, bool) override { handed.push_back(request); }
  std::vector<TerminalPaymentInfo> handed;
};

// A closed order's payment menu over the shell's checkout operations: a void
// goes to the terminal payment flow, a refund and a tip change open their
// pages, each only once its right's access check passed.
class ClosedOrderCheckoutTest : public RouterFixture {
 protected:
  // Type 1 is stored as the cash type, which is why the payment p2 of that type later counts as
  // cash. The rights are granted here, and the PIN test takes two of them back before it builds
  // its view.
  void SetUp() override {
    RouterFixture::SetUp();
    grantAllRights();
    run(SharedDB::instance().write(QStringLiteral("cashid"), QStringLiteral("1")));
    run(SharedDB::instance().write(QStringLiteral("slipid"), QStringLiteral("2")));
  }

  static TOrderPriceType payment(const char* id, const char* type, double sum) {
    TOrderPriceType row;
    row.id = QString::fromLatin1(id);
    row.pricetypeid = QString::fromLatin1(type);
    row.sum = sum;
    row.tip_id = QStringLiteral("0");
    return row;
  }

  // Builds the order view with services that lead to this fixture's router and terminal.
  std::unique_ptr<VelmarClosedOrder> view() {
    OrderStateCannotUpdate state;
    state.aOrder.dOrder.id = QStringLiteral("700");
    state.aOrder.dOrder.idout = QStringLiteral("7");
    state.aOrder.dOrder.totalsum = state.aOrder.dOrder.subtotal = 120;
    state.aOrder.tOrderPriceTypes = {payment("p1", "2", 100), payment("p2", "1", 20)};
    ClosedOrderServices services;
    // Built from an empty owner, this pointer refers to the singleton without owning it, so
    // releasing it never deletes the instance.
    services.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &AccessPinUtils::instance());
    services.checkout =
        orderShellLinks(*router, *new ShellScreenPorts(ServiceRegistry::instance(), *router), terminal).closedCheckout;
    services.context = [] {
      ClosedOrderRules::PaymentContext context;
      // Matches the type of p1 and not of p2, so the first row is the card payment, the one that
      // offers a tip adjustment.
      context.cardTypeId = QStringLiteral("2");
      context.tipsInUse = true;
      context.mayVoid = context.mayRefund = context.mayAdjustTips = context.mayChangeTips = true;
      return context;
    };
    services.currency = [] { return QStringLiteral("$"); };
    return std::make_unique<VelmarClosedOrder>(std::move(services), state);
  }

  // Looks the role up by its name in the model, so the test does not depend on role numbers. The
  // position of a text in this list is the second argument of choose().
  QStringList entries(VelmarClosedOrder& order, int row) {
    return order.payments()->index(row, 0).data(order.payments()->roleNames().key("entries")).toStringList();
  }

  std::shared_ptr<RecordingCheckoutTerminal> terminal = std::make_shared<RecordingCheckoutTerminal>();
};

TEST_F(ClosedOrderCheckoutTest, AVoidGoesToThePaymentFlowAndARefundAndATipChangeOpenTheirPages) {
  auto order = view();
  ASSERT_EQ(entries(*order, 0), QStringList({"Void", "Refund", "Adjust Tips"}));
  ASSERT_EQ(entries(*order, 1), QStringList({"Void", "Refund"}));

  order->choose(0, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminal->handed.size() == 1; }, 5'000));
  // This refers into the vector and is read before the next void, because another push_back may
  // move the elements.
  const TerminalPaymentInfo& card = terminal->handed.back();
  EXPECT_TRUE(card.isVoid);
  EXPECT_FALSE(card.isCash);
  EXPECT_EQ(card.paymentId, std::optional<QString>(QStringLiteral("p1")));
  EXPECT_EQ(card.amount, 100);
  EXPECT_EQ(card.navigateTo, NavigateTo::closedOrder);
  order->choose(1, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminal->handed.size() == 2; }, 5'000));
  EXPECT_TRUE(terminal->handed.back().isCash) << "the sales point's cash type";

  // Row 0, entry 1 is the refund of p1, so the page gets its 100 and not the order's 120.
  order->choose(0, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentName() == QStringLiteral("OrderRefundRoute"); }, 5'000));
  EXPECT_EQ(router->currentArguments().value(QStringLiteral("sum")).toDouble(), 100);
  EXPECT_TRUE(router->currentArguments().value(QStringLiteral("isCard")).toBool());

  // Entry 2 exists for the card row only; the cash row's list ends after the refund.
  order->choose(0, 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentName() == QStringLiteral("OrderTipsRoute"); }, 5'000));
  EXPECT_EQ(router->currentArguments().value(QStringLiteral("tOrderPriceTypeId")).toString(), "p1");
  EXPECT_TRUE(router->currentArguments().value(QStringLiteral("isAdjust")).toBool());
}

// Without the edit flag of its right the void asks for an access PIN; a
// cancelled PIN hands nothing to the payment flow.
TEST_F(ClosedOrderCheckoutTest, ACancelledAccessPinMovesNoMoney) {
  // Clearing edit alone is enough to bring up the PIN prompt, though the view flag stays set.
  ApplicationRights::posOrderVoidPayment.edit = false;
  ApplicationRights::posOrderRefundPayment.edit = false;
  auto order = view();
  // One dismissal for each of the two choices below.
  pinDialog->answers = {std::nullopt, std::nullopt};
  order->choose(0, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return pinDialog->prompts.size() == 1; }, 5'000));
  order->choose(0, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return pinDialog->prompts.size() == 2; }, 5'000));
  // Handles what is still queued after the second dismissal, so that the checks for nothing having
  // happened do not come too early.
  QCoreApplication::processEvents();
  EXPECT_TRUE(terminal->handed.empty());
  EXPECT_NE(router->currentName(), QStringLiteral("OrderRefundRoute"));
}

}  // namespace
