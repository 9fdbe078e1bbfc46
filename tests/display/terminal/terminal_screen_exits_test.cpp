#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/gui/interface_state.h"
#include "app/registry/app_settings.h"
#include "app/router/app_routes.h"
#include "app/router/router_fixture.h"
#include "app/screens/shell_screen_ports.h"
#include "display/terminal/terminal_screens.h"
#include "display/terminal/navigator_terminal_screen_shell.h"
#include "display/terminal/terminal_screen_controller.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/settings/device_utils.h"
#include "support/temp_profile.h"

// Where the terminal screen goes when an operation is over, on the real
// route table: each exit's screen with the arguments it is opened with.

namespace {

using Exit = TerminalScreenExit::Kind;

AOrder paidOrder() {
  DOrder header;
  header.id = QStringLiteral("700");
  header.idout = QStringLiteral("12");
  header.order_type = DOrderType::togo;
  header.closed = QStringLiteral("1");
  header.totalsum = 20;
  AOrder order = AOrder::empty(header);
  TOrderPriceType payment;
  payment.id = QStringLiteral("7001");
  payment.sum = 20;
  order.tOrderPriceTypes.push_back(payment);
  return order;
}

QString orderIdOf(const QVariant& argument) {
  const std::optional<AOrder> order = CheckoutOrderJson::read(CheckoutOrderJson::fromVariant(argument));
  return order ? order->dOrder.id : QStringLiteral("<none>");
}

class TerminalScreenExitsTest : public RouterFixture {
 protected:
  void SetUp() override {
    RouterFixture::SetUp();
    grantAllRights();
    NavigatorTerminalScreenShell::Hooks hooks;
    hooks.reloadCheckout = [this](QString id) { calls << QStringLiteral("reload:") + id; };
    hooks.noReceipt = [this](NavigateTo to, AOrder order) {
      calls << QStringLiteral("noReceipt:%1:%2").arg(static_cast<int>(to)).arg(order.dOrder.id);
    };
    hooks.showFailure = [this](QString text) { calls << QStringLiteral("shown:") + text; };
    shell = std::make_shared<NavigatorTerminalScreenShell>(router->navigator(), hooks);
  }

  // The terminal screen over `below`.
  void openTerminalOver(std::vector<PageRouteInfo> below) {
    below.push_back(TerminalRoute(TerminalRouteArgs{}));
    ASSERT_TRUE(run(router->replaceAll(below)));
  }

  void goAndSettle(TerminalScreenExit exit) {
    shell->go(std::move(exit));
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  }

  static TerminalScreenExit exitOf(Exit kind) {
    TerminalScreenExit exit;
    exit.kind = kind;
    exit.navigateTo = NavigateTo::tables;
    exit.order = paidOrder();
    exit.paymentId = QStringLiteral("7001");
    exit.last = true;
    return exit;
  }

  static OrderListRouteArgs orderList() {
    OrderListRouteArgs args;
    args.isTableService = false;
    return args;
  }

  std::shared_ptr<NavigatorTerminalScreenShell> shell;
  QStringList calls;
};

TEST_F(TerminalScreenExitsTest, EachExitOpensItsScreenWithTheOrderAsItsArgumentsTakeIt) {
  struct Case {
    const char* name;
    Exit kind;
    std::function<void(TerminalScreenExit&)> fill;
    QStringList stack;
    std::function<void(const QVariantMap&)> check;
  };
  const std::vector<Case> cases = {
      {"the tips screen takes the terminal screen's place",
       Exit::tips,
       [](TerminalScreenExit& e) { e.needToShelterPrinting = true; },
       {"TablesRoute", "OrderTipsRoute"},
       [](const QVariantMap& a) {
         EXPECT_EQ(orderIdOf(a.value("order")), "700");
         EXPECT_EQ(a.value("tOrderPriceTypeId").toString(), "7001");
         EXPECT_TRUE(a.value("last").toBool());
         EXPECT_FALSE(a.value("isAdjust").toBool());
         EXPECT_TRUE(a.value("needToShelterPrinting").toBool());
         EXPECT_EQ(a.value("navigateTo").toInt(), static_cast<int>(NavigateTo::tables));
       }},
      {"the receipt options above it",
       Exit::receiptOptions,
       [](TerminalScreenExit& e) {
         e.autoPrint = true;
         e.isCash = true;
         e.label = QStringLiteral("{\"split_type\":\"Seat\"}");
       },
       {"TablesRoute", "TerminalRoute", "ReceiptOptionsRoute"},
       [](const QVariantMap& a) {
         EXPECT_EQ(orderIdOf(a.value("orderNew")), "700");
         EXPECT_EQ(a.value("paymentId").toString(), "7001");
         EXPECT_TRUE(a.value("autoPrint").toBool());
         EXPECT_FALSE(a.value("isFiscalization").toBool());
         EXPECT_TRUE(a.value("isCash").toBool());
         EXPECT_EQ(a.value("label").toString(), "{\"split_type\":\"Seat\"}");
       }},
      {"the Yorv receipt page after the reload",
       Exit::yorvReceipt,
       [](TerminalScreenExit& e) {
         e.reloadFirst = true;
         e.navigateTo = NavigateTo::orderList;
       },
       {"TablesRoute", "TerminalRoute", "YorvReceiptRoute"},
       [](const QVariantMap& a) {
         EXPECT_EQ(orderIdOf(a.value("order")), "700");
         EXPECT_EQ(a.value("navigateTo").toInt(), static_cast<int>(NavigateTo::orderList));
         EXPECT_FALSE(a.value("isVoided").toBool());
         EXPECT_FALSE(a.value("isRefunded").toBool());
       }},
      {"the checkout of a closed order",
       Exit::closedOrder,
       nullptr,
       {"TablesRoute", "TerminalRoute", "OrderCheckoutRoute"},
       [](const QVariantMap& a) {
         EXPECT_EQ(a.value("orderId").toString(), "700");
         EXPECT_EQ(a.value("idout").toString(), "12");
         EXPECT_EQ(a.value("navigateTo").toInt(), static_cast<int>(NavigateTo::orderList));
         EXPECT_EQ(a.value("dOrderType").toInt(), static_cast<int>(DOrderType::togo));
       }},
      {"a new stack of the order list",
       Exit::replaceWithOrderList,
       nullptr,
       {"OrderListRoute"},
       [](const QVariantMap& a) { EXPECT_FALSE(a.value("isTableService").toBool()); }},
      {"the transactions above new tables",
       Exit::tablesWithTransactions,
       nullptr,
       {"TablesRoute", "TransactionsRoute"},
       nullptr},
      {"the reports",
       Exit::reports,
       nullptr,
       {"TablesRoute", "TerminalRoute", "ReportsRoute"},
       [](const QVariantMap& a) { EXPECT_FALSE(a.value("isTableService").toBool()); }},
      {"the end of day",
       Exit::endOfDay,
       nullptr,
       {"TablesRoute", "TerminalRoute", "QuendaEODRoute"},
       nullptr},
      {"back to the order list", Exit::orderList, nullptr, {"TablesRoute", "OrderListRoute"}, nullptr},
      {"back to the first screen", Exit::backToFirst, nullptr, {"TablesRoute"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    if (c.kind == Exit::orderList || c.kind == Exit::backToFirst) {
      openTerminalOver({TablesRoute(), OrderListRoute(orderList())});
    } else {
      openTerminalOver({TablesRoute()});
    }
    TerminalScreenExit exit = exitOf(c.kind);
    if (c.fill) c.fill(exit);
    goAndSettle(exit);
    EXPECT_EQ(router->stackNames(), c.stack);
    if (c.check) c.check(router->currentArguments());
    EXPECT_EQ(calls, exit.reloadFirst ? QStringList{"reload:700"} : QStringList{});
    EXPECT_TRUE(log->entries.isEmpty()) << log->entries.join("\n").toStdString();
  }
}

TEST_F(TerminalScreenExitsTest, TheFinishWithoutAReceiptGetsTheOrderAndWhereTheRequestGoes) {
  openTerminalOver({TablesRoute()});
  TerminalScreenExit exit = exitOf(Exit::noReceipt);
  exit.navigateTo = NavigateTo::orderList;
  goAndSettle(exit);
  EXPECT_EQ(calls,
            QStringList{QStringLiteral("noReceipt:%1:700").arg(static_cast<int>(NavigateTo::orderList))});
}

// A screen that does not open leaves no one on an empty terminal screen.
TEST_F(TerminalScreenExitsTest, AScreenThatDoesNotOpenIsLoggedShownAndTheTerminalScreenLeft) {
  struct Case {
    const char* name;
    Exit kind;
    bool withOrder;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"no order for the tips screen", Exit::tips, false, "No order to open the tips with"},
      {"the reports refused without the right", Exit::reports, true, "did not open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    log->entries.clear();
    for (ApplicationRightModel* right : ApplicationRights::values()) right->view = right->edit = false;
    openTerminalOver({TablesRoute()});
    TerminalScreenExit exit = exitOf(c.kind);
    if (!c.withOrder) exit.order.reset();
    goAndSettle(exit);
    EXPECT_EQ(router->stackNames(), QStringList{"TablesRoute"});
    ASSERT_EQ(log->entries.size(), 1);
    EXPECT_TRUE(log->entries.front().startsWith("TerminalScreen/navigate: "))
        << log->entries.front().toStdString();
    EXPECT_TRUE(log->entries.front().contains(QLatin1String(c.logged))) << log->entries.front().toStdString();
    EXPECT_EQ(calls, QStringList{"shown:The operation is saved, but the next screen did not open."});
  }
}

TEST_F(TerminalScreenExitsTest, AFailedCheckoutReloadIsLoggedAndTheReceiptPageStillOpens) {
  NavigatorTerminalScreenShell::Hooks hooks;
  hooks.reloadCheckout = [](QString) { throw std::runtime_error("No checkout to reload"); };
  shell = std::make_shared<NavigatorTerminalScreenShell>(router->navigator(), hooks);
  openTerminalOver({TablesRoute()});
  TerminalScreenExit exit = exitOf(Exit::yorvReceipt);
  exit.reloadFirst = true;
  goAndSettle(exit);
  EXPECT_EQ(router->stackNames(), (QStringList{"TablesRoute", "TerminalRoute", "YorvReceiptRoute"}));
  EXPECT_EQ(log->entries, QStringList{"TerminalScreen/reloadCheckout: No checkout to reload"});
}

// A Yorv payment finishes on the edition's receipt page; with a customer
// display it finishes on the receipt options as the other editions' do.
TEST(TerminalScreenEdition, TheYorvSwitchFollowsTheInterfaceStateAndTheCustomerDisplay) {
  struct Case {
    const char* name;
    AppInterface edition;
    bool customerDisplay;
    Exit expected;
    bool reload;
  };
  const std::vector<Case> cases = {
      {"Velmar", AppInterface::velmarpos, false, Exit::receiptOptions, false},
      {"Yorv", AppInterface::yorv, false, Exit::yorvReceipt, true},
      {"Yorv on the customer display", AppInterface::yorv, true, Exit::receiptOptions, false},
  };
  AppRouter router([] { return layoutForWidth(1280); });
  ShellScreenPorts ports(ServiceRegistry::instance(), router);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InterfaceState::instance().setEdition(c.edition);
    AppSettings::device().isCustomerDisplay = c.customerDisplay;
    const TerminalScreenSettings settings = terminalScreenSettings(ports);
    EXPECT_EQ(settings.yorvEdition, c.edition == AppInterface::yorv);
    EXPECT_EQ(settings.withCustomerDisplay, c.customerDisplay);
    TerminalPaymentInfo request;
    request.isFullyPaid = true;
    request.navigateTo = NavigateTo::tables;
    request.aOrderReference = paidOrder();
    TerminalState state;
    state.status = TerminalBlocStatus::completed;
    state.order = paidOrder();
    const TerminalScreenExit exit = TerminalScreenController::exitOf(request, state, settings);
    EXPECT_EQ(static_cast<int>(exit.kind), static_cast<int>(c.expected));
    EXPECT_EQ(exit.reloadFirst, c.reload);
  }
  InterfaceState::instance().resetForTests();
  AppSettings::device() = DeviceUtils{};
}

}  // namespace
