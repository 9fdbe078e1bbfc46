/*
 * Checks the way out of the terminal screen by reading the router's stack, not a recording of
 * calls. The fixture builds a router with the registered screens, puts a navigator shell on it,
 * and hands controllers the state machine of the base fixture. The first test builds its
 * controllers by hand and starts them itself. The second goes through the payment entry and lets
 * the route make and start the controller. The hooks write to one shared list, which has to stay
 * empty in the first test, so a detour through a hook shows up there.
 */
#include <gtest/gtest.h>

#include "app/registry/service_registry.h"
#include "app/screens/screen_registration.h"

#include "app/router/app_router.h"
#include "app/router/app_routes.h"
#include "app/router/velmar_layout.h"
#include "display/terminal/navigator_terminal_screen_shell.h"
#include "display/terminal/terminal_screen_controller.h"
#include "display/terminal/terminal_screens.h"
#include "domain/payment/checkout_terminal.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/payment/terminal_fixture.h"

// A payment, a void from the tables and a void from the transactions, each
// run through the terminal state machine to its end, leave the terminal
// screen for the screen their request names, on the real route table.

namespace {

using S = TerminalBlocStatus;

class TerminalScreenFlowTest : public TerminalBlocTest {
 protected:
  void SetUp() override {
    TerminalBlocTest::SetUp();
    router = std::make_unique<AppRouter>([] { return layoutForWidth(1280); });
    registerScreens(*router, ServiceRegistry::instance());
    NavigatorTerminalScreenShell::Hooks hooks;
    hooks.reloadCheckout = [this](QString id) { calls << QStringLiteral("reload:") + id; };
    hooks.noReceipt = [this](NavigateTo, AOrder order) { calls << QStringLiteral("noReceipt:") + order.dOrder.id; };
    hooks.showFailure = [this](QString text) { calls << QStringLiteral("shown:") + text; };
    // The shell works on this router's navigator, so the router has to exist first. TearDown lets
    // them go in the reverse order.
    shell = std::make_shared<NavigatorTerminalScreenShell>(router->navigator(), hooks);
  }
  void TearDown() override {
    shell.reset();
    router.reset();
    TerminalBlocTest::TearDown();
  }

  std::unique_ptr<TerminalScreenController> screen(TerminalPaymentInfo info, SPaymentDevice device) {
    // The base fixture owns the state machine. The deleter does nothing, so this handle can be
    // shared with controllers without the machine being deleted twice.
    if (!shared) shared = std::shared_ptr<TerminalBloc>(bloc.get(), [](TerminalBloc*) {});
    TerminalRouteArgs request;
    request.paymentData = std::move(info);
    request.paymentDevice = std::move(device);
    TerminalScreenSettings settings;
    settings.cardPaymentType = QStringLiteral("2");
    TerminalScreenController::Services s{shell, settings, nullptr};
    return std::make_unique<TerminalScreenController>(shared, std::move(request), s);
  }

  // The stored data names device 6, the id of the gateway below, so a void has the device the
  // payment was taken on.
  static QString gatewayData() {
    return json::dump(Json{{"netevia", Json{{"auth", Json{{"paymentDeviceId", "6"}, {"cardType", "VISA"}}}}}});
  }

  std::unique_ptr<AppRouter> router;
  std::shared_ptr<NavigatorTerminalScreenShell> shell;
  std::shared_ptr<TerminalBloc> shared;
  QStringList calls;
  SPaymentDevice demo = device(QStringLiteral("8"), AppTerminalTypeProvider::virtualTerminal, QStringLiteral("Demo"));
  SPaymentDevice gateway = device(QStringLiteral("6"), AppTerminalTypeProvider::netevia, QStringLiteral("Bar"));
};

TEST_F(TerminalScreenFlowTest, EachFinishedOperationEndsOnTheScreenItsRequestNames) {
  struct Case {
    const char* name;
    bool isVoid;
    NavigateTo to;
    bool overTransactions;
    // The names run from the bottom of the stack to the top. The payment keeps TerminalRoute under
    // the receipt options, while both voids have it replaced or removed.
    QStringList stack;
  };
  const std::vector<Case> cases = {
      {"a card payment settling the check", false, NavigateTo::tables, false,
       {"TablesRoute", "TerminalRoute", "ReceiptOptionsRoute"}},
      {"a void from the tables", true, NavigateTo::tables, false, {"TablesRoute", "TransactionsRoute"}},
      {"a void from the transactions", true, NavigateTo::transactions, true, {"TablesRoute", "TransactionsRoute"}},
  };
  // The gateway alone goes into the device list; the demo device reaches its controller directly
  // in the request.
  useDevices({gateway});
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The ids run 761, 762, 763, and a void's payment adds a 9, as in 7629, so no case meets the
    // rows of another.
    const QString id = QStringLiteral("76") + QString::number(++n);
    std::vector<PageRouteInfo> stack{TablesRoute()};
    if (c.overTransactions) stack.push_back(TransactionsRoute());
    // The route's own arguments are left empty, because the controller that does the work is built
    // by hand further down.
    stack.push_back(TerminalRoute(TerminalRouteArgs{}));
    ASSERT_TRUE(run(router->replaceAll(stack)));

    TerminalPaymentInfo info;
    info.amount = 20;
    info.pricetypeid = QStringLiteral("2");
    info.navigateTo = c.to;
    info.isFullyPaid = true;
    if (c.isVoid) {
      info.aOrderReference = storeOrder(
          id, 20, {payment(id + QStringLiteral("9"), 20, QStringLiteral("2"), gatewayData(), "6")},
          QStringLiteral("1"));
      info.isVoid = true;
      info.withTips = true;
      info.paymentId = id + QStringLiteral("9");
      info.paymentData = gatewayData();
    } else {
      info.aOrderReference = storeOrder(id, 20);
    }
    auto controller = screen(info, c.isVoid ? gateway : demo);
    controller->start();
    if (c.isVoid) {
      // A void stops to ask before it goes to the device. Confirming has to wait until the machine
      // has reached that question.
      spinUntil([&] { return bloc->state().status == S::dialog; });
      controller->confirm();
    }
    spinUntil([&] { return router->stackNames() == c.stack; });
    EXPECT_EQ(router->stackNames(), c.stack);
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u' ').toStdString();
    if (!c.isVoid) {
      const QVariantMap arguments = router->currentArguments();
      // The receipt page gets the order as a variant, so it is read back through the JSON reader
      // to show that the order survives the trip.
      const std::optional<AOrder> order =
          CheckoutOrderJson::read(CheckoutOrderJson::fromVariant(arguments.value(QStringLiteral("orderNew"))));
      ASSERT_TRUE(order.has_value());
      EXPECT_EQ(order->dOrder.id, id);
      EXPECT_EQ(arguments.value(QStringLiteral("paymentId")).toString(), bloc->state().paymendId);
      // Two empty ids would also compare equal, so the id must be shown to hold something.
      EXPECT_FALSE(bloc->state().paymendId.isEmpty());
    }
  }
}

// The payment entry opens the terminal screen with its request as the
// route's arguments; the screen is made from them the first time its page
// shows and runs the request then, with no page drawn, and is not made again
// when the page shows once more (the request has run). A page reached by its
// path has no request to run.
TEST_F(TerminalScreenFlowTest, TheScreenRunsTheRequestItsRouteCarriesOnce) {
  // A router of its own keeps this test's registrations apart from those made in SetUp.
  AppRouter table([] { return layoutForWidth(1280); });
  TerminalScreenServices services;
  // The services keep a bare pointer to the navigator, so the table must outlive them.
  services.navigator = &table.navigator();
  services.dialogs = [] { return static_cast<KitDialogHost*>(nullptr); };
  services.bloc = [this] {
    if (!shared) shared = std::shared_ptr<TerminalBloc>(bloc.get(), [](TerminalBloc*) {});
    return shared;
  };
  services.paymentDevices = [] { return sl<GetPaymentDevices>(); };
  services.settings = [] { return TerminalScreenSettings{}; };
  const TerminalPayments flow = makeTerminalPayments(services);
  registerTerminalScreens(table, services, flow);
  const std::shared_ptr<CheckoutTerminal> payments = flow.entry;

  TerminalPaymentInfo cash;
  cash.isCash = true;
  cash.amount = 20;
  cash.aOrderReference = storeOrder(QStringLiteral("781"), 20);
  // The second argument comes out as isPayHere in the route's request.
  payments->handle(cash, true);
  spinUntil([&] { return table.currentName() == "TerminalRoute"; });
  const TerminalRouteArgs* request = table.current()->argsAs<TerminalRouteArgs>();
  ASSERT_NE(request, nullptr);
  ASSERT_TRUE(request->paymentData.has_value());
  EXPECT_EQ(request->paymentData->aOrderReference.dOrder.id, "781");
  EXPECT_DOUBLE_EQ(request->paymentData->amount, 20);
  EXPECT_TRUE(request->isPayHere);
  EXPECT_FALSE(request->paymentDevice.has_value());

  // Taking the controller is what starts the payment: start() is not called here. The test owns
  // the object and must keep it alive until the machine has completed.
  std::unique_ptr<QObject> first = table.currentController();
  ASSERT_NE(qobject_cast<TerminalScreenController*>(first.get()), nullptr);
  spinUntil([&] { return bloc->state().status == S::completed; });
  ASSERT_EQ(storedPayments().size(), 1u);
  EXPECT_EQ(json::toDouble(json::textForm(storedPayments().front()["sum"])), 20);
  // A second call hands out nothing, so showing the page again cannot charge the 20 twice.
  EXPECT_EQ(table.currentController(), nullptr);

  // The used page goes first, so the name read next belongs to the page pushed by its path.
  table.pop();
  ASSERT_TRUE(run(table.pushPath(QStringLiteral("/terminal"))));
  EXPECT_EQ(table.currentName(), "TerminalRoute");
  EXPECT_EQ(table.currentController(), nullptr);
}

}  // namespace
