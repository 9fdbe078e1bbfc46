#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "core/fake_clock.h"
#include "display/checkout/checkout_recorders.h"
#include "display/edition_fixture.h"
#include "display/receipt_options/receipt_options_controller.h"
#include "display/receipt_options/receipt_options_fixture.h"
#include "display/receipt_options/receipt_options_screens.h"
#include "display/terminal/navigator_terminal_screen_shell.h"
#include "display/terminal/terminal_screen_controller.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/screen_routes.h"

namespace {

// The route rows a feature registers, kept for the test to build pages from.
class CollectedRoadRoutes : public ScreenRoutes {
 public:
  void add(ScreenRoute route) override { rows.push_back(std::move(route)); }
  const ScreenRoute* named(const char* name) const {
    for (const ScreenRoute& row : rows) {
      if (row.name == QLatin1String(name)) return &row;
    }
    return nullptr;
  }
  std::vector<ScreenRoute> rows;
};

// The end of the waiter's road: the checkout hands a cash payment over to
// the terminal flow with its copy of the order as it was before the payment;
// the flow stores the payment and opens the receipt options, whose
// "No receipt" leads to the table service.
class CheckoutRoadEndTest : public ReceiptOptionsFixture {
 protected:
  ReceiptOptionsScreenServices receiptServices() {
    ReceiptOptionsScreenServices s;
    s.navigator = &navigator;
    s.hold = [](std::function<std::shared_ptr<ReceiptOptionsBloc>()> make) { return make(); };
    s.machine = [this] { return receiptOptionsServices(); };
    s.paidHere = [] { return true; };
    s.edition = []() -> const Edition& { return editionFor(AppInterface::velmarpos); };
    s.digits = [] { return 2; };
    s.reloadCheckout = [this](QString orderId) { reloads << orderId; };
    s.startQuickOrder = [this](bool) { reloads << QStringLiteral("quick order"); };
    s.options = [this] {
      ReceiptOptionsController::Options options;
      options.clock = clock;
      return options;
    };
    return s;
  }

  // A cash payment of the whole check with the change handed back, as the
  // checkout's cash tap makes it.
  static TerminalPaymentInfo cashInFull(const AOrder& order, double due, double tendered) {
    TerminalPaymentInfo request;
    request.isCash = true;
    request.pricetypeid = QStringLiteral("1");
    request.amount = due;
    request.changeAmount = tendered - due;
    request.totalCashSum = due;
    request.paymentId = QStringLiteral("0");
    request.aOrderReference = order;
    request.navigateTo = NavigateTo::tables;
    request.isFullyPaid = true;
    return request;
  }

  RecordingCheckoutNavigator navigator;
  QStringList reloads;
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

TEST_F(CheckoutRoadEndTest, ACashPaymentInFullThenNoReceiptLandsOnTheTableService) {
  const AOrder before = storeOrder(QStringLiteral("8701"), 12.35);
  const TerminalPaymentInfo request = cashInFull(before, 12.35, 20);
  TerminalRouteArgs route;
  route.paymentData = request;
  drive(TerminalScreenController::eventOf(route, {}), {TerminalBlocStatus::completed, TerminalBlocStatus::failed});
  ASSERT_EQ(states.back().status, TerminalBlocStatus::completed);

  const TerminalScreenExit exit = TerminalScreenController::exitOf(request, states.back(), TerminalScreenSettings{});
  ASSERT_EQ(static_cast<int>(exit.kind), static_cast<int>(TerminalScreenExit::Kind::receiptOptions));
  navigator.stack << QStringLiteral("TerminalRoute");
  auto terminalShell = std::make_shared<NavigatorTerminalScreenShell>(navigator, NavigatorTerminalScreenShell::Hooks{});
  terminalShell->go(exit);
  spinUntil([&] { return navigator.currentName() == QLatin1String(ReceiptOptionsRouteArgs::kRoute); });
  ASSERT_EQ(navigator.currentName(), "ReceiptOptionsRoute") << navigator.calls.join(',').toStdString();
  const ReceiptOptionsRouteArgs receiptArgs = navigator.lastArgs<ReceiptOptionsRouteArgs>();
  // The receipt step is handed the order with the payment on it.
  const std::optional<AOrder> handed = CheckoutOrderJson::read(receiptArgs.orderNew);
  ASSERT_TRUE(handed.has_value());
  ASSERT_EQ(handed->tOrderPriceTypes.size(), 1u);
  EXPECT_DOUBLE_EQ(handed->tOrderPriceTypes[0].sum.value_or(0), 12.35);

  CollectedRoadRoutes routes;
  registerReceiptOptionsScreens(routes, receiptServices());
  const ScreenRoute* receiptRow = routes.named(ReceiptOptionsRouteArgs::kRoute);
  ASSERT_NE(receiptRow, nullptr);
  std::unique_ptr<QObject> page = receiptRow->controller(std::any(receiptArgs));
  auto* receipt = qobject_cast<ReceiptOptionsController*>(page.get());
  ASSERT_NE(receipt, nullptr);
  navigator.calls.clear();
  receipt->noReceipt();
  spinUntil([&] { return navigator.calls.contains(QStringLiteral("popToTableService")); });
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("popToTableService")});
  EXPECT_EQ(navigator.currentName(), "TablesRoute");
  // Nothing goes back to the checkout of a closed check.
  EXPECT_TRUE(reloads.isEmpty()) << reloads.join(',').toStdString();
}

}  // namespace
