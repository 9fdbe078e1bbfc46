/*
 * Runs the checkout page from stored order to visible outcome: a test stores order rows, builds a
 * controller over the fixture's engine, mostly opens it in a QML window, and taps or calls the
 * page. What the page does next lands in recorders for the terminal, the dialogs and the
 * navigator, so payments are recorded as requests and not carried out. An order is loaded before
 * the page is built, or left to the page to load. Answers arriving through coroutines are waited
 * for on the real event loop, while error times run on a fake clock that moves when a test
 * advances it.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <stdexcept>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/checkout_page_controller.h"
#include "display/checkout/checkout_recorders.h"
#include "domain/navigation/checkout_routes.h"
#include "domain/navigation/payment_routes.h"
#include "display/checkout/order_checkout_screen_controller.h"
#include "display/edition_fixture.h"
#include "display/screen_window.h"
#include "domain/checkout/checkout_fixture.h"
#include "domain/checkout/checkout_functions.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/navigation/payment_routes.h"
#include "domain/usecases/settings/get_local_settings.h"

namespace {

const char* kShell = "qrc:/qt/qml/Velmar/Display/Checkout/OrderCheckoutScreen.qml";

// The plain checkout page over the real checkout engine, the simulated back
// office and the demo venue (cash type 1, card type 2, another type 3).
class CheckoutPlainPageTest : public CheckoutTest {
 protected:
  // The base fixture is set up first. English is then loaded because the tests compare literal
  // texts such as "The order was not found.".
  void SetUp() override {
    CheckoutTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
  }

  // Builds the screen controller with its page already set, so callers can use page() at once. The
  // id goes to the controller as its order and need not be loaded or even stored; the status test
  // passes 8199 to get a failing first load.
  std::unique_ptr<OrderCheckoutScreenController> shell(const QString& orderId = QStringLiteral("8101")) {
    // The empty deleter leaves the engine owned by the fixture. Several controllers can therefore
    // share it, and destroying one leaves the engine alive for the next, but no controller may
    // outlive the fixture.
    std::shared_ptr<CheckoutEngine> engine(bloc.get(), [](CheckoutEngine*) {});
    OrderCheckoutScreenController::Hooks hooks;
    auto controller = std::make_unique<OrderCheckoutScreenController>(
        engine, OrderCheckoutScreenController::Page{orderId, "T1", NavigateTo::tables}, hooks);
    // The services point at members of this fixture, so what a test changes there after the page
    // is built still reaches it.
    CheckoutPageController::Services services;
    services.terminal = &terminal;
    services.dialogs = &dialogs;
    services.navigator = &navigator;
    // Notes the right before answering, so a refused request shows up in asked too. The refused
    // list is read at the time of the question, which lets a test change the answer between two
    // taps.
    services.allows = [this](const ApplicationRightModel& right) -> QCoro::Task<bool> {
      asked << right.rightname;
      co_return !refused.contains(right.rightname);
    };
    // The flag is read when the page asks for the amounts, so a test that wants the failure sets
    // it before calling shell().
    services.quickCash = [this](double amount) -> QCoro::Task<std::vector<double>> {
      if (quickCashFails) throw std::runtime_error("no quick cash setting");
      co_return co_await CheckoutFunctions::getQuickCashListTest(*sl<GetLocalSettings>(), amount);
    };
    services.clock = clock;
    services.edition = []() -> const Edition& { return editionFor(AppInterface::velmarpos); };
    // The same formatter builds the expected texts in the tests, so they check which amount is
    // shown, not how it is formatted.
    services.formatPrice = [](double amount) { return DecimalExtension::correctWithMark(amount); };
    controller->setPage(std::make_unique<CheckoutPageController>(engine, NavigateTo::tables, services));
    return controller;
  }

  RecordingCheckoutTerminal terminal;
  RecordingCheckoutDialogs dialogs;
  RecordingCheckoutNavigator navigator;
  // Names of the rights in the order they were asked for.
  QStringList asked;
  // Rights answered with no; while empty, whatever is asked for is allowed.
  QStringList refused;
  bool quickCashFails = false;
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

using PageStatus = CheckoutPageController::Status;

TEST_F(CheckoutPlainPageTest, CardPaysTheDueAndAQuickCashAmountPaysWithChange) {
  storeOrder("8101", {lineOf("81011", "8101", 12.35)});
  load("8101");
  auto controller = shell();
  ScreenWindow window(kShell, controller.get());
  ASSERT_TRUE(window.loaded());
  EXPECT_EQ(window.text("checkoutDue"), DecimalExtension::correctWithMark(12.35));
  // The amounts come from a coroutine, so their buttons may not be there as soon as the window has
  // loaded.
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->page()->quickCash().size() == 6u; }, 2000));
  const QStringList shown{"12.35", "13.00", "15.00", "20.00", "50.00", "100.00"};
  for (int i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(window.text(QStringLiteral("checkoutQuickCash%1").arg(i)),
              DecimalExtension::correctWithMark(shown[i].toDouble()));
  }

  // The recorder keeps the request without storing a payment, so the order still owes 12.35 when
  // cash is tapped below.
  ASSERT_TRUE(window.tap("checkoutCard"));
  ASSERT_EQ(terminal.requests.size(), 1u);
  EXPECT_EQ(terminal.requests[0].pricetypeid, "2");
  EXPECT_DOUBLE_EQ(terminal.requests[0].amount, 12.35);
  EXPECT_TRUE(terminal.requests[0].isFullyPaid);
  EXPECT_FALSE(terminal.requests[0].isCash);

  // Index 3 is the 20.00 button: 20.00 - 12.35 gives 7.65 of change. The amount paid stays 12.35,
  // with the change carried beside it.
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

// Cash for a check of a split is judged against the cash that check still
// owes, not the whole order's: what covers the first of two checks of a
// 30.00 order settles it, with the change over it handed back; less leaves
// the check open.
TEST_F(CheckoutPlainPageTest, CashForWhatACheckOwesSettlesTheCheck) {
  struct Case {
    const char* name;
    double tendered;
    double amount;
    double change;
    bool settles;
  };
  // Two checks of a 30.00 order owe 15.00 each. Tendering 20 pays 15 and returns 5; tendering 10
  // pays 10, returns nothing and leaves 5 owed.
  const std::vector<Case> cases = {
      {"the exact sum", 15, 15, 0, true},
      {"more than the check owes", 20, 15, 5, true},
      {"less than the check owes", 10, 10, 0, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so each takes a fresh order id (8130, 8131, 8132) and starts
    // with an empty request list. Otherwise the wait for one request could be met by the previous
    // case.
    const QString id = QString::number(8130 + n++);
    terminal.requests.clear();
    storeOrder(id, {lineOf(id + "1", id, 30)});
    storeDetail(id + "8", id, "split_order_by_count", "{\"reason\":\"2\"}");
    load(id);
    auto controller = shell(id);
    ASSERT_EQ(bloc->state().splitChecks.size(), 2);
    // Calls the page directly, without a window, because the sums tendered need not be among the
    // quick cash buttons.
    controller->page()->payCash(c.tendered);
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminal.requests.size() == 1; }, 2000));
    const TerminalPaymentInfo& request = terminal.requests[0];
    EXPECT_TRUE(request.isCash);
    ASSERT_TRUE(request.splitCheck);
    EXPECT_DOUBLE_EQ(request.amount, c.amount);
    // A request without a change amount counts as no change here, so the exact and the short sum
    // pass either way.
    EXPECT_DOUBLE_EQ(request.changeAmount.value_or(0), c.change);
    EXPECT_EQ(request.isFullyPaid, c.settles);
  }
}

TEST_F(CheckoutPlainPageTest, OtherPaymentTypesCloseAndTheUnpaidAlert) {
  storeOrder("8101", {lineOf("81011", "8101", 50)});
  load("8101");
  auto controller = shell();
  ScreenWindow window(kShell, controller.get());
  ASSERT_TRUE(window.loaded());
  QQuickItem* beneath = window.tileBeneath(window.view().rootObject());
  ASSERT_NE(beneath, nullptr);

  ASSERT_TRUE(window.tap("checkoutOtherPayments"));
  ASSERT_TRUE(window.shows("checkoutOtherPaymentsLayer"));
  // Zeroes the tap count once the list is up, so the count read after closing it covers just the
  // taps made on the list.
  beneath->setProperty("taps", 0);
  EXPECT_FALSE(beneath->isEnabled()) << "the page is covered while the list is up";
  QQuickItem* first = window.item("otherPayment0");
  ASSERT_NE(first, nullptr);
  window.tapItem(first);
  ASSERT_EQ(terminal.requests.size(), 1u);
  EXPECT_EQ(terminal.requests[0].pricetypeid, "3");
  EXPECT_DOUBLE_EQ(terminal.requests[0].amount, 50);
  EXPECT_TRUE(terminal.requests[0].isFullyPaid);
  ASSERT_TRUE(window.tap("otherPaymentsClose"));
  // Gives the event loop a moment to take the layer down and to deliver a tap that might have
  // leaked through.
  QTest::qWait(20);
  EXPECT_FALSE(window.shows("checkoutOtherPaymentsLayer"));
  EXPECT_EQ(beneath->property("taps").toInt(), 0) << "a tap on the list went through to the page";
  EXPECT_TRUE(beneath->isEnabled()) << "the page takes taps again";

  // The tap on the other payment was recorded but not stored, so the whole 50 is still due and
  // closing raises the alert.
  ASSERT_TRUE(window.tap("checkoutClose"));
  ASSERT_EQ(dialogs.alerts.size(), 1);
  EXPECT_TRUE(dialogs.alerts[0].startsWith("Invoice not paid, last invoice "));
  EXPECT_TRUE(dialogs.alerts[0].endsWith(", remaining to pay " + DecimalExtension::correctWithMark(50)));
}

// Each payment action asks for its right first; a payment undone by its
// counter row is struck through and offers none.
TEST_F(CheckoutPlainPageTest, PaymentRowsOfferTheirActionsUnderTheirRights) {
  // The counter row names payment 2 as its parent and carries the opposite sum, -5 against 5. The
  // page folds the two into one cancelled row, so three stored payments give two rows.
  TOrderPriceType undone = paymentOf("2", 5, "1");
  TOrderPriceType counter = paymentOf("3", -5, "1");
  counter.parentid = QStringLiteral("2");
  storeOrder("8101", {lineOf("81011", "8101", 30)}, {paymentOf("1", 10, "2"), undone, counter});
  load("8101");
  auto controller = shell();
  ScreenWindow window(kShell, controller.get());
  ASSERT_TRUE(window.loaded());
  const std::vector<CheckoutPaymentRow> rows = controller->page()->payments();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].typeName, "Card");
  EXPECT_TRUE(rows[1].cancelled);
  EXPECT_TRUE(window.item("checkoutPaymentText1")->property("font").value<QFont>().strikeOut());
  EXPECT_FALSE(window.shows("checkoutVoid1"));
  // With this variable set, the page is also saved as a picture; the checks run the same either
  // way.
  if (qEnvironmentVariableIsSet("VELMAR_GRAB")) window.view().grabWindow().save("/tmp/plain.png");
  ASSERT_TRUE(window.shows("checkoutVoid0"));

  refused = QStringList{"pos.order.void_payment"};
  ASSERT_TRUE(window.tap("checkoutVoid0"));
  // That nothing was sent cannot be waited for as a condition, so a fixed pause lets the refusal
  // come back first.
  QTest::qWait(20);
  EXPECT_EQ(asked, QStringList{"pos.order.void_payment"});
  EXPECT_TRUE(terminal.requests.empty());

  refused.clear();
  ASSERT_TRUE(window.tap("checkoutVoid0"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminal.requests.size() == 1; }, 2000));
  EXPECT_TRUE(terminal.requests[0].isVoid);
  // The void names the stored payment by its id, 1, which is also the id the tip route gets below.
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

// The page asks for its order itself when it opens (the order screen and the
// tables open it with nothing loaded), once, and not again for an order the
// engine holds already.
TEST_F(CheckoutPlainPageTest, OpeningThePageLoadsItsOrderOnce) {
  storeOrder("8101", {lineOf("81011", "8101", 12.35)});
  auto controller = shell();
  ScreenWindow window(kShell, controller.get());
  ASSERT_TRUE(window.loaded());
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->page()->status() == PageStatus::Loaded; }, 2000));
  EXPECT_EQ(window.text("checkoutDue"), DecimalExtension::correctWithMark(12.35));

  QSignalSpy statuses(controller->page(), &CheckoutPageController::statusChanged);
  // Opens a second page over the same engine, which now holds 8101. It must be loaded at once,
  // without a wait, and the first page's status must not move.
  auto again = shell();
  QCoreApplication::processEvents();
  EXPECT_EQ(statuses.count(), 0);
  EXPECT_EQ(again->page()->status(), PageStatus::Loaded);
}

// The page's status is the engine's: the indicator until an order is had,
// the reason when the first load fails, the order once one is loaded. A load
// that fails over a loaded order keeps the order and tells the operator.
TEST_F(CheckoutPlainPageTest, TheStatusFollowsTheEngineAndChoosesWhatThePageShows) {
  storeOrder("8101", {lineOf("81011", "8101", 12.35)});
  // The page opens on an order that is not stored: its own first load fails.
  auto controller = shell(QStringLiteral("8199"));
  CheckoutPageController* page = controller->page();
  ScreenWindow window(kShell, controller.get());
  ASSERT_TRUE(window.loaded());
  // The spies start after the window has loaded, so signals sent while opening are not in their
  // counts.
  QSignalSpy statuses(page, &CheckoutPageController::statusChanged);
  QSignalSpy dues(page, &CheckoutPageController::dueChanged);

  struct Shows {
    bool loading, failure, order;
  };
  // The three displays exclude one another: each state checked below shows exactly one of them.
  auto expectShows = [&](Shows shows) {
    EXPECT_EQ(window.shows("checkoutLoading"), shows.loading);
    EXPECT_EQ(window.shows("checkoutFailure"), shows.failure);
    EXPECT_EQ(window.shows("checkoutDue"), shows.order);
  };
  EXPECT_EQ(page->status(), PageStatus::Loading);
  expectShows({true, false, false});

  ASSERT_TRUE(QTest::qWaitFor([&] { return page->status() == PageStatus::Failure; }, 2000));
  expectShows({false, true, false});
  EXPECT_EQ(window.text("checkoutFailure"), "The order was not found.");
  // A failed first load is told in the page's status, not in the passing error text, which stays
  // empty until a load fails over a loaded order.
  EXPECT_TRUE(page->error().isEmpty());
  EXPECT_EQ(dues.count(), 0);

  load("8101");
  EXPECT_EQ(page->status(), PageStatus::Loaded);
  expectShows({false, false, true});
  EXPECT_EQ(window.text("checkoutDue"), DecimalExtension::correctWithMark(12.35));
  EXPECT_TRUE(page->error().isEmpty());
  EXPECT_EQ(dues.count(), 1);
  // Kept to prove that the failing load below emits no status change at all, not even a passing
  // return to Loading.
  const qsizetype seen = statuses.count();

  add(LoadEvent{"8199", false, false, false});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->error().isEmpty(); }, 2000));
  EXPECT_EQ(page->status(), PageStatus::Loaded);
  EXPECT_EQ(statuses.count(), seen);
  expectShows({false, false, true});
  EXPECT_EQ(window.text("checkoutError"), "The order was not found.");
}

// Once the engine has closed the check, the page leads on: nothing priced
// goes to the receipt options (a quick order too), a priced quick order to a
// new quick order of one guest, every other order back to the tables. A
// closing the engine carried before the page opened is not followed.
TEST_F(CheckoutPlainPageTest, ClosingTheCheckLeadsOnByWhatWasPricedAndTheOrderType) {
  struct Case {
    const char* name;
    double price;  // below 0: no lines at all
    DOrderType type;
    const char* lands;
  };
  const std::vector<Case> cases = {
      {"priced table order", 12, DOrderType::tableService, "popToTableService"},
      {"priced to-go order", 12, DOrderType::togo, "popToTableService"},
      {"priced quick order", 12, DOrderType::quickOrder, "push OrderRoute"},
      {"quick order priced 0", 0, DOrderType::quickOrder, "push ReceiptOptionsRoute"},
      {"order without lines", -1, DOrderType::tableService, "push ReceiptOptionsRoute"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QString::number(8110 + n++);
    std::vector<TOrder> lines;
    // A price of 0 still stores a line, while -1 stores none; both count as nothing priced.
    if (c.price >= 0) lines.push_back(lineOf(id + "1", id, c.price));
    std::vector<TOrderPriceType> payments;
    // A priced order is stored as paid in full, since an amount still due would bring up the
    // unpaid alert and no navigation. The failure message of the wait below prints the alerts for
    // that reason.
    if (c.price > 0) payments.push_back(paymentOf(id + "9", c.price, "1"));
    storeOrder(id, lines, payments, 1, 0, c.type);
    load(id);
    // Drops the navigations of the previous case, so the wait below ends on this one's and the
    // list must hold exactly one entry.
    navigator.calls.clear();
    auto controller = shell(id);
    ScreenWindow window(kShell, controller.get());
    ASSERT_TRUE(window.loaded());
    ASSERT_TRUE(window.tap("checkoutClose"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.calls.isEmpty(); }, 3000)) << dialogs.alerts.join(',').toStdString();
    EXPECT_EQ(navigator.calls, QStringList{QString::fromLatin1(c.lands)});
    if (navigator.calls.value(0) == "push OrderRoute") {
      const OrderRouteArgs& order = navigator.lastArgs<OrderRouteArgs>();
      EXPECT_EQ(order.navigateTo, NavigateTo::order);
      EXPECT_EQ(order.numberOfGuests, 1);
      EXPECT_EQ(order.dOrderType, DOrderType::quickOrder);
    }
    if (navigator.calls.value(0) == "push ReceiptOptionsRoute") {
      const ReceiptOptionsRouteArgs& receipt = navigator.lastArgs<ReceiptOptionsRouteArgs>();
      EXPECT_TRUE(receipt.last);
      EXPECT_FALSE(receipt.autoPrint);
      EXPECT_FALSE(receipt.isFiscalization);
      EXPECT_EQ(receipt.paymentId, "");
      EXPECT_EQ(receipt.navigateTo, NavigateTo::tables);
      EXPECT_EQ(CheckoutOrderJson::read(receipt.orderNew)->dOrder.id, id);
    }
  }

  // The engine still carries a closing: a page opened on it stays.
  const QString last = QString::number(8110 + n - 1);
  add(LoadEvent{last, false, true, false});
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return bloc->state().listener == NewOrderCheckoutListener::showClosing; }, 3000));
  // Cleared before the new page exists, so an entry found after the pause can come just from that
  // page following the old closing.
  navigator.calls.clear();
  auto later = shell(last);
  ScreenWindow window(kShell, later.get());
  ASSERT_TRUE(window.loaded());
  QTest::qWait(50);
  EXPECT_TRUE(navigator.calls.isEmpty()) << navigator.calls.join(',').toStdString();
}

// An error stays kErrorMs on the page's clock, counted from the newest one.
TEST_F(CheckoutPlainPageTest, AnErrorGoesAfterItsTimeAndANewerOneRestartsIt) {
  storeOrder("8101", {lineOf("81011", "8101", 30)}, {paymentOf("1", 10, "2")});
  load("8101");
  // Set before the page is built, so that its request for the amounts fails and gives the first
  // error.
  quickCashFails = true;
  auto controller = shell();
  CheckoutPageController* page = controller->page();
  ScreenWindow window(kShell, controller.get());
  ASSERT_TRUE(window.loaded());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.shows("checkoutError"); }, 2000));
  EXPECT_EQ(window.text("checkoutError"), "The quick cash amounts could not be loaded.");
  EXPECT_EQ(page->quickCash().size(), 0u);

  clock->advance(3000);
  refused = QStringList{"pos.order.void_payment"};
  ASSERT_TRUE(window.tap("checkoutVoid0"));
  // Waits for the new text and not merely for an error, because the quick cash one may still be
  // showing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->error() == "You do not have the right for this operation."; }, 2000));
  EXPECT_TRUE(terminal.requests.empty());
  clock->advance(2000);
  EXPECT_TRUE(window.shows("checkoutError"));
  // The newer error is 2000 ms old here, so this step brings it to kErrorMs - 1, the last moment
  // it shows. One more millisecond removes it. Counted from the first error, 3000 ms earlier, it
  // would have gone before.
  clock->advance(CheckoutPageController::kErrorMs - 2001);
  EXPECT_TRUE(window.shows("checkoutError"));
  clock->advance(1);
  EXPECT_FALSE(window.shows("checkoutError"));
  EXPECT_TRUE(page->error().isEmpty());

  // The same error again shows afresh for its whole time.
  ASSERT_TRUE(window.tap("checkoutVoid0"));
  // The fake clock stands still during this real wait, so the error's full time is left when the
  // steps below begin.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.shows("checkoutError"); }, 2000));
  clock->advance(CheckoutPageController::kErrorMs - 1);
  EXPECT_TRUE(window.shows("checkoutError"));
  clock->advance(1);
  EXPECT_FALSE(window.shows("checkoutError"));
}

}  // namespace
