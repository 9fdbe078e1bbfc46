/*
 * Runs the quenda checkout controller against a real checkout engine while the terminal,
 * navigator, dialogs and rights are recorders whose contents the tests read. A typical test stores
 * an order, loads it into the engine, builds a controller with screen(), calls one of its actions
 * and then answers the dialog that lands in the recording host. Payments end as entries in
 * terminal.requests and page changes as entries in navigator.calls, so nothing is really charged
 * or opened. Most results arrive through the event loop, so they are waited for with a time limit
 * before they are compared. Some tests also load the screen's QML in a window and tap it, handing
 * the same dialog object to a second host that draws it.
 */
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/checkout_recorders.h"
#include "display/checkout/quenda/quenda_checkout_controller.h"
#include "display/checkout/quenda/quenda_checkout_dialogs.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "domain/checkout/checkout_fixture.h"
#include "domain/checkout/checkout_functions.h"
#include "domain/navigation/custom_status_route.h"
#include "domain/navigation/payment_routes.h"
#include "domain/rights/application_rights.h"
#include "support/wait_bound.h"
#include "ui_kit/calculators/quenda_digits_state.h"
#include "ui_kit/dialogs/kit_action_sheet_dialog.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/new_quenda_dialog.h"
#include "ui_kit/dialogs/tax_exempt_sheet.h"

namespace {

// Keeps every dialog raised, for the test to read and answer.
class RecordingDialogHost : public KitDialogHost {
 public:
  // Accepts the dialog without drawing or answering it. It stays open until the test triggers,
  // closes or dismisses it, and whoever raised it keeps waiting until then.
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  // Finds the newest dialog of type T that is still open. Closed dialogs and other types are
  // skipped, so a test must answer one dialog before it waits for the next of the same type, or it
  // may be handed the old one.
  template <typename T>
  std::shared_ptr<T> last() const {
    for (auto it = raised.rbegin(); it != raised.rend(); ++it) {
      if (auto typed = std::dynamic_pointer_cast<T>(*it); typed && typed->isOpen()) return typed;
    }
    return nullptr;
  }
  // The end of the window, as the shell's host meets it: every dialog still
  // open ends as dismissed, so that no one waits on it for ever.
  void dismissOpen() {
    for (const auto& dialog : raised) {
      if (dialog->isOpen()) dialog->dismiss();
    }
    raised.clear();
  }
  // Oldest first, and last() relies on that order. The list shares ownership, so a dialog lives on
  // here after it has closed and can still be inspected.
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

// The second edition's checkout over the real checkout engine, the
// simulated back office and the demo venue (cash type 1, card type 2,
// another type 3); the terminal flow, dialogs, rights and routes are
// recorded.
class QuendaCheckoutScreenTest : public CheckoutTest {
 protected:
  // The rights are static and shared by the whole process. They are reset before the test as well
  // as after it, so a right that one test switches on cannot change the menus another test sees.
  void SetUp() override {
    CheckoutTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    ApplicationRights::resetRights();
  }
  // The order matters. Open dialogs are dismissed first so that whatever waits on them can finish,
  // the event loop then runs those continuations while the recorders and the engine still exist,
  // and only after that does the base fixture tear down. The controller is a local of the test
  // body and is already destroyed here, so what a dialog's end sets off must not count on it.
  void TearDown() override {
    host.dismissOpen();
    QCoreApplication::processEvents();
    ApplicationRights::resetRights();
    CheckoutTest::TearDown();
  }

  // Builds a controller whose outside services lead back into this fixture. The lambdas keep a
  // bare pointer to the fixture, so the controller must not outlive the test. Only the way back
  // after payment can be chosen; the other arguments are the same for every test.
  std::unique_ptr<QuendaCheckoutController> screen(NavigateTo to = NavigateTo::orderList) {
    using Engine = Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>;
    // The fixture owns the engine, so this pointer gets a deleter that does nothing. With the
    // default deleter the engine would be destroyed a second time when the controller lets go.
    std::shared_ptr<Engine> engine(bloc.get(), [](Engine*) {});
    QuendaCheckoutController::Services s;
    s.terminal = &terminal;
    s.navigator = &navigator;
    s.dialogs = [this]() -> KitDialogHost* { return &host; };
    // Notes the right before answering, so a refused request shows up in asked too. A right is
    // granted unless its name is in refused.
    s.allows = [this](const ApplicationRightModel& right) -> QCoro::Task<bool> {
      asked << right.rightname;
      co_return !refused.contains(right.rightname);
    };
    s.pickReason = [this](ReasonType type) -> QCoro::Task<std::optional<QString>> {
      reasonsAsked << static_cast<int>(type);
      co_return std::optional<QString>(reasonAnswer);
    };
    // The engine's own sums over the venue's nominals ("1,5,10,20,50,100").
    s.quickCashList = [](double amount) -> QCoro::Task<std::vector<double>> {
      co_return co_await CheckoutFunctions::getQuickCashList(*sl<GetLocalSettings>(), amount);
    };
    s.currency = [] { return QStringLiteral("$"); };
    s.formatPrice = [](double amount) { return DecimalExtension::correctWithMark(amount); };
    s.reloadOrder = [this](QString id) { reloads << id; };
    // Answers by item id, whereas returnToStock below records line ids. The two lists are
    // therefore not comparable with each other.
    s.countedItem = [this](QString item) -> QCoro::Task<bool> { co_return counted.contains(item); };
    s.returnToStock = [this](TOrder line) -> QCoro::Task<> {
      returned << line.id;
      co_return;
    };
    s.clock = clock;
    return std::make_unique<QuendaCheckoutController>(engine, QString(), QStringLiteral("T1"), to,
                                                      DOrderType::tableService, std::move(s));
  }
  // A payment row in which the guest handed over exactly the sum paid, so it carries no change.
  // The type defaults to "1", the venue's cash.
  static TOrderPriceType handed(const QString& id, double sum, const QString& type = QStringLiteral("1")) {
    TOrderPriceType row = paymentOf(id, sum, type);
    row.sum_client = sum;
    return row;
  }
  // Waits up to three seconds for at least this many payments and returns false when the time runs
  // out. A count that was already reached passes at once, so a test that pays repeatedly has to
  // clear the list or ask for one more than before.
  bool waitRequests(size_t count) {
    return QTest::qWaitFor([&] { return terminal.requests.size() >= count; }, 3000);
  }
  // Waits until an open dialog of type T exists and returns it. The default argument is evaluated
  // at the call, so a failed wait is reported at the test's own line and not in this helper. The
  // result can be null, which is why callers assert on it. A dialog that was already open
  // satisfies the wait immediately.
  template <typename T>
  std::shared_ptr<T> waitDialog(std::source_location where = std::source_location::current()) {
    std::shared_ptr<T> found;
    waitUntilHolds([&] { return (found = host.last<T>()) != nullptr; }, where);
    return found;
  }
  // Returns the position that trigger() expects for a button text, or -1 when the dialog has no
  // such button.
  static int labelIndex(const NewQuendaDialog& dialog, const QString& label) {
    return static_cast<int>(dialog.labels().indexOf(label));
  }

  // Stands still until a test advances it, so a delay measured on this clock passes at once and
  // never by itself.
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 4, 2), QTime(9, 0)));
  RecordingCheckoutTerminal terminal;
  RecordingCheckoutNavigator navigator;
  RecordingDialogHost host;
  // What the controller asked and did, in order of arrival; refused, reasonAnswer and counted are
  // the answers a test prepares beforehand.
  QStringList asked;
  QStringList refused;
  QList<int> reasonsAsked;
  std::optional<QString> reasonAnswer = QStringLiteral("Guest left");
  QStringList reloads;
  QStringList counted;
  QStringList returned;
};

// The cash dialog: typed digits come in from the right; "OK" above the
// amount due shows the change and pays exactly the amount due; the dialog
// closes once it has handed its payment over.
TEST_F(QuendaCheckoutScreenTest, TheCashDialogPaysTheAmountDueAndClosesOnce) {
  storeOrder("9101", {lineOf("91011", "9101", 12.5)});
  load("9101");
  auto controller = screen();
  controller->cash();
  auto dialog = waitDialog<QuendaNumberDialog>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->field()->text(), "12.50");
  // The engine's sums 13, 15, 20, 50, 100 without the first.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->quickCash().size() == 4; }, 2000));
  EXPECT_EQ(dialog->quickCash(),
            (QStringList{DecimalExtension::correctWithMark(15), DecimalExtension::correctWithMark(20),
                         DecimalExtension::correctWithMark(50), DecimalExtension::correctWithMark(100)}));

  // The keypad is used without its QML. It writes into the dialog's field, and its OK signal is
  // connected to confirm() by hand.
  QuendaDigitsState keys;
  keys.setController(dialog->field());
  keys.setProperty("fixedDecimals", true);
  QObject::connect(&keys, &QuendaDigitsState::okPressed, dialog.get(), &QuendaNumberDialog::confirm);
  QStringList shown;
  // With fixed decimals the digits push in from the right and the first key replaces the proposed
  // 12.50. "2" gives 0.02, "0" shifts it to 0.20, and ".00" shifts it by two more places to 20.00.
  for (const char* key : {"2", "0", ".00"}) {
    keys.pressKey(QString::fromLatin1(key));
    shown << dialog->field()->text();
  }
  EXPECT_EQ(shown, (QStringList{"0.02", "0.20", "20.00"}));
  keys.pressKey(QStringLiteral("OK"));
  auto change = waitDialog<KitAlertDialog>();
  ASSERT_TRUE(change);
  EXPECT_EQ(change->title(), "Change");
  EXPECT_EQ(change->message(), "Your change " + DecimalExtension::correctWithMark(7.5));
  // The number dialog is gone as soon as the change is shown, but the payment is held back until
  // the change dialog closes. 20.00 against 12.50 leaves 7.50.
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_TRUE(terminal.requests.empty());
  change->close();
  ASSERT_TRUE(waitRequests(1));
  const TerminalPaymentInfo& paid = terminal.requests[0];
  EXPECT_TRUE(paid.isCash);
  EXPECT_EQ(paid.pricetypeid, "1");
  EXPECT_DOUBLE_EQ(paid.amount, 12.5);
  EXPECT_DOUBLE_EQ(paid.changeAmount.value_or(0), 7.5);
  EXPECT_EQ(paid.navigateTo, NavigateTo::orderList);
  // A second "OK" on the closed dialog pays nothing more.
  dialog->field()->setText(QStringLiteral("20.00"));
  dialog->confirm();
  QTest::qWait(20);
  EXPECT_EQ(terminal.requests.size(), 1u);

  // Exactly the amount due pays without a change dialog; less pays less.
  for (const auto& [typed, amount] : {std::pair{"12.50", 12.5}, std::pair{"5.00", 5.0}}) {
    // The recording terminal does not settle the order, so every new round is again offered the
    // full 12.50. The fallback of -1 tells a change of zero that was reported from one that was
    // left out.
    controller->cash();
    auto again = waitDialog<QuendaNumberDialog>();
    ASSERT_TRUE(again);
    again->field()->setText(QString::fromLatin1(typed));
    const size_t before = terminal.requests.size();
    again->confirm();
    ASSERT_TRUE(waitRequests(before + 1)) << typed;
    EXPECT_DOUBLE_EQ(terminal.requests.back().amount, amount) << typed;
    EXPECT_DOUBLE_EQ(terminal.requests.back().changeAmount.value_or(-1), 0) << typed;
  }
  // A long press on backspace empties the field and "OK" then does nothing.
  controller->cash();
  auto last = waitDialog<QuendaNumberDialog>();
  keys.setController(last->field());
  keys.longPressBackspace();
  QObject::connect(&keys, &QuendaDigitsState::okPressed, last.get(), &QuendaNumberDialog::confirm);
  // Counted afresh because earlier payments stay in the list; the checks below compare against
  // this number.
  const size_t before = terminal.requests.size();
  keys.pressKey(QStringLiteral("OK"));
  // Nothing can be awaited when nothing should happen, so the event loop gets a short while in
  // which a wrong payment would show up.
  QTest::qWait(20);
  EXPECT_EQ(terminal.requests.size(), before);
  EXPECT_TRUE(last->isOpen());

  // Drawn over the screen, the orange sums sit in the keypad; one pays
  // the amount due with the rest as change.
  ScreenWindow album("qrc:/qt/qml/Velmar/Display/Checkout/quenda/QuendaCheckoutScreen.qml", controller.get(),
                     QSize(1280, 800));
  ASSERT_TRUE(album.loaded());
  // Draws the dialog that is still open from the step above. The controller keeps raising its own
  // dialogs in the recording host, so the change dialog is looked for there and not in the window.
  WindowDialogHost drawn(album);
  ASSERT_TRUE(QTest::qWaitFor([&] { return last->quickCash().size() == 4; }, 2000));
  ASSERT_TRUE(drawn.raise(last));
  QQuickItem* orange = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (orange = album.raisedItem("quendaOrangeButton")) != nullptr; }, 2000));
  EXPECT_TRUE(orange->isVisible());
  ASSERT_FALSE(orange->childItems().isEmpty());
  const QString label = orange->childItems().front()->property("text").toString();
  // Which orange button is found first is left open, so its text is looked up in the list to learn
  // its sum. The position then picks the plain number: the text for 15 stands at 0 and gives a
  // change of 2.50.
  const qsizetype sumIndex = last->quickCash().indexOf(label);
  ASSERT_GE(sumIndex, 0) << label.toStdString();
  const double rest = QList<double>{15, 20, 50, 100}.at(sumIndex) - 12.5;
  // A drawn frame lays the sums out where the tap goes.
  (void)album.view().grabWindow();
  album.tapItem(orange);
  auto changeShown = waitDialog<KitAlertDialog>();
  ASSERT_TRUE(changeShown);
  EXPECT_EQ(changeShown->message(), "Your change " + DecimalExtension::correctWithMark(rest));
  changeShown->close();
  ASSERT_TRUE(waitRequests(before + 1));
  EXPECT_DOUBLE_EQ(terminal.requests.back().amount, 12.5);
  EXPECT_DOUBLE_EQ(terminal.requests.back().changeAmount.value_or(0), rest);
}

TEST_F(QuendaCheckoutScreenTest, QuickCashPaysTheAmountDueAndReturnsToTheTables) {
  storeOrder("9102", {lineOf("91021", "9102", 12.5)});
  load("9102");
  // The controller is told to return to the order list, yet the payment below is expected to lead
  // to the tables. Quick cash picks its own destination, while the cash dialog passes on the one
  // given here.
  auto controller = screen(NavigateTo::orderList);
  ASSERT_FALSE(controller->quickCashRows().empty());
  // A sum equal to the amount due pays it at once.
  NewOrderCheckoutState exact = controller->shown();
  // Finds the row for an amount, or -1. Comparing doubles with == works because 12.5 has an exact
  // binary form; a sum such as 12.1 might not match after arithmetic.
  const auto at = [&](double amount) {
    for (size_t i = 0; i < controller->quickCashRows().size(); ++i) {
      if (controller->quickCashRows()[i].amount == amount) return static_cast<int>(i);
    }
    return -1;
  };
  // Runs only when the list offers the exact amount. Such a payment carries no change value at
  // all, unlike the cash dialog, which reports a change of zero.
  if (at(12.5) >= 0) {
    controller->payQuickCash(at(12.5));
    ASSERT_TRUE(waitRequests(1));
    EXPECT_DOUBLE_EQ(terminal.requests[0].amount, 12.5);
    EXPECT_FALSE(terminal.requests[0].changeAmount.has_value());
    // Emptied so that the payment with change is again the first entry, whether or not this branch
    // ran.
    terminal.requests.clear();
  }
  // The last row serves as a sum above the amount due, and the assertion on it stops the test if
  // the list is ever ordered differently and this no longer holds.
  const int larger = static_cast<int>(controller->quickCashRows().size()) - 1;
  const double sum = controller->quickCashRows()[static_cast<size_t>(larger)].amount;
  ASSERT_GT(sum, 12.5);
  controller->payQuickCash(larger);
  auto change = waitDialog<KitAlertDialog>();
  ASSERT_TRUE(change);
  EXPECT_EQ(change->message(), "Your change " + DecimalExtension::correctWithMark(sum - 12.5));
  // A tap beside the change dialog pays all the same.
  change->dismiss();
  ASSERT_TRUE(waitRequests(1));
  EXPECT_DOUBLE_EQ(terminal.requests[0].amount, 12.5);
  EXPECT_DOUBLE_EQ(terminal.requests[0].changeAmount.value_or(0), sum - 12.5);
  EXPECT_EQ(terminal.requests[0].navigateTo, NavigateTo::tables);
}

// Without a cash or card type of the sales point nothing is recorded under
// the type "0": the operator is told instead.
TEST_F(QuendaCheckoutScreenTest, WithoutTheSalesPointsPaymentTypeNothingIsPaid) {
  // The cash and card types are read from these two preferences. With both removed, the controller
  // has to refuse before it opens a number dialog.
  session->prefs.remove("cashid");
  session->prefs.remove("slipid");
  storeOrder("9103", {lineOf("91031", "9103", 12.5)});
  load("9103");
  auto controller = screen();
  controller->cash();
  auto refusal = waitDialog<NewQuendaDialog>();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->text(), "This sales point has no cash payment type");
  // Closed before the card is tried, because the next wait looks for the same dialog type and
  // would otherwise return this one.
  refusal->close();
  controller->credit();
  refusal = waitDialog<NewQuendaDialog>();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->text(), "This sales point has no card payment type");
  EXPECT_EQ(host.last<QuendaNumberDialog>(), nullptr);
  EXPECT_TRUE(terminal.requests.empty());
}

TEST_F(QuendaCheckoutScreenTest, TheCardDialogRefusesMoreThanTheMaximumAndOtherPaymentUsesTheChosenType) {
  storeOrder("9104", {lineOf("91041", "9104", 12.5)});
  load("9104");
  auto controller = screen();
  controller->credit();
  auto dialog = waitDialog<QuendaNumberDialog>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title(), "Credit payment");
  // One cent above the 12.50 due, the smallest excess that can be typed.
  dialog->field()->setText(QStringLiteral("12.51"));
  dialog->confirm();
  auto error = waitDialog<KitAlertDialog>();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->title(), "Error");
  EXPECT_EQ(error->message(), "Maximum payment amount is\n$12.5");
  error->close();
  // Once the error is closed the field goes back to the maximum, so the next confirm pays 12.50
  // without any typing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->field()->text() == "12.50"; }, 2000));
  EXPECT_TRUE(terminal.requests.empty());
  dialog->confirm();
  ASSERT_TRUE(waitRequests(1));
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_EQ(terminal.requests[0].pricetypeid, "2");
  EXPECT_FALSE(terminal.requests[0].isCash);

  controller->otherPayment();
  auto choice = waitDialog<NewQuendaDialog>();
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->title(), "Other payment");
  // Cash has its own button and is left out of this choice. The last entry is Cancel, so at least
  // two labels are needed for index 0 to be a payment type.
  EXPECT_FALSE(choice->labels().contains("Cash"));
  ASSERT_GE(choice->labels().size(), 2);
  EXPECT_EQ(choice->labels().last(), "Cancel");
  choice->trigger(0);
  auto other = waitDialog<QuendaNumberDialog>();
  ASSERT_TRUE(other);
  EXPECT_EQ(other->title(), "Other payment");
  other->confirm();
  ASSERT_TRUE(waitRequests(2));
  EXPECT_EQ(terminal.requests[1].pricetypeid, "3");
}

// Paid exactly closes; short, the message and the checkout again.
TEST_F(QuendaCheckoutScreenTest, CloseClosesAPaidCheckAndReopensAShortOne) {
  // 50 due and 30 paid leave 20, and the three figures appear in the title of the message. OK then
  // replaces the checkout with a new one for the same order.
  storeOrder("9105", {lineOf("91051", "9105", 50)}, {handed("91059", 30)});
  load("9105");
  auto controller = screen();
  controller->closeCheck();
  auto notPaid = waitDialog<NewQuendaDialog>();
  ASSERT_TRUE(notPaid);
  EXPECT_EQ(notPaid->title(), "Invoice not paid, last invoice " + DecimalExtension::correctWithMark(50) + ", paid " +
                                  DecimalExtension::correctWithMark(30) + ", remaining to pay " +
                                  DecimalExtension::correctWithMark(20));
  EXPECT_EQ(notPaid->labels(), QStringList{"OK"});
  notPaid->trigger(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.calls.contains("replace OrderCheckoutRoute"); }, 2000));
  EXPECT_EQ(navigator.lastArgs<OrderCheckoutRouteArgs>().orderId, "9105");

  // Added as doubles, 0.7 and 0.1 come to slightly less than 0.8. The check must still count as
  // paid, so a plain comparison of the sums would fail here.
  storeOrder("9106", {lineOf("91061", "9106", 0.8)}, {handed("91068", 0.7), handed("91069", 0.1)});
  load("9106");
  controller->closeCheck();
  ASSERT_TRUE(QTest::qWaitFor([&] { return listeners().back() == NewOrderCheckoutListener::showClosing; }, 3000));
  // The way out waits three seconds behind the barrier.
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->closing(); }, 2000));
  // Checked before the clock moves: the closing state is reached, but the screen has not been
  // left. Advancing by the full 3000 milliseconds is what releases the navigation.
  EXPECT_FALSE(navigator.calls.contains("popToTableService"));
  clock->advance(3000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.calls.contains("popToTableService"); }, 2000))
      << navigator.calls.join(',').toStdString();
}

TEST_F(QuendaCheckoutScreenTest, EffectsShowAlertsAndNothingWhileTheDetailsPageIsOnTop) {
  storeOrder("9107", {lineOf("91071", "9107", 12)});
  auto controller = screen();
  load("9107", true);
  EXPECT_FALSE(controller->loading());
  // With the details page on top, the same load must not touch this screen, so its loading signal
  // stays silent. The page is taken off again before the failure case, which has to be seen.
  navigator.stack << QStringLiteral("DetailsRoute");
  QSignalSpy loading(controller.get(), &QuendaCheckoutController::loadingChanged);
  load("9107", true);
  EXPECT_EQ(loading.count(), 0);
  navigator.stack.removeLast();
  // No order is stored under this id, so the load fails and the failure page is expected on the
  // stack.
  add(LoadEvent{"9199", false, false, false});
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.currentName() == "CustomStatusRoute"; }, 3000));
  EXPECT_EQ(navigator.lastArgs<CustomStatusRouteArgs>().status, CustomStatusType::failure);
}

// Back reloads the order below whether or not there is a page to pop.
TEST_F(QuendaCheckoutScreenTest, BackReloadsTheOrderEvenWithNothingToPop) {
  auto controller = screen();
  // A single page leaves nothing to pop. The reload is expected all the same, so it cannot depend
  // on a pop having succeeded.
  navigator.stack = {QStringLiteral("TablesRoute")};
  controller->back();
  EXPECT_EQ(reloads.size(), 1);
  EXPECT_FALSE(navigator.calls.contains("pop"));
}

// The rights table over the line operations; a refused PIN sends nothing.
TEST_F(QuendaCheckoutScreenTest, LineOperationsAskTheirRightsAndPaymentsRefuseThem) {
  storeOrder("9108", {lineOf("91081", "9108", 10), lineOf("91082", "9108", 6)});
  load("9108");
  auto controller = screen();
  refused << QStringLiteral("pos.order.allow_change_discount");
  controller->comp();
  // The right is recorded before the refusal is returned. The short wait afterwards gives a
  // wrongly started selection time to appear before the state is checked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 2000));
  EXPECT_EQ(asked, QStringList{"pos.order.allow_change_discount"});
  QTest::qWait(50);
  EXPECT_EQ(bloc->state().builder, NewOrderCheckoutBuilder::loaded);
  refused.clear();
  controller->comp();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return bloc->state().builder == NewOrderCheckoutBuilder::showSelectingTOrdersForComp; }, 2000));
  controller->cancelSelection();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().builder == NewOrderCheckoutBuilder::loaded; }, 2000));

  controller->voidTap();
  auto offer = waitDialog<NewQuendaDialog>();
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->labels(), (QStringList{"Entire order", "Part of the order"}));
  // Emptied so that the comparison below sees only what the void asks. The right is asked for
  // after the choice is made, not when the offer opens.
  asked.clear();
  offer->trigger(1);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return bloc->state().builder == NewOrderCheckoutBuilder::showSelectingTOrdersForVoid; }, 2000));
  EXPECT_EQ(asked, QStringList{"pos.order.allow_remove_items"});
  // Confirming without a selected line keeps the mode.
  controller->confirmSelection();
  auto sorry = waitDialog<NewQuendaDialog>();
  ASSERT_TRUE(sorry);
  EXPECT_EQ(sorry->text(), "Select another items");
  EXPECT_EQ(bloc->state().builder, NewOrderCheckoutBuilder::showSelectingTOrdersForVoid);
  // Answered so that this dialog is closed; the later waits look for the same type.
  sorry->trigger(0);
  // A selected line whose item is counted asks whether it goes back.
  const QString lineId = bloc->state().tOrdersToShow.front().id;
  const QString itemId = bloc->state().tOrdersToShow.front().itemid;
  counted << itemId;
  controller->tapLine(lineId);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().tOrdersToShow.front().isSelected; }, 2000));
  controller->confirmSelection();
  auto countable = waitDialog<NewQuendaDialog>();
  ASSERT_TRUE(countable);
  // Several dialogs share this type, so the title decides when the right one has arrived. The
  // pointer is fetched again afterwards, because the earlier wait may have returned a different
  // dialog.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    auto shown = host.last<NewQuendaDialog>();
    return shown && shown->title() == "Attention";
  }, 3000));
  countable = host.last<NewQuendaDialog>();
  EXPECT_EQ(countable->text(), "It's countable item, would you return this item or waste?");
  // The reason has been asked exactly once by now, and as a void reason, before the operator
  // decides about the stock.
  EXPECT_EQ(reasonsAsked, QList<int>{static_cast<int>(ReasonType::voided)});
  countable->trigger(labelIndex(*countable, "Save"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !returned.isEmpty(); }, 2000));
  EXPECT_EQ(returned, QStringList{lineId});
  // The selected line goes to the void once the stock came back.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ops->calls.contains("removeItems"); }, 3000));
  ASSERT_FALSE(ops->given.empty());
  // The engine hands over lines with their selection flag. Looking for both the id and the flag
  // proves that the tapped line was meant and not merely listed.
  EXPECT_TRUE(std::any_of(ops->given.begin(), ops->given.end(),
                          [&](const TOrder& line) { return line.id == lineId && line.isSelected; }));
}

// A counted line thrown away is voided without coming back to the stock.
TEST_F(QuendaCheckoutScreenTest, AWastedCountedLineIsVoidedWithoutReturningToTheStock) {
  storeOrder("9115", {lineOf("91151", "9115", 10), lineOf("91152", "9115", 6)});
  load("9115");
  auto controller = screen();
  controller->voidTap();
  auto offer = waitDialog<NewQuendaDialog>();
  ASSERT_TRUE(offer);
  offer->trigger(1);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return bloc->state().builder == NewOrderCheckoutBuilder::showSelectingTOrdersForVoid; }, 2000));
  const QString lineId = bloc->state().tOrdersToShow.front().id;
  counted << bloc->state().tOrdersToShow.front().itemid;
  controller->tapLine(lineId);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().tOrdersToShow.front().isSelected; }, 2000));
  controller->confirmSelection();
  ASSERT_TRUE(QTest::qWaitFor([&] {
    auto shown = host.last<NewQuendaDialog>();
    return shown && shown->title() == "Attention";
  }, 3000));
  auto countable = host.last<NewQuendaDialog>();
  countable->trigger(labelIndex(*countable, "Waste"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ops->calls.contains("removeItems"); }, 3000));
  EXPECT_TRUE(std::any_of(ops->given.begin(), ops->given.end(),
                          [&](const TOrder& line) { return line.id == lineId && line.isSelected; }));
  // Checked after the void has gone through. Since the stock comes back before the void when
  // "Save" is chosen, an empty list at this point means that the return was skipped and is not
  // just late.
  EXPECT_TRUE(returned.isEmpty());
}

TEST_F(QuendaCheckoutScreenTest, APartlyPaidOrderRefusesDiscountVoidAndCompliment) {
  // Half of the 20 is paid by card, which is enough to block all three operations. The discount
  // answers with a different kind of dialog than the other two.
  storeOrder("9109", {lineOf("91091", "9109", 20)}, {handed("91099", 10, "2")});
  load("9109");
  auto controller = screen();
  controller->discount();
  auto notice = waitDialog<KitAlertDialog>();
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->message(), "Discount is not allowed for partly paid orders");
  controller->voidTap();
  auto sorry = waitDialog<NewQuendaDialog>();
  ASSERT_TRUE(sorry);
  EXPECT_EQ(sorry->text(), "You can't do void, because order is partially paid.");
  sorry->trigger(0);
  controller->comp();
  // The void message had the same type as this one, so the text is compared instead of taking the
  // first dialog found.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    auto shown = host.last<NewQuendaDialog>();
    return shown && shown->text() == "You can't do COMP, because order is partially paid.";
  }, 2000));
}

// The split-check dialog keeps the count at 20 and sends what was typed.
TEST_F(QuendaCheckoutScreenTest, TheSplitDialogCapsTheCountAndSendsIt) {
  storeOrder("9110", {lineOf("91101", "9110", 20)}, {}, 2);
  load("9110");
  auto controller = screen();
  controller->splitCheck();
  auto dialog = waitDialog<QuendaNumberDialog>();
  ASSERT_TRUE(dialog);
  QuendaDigitsState keys;
  keys.setController(dialog->field());
  QStringList shown;
  // Without fixed decimals the digits are appended as usual: "2" stays 2, and "5" would make 25,
  // which is cut to the limit of 20.
  for (const char* key : {"2", "5"}) {
    keys.pressKey(QString::fromLatin1(key));
    shown << dialog->field()->text();
  }
  EXPECT_EQ(shown, (QStringList{"2", "20"}));
  // Set directly, past the keypad. Zero checks are refused and the dialog stays open, whereas "02"
  // is read as the number 2 and produces two checks.
  dialog->field()->setText(QStringLiteral("0"));
  dialog->confirm();
  EXPECT_TRUE(dialog->isOpen());
  dialog->field()->setText(QStringLiteral("02"));
  dialog->confirm();
  EXPECT_FALSE(dialog->isOpen());
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().splitChecks.size() == 2; }, 3000));
  EXPECT_TRUE(controller->splitCheckGreen());
  EXPECT_FALSE(controller->billGreen());
  // Going back to the bill removes the split again, so the list of checks becomes empty rather
  // than shrinking to one.
  controller->bill();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().splitChecks.empty(); }, 3000));
}

TEST_F(QuendaCheckoutScreenTest, TheTaxExemptNumberIsPassedOnAsTyped) {
  storeOrder("9111", {lineOf("91111", "9111", 20)});
  load("9111");
  auto controller = screen();
  controller->taxExempt();
  auto dialog = waitDialog<TaxExemptSheet>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(asked, QStringList{"pos.order.tax_exempt"});
  EXPECT_FALSE(dialog->asksName());
  EXPECT_FALSE(dialog->question());
  // The spaces around the number are dropped but its leading zeros stay, so the id has to be
  // handled as text; as a number it would become 7. The name is empty because this sheet does not
  // ask for one.
  dialog->accept(QString(), QStringLiteral(" 007 "));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().taxExemptId == "007"; }, 3000)) << bloc->state().taxExemptId.toStdString();
}

TEST_F(QuendaCheckoutScreenTest, TheOptionsSheetFollowsTheRights) {
  storeOrder("9112", {lineOf("91121", "9112", 20)});
  load("9112");
  auto controller = screen();
  controller->openOptions();
  auto sheet = waitDialog<KitActionSheetDialog>();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title(), QStringLiteral("Options"));
  // With the rights just reset, only the entries that need no extra right are listed. Cancel is
  // not among the labels and has its own text.
  EXPECT_EQ(sheet->labels(), (QStringList{"Discount", "Void", "COMP", "Print Check"}));
  EXPECT_EQ(sheet->cancelText(), QStringLiteral("Cancel"));
  {
    // Drawn as the kit's action sheet, its cancel button apart.
    ScreenWindow window("qrc:/qt/qml/Velmar/UiKit/dialogs/KitActionSheetOverlay.qml", QStringLiteral("dialog"),
                        sheet.get(), QSize(800, 1280));
    ASSERT_TRUE(window.loaded());
    EXPECT_EQ(window.text(QStringLiteral("actionSheetTitle")), QStringLiteral("Options"));
    ASSERT_TRUE(window.shows(QStringLiteral("actionSheetCancel")));
    window.tapItem(window.item(QStringLiteral("actionSheetCancel")));
    EXPECT_FALSE(sheet->isOpen());
  }
  // These switches are static, so they act on the existing controller the next time the sheet is
  // built. The three new entries appear ahead of "Print Check", which moves from position 3 to 6.
  ApplicationRights::posOrderAutoGratuity.view = true;
  ApplicationRights::posOrderTaxExempt.view = true;
  ApplicationRights::posHardwareOpenCashDraw.view = true;
  controller->openOptions();
  sheet = waitDialog<KitActionSheetDialog>();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->labels(), (QStringList{"Discount", "Void", "COMP", "Adjust service", "Tax exempt", "Open Drawer",
                                          "Print Check"}));
  // Adjust service without an auto-gratuity says so, once the sheet is gone.
  sheet->trigger(static_cast<int>(sheet->labels().indexOf("Adjust service")));
  EXPECT_FALSE(sheet->isOpen());
  ASSERT_TRUE(QTest::qWaitFor([&] {
    auto shown = host.last<NewQuendaDialog>();
    return shown && shown->title() == "Firstly config autogratuity in settings";
  }, 2000));
}

// The discount offer is an ordinary modal dialog: a tap beside it closes
// it unanswered, asking no right and starting no selection. "Remove" is
// offered only once the order has a discount. An alert-style dialog, such
// as the not-paid message of Close, stays until it is answered.
TEST_F(QuendaCheckoutScreenTest, ATapBesideTheDiscountOfferClosesItUnansweredButNotAnAlert) {
  ApplicationRights::posOrderAllowChangeDiscount.view = true;
  storeOrder("9117", {lineOf("91171", "9117", 20)}, {}, 1, 5);
  load("9117");
  auto controller = screen();
  ScreenWindow album("qrc:/qt/qml/Velmar/Display/Checkout/quenda/QuendaCheckoutScreen.qml", controller.get(),
                     QSize(1280, 800));
  ASSERT_TRUE(album.loaded());
  WindowDialogHost drawn(album);
  ASSERT_TRUE(album.tap("quendaDiscount"));
  auto offer = waitDialog<NewQuendaDialog>();
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->title(), "Discount");
  // This holds although a tap beside the dialog closes it further down, so the flag alone does not
  // mean that a dialog stays until it is answered.
  EXPECT_TRUE(offer->isAlert());
  EXPECT_EQ(offer->labels(), (QStringList{"Add to order", "Add to items", "Remove"}));
  ASSERT_TRUE(drawn.raise(offer));
  ASSERT_TRUE(QTest::qWaitFor([&] { return album.raisedItem("quendaAlert") != nullptr; }, 2000));
  // A point in the top left corner of the window, away from the dialog. No right has been asked
  // and the state is unchanged, so the tap did not count as one of the three choices.
  QTest::mouseClick(&album.view(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
  EXPECT_FALSE(offer->isOpen());
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(bloc->state().builder, NewOrderCheckoutBuilder::loaded);

  storeOrder("9118", {lineOf("91181", "9118", 20)}, {handed("91189", 5)});
  load("9118");
  controller->closeCheck();
  auto notPaid = waitDialog<NewQuendaDialog>();
  ASSERT_TRUE(notPaid);
  ASSERT_TRUE(drawn.raise(notPaid));
  QTest::mouseClick(&album.view(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
  EXPECT_TRUE(notPaid->isOpen());
  // Answering the message would replace the checkout, so the missing call shows that the tap was
  // not taken for OK.
  EXPECT_FALSE(navigator.calls.contains("replace OrderCheckoutRoute"));
}

// The discount and the service calculators are drawn over the check, the
// one the dialog asks for; a tap on it keeps it open, one beside closes it
// unanswered.
TEST_F(QuendaCheckoutScreenTest, TheValueDialogDrawsTheCalculatorItAsksFor) {
  storeOrder("9119", {lineOf("91191", "9119", 20)});
  load("9119");
  auto controller = screen();
  ScreenWindow album("qrc:/qt/qml/Velmar/Display/Checkout/quenda/QuendaCheckoutScreen.qml", controller.get(),
                     QSize(1280, 800));
  ASSERT_TRUE(album.loaded());
  WindowDialogHost drawn(album);
  // Each row names the calculator that must appear and the one that must not, so a dialog that
  // drew both would fail as well.
  const struct {
    bool discount;
    const char* shown;
    const char* hidden;
  } cases[] = {{true, "quendaDiscountCalculator", "quendaServiceCalculator"},
               {false, "quendaServiceCalculator", "quendaDiscountCalculator"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    int answers = 0;
    // Built directly and not through the controller, so the callback only counts. Neither a tap on
    // the calculator nor the closing tap may raise the count.
    auto dialog = std::make_shared<QuendaValueDialog>(c.discount, QStringLiteral("Service"),
                                                      [&](double, bool) { ++answers; });
    ASSERT_TRUE(drawn.raise(dialog));
    QQuickItem* calculator = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (calculator = album.raisedItem(c.shown)) != nullptr; }, 2000));
    EXPECT_EQ(album.raisedItem(c.hidden), nullptr);
    EXPECT_GT(calculator->height(), 0);
    (void)album.view().grabWindow();
    // Two pixels below the upper edge and halfway across: still on the calculator, but close to
    // the border where a tap could slip through to the area that closes the dialog. The frame
    // grabbed before this gives the item its final place.
    const QPointF top = calculator->mapToScene(QPointF(calculator->width() / 2, 2));
    QTest::mouseClick(&album.view(), Qt::LeftButton, Qt::NoModifier, top.toPoint());
    EXPECT_TRUE(dialog->isOpen());
    QTest::mouseClick(&album.view(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(answers, 0);
  }
}

// The landscape strip beside the check is the split-by-seat panel: one
// card per seat check with its number, total, paid and due amounts, a paid
// seat done, the active one marked; a tap makes a seat active and "Bill"
// takes the strip away again.
TEST_F(QuendaCheckoutScreenTest, TheLandscapeStripListsTheSeatChecksAndATapMakesOneActive) {
  // A card payment of 10 labelled as seat 1 of 2. It covers that seat's only line, so seat 1 is
  // paid and seat 2 still owes its 6.
  TOrderPriceType seatOne = handed("91169", 10, "2");
  seatOne.label = labelOf(1, 2, QStringLiteral("Seat"));
  storeOrder("9116", {lineOf("91161", "9116", 10, 1, "1"), lineOf("91162", "9116", 6, 1, "2")}, {seatOne}, 2);
  // This stored detail is what makes the order open already split by seats; the controller is not
  // asked to split it.
  storeDetail("91168", "9116", "split_order_by_seats", "2");
  load("9116");
  auto controller = screen();
  ASSERT_TRUE(controller->splitBySeatsGreen());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Checkout/quenda/QuendaCheckoutScreen.qml", controller.get(),
                      QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  ASSERT_TRUE(window.shows("quendaSplitStrip"));
  // The strip takes the window's width divided by 4.5, about 284.4 pixels at 1280, and half a
  // pixel either way is allowed for rounding.
  EXPECT_NEAR(window.item("quendaSplitStrip")->width(), 1280 / 4.5, 0.5);
  const std::vector<SeatCheckRow>& cards = controller->seatChecksStrip()->cards();
  ASSERT_EQ(cards.size(), 2u);
  // Labels count from one while the card items and activeSplitCheck count from zero, so "#1" is
  // seatCheck0.
  EXPECT_EQ(cards[0].label, "#1");
  EXPECT_EQ(cards[1].label, "#2");
  EXPECT_EQ(cards[1].totalText, DecimalExtension::correctWithMark(6));
  EXPECT_EQ(cards[1].dueText, DecimalExtension::correctWithMark(6));
  EXPECT_EQ(cards[0].paidText, DecimalExtension::correctWithMark(10));
  ASSERT_TRUE(window.item("seatCheck1"));
  EXPECT_TRUE(window.item("seatCheck0")->property("done").toBool());
  EXPECT_FALSE(window.item("seatCheck1")->property("done").toBool());
  // The engine opens on the seat that still owes.
  EXPECT_FALSE(window.item("seatCheck0")->property("active").toBool());
  EXPECT_TRUE(window.item("seatCheck1")->property("active").toBool());

  ASSERT_TRUE(window.tap("seatCheck0"));
  // The engine's state changes first and the QML property follows, so the two are awaited one
  // after the other.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().activeSplitCheck == 0; }, 2000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.item("seatCheck0")->property("active").toBool(); }, 2000));
  EXPECT_FALSE(window.item("seatCheck1")->property("active").toBool());
  // A paid seat while another still owes is not settled.
  EXPECT_FALSE(controller->settled());
  EXPECT_FALSE(controller->closeShown());

  // Portrait has its own cards under the check; the strip stays with the album.
  ScreenWindow phone("qrc:/qt/qml/Velmar/Display/Checkout/quenda/QuendaCheckoutScreen.qml", controller.get(),
                     QSize(800, 1280));
  ASSERT_TRUE(phone.loaded());
  EXPECT_FALSE(phone.shows("quendaSplitStrip"));

  controller->bill();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().splitChecks.empty(); }, 3000));
  // The window was loaded before the split was removed, so this also shows that an open screen
  // follows the state without being loaded again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.shows("quendaSplitStrip"); }, 2000));
  EXPECT_TRUE(controller->seatChecksStrip()->cards().empty());
}

// The screen's QML in both orientations: the album arrangement with its
// right panel, the portrait one with its app bar; a settled check greys out
// the payments, shows Close and hides the quick-cash grid but not its
// heading; the dialogs draw over it.
TEST_F(QuendaCheckoutScreenTest, TheScreenArrangesItselfByOrientation) {
  storeOrder("9113", {lineOf("91131", "9113", 12.5)}, {}, 2);
  load("9113");
  auto controller = screen();
  struct Case {
    QSize size;
    bool portrait;
  };
  // Both windows use the same controller, so only the size differs between the two passes.
  for (const Case& c : {Case{{1280, 800}, false}, Case{{800, 1280}, true}}) {
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Checkout/quenda/QuendaCheckoutScreen.qml", controller.get(), c.size);
    ASSERT_TRUE(window.loaded()) << c.portrait;
    EXPECT_EQ(window.shows("quendaAlbum"), !c.portrait);
    EXPECT_EQ(window.shows("quendaPortrait"), c.portrait);
    if (!c.portrait) {
      EXPECT_TRUE(window.shows("quendaQuickCashHeading"));
      EXPECT_TRUE(window.shows("quendaQuickCashGrid"));
      EXPECT_FALSE(window.shows("quendaRightClose"));
      EXPECT_TRUE(window.shows("quendaSplitBySeats"));
      EXPECT_TRUE(window.text("quendaCheckHeaderLeft").contains("Order: "));
    } else {
      EXPECT_EQ(window.text("quendaPortraitTitle"), controller->title());
      EXPECT_TRUE(window.shows("quendaPortraitCash"));
      EXPECT_FALSE(window.shows("quendaPortraitClose"));
    }
    QQuickItem* list = window.item("quendaCheckList");
    ASSERT_TRUE(list);
    // The order has a single line, so a count above three means that the list also carries rows
    // that are not order lines.
    EXPECT_GT(list->property("count").toInt(), 3);
  }

  // Paid to the cent. The controller stays the same and picks up the new order through the engine.
  storeOrder("9114", {lineOf("91141", "9114", 12.5)}, {handed("91149", 12.5)});
  load("9114");
  ASSERT_TRUE(controller->settled());
  ScreenWindow album("qrc:/qt/qml/Velmar/Display/Checkout/quenda/QuendaCheckoutScreen.qml", controller.get(),
                     QSize(1280, 800));
  ASSERT_TRUE(album.loaded());
  EXPECT_TRUE(album.shows("quendaRightClose"));
  // The payment buttons remain in place and are only disabled, so they are still found by name,
  // whereas the quick-cash grid disappears.
  EXPECT_TRUE(album.item("quendaRightCash")->property("disabled").toBool());
  EXPECT_TRUE(album.item("quendaRightTaxExempt")->property("disabled").toBool());
  EXPECT_TRUE(album.shows("quendaQuickCashHeading"));
  EXPECT_FALSE(album.shows("quendaQuickCashGrid"));
  ScreenWindow phone("qrc:/qt/qml/Velmar/Display/Checkout/quenda/QuendaCheckoutScreen.qml", controller.get(),
                     QSize(800, 1280));
  ASSERT_TRUE(phone.loaded());
  EXPECT_TRUE(phone.shows("quendaPortraitClose"));
  EXPECT_TRUE(phone.item("quendaPortraitCash")->property("disabled").toBool());

  // The number dialog draws over the page.
  WindowDialogHost drawn(album);
  // Drops what was recorded so far. The dialog below is raised in the drawing host only and never
  // enters this list.
  host.raised.clear();
  // Only the two texts are set, so the dialog opens with its other options at their defaults.
  QuendaNumberDialog::Options options;
  options.title = QStringLiteral("Split check");
  options.hint = QStringLiteral("Enter guests number");
  auto dialog = std::make_shared<QuendaNumberDialog>(std::move(options));
  ASSERT_TRUE(drawn.raise(dialog));
  QTest::qWait(20);
  EXPECT_TRUE(album.raisedItem("quendaNumberCalculator"));
  // A tap beside the keypad closes it without an answer.
  QTest::mouseClick(&album.view(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
  EXPECT_FALSE(dialog->isOpen());
}

}  // namespace
