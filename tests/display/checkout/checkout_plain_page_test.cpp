#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/checkout_page_controller.h"
#include "display/checkout/checkout_recorders.h"
#include "display/checkout/checkout_routes.h"
#include "domain/navigation/payment_routes.h"
#include "display/checkout/order_checkout_screen_controller.h"
#include "display/screen_window.h"
#include "domain/checkout/checkout_fixture.h"
#include "domain/checkout/checkout_functions.h"
#include "domain/usecases/settings/get_local_settings.h"

namespace {

const char* kShell = "qrc:/qt/qml/Velmar/Display/Checkout/OrderCheckoutScreen.qml";

// The plain checkout page over the real checkout engine, the simulated back
// office and the demo venue (cash type 1, card type 2, another type 3).
class CheckoutPlainPageTest : public CheckoutTest {
 protected:
  void SetUp() override {
    CheckoutTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
  }

  std::unique_ptr<OrderCheckoutScreenController> shell() {
    std::shared_ptr<CheckoutEngine> engine(bloc.get(), [](CheckoutEngine*) {});
    OrderCheckoutScreenController::Hooks hooks;
    auto controller = std::make_unique<OrderCheckoutScreenController>(
        engine, OrderCheckoutScreenController::Page{"8101", "T1", NavigateTo::tables}, hooks);
    CheckoutPageController::Services services;
    services.terminal = &terminal;
    services.dialogs = &dialogs;
    services.navigator = &navigator;
    services.allows = [this](const ApplicationRightModel& right) -> QCoro::Task<bool> {
      asked << right.rightname;
      co_return !refused.contains(right.rightname);
    };
    services.quickCash = [](double amount) {
      return CheckoutFunctions::getQuickCashListTest(*sl<GetLocalSettings>(), amount);
    };
    services.edition = [] { return AppInterface::velmarpos; };
    services.formatPrice = [](double amount) { return DecimalExtension::correctWithMark(amount); };
    controller->setPage(std::make_unique<CheckoutPageController>(engine, NavigateTo::tables, services));
    return controller;
  }

  RecordingCheckoutTerminal terminal;
  RecordingCheckoutDialogs dialogs;
  RecordingCheckoutNavigator navigator;
  QStringList asked;
  QStringList refused;
};

TEST_F(CheckoutPlainPageTest, CardPaysTheDueAndAQuickCashAmountPaysWithChange) {
  storeOrder("8101", {lineOf("81011", "8101", 12.35)});
  load("8101");
  auto controller = shell();
  ScreenWindow window(kShell, controller.get());
  ASSERT_TRUE(window.loaded());
  EXPECT_EQ(window.text("checkoutDue"), DecimalExtension::correctWithMark(12.35));
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->page()->quickCash().size() == 6; }, 2000));
  const QStringList shown{"12.35", "13.00", "15.00", "20.00", "50.00", "100.00"};
  for (int i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(window.text(QStringLiteral("checkoutQuickCash%1").arg(i)),
              DecimalExtension::correctWithMark(shown[i].toDouble()));
  }

  ASSERT_TRUE(window.tap("checkoutCard"));
  ASSERT_EQ(terminal.requests.size(), 1u);
  EXPECT_EQ(terminal.requests[0].pricetypeid, "2");
  EXPECT_DOUBLE_EQ(terminal.requests[0].amount, 12.35);
  EXPECT_TRUE(terminal.requests[0].isFullyPaid);
  EXPECT_FALSE(terminal.requests[0].isCash);

  ASSERT_TRUE(window.tap("checkoutQuickCash3"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminal.requests.size() == 2; }, 2000));
  EXPECT_EQ(dialogs.notices, QStringList{"Change|Your Change " + DecimalExtension::correctWithMark(7.65)});
  const TerminalPaymentInfo& cash = terminal.requests[1];
  EXPECT_TRUE(cash.isCash);
  EXPECT_EQ(cash.pricetypeid, "1");
  EXPECT_DOUBLE_EQ(cash.amount, 12.35);
  EXPECT_DOUBLE_EQ(cash.changeAmount.value_or(-1), 7.65);
  EXPECT_TRUE(cash.isFullyPaid);
}

TEST_F(CheckoutPlainPageTest, OtherPaymentTypesCloseAndTheUnpaidAlert) {
  storeOrder("8101", {lineOf("81011", "8101", 50)});
  load("8101");
  auto controller = shell();
  ScreenWindow window(kShell, controller.get());
  ASSERT_TRUE(window.loaded());

  ASSERT_TRUE(window.tap("checkoutOtherPayments"));
  ASSERT_TRUE(window.shows("checkoutOtherPaymentsLayer"));
  QQuickItem* first = window.item("otherPayment0");
  ASSERT_NE(first, nullptr);
  window.tapItem(first);
  ASSERT_EQ(terminal.requests.size(), 1u);
  EXPECT_EQ(terminal.requests[0].pricetypeid, "3");
  EXPECT_DOUBLE_EQ(terminal.requests[0].amount, 50);
  EXPECT_TRUE(terminal.requests[0].isFullyPaid);
  ASSERT_TRUE(window.tap("otherPaymentsClose"));
  QTest::qWait(20);
  EXPECT_FALSE(window.shows("checkoutOtherPaymentsLayer"));

  ASSERT_TRUE(window.tap("checkoutClose"));
  ASSERT_EQ(dialogs.alerts.size(), 1);
  EXPECT_TRUE(dialogs.alerts[0].startsWith("Invoice not paid, last invoice "));
  EXPECT_TRUE(dialogs.alerts[0].endsWith(", remaining to pay " + DecimalExtension::correctWithMark(50)));
}

// Each payment action asks for its right first; a payment undone by its
// counter row is struck through and offers none.
TEST_F(CheckoutPlainPageTest, PaymentRowsOfferTheirActionsUnderTheirRights) {
  TOrderPriceType undone = paymentOf("2", 5, "1");
  TOrderPriceType counter = paymentOf("3", -5, "1");
  counter.parentid = QStringLiteral("2");
  storeOrder("8101", {lineOf("81011", "8101", 30)}, {paymentOf("1", 10, "2"), undone, counter});
  load("8101");
  auto controller = shell();
  ScreenWindow window(kShell, controller.get());
  ASSERT_TRUE(window.loaded());
  const QVariantList rows = controller->page()->payments();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].toMap().value("name").toString(), "Card");
  EXPECT_TRUE(rows[1].toMap().value("cancelled").toBool());
  EXPECT_TRUE(window.item("checkoutPaymentText1")->property("font").value<QFont>().strikeOut());
  EXPECT_FALSE(window.shows("checkoutVoid1"));
  if (qEnvironmentVariableIsSet("VELMAR_GRAB")) window.view().grabWindow().save("/tmp/plain.png");
  ASSERT_TRUE(window.shows("checkoutVoid0"));

  refused = QStringList{"pos.order.void_payment"};
  ASSERT_TRUE(window.tap("checkoutVoid0"));
  QTest::qWait(20);
  EXPECT_EQ(asked, QStringList{"pos.order.void_payment"});
  EXPECT_TRUE(terminal.requests.empty());

  refused.clear();
  ASSERT_TRUE(window.tap("checkoutVoid0"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminal.requests.size() == 1; }, 2000));
  EXPECT_TRUE(terminal.requests[0].isVoid);
  EXPECT_EQ(terminal.requests[0].paymentId.value_or(""), "1");
  EXPECT_FALSE(terminal.requests[0].isCash);

  ASSERT_TRUE(window.tap("checkoutAdjustTip0"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.stack.last() == "OrderTipsRoute"; }, 2000));
  EXPECT_EQ(asked.last(), "pos.order.adjust_tips");
  EXPECT_EQ(navigator.lastArgs<OrderTipsRouteArgs>().tOrderPriceTypeId, "1");

  // The refund route asks for the refund right itself.
  const qsizetype before = asked.size();
  ASSERT_TRUE(window.tap("checkoutRefund0"));
  EXPECT_EQ(navigator.stack.last(), "OrderRefundRoute");
  EXPECT_DOUBLE_EQ(navigator.lastArgs<OrderRefundRouteArgs>().sum, 10);
  EXPECT_EQ(asked.size(), before);
}

}  // namespace
