#include <gtest/gtest.h>

#include "app/registry/order_engine_session.h"
#include "app/router/router_fixture.h"
#include "app/screens/shell_links.h"
#include "app/screens/shell_screen_ports.h"
#include "app/socket/socket_environment.h"
#include "display/checkout/checkout_screens.h"

namespace {

// The order list's services as the shell fills them, over ports that are a
// child of `router`.
OrderListScreensServices snackOrderListServices(AppRouter& router, std::shared_ptr<CheckoutTerminal> terminal) {
  auto* ports = new ShellScreenPorts(ServiceRegistry::instance(), router);
  return orderListScreensServices(*ports, std::move(terminal),
                                  orderListShellLinks(ServiceRegistry::instance(), router, *ports));
}

using SnackKind = AppDialogs::SnackKind;

// The order list, the order page and the socket show their short texts in
// the shell's snack bar, never in its message dialog.
class ShellSnackCallersTest : public RouterFixture {
 protected:
  void expectSnacks(const std::vector<RecordingDialogs::Snack>& expected) {
    ASSERT_EQ(dialogs->snacks.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(dialogs->snacks[i].text, expected[i].text) << i;
      EXPECT_EQ(dialogs->snacks[i].milliseconds, expected[i].milliseconds) << i;
      EXPECT_EQ(dialogs->snacks[i].kind, expected[i].kind) << i;
    }
    EXPECT_TRUE(dialogs->shown.empty()) << "no message dialog";
  }
};

TEST_F(ShellSnackCallersTest, TheOrderListsTextsAreOneSecondSnacksRefusalsRedAndDeletionsAsSuccesses) {
  const OrderListScreensServices services = snackOrderListServices(*router, nullptr);
  services.listScreen().snack(QStringLiteral("Access is restricted. Please, call administrator"));
  const OrderListDeletionServices deletion = services.deletion();
  deletion.snack(QStringLiteral("Orders deleted successfully"), true);
  deletion.snack(QStringLiteral("Tick the orders to mark deleted"), false);
  expectSnacks({{QStringLiteral("Access is restricted. Please, call administrator"), 1000, SnackKind::refusal},
                {QStringLiteral("Orders deleted successfully"), 1000, SnackKind::success},
                {QStringLiteral("Tick the orders to mark deleted"), 1000, SnackKind::refusal}});
}

TEST_F(ShellSnackCallersTest, TheOrderPagesAndTheSocketsSnacksKeepTheirTimes) {
  AppOrderScreenDialogs().showSnackBar(QStringLiteral("Table is busy"), 2500);
  SocketEnvironment::shell([] { return static_cast<AppRouter*>(nullptr); })
      .showWarning(QStringLiteral("Employee logged in on Bar workplace!"), 2000);
  expectSnacks({{QStringLiteral("Table is busy"), 2500, SnackKind::refusal},
                {QStringLiteral("Employee logged in on Bar workplace!"), 2000, SnackKind::warning}});
}

TEST_F(ShellSnackCallersTest, TheCheckoutsRefusalsAreRedAndASentReceiptIsASuccess) {
  auto* ports = new ShellScreenPorts(ServiceRegistry::instance(), *router);
  const CheckoutScreenServices services = checkoutScreenServices(*ports, nullptr, checkoutShellLinks(*ports));
  services.snackBar(QStringLiteral("Payment failed"), 3000);
  const std::function<void(QString)> sent = dravonReceiptSentSnack(services);
  ASSERT_TRUE(sent);
  sent(QStringLiteral("Your receipt has been sent to guest@example.com"));
  expectSnacks({{QStringLiteral("Payment failed"), 3000, SnackKind::refusal},
                {QStringLiteral("Your receipt has been sent to guest@example.com"), 3000, SnackKind::success}});
}

}  // namespace
