/*
 * Checks the Yorv drawer in two steps: the pure rules for unsaved orders, headers and what a
 * tapped entry does, then a controller whose services are recorders. The tests build the
 * controller from facts, which decide the entries it shows, and run entries through a helper that
 * waits for the coroutine to end. What a tap does hangs on state the tests set first: the top of
 * the navigator's stack, the current order, and the baseline total held by a bloc that the
 * controllers of one test share. Questions are answered at once, as the dialog host was told
 * beforehand.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "../checkout/checkout_recorders.h"
#include "../order_list/order_list_pin.h"
#include "../recording_side_drawer.h"
#include "core/l10n/app_localizations.h"
#include "display/drawer/yorv/yorv_drawer.h"
#include "domain/navigation/drawer_order_bloc.h"
#include "support/wait_bound.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/images/kit_icon_set.h"

namespace {

using YorvEntry = YorvDrawerController::Entry;
using YorvGo = YorvDrawerRules::Go;

// Answers every question at once with `yes`, keeping its message.
class YorvAnsweringHost : public KitDialogHost {
 public:
  // Answers within the call itself, so no test has to find and press a button. The message is kept
  // before the answer is given. A dialog of another type is accepted but neither recorded nor
  // answered, so an entry waiting for one would not finish.
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    if (auto* question = qobject_cast<KitConfirmDialog*>(dialog.get())) {
      asked << question->message();
      yes ? question->confirm() : question->cancel();
    }
    return true;
  }
  bool yes = true;
  QStringList asked;
};

TEST(YorvDrawerRulesTest, AnOrderCountsAsUnsavedByItsEngineOrItsRoundedTotal) {
  struct Case {
    std::optional<YorvDrawerOrder> order;
    double baseline;
    bool unsaved;
  };
  const Case cases[] = {
      {std::nullopt, 45.5, false},
      {YorvDrawerOrder{false, 0, false}, 0, false},        // a new order with nothing in it
      {YorvDrawerOrder{false, 12, false}, 12, true},       // new: any total asks
      {YorvDrawerOrder{true, 45.5, false}, 45.5, false},   // opened from the list, unchanged
      {YorvDrawerOrder{true, 52, false}, 45.5, true},      // a line added
      {YorvDrawerOrder{true, 45.5, true}, 45.5, true},     // an edit that keeps the total
      {YorvDrawerOrder{true, 45.5 + 1e-9, false}, 45.5, false},  // only a rounding residue
      {YorvDrawerOrder{false, 0.001, false}, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(YorvDrawerRules::unsaved(c.order, c.baseline), c.unsaved)
        << (c.order ? c.order->total : -1) << " / " << c.baseline;
  }
  // The entry of the open screen wins over the unsaved order: nothing is left, so the drawer just
  // closes. The question comes only when the target differs.
  EXPECT_EQ(YorvDrawerRules::go(true, "OrderRoute", "OrderRoute"), YorvGo::closeOnly);
  EXPECT_EQ(YorvDrawerRules::go(true, "OrderRoute", "TablesRoute"), YorvGo::ask);
  EXPECT_EQ(YorvDrawerRules::go(false, "YorvMainMenuRoute", "TablesRoute"), YorvGo::replace);
}

TEST(YorvDrawerRulesTest, TheHeaderNamesTheOpenScreenAndTheWorkplaceLineHasAFallback) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  EXPECT_EQ(YorvDrawerRules::header("TablesRoute").title, "Dining");
  EXPECT_EQ(YorvDrawerRules::header("OrderRoute").title, "Register");
  EXPECT_EQ(YorvDrawerRules::header("SettingsRoute").title, "Menu");
  EXPECT_EQ(YorvDrawerRules::header("SettingsRoute").icon, YorvDrawerRules::header("Elsewhere").icon);
  // Each header names an icon of the kit's icon set.
  for (const char* route :
       {"YorvMainMenuRoute", "TablesRoute", "OrderRoute", "OrderListRoute", "TransactionsRoute",
        "ItemsDashboardRoute", "ClockTimeRoute", "KitchenRoute", "Elsewhere"}) {
    EXPECT_NE(KitIconSet::codePoint(YorvDrawerRules::header(QString::fromLatin1(route)).icon), 0u) << route;
  }
  EXPECT_EQ(YorvDrawerRules::header("TablesRoute").icon, QStringLiteral("restaurant_menu"));
  EXPECT_EQ(YorvDrawerRules::workplaceLine(std::nullopt), "Workplace: Workplace");
  EXPECT_EQ(YorvDrawerRules::workplaceLine(QStringLiteral("Bar \"1\"")), "Workplace: Bar \"1\"");
}

class YorvDrawerTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  // The facts are handed over once, while `order` is read through a lambda, so a test can change
  // the order between two runs. The baseline bloc is shared: two controllers of one test see the
  // same total. `routeOf` gives each entry a bare page with its route name, so no entry fails for
  // lack of a page. The other services refer back to the fixture, which must outlive the
  // controller.
  std::unique_ptr<YorvDrawerController> drawerOf(YorvDrawerController::Facts facts) {
    YorvDrawerController::Services s;
    s.navigator = &navigator;
    s.drawer = &drawer;
    s.accessPin = &pin;
    s.baseline = baseline;
    s.dialogHost = [this] { return &host; };
    s.order = [this] { return order; };
    s.routeOf = [](YorvEntry entry) -> std::optional<PageRouteInfo> {
      return PageRouteInfo(YorvDrawerController::routeName(entry));
    };
    s.popToAuthPin = [this] { ++pinReturns; };
    s.switchMode = [this](const QString& mode) { modes << mode; };
    s.copyToClipboard = [this](const QString& text) { copied = text; };
    s.showMessage = [this](const QString& text) { messages << text; };
    return std::make_unique<YorvDrawerController>(std::move(facts), std::move(s));
  }
  // The state may follow the event with a delay, so this waits until it shows the new total; going
  // on earlier could compare an order with the old baseline. The default argument is evaluated at
  // the call, so `where` holds the position of the calling test.
  void setBaseline(double total, std::source_location where = std::source_location::current()) {
    baseline->add(DrawerOrderUpdated{total});
    waitUntilHolds([&] { return baseline->state().total == total; }, where);
  }
  void runEntry(YorvDrawerController& controller, YorvEntry entry,
                std::source_location where = std::source_location::current()) {
    bool done = false;
    // The lambda object is gone at the end of this statement, while the coroutine may still be
    // suspended, so its inputs are parameters, which the coroutine frame keeps; captures would
    // dangle. `done` is held by reference, which is why the function must wait for it before it
    // returns.
    [](YorvDrawerController& c, YorvEntry e, bool& finished) -> QCoro::Task<> {
      co_await c.run(e);
      finished = true;
    }(controller, entry, done);
    waitUntilHolds([&] { return done; }, where);
  }

  RecordingCheckoutNavigator navigator;
  RecordingSideDrawer drawer;
  OrderListRecordingPin pin;
  YorvAnsweringHost host;
  std::shared_ptr<DrawerOrderBloc> baseline = std::make_shared<DrawerOrderBloc>();
  std::optional<YorvDrawerOrder> order;
  int pinReturns = 0;
  QStringList modes;
  QString copied;
  QStringList messages;
};

TEST_F(YorvDrawerTest, LeavingTheRegisterAsksForAChangedOrderAndResetsTheBaselineOnEveryLeave) {
  navigator.stack = {QStringLiteral("OrderListRoute"), QStringLiteral("OrderRoute")};
  setBaseline(45.5);
  order = YorvDrawerOrder{true, 45.5, false};
  auto controller = drawerOf({});
  // Unchanged: leaves without a question, and the baseline goes.
  runEntry(*controller, YorvEntry::orders);
  EXPECT_TRUE(host.asked.isEmpty());
  EXPECT_EQ(navigator.calls.last(), "replace OrderListRoute");
  EXPECT_EQ(baseline->state().total, 0.0);

  // A line added: "No" keeps the register and the baseline.
  navigator.stack = {QStringLiteral("OrderRoute")};
  navigator.calls.clear();
  // Leaving above set the total back to 0, so the baseline is put in again. The order's 52 now
  // differs from it by 6.5, and the register counts as changed.
  setBaseline(45.5);
  order = YorvDrawerOrder{true, 52, false};
  host.yes = false;
  runEntry(*controller, YorvEntry::yorvDining);
  EXPECT_EQ(host.asked, QStringList{"Unsaved order will be lost, continue?"});
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_EQ(baseline->state().total, 45.5);
  // "Yes" leaves and resets.
  host.yes = true;
  runEntry(*controller, YorvEntry::yorvDining);
  EXPECT_EQ(navigator.calls.last(), "replace TablesRoute");
  EXPECT_EQ(baseline->state().total, 0.0);

  // An edit that keeps the total asks too, from a dining entry as well.
  navigator.stack = {QStringLiteral("OrderRoute")};
  host.asked.clear();
  // The baseline is 0 after the last leave and the total is 0 too, so only the edited flag can
  // bring up the question.
  order = YorvDrawerOrder{true, 0, true};
  host.yes = false;
  auto dining = drawerOf({.dining = true});
  runEntry(*dining, YorvEntry::home);
  EXPECT_EQ(host.asked.size(), 1);

  // The entry of the open screen only closes the drawer, unsaved or not.
  const int closes = drawer.closes;
  navigator.calls.clear();
  // The edited order is still set, so this is the case where closing must win over asking.
  runEntry(*controller, YorvEntry::reg);
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_EQ(drawer.closes, closes + 1);
  EXPECT_EQ(host.asked.size(), 1);

  // A new order with nothing in it leaves without a question.
  order = YorvDrawerOrder{false, 0, false};
  // The host would still answer "No", so reaching the main menu also proves that no question came
  // up.
  runEntry(*controller, YorvEntry::home);
  EXPECT_EQ(host.asked.size(), 1);
  EXPECT_EQ(navigator.calls.last(), "replace YorvMainMenuRoute");
}

// No entry leads to a page that would only show its path; the ones that
// open no page (the sign-outs) stay, and each row is the entry it runs.
TEST_F(YorvDrawerTest, AnEntryWhosePageHasNoScreenIsNotOffered) {
  const struct {
    bool dining;
    QStringList missing;
    std::vector<YorvEntry> shown;
  } cases[] = {
      {false,
       {"YorvHelpRoute", "TransactionsRoute"},
       {YorvEntry::home, YorvEntry::yorvDining, YorvEntry::reg, YorvEntry::orders, YorvEntry::taxesAndFees,
        YorvEntry::settings, YorvEntry::logout}},
      {true,
       {"IAreaConstructorRoute", "YorvMainMenuRoute"},
       {YorvEntry::viewFloorPlan, YorvEntry::viewAllOrders, YorvEntry::settings, YorvEntry::help,
        YorvEntry::logout}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing.join(u',').toStdString());
    const QStringList missing = c.missing;
    auto controller =
        drawerOf({.dining = c.dining, .taxesVisible = true, .opensScreen = [missing](const QString& route) {
                    return !missing.contains(route);
                  }});
    // Compares the order of the entries too. In the first row the help and transactions entries
    // drop out with their routes, and in the second home goes with the main menu's route; the tax
    // entry is not part of the dining list, though `taxesVisible` is true.
    EXPECT_EQ(controller->shownEntries(), c.shown);
    EXPECT_EQ(controller->entries()->rowCount(), static_cast<int>(c.shown.size()));
  }
}

// The two boards have their road here, each behind its own right.
TEST_F(YorvDrawerTest, TheDeliveryAndOrderReadyBoardsOpenPastTheirRights) {
  // Two gates in a row: the facts decide whether a board is listed, and the PIN is asked for its
  // right when the entry runs. A partner token hides the delivery entry even with its fact set.
  auto both = drawerOf({.deliveryVisible = true, .orderReadyVisible = true});
  EXPECT_EQ(both->shownEntries(),
            (std::vector<YorvEntry>{YorvEntry::home, YorvEntry::yorvDining, YorvEntry::reg, YorvEntry::orders,
                                    YorvEntry::transactions, YorvEntry::delivery, YorvEntry::orderReady,
                                    YorvEntry::settings, YorvEntry::help, YorvEntry::logout}));
  const auto noBoards = drawerOf({});
  EXPECT_EQ(std::count(noBoards->shownEntries().begin(), noBoards->shownEntries().end(), YorvEntry::delivery), 0);
  EXPECT_EQ(std::count(noBoards->shownEntries().begin(), noBoards->shownEntries().end(), YorvEntry::orderReady), 0);
  const auto partner = drawerOf({.partnerToken = true, .deliveryVisible = true, .orderReadyVisible = true});
  EXPECT_EQ(std::count(partner->shownEntries().begin(), partner->shownEntries().end(), YorvEntry::delivery), 0);

  struct Case {
    YorvEntry entry;
    bool grant;
    const char* right;
    const char* opened;  // empty: nothing opens
  };
  const Case cases[] = {
      {YorvEntry::delivery, true, "pos.interface.delivery", "DeliveryRoute"},
      {YorvEntry::delivery, false, "pos.interface.delivery", ""},
      {YorvEntry::orderReady, true, "pos.interface.order_ready_screen", "OrderReadyRoute"},
      {YorvEntry::orderReady, false, "pos.interface.order_ready_screen", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.right) + (c.grant ? " granted" : " refused"));
    // A granted run leaves the board on top of the stack. Without this line the next run could
    // find its target already open and would only close the drawer, with no call to compare.
    navigator.stack = {QStringLiteral("YorvMainMenuRoute")};
    navigator.calls.clear();
    pin.asked.clear();
    pin.grant = c.grant;
    runEntry(*both, c.entry);
    EXPECT_EQ(pin.asked, QStringList{QString::fromLatin1(c.right)});
    EXPECT_EQ(navigator.calls, *c.opened ? QStringList{QStringLiteral("replace ") + c.opened} : QStringList{});
  }
}

// The back-office pages the launcher has no tile for: each entry follows
// the view flag of its page's right and opens its page in the home's place.
TEST_F(YorvDrawerTest, TheBackOfficePagesFollowTheirViewFlagsAndOpenInTheHomesPlace) {
  auto all = drawerOf(
      {.tipsVisible = true, .menusVisible = true, .paymentTypesVisible = true, .priceCheckerVisible = true});
  EXPECT_EQ(all->shownEntries(),
            (std::vector<YorvEntry>{YorvEntry::home, YorvEntry::yorvDining, YorvEntry::reg, YorvEntry::orders,
                                    YorvEntry::transactions, YorvEntry::tips, YorvEntry::menuRotation,
                                    YorvEntry::paymentTypes, YorvEntry::priceChecker, YorvEntry::settings,
                                    YorvEntry::help, YorvEntry::logout}));
  const auto none = drawerOf({});
  for (YorvEntry entry : {YorvEntry::tips, YorvEntry::menuRotation, YorvEntry::paymentTypes, YorvEntry::priceChecker})
    EXPECT_EQ(std::count(none->shownEntries().begin(), none->shownEntries().end(), entry), 0);
  const struct {
    YorvEntry entry;
    const char* opened;
  } cases[] = {
      {YorvEntry::tips, "replace TipsDashboardRoute"},
      {YorvEntry::menuRotation, "replace MenuRotationDashboardRoute"},
      {YorvEntry::paymentTypes, "replace TypesOfPaymentsWrapperRoute"},
      {YorvEntry::priceChecker, "replace PriceCheckerRoute"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened);
    navigator.stack = {QStringLiteral("YorvMainMenuRoute")};
    navigator.calls.clear();
    runEntry(*all, c.entry);
    EXPECT_EQ(navigator.calls, QStringList{QString::fromLatin1(c.opened)});
  }
}

TEST_F(YorvDrawerTest, TheEntriesFollowThePartnerTokenAndTheTaxRightAndTheVersionCopies) {
  auto full = drawerOf({.taxesVisible = true, .versionLine = QStringLiteral("Version: v1.2.3.2026-12-17")});
  EXPECT_EQ(full->shownEntries(),
            (std::vector<YorvEntry>{YorvEntry::home, YorvEntry::yorvDining, YorvEntry::reg, YorvEntry::orders, YorvEntry::transactions,
                                YorvEntry::taxesAndFees, YorvEntry::settings, YorvEntry::help, YorvEntry::logout}));
  // The token removes the dining, register, orders and transactions entries and swaps the logout
  // for the account's own, while the tax entry still follows its fact.
  auto partner = drawerOf({.partnerToken = true, .taxesVisible = true});
  EXPECT_EQ(partner->shownEntries(), (std::vector<YorvEntry>{YorvEntry::home, YorvEntry::taxesAndFees, YorvEntry::settings,
                                                          YorvEntry::help, YorvEntry::accountLogOut}));
  auto noTaxes = drawerOf({});
  EXPECT_EQ(std::count(noTaxes->shownEntries().begin(), noTaxes->shownEntries().end(), YorvEntry::taxesAndFees), 0);
  auto dining = drawerOf({.dining = true});
  EXPECT_EQ(dining->shownEntries().front(), YorvEntry::home);
  EXPECT_EQ(dining->shownEntries()[1], YorvEntry::viewFloorPlan);

  // "View all orders" opens the order list over the dining screen.
  navigator.stack = {QStringLiteral("TablesRoute")};
  // Pushed, not replaced: the tables stay below the order list, so both names are on the stack.
  runEntry(*dining, YorvEntry::viewAllOrders);
  EXPECT_EQ(navigator.stack, (QStringList{"TablesRoute", "OrderListRoute"}));

  // "Dining" from home opens the tables; on the tables it only closes.
  navigator.stack = {QStringLiteral("YorvMainMenuRoute")};
  runEntry(*full, YorvEntry::yorvDining);
  EXPECT_EQ(navigator.currentName(), "TablesRoute");
  navigator.calls.clear();
  runEntry(*full, YorvEntry::yorvDining);
  EXPECT_TRUE(navigator.calls.isEmpty());

  // Logout asks whenever the order's total is not 0, baseline or not.
  setBaseline(45.5);
  // This order equals its baseline, 45.5 against 45.5, so leaving for another screen would not
  // ask. Logout looks at the total alone, finds that it is not 0, and asks; the "No" then keeps
  // the till from returning to the PIN screen.
  order = YorvDrawerOrder{true, 45.5, false};
  host.yes = false;
  runEntry(*full, YorvEntry::logout);
  EXPECT_EQ(host.asked.size(), 1);
  EXPECT_EQ(pinReturns, 0);
  order.reset();
  runEntry(*full, YorvEntry::logout);
  EXPECT_EQ(pinReturns, 1);

  full->copyVersion();
  EXPECT_EQ(copied, "Version: v1.2.3.2026-12-17");
  EXPECT_EQ(messages, QStringList{"Copied to clipboard"});
  EXPECT_EQ(full->accountLine(), "Account");
}

// The till goes over to the guests from the Yorv drawer as from the main
// one: offered by the display's option, past the settings right, and the
// mode kept only once the display is open.
TEST_F(YorvDrawerTest, TheCustomerDisplayOpensPastTheSettingsRightWhenItIsOffered) {
  auto offered = drawerOf({.customerScreenOffered = true});
  EXPECT_EQ(std::count(offered->shownEntries().begin(), offered->shownEntries().end(), YorvEntry::customerScreen), 1);
  // Two ways to hide the entry: plain facts do not offer it, and a partner token hides it even
  // though it is offered.
  for (const auto& facts : {YorvDrawerController::Facts{}, YorvDrawerController::Facts{.partnerToken = true,
                                                                                       .customerScreenOffered = true}}) {
    const auto hidden = drawerOf(facts);
    EXPECT_EQ(std::count(hidden->shownEntries().begin(), hidden->shownEntries().end(), YorvEntry::customerScreen), 0);
  }
  struct Case {
    const char* name;
    bool grant;
    bool unsavedAnsweredNo;
    bool opens;
  };
  const Case cases[] = {
      {"granted", true, false, true},
      {"refused", false, false, false},
      {"granted, the unsaved order kept", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    navigator.stack = {QStringLiteral("OrderRoute")};
    navigator.calls.clear();
    pin.asked.clear();
    modes.clear();
    pin.grant = c.grant;
    // A new order of 12 counts as unsaved whatever the baseline is, which brings up the question
    // with the register open; the host then answers "No". The other rows have no order and so get
    // no question.
    order = c.unsavedAnsweredNo ? std::optional(YorvDrawerOrder{false, 12, false}) : std::nullopt;
    host.yes = !c.unsavedAnsweredNo;
    runEntry(*offered, YorvEntry::customerScreen);
    EXPECT_EQ(pin.asked, QStringList{QStringLiteral("pos.interface.settings")});
    EXPECT_EQ(navigator.calls, c.opens ? QStringList{QStringLiteral("replace CustomerRoute")} : QStringList{});
    // The mode is switched only in the row that opens the display. Switched earlier, a refused PIN
    // or a kept order would leave the till in customer mode with the register still open.
    EXPECT_EQ(modes, c.opens ? QStringList{QStringLiteral("CUSOTOMER_SCREEN")} : QStringList{});
  }
  order.reset();
}

}  // namespace
