#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/checkout_recorders.h"
#include "display/checkout/order_checkout_screen_controller.h"
#include "display/checkout/other_payment_controller.h"
#include "display/checkout/velmar/velmar_checkout_actions.h"
#include "display/checkout/velmar/velmar_checkout_controller.h"
#include "domain/checkout/velmar_checkout_ports.h"
#include "display/edition_fixture.h"
#include "display/screen_window.h"
#include "domain/checkout/checkout_fixture.h"
#include "domain/navigation/custom_status_route.h"
#include "domain/navigation/payment_routes.h"
#include "domain/rights/application_rights.h"

namespace {

// The actions menu's dialogs, answered as the test sets them and recorded.
class RecordingVelmarPorts : public VelmarCheckoutPorts {
 public:
  bool has(Dialog) const override { return true; }
  QCoro::Task<std::optional<QString>> editNote(QString note) override {
    calls << QStringLiteral("editNote:") + note;
    co_return std::optional<QString>(noteAnswer);
  }
  QCoro::Task<> updateNote(DOrder header, QString note) override {
    calls << QStringLiteral("updateNote:") + header.id + QLatin1Char(':') + note;
    co_return;
  }
  QCoro::Task<> changeClient(DOrder header, QString clientId) override {
    calls << QStringLiteral("changeClient:") + clientId;
    co_return;
  }
  QCoro::Task<std::optional<DiscountChoice>> orderDiscount(DOrder, std::vector<TOrderDiscounts>, double most) override {
    calls << QStringLiteral("orderDiscount:") + QString::number(most);
    co_return std::optional<DiscountChoice>(discountAnswer);
  }
  QCoro::Task<std::optional<SObjectWithOrderId>> pickTable() override {
    calls << QStringLiteral("pickTable");
    co_return std::optional<SObjectWithOrderId>(tableAnswer);
  }
  void moveOrder(SObjectWithOrderId table, DOrder) override { calls << QStringLiteral("moveOrder:") + table.id; }
  QCoro::Task<> pickEmployee(DOrder, NavigateTo) override {
    calls << QStringLiteral("pickEmployee");
    co_return;
  }
  QCoro::Task<std::optional<QString>> pickClient(QString) override {
    calls << QStringLiteral("pickClient");
    co_return std::nullopt;
  }
  QCoro::Task<std::optional<DOrderType>> pickOrderType(DOrderType) override {
    calls << QStringLiteral("pickOrderType");
    co_return std::nullopt;
  }
  QCoro::Task<std::optional<ExemptChoice>> taxExempt(QString) override {
    calls << QStringLiteral("taxExempt");
    co_return std::nullopt;
  }
  QCoro::Task<std::optional<GratuityValue>> autoGratuityValue(QString hint) override {
    calls << QStringLiteral("gratuityValue:") + hint;
    co_return GratuityValue{QStringLiteral("15"), true};
  }
  QCoro::Task<std::optional<QString>> autoGratuityReason() override {
    calls << QStringLiteral("gratuityReason");
    co_return QStringLiteral("Large party");
  }
  QCoro::Task<bool> writeAutoGratuityChange(QString orderId, QString reason, GratuityValue value,
                                            std::optional<QString>) override {
    calls << QStringLiteral("writeGratuity:") + orderId + QLatin1Char(':') + reason + QLatin1Char(':') + value.value;
    co_return true;
  }
  void showLog(QString orderId) override { calls << QStringLiteral("log:") + orderId; }

  QStringList calls;
  std::optional<QString> noteAnswer;
  std::optional<DiscountChoice> discountAnswer;
  std::optional<SObjectWithOrderId> tableAnswer;
};

// The Velmar checkout's controller over the real checkout engine, the
// simulated back office and the demo venue (cash type 1, card type 2,
// another type 3); the terminal flow, dialogs and routes are recorded.
class VelmarCheckoutScreenTest : public CheckoutTest {
 protected:
  void SetUp() override {
    CheckoutTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    ApplicationRights::resetRights();
  }
  void TearDown() override {
    ApplicationRights::resetRights();
    CheckoutTest::TearDown();
  }

  std::unique_ptr<VelmarCheckoutController> screen(NavigateTo to = NavigateTo::tables) {
    using VelmarEngine = Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>;
    std::shared_ptr<VelmarEngine> engine(bloc.get(), [](VelmarEngine*) {});
    VelmarCheckoutController::Services s;
    s.terminal = &terminal;
    s.dialogs = &dialogs;
    s.navigator = &navigator;
    s.ports = &ports;
    s.allows = [this](const ApplicationRightModel& right) -> QCoro::Task<bool> {
      asked << right.rightname;
      co_return !refused.contains(right.rightname);
    };
    s.alert = [this](QString title, QString text) { alerts << title + QLatin1Char('|') + text; };
    s.snackBar = [this](QString text, int ms) { snacks << text + QLatin1Char('|') + QString::number(ms); };
    s.currency = [] { return QStringLiteral("$"); };
    s.defaultTaxes = [] { return true; };
    s.digits = 2;
    return std::make_unique<VelmarCheckoutController>(engine, to, std::move(s));
  }

  RecordingCheckoutTerminal terminal;
  RecordingCheckoutDialogs dialogs;
  RecordingCheckoutNavigator navigator;
  RecordingVelmarPorts ports;
  QStringList asked;
  QStringList refused;
  QStringList alerts;
  QStringList snacks;
};


// Nothing is shown before the first state with an order; the title names
// the order only while the engine is not selecting lines; a state without an
// order leaves the screen as it was.
TEST_F(VelmarCheckoutScreenTest, TheScreenShowsTheLastStateWithAnOrder) {
  storeOrder("8201", {lineOf("82011", "8201", 12)});
  auto controller = screen();
  EXPECT_FALSE(controller->hasOrder());
  EXPECT_TRUE(controller->title().isEmpty());
  load("8201");
  ASSERT_TRUE(controller->hasOrder());
  const QString idout = bloc->state().dOrder->idout.value_or(QString());
  EXPECT_EQ(controller->title(), "Order #" + idout);
  EXPECT_EQ(controller->cardSubtitle(), DecimalExtension::correctWithMark(12));

  add(DisposeEvent{});
  QTest::qWait(20);
  ASSERT_FALSE(bloc->state().aOrderReference.has_value());
  EXPECT_TRUE(controller->hasOrder());
  EXPECT_EQ(controller->title(), "Order #" + idout);
}

TEST_F(VelmarCheckoutScreenTest, TheEffectsOpenTheOverlayTheFailurePageAndTheRefusal) {
  storeOrder("8202", {lineOf("82021", "8202", 12)});
  auto controller = screen();
  QSignalSpy overlay(controller.get(), &VelmarCheckoutController::loadingChanged);
  load("8202", true);
  EXPECT_GE(overlay.count(), 2);
  EXPECT_FALSE(controller->loading());

  add(LoadEvent{"8299", false, false, false});
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.currentName() == "CustomStatusRoute"; }, 3000));
  const CustomStatusRouteArgs& status = navigator.lastArgs<CustomStatusRouteArgs>();
  EXPECT_EQ(status.status, CustomStatusType::failure);
  EXPECT_EQ(status.data.value_or(QString()), bloc->state().errorMessage.value_or(QString()));
  EXPECT_FALSE(status.data.value_or(QString()).isEmpty());

  // While the error details page is on top, effects are dropped.
  navigator.stack << QStringLiteral("DetailsRoute");
  navigator.calls.clear();
  add(LoadEvent{"8299", false, false, false});
  QTest::qWait(100);
  EXPECT_TRUE(navigator.calls.isEmpty()) << navigator.calls.join(',').toStdString();
  add(LoadEvent{"8202", false, true, false});
  QTest::qWait(100);
  EXPECT_TRUE(navigator.calls.isEmpty()) << navigator.calls.join(',').toStdString();
}

TEST_F(VelmarCheckoutScreenTest, ClosingTheCheckLeadsToTheTableService) {
  storeOrder("8203", {lineOf("82031", "8203", 12)}, {paymentOf("82039", 12, "1")});
  load("8203");
  auto controller = screen();
  EXPECT_TRUE(controller->closeOnly());
  controller->pay(static_cast<int>(CalculatorButtonPaymentAction::close));
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.calls.contains("popToTableService"); }, 3000))
      << navigator.calls.join(',').toStdString() << dialogs.alerts.join(',').toStdString();
}

// Cash pays what is due in cash, or a typed amount with the change notice;
// a card takes the amount due and not a cent more.
TEST_F(VelmarCheckoutScreenTest, ThePaymentButtonsHandTheirPaymentsToTheTerminalFlow) {
  storeOrder("8204", {lineOf("82041", "8204", 12.35)});
  load("8204");
  auto controller = screen();
  controller->pay(static_cast<int>(CalculatorButtonPaymentAction::cashPayment));
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminal.requests.size() == 1; }, 2000));
  EXPECT_TRUE(terminal.requests[0].isCash);
  EXPECT_DOUBLE_EQ(terminal.requests[0].amount, 12.35);
  EXPECT_TRUE(dialogs.notices.isEmpty());

  for (int digit : {2, 0, 0, 0}) controller->key(static_cast<int>(CalculatorButtonAction::number), digit);
  EXPECT_EQ(controller->amountText(), "20.00");
  EXPECT_TRUE(controller->cashSubtitle().isEmpty());
  EXPECT_EQ(controller->changeText(), "Change: " + DecimalExtension::correctWithMark(7.65));
  controller->pay(static_cast<int>(CalculatorButtonPaymentAction::cashPayment));
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminal.requests.size() == 2; }, 2000));
  EXPECT_DOUBLE_EQ(terminal.requests[1].changeAmount.value_or(0), 7.65);
  EXPECT_EQ(dialogs.notices.size(), 1);

  // The typed amount stays until the engine's next state: "C" clears it.
  controller->key(static_cast<int>(CalculatorButtonAction::deleteAll));
  for (int digit : {1, 2, 3, 6}) controller->key(static_cast<int>(CalculatorButtonAction::number), digit);
  controller->pay(static_cast<int>(CalculatorButtonPaymentAction::cardPayment));
  EXPECT_EQ(alerts, QStringList{"Failure|You cannot pay more than the due sum with card"});
  EXPECT_EQ(terminal.requests.size(), 2u);
  controller->key(static_cast<int>(CalculatorButtonAction::delete_));
  controller->key(static_cast<int>(CalculatorButtonAction::number), 5);
  ASSERT_EQ(controller->amountText(), "12.35");
  controller->pay(static_cast<int>(CalculatorButtonPaymentAction::cardPayment));
  ASSERT_EQ(terminal.requests.size(), 3u);
  EXPECT_FALSE(terminal.requests[2].isCash);
  EXPECT_DOUBLE_EQ(terminal.requests[2].amount, 12.35);
  EXPECT_TRUE(terminal.requests[2].isFullyPaid);

  // The compact keypad opens filled with its mode's amount due.
  controller->openKeypad(true);
  EXPECT_TRUE(controller->keypadOpen());
  EXPECT_EQ(controller->amountText(), "12.35");
  controller->closeKeypad();
  EXPECT_FALSE(controller->keypadOpen());
  EXPECT_EQ(controller->amountText(), "0.00");

  controller->pay(static_cast<int>(CalculatorButtonPaymentAction::otherPayment));
  ASSERT_NE(controller->otherPayments(), nullptr);
  EXPECT_EQ(controller->otherPayments()->names().size(), 1);
}

// A quick-cash chip only fills the amount, with the change it gives; the
// cash button confirms it.
TEST_F(VelmarCheckoutScreenTest, AQuickCashChipWaitsForTheCashButton) {
  storeOrder("8211", {lineOf("82111", "8211", 12.35)});
  load("8211");
  auto controller = screen();
  controller->enterQuickCash(20);
  QTest::qWait(20);
  EXPECT_TRUE(terminal.requests.empty());
  EXPECT_EQ(controller->amountText(), "20.00");
  EXPECT_EQ(controller->changeText(), "Change: " + DecimalExtension::correctWithMark(7.65));
  controller->pay(static_cast<int>(CalculatorButtonPaymentAction::cashPayment));
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminal.requests.size() == 1; }, 2000));
  EXPECT_TRUE(terminal.requests[0].isCash);
  EXPECT_DOUBLE_EQ(terminal.requests[0].amount, 12.35);
  EXPECT_DOUBLE_EQ(terminal.requests[0].changeAmount.value_or(0), 7.65);
}

TEST_F(VelmarCheckoutScreenTest, APaymentRowActsOnlyAfterItsRightIsGranted) {
  storeOrder("8205", {lineOf("82051", "8205", 30)}, {paymentOf("82059", 20, "2")});
  ApplicationRights::posOrderVoidPayment.view = true;
  ApplicationRights::posOrderRefundPayment.view = true;
  load("8205");
  auto controller = screen();
  ASSERT_EQ(controller->paymentRows().size(), 1u);
  ASSERT_TRUE(controller->paymentRows()[0].hasMenu);

  refused << QStringLiteral("pos.order.void_payment");
  controller->voidPayment(0);
  QTest::qWait(20);
  EXPECT_EQ(asked, QStringList{"pos.order.void_payment"});
  EXPECT_TRUE(terminal.requests.empty());
  refused.clear();
  controller->voidPayment(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminal.requests.size() == 1; }, 2000));
  EXPECT_TRUE(terminal.requests[0].isVoid);

  controller->refundPayment(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.currentName() == "OrderRefundRoute"; }, 2000));
  EXPECT_EQ(asked.last(), "pos.order.refund_payment");
  EXPECT_DOUBLE_EQ(navigator.lastArgs<OrderRefundRouteArgs>().sum, 20);

  // No tip right: the tip entry is not offered and does nothing.
  controller->adjustTip(0);
  QTest::qWait(20);
  EXPECT_EQ(asked.size(), 3);
}

// Count: 3 and OK split the check and close both dialogs; Cancel of the
// count returns to the split dialog with the choice kept; Bill undoes it.
TEST_F(VelmarCheckoutScreenTest, TheSplitDialogsSplitTheCheckThroughTheEngine) {
  storeOrder("8206", {lineOf("82061", "8206", 30)}, {}, 2);
  load("8206");
  auto controller = screen();
  controller->openSplit();
  ASSERT_TRUE(controller->splitOpen());
  // The way the check stands is chosen at first: the whole bill.
  ASSERT_TRUE(controller->splitChosen());
  EXPECT_TRUE(controller->splitChoiceRows()[0].selected);
  controller->chooseSplit(3);  // by items: never chosen
  EXPECT_TRUE(controller->splitChoiceRows()[0].selected);
  EXPECT_FALSE(controller->splitChoiceRows()[3].selected);
  controller->chooseSplit(2);
  controller->splitNext();
  ASSERT_TRUE(controller->countOpen());
  controller->countKey(static_cast<int>(CalculatorButtonAction::number), 3);
  controller->cancelCount();
  EXPECT_FALSE(controller->countOpen());
  EXPECT_TRUE(controller->splitOpen());
  EXPECT_TRUE(controller->splitChoiceRows()[2].selected);
  controller->splitNext();
  EXPECT_EQ(controller->countText(), "");
  controller->countKey(static_cast<int>(CalculatorButtonAction::number), 3);
  controller->confirmCount();
  EXPECT_FALSE(controller->splitOpen());
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->splitCardRows().size() == 3; }, 3000));
  EXPECT_EQ(controller->splitCardRows()[0].title, "Check 1 of 3");
  EXPECT_TRUE(controller->splitCardRows()[0].active);

  controller->selectCheck(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->splitCardRows()[1].active; }, 3000));

  controller->openSplit();
  EXPECT_TRUE(controller->splitChoiceRows()[2].selected) << "split by count, as it stands";
  controller->chooseSplit(0);
  controller->splitNext();
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->splitCardRows().empty(); }, 3000));
}

TEST_F(VelmarCheckoutScreenTest, TheActionsMenuAsksTheRightThenOpensItsDialog) {
  storeOrder("8207", {lineOf("82071", "8207", 30)}, {paymentOf("82079", 10, "1")});
  for (ApplicationRightModel* right : ApplicationRights::values()) right->view = true;
  load("8207");
  auto controller = screen();
  using Action = VelmarCheckoutActions::Action;
  const auto run = [&](Action action) {
    controller->runAction(static_cast<int>(action));
    QTest::qWait(50);
  };

  // A paid check refuses a discount after the PIN, and a tax exemption before it.
  run(Action::discount);
  EXPECT_EQ(asked, QStringList{"pos.order.allow_change_discount"});
  EXPECT_EQ(alerts, QStringList{"|The discount cannot be set after payment."});
  asked.clear();
  run(Action::taxExempt);
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(alerts.last(), "|Void all transactions before processing tax exempt");

  refused << QStringLiteral("pos.order.note");
  run(Action::note);
  EXPECT_TRUE(ports.calls.isEmpty());
  refused.clear();
  ports.noteAnswer = QStringLiteral("No nuts");
  const size_t loads = loadedCount();
  run(Action::note);
  EXPECT_EQ(ports.calls, (QStringList{"editNote:", "updateNote:8207:No nuts"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return loadedCount() > loads; }, 3000));

  // A table change with payments on the check is refused.
  ports.calls.clear();
  SObjectWithOrderId table;
  table.id = QStringLiteral("102");
  ports.tableAnswer = table;
  run(Action::changeTable);
  EXPECT_EQ(ports.calls, QStringList{"pickTable"});
  ASSERT_EQ(snacks.size(), 1);
  EXPECT_TRUE(snacks[0].endsWith("|5000"));
  EXPECT_TRUE(snacks[0].startsWith("You can not transfer a table with payments"));
}

// The screen at the window sizes it arranges itself for: the wide keypad in
// a landscape window from 520 high, the compact buttons below, and the
// content above the payment panel in portrait.
TEST_F(VelmarCheckoutScreenTest, TheScreenLaysItselfOutForTheWindow) {
  storeOrder("8209", {lineOf("82091", "8209", 12.35)}, {paymentOf("82099", 2, "1")});
  load("8209");
  auto controller = screen();
  struct Case {
    const char* name;
    QSize size;
    bool wide;
  };
  const std::vector<Case> cases = {
      {"landscape", {1280, 800}, true},
      {"low landscape", {1024, 500}, false},
      {"portrait", {800, 1280}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Checkout/velmar/VelmarCheckoutScreen.qml", controller.get(), c.size);
    ASSERT_TRUE(window.loaded());
    if (qEnvironmentVariableIsSet("VELMAR_GRAB")) window.view().grabWindow().save(QStringLiteral("/tmp/velmar-%1.png").arg(c.name));
    EXPECT_EQ(window.text("velmarCheckoutTitle"), controller->title());
    EXPECT_EQ(window.shows("velmarWideCash"), c.wide);
    EXPECT_EQ(window.shows("velmarCompactCash"), !c.wide);
    EXPECT_TRUE(window.shows("velmarCheckDetails"));
    EXPECT_TRUE(window.shows("velmarPaymentListTop") || window.shows("velmarPaymentListSide"));
    EXPECT_EQ(window.text("velmarAmount"), "0.00");
    if (c.wide) {
      ASSERT_TRUE(window.tap("velmarKey5"));
      EXPECT_EQ(controller->amountText(), "0.05");
      controller->key(1);
    } else {
      ASSERT_TRUE(window.tap("velmarCompactCash"));
      EXPECT_TRUE(controller->keypadOpen());
      EXPECT_EQ(window.text("velmarAmount"), "10.35");
      // In portrait the details stay while the payment list gives way.
      if (c.size.height() > c.size.width()) {
        EXPECT_TRUE(window.shows("velmarCheckDetails"));
        EXPECT_FALSE(window.shows("velmarPaymentListTop") || window.shows("velmarPaymentListSide"));
      } else {
        EXPECT_FALSE(window.shows("velmarCheckDetails"));
      }
      ASSERT_TRUE(window.tap("velmarKeypadCancel"));
      EXPECT_FALSE(controller->keypadOpen());
    }
  }
}

// A sales point with a cash discount of 3.5 %, whose checks show a cash and
// a card total.
class VelmarCheckoutCashDiscountScreenTest : public VelmarCheckoutScreenTest {
 protected:
  void prepareReferenceData() override {
    account->putRows(QStringLiteral("c_base_config"),
                     Json::array({Json{{"id", "9902"},
                                       {"key_name", "cash_discount_percent"},
                                       {"key_value", "3.5"},
                                       {"ap_id", "1"},
                                       {"wp_id", "0"},
                                       {"dtedit", "2026-01-15 10:00:00"},
                                       {"input_type", ""},
                                       {"name", "cash_discount_percent"},
                                       {"mark_deleted", "0"}}}));
  }
};

// The totals show every row at each of the terminal's sizes, the amount
// remaining the last of them, and the calculator below keeps its keys.
TEST_F(VelmarCheckoutCashDiscountScreenTest, TheTotalsShowEveryRowAtEachWindowSize) {
  storeOrder("8214", {lineOf("82141", "8214", 12.35), lineOf("82142", "8214", 7.5, 2)},
             {paymentOf("82149", 5, "1")}, 1, 3);
  load("8214");
  auto controller = screen();
  for (const QSize size : {QSize(1280, 800), QSize(1024, 768), QSize(800, 1280), QSize(768, 1024)}) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Checkout/velmar/VelmarCheckoutScreen.qml", controller.get(), size);
    ASSERT_TRUE(window.loaded());
    QQuickItem* details = window.item("velmarCheckDetails");
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(window.shows("velmarCheckDetails"));
    // Subtotal, the discounts with their heading, the cash discount, a
    // divider, the cash and card totals and the amount remaining.
    const double content = details->property("contentHeight").toDouble();
    EXPECT_GE(content, 7 * 24.0);
    EXPECT_GE(details->height() + 0.5, content);
    EXPECT_TRUE(window.shows("velmarAmount") || window.shows("velmarCompactCash"));
  }
}

// With the cash discount in force a check's cash is its cash price: a 20.00
// order split in two owes 9.65 a check in cash (10.00 less 3.5 %), and that
// settles it.
TEST_F(VelmarCheckoutCashDiscountScreenTest, CashForACheckAtItsCashPriceSettlesTheCheck) {
  storeOrder("8240", {lineOf("82401", "8240", 20)});
  storeDetail("8248", "8240", "split_order_by_count", "{\"reason\":\"2\"}");
  load("8240");
  auto controller = screen();
  ASSERT_EQ(controller->splitCardRows().size(), 2u);
  ASSERT_TRUE(controller->splitCardRows()[0].active);
  controller->pay(static_cast<int>(CalculatorButtonPaymentAction::cashPayment));
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminal.requests.size() == 1; }, 2000));
  EXPECT_DOUBLE_EQ(terminal.requests[0].amount, 9.65);
  EXPECT_DOUBLE_EQ(terminal.requests[0].changeAmount.value_or(0), 0);
  EXPECT_TRUE(terminal.requests[0].isFullyPaid);
}

// A check of a split paid whole by card, after the other was paid at its
// cash price, owes nothing: no change, no cash still due and no cash
// discount on it, while the check paid in cash keeps the discount it took.
TEST_F(VelmarCheckoutCashDiscountScreenTest, ACheckPaidWholeByCardKeepsNoChangeNorCashDiscount) {
  const QString cashDiscount = AppLocalizations::instance().text(u"orderOrderCheckoutScreenAmountCashDiscount");
  struct Split {
    const char* name;
    QString order;
    QString splitKey;
    QString type;
    QString seat2;
  };
  for (const Split& split : {Split{"by count", "8241", "split_order_by_count", "Split", "1"},
                             Split{"by guests", "8242", "split_order_by_seats", "Seat", "2"}}) {
    SCOPED_TRACE(split.name);
    const QString& id = split.order;
    storeOrder(id, {lineOf(id + "1", id, 10, 1, "1"), lineOf(id + "2", id, 10, 1, split.seat2)},
               {paymentOf(id + "8", 9.65, "1", labelOf(1, 2, split.type)),
                paymentOf(id + "9", 10, "2", labelOf(2, 2, split.type))},
               2);
    storeDetail(id + "7", id, split.splitKey, "{\"reason\":\"2\"}");
    load(id);
    auto controller = screen();
    ASSERT_EQ(controller->splitCardRows().size(), 2u);
    const auto hasCashDiscount = [&] {
      for (const VelmarDetailRow& row : controller->detailRows())
        if (row.label == cashDiscount) return true;
      return false;
    };
    // The check paid by card owes no cash; the one paid in cash keeps the
    // discount it took.
    for (const auto& [check, discountShown] : {std::pair{1, false}, std::pair{0, true}}) {
      SCOPED_TRACE(check);
      controller->selectCheck(check);
      ASSERT_TRUE(QTest::qWaitFor([&] { return controller->splitCardRows()[check].active; }, 3000));
      EXPECT_TRUE(controller->splitCardRows()[check].paid);
      EXPECT_EQ(controller->changeText(), QString());
      EXPECT_EQ(controller->cashSubtitle(), DecimalExtension::correctWithMark(0));
      EXPECT_EQ(controller->cardSubtitle(), DecimalExtension::correctWithMark(0));
      EXPECT_EQ(hasCashDiscount(), discountShown);
    }
  }
}

// After one check of a split is paid the next one is shown: its figures
// take the whole card while it has no payments of its own, and the paid
// check's mark keeps clear of its name and amount.
TEST_F(VelmarCheckoutScreenTest, APaidSplitCheckLeavesTheNextCheckItsWholeCard) {
  storeOrder("8212", {lineOf("82121", "8212", 30)}, {paymentOf("82129", 15, "1", labelOf(1, 2))});
  storeDetail("9212", "8212", "split_order_by_count", "{\"reason\":\"2\"}");
  load("8212");
  auto controller = screen();
  ASSERT_EQ(controller->splitCardRows().size(), 2u);
  ASSERT_TRUE(controller->splitCardRows()[0].paid);
  ASSERT_TRUE(controller->splitCardRows()[1].active);
  EXPECT_FALSE(controller->hasPayments());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Checkout/velmar/VelmarCheckoutScreen.qml", controller.get(),
                      QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  if (qEnvironmentVariableIsSet("VELMAR_GRAB")) window.view().grabWindow().save(QStringLiteral("/tmp/velmar-split-paid.png"));
  EXPECT_FALSE(window.shows("velmarPaymentListSide"));
  QQuickItem* details = window.item("velmarCheckDetails");
  ASSERT_NE(details, nullptr);
  EXPECT_DOUBLE_EQ(details->width(), details->parentItem()->width());
  const auto sceneRect = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
  QQuickItem* mark = window.item("velmarSplitPaid0");
  ASSERT_NE(mark, nullptr);
  ASSERT_TRUE(mark->isVisible());
  for (const char* text : {"velmarSplitTitle0", "velmarSplitAmount0"}) {
    QQuickItem* shown = window.item(text);
    ASSERT_NE(shown, nullptr) << text;
    EXPECT_FALSE(sceneRect(mark).intersects(sceneRect(shown))) << text;
  }

  // The paid check lists its payment beside its figures again.
  controller->selectCheck(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->hasPayments(); }, 3000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.shows("velmarPaymentListSide"); }, 2000));
}

// A card that pays what a check of a split still owes settles that check,
// so that its receipt and the receipt question follow; less leaves it open.
TEST_F(VelmarCheckoutScreenTest, ACardForWhatACheckOwesSettlesTheCheck) {
  storeOrder("8213", {lineOf("82131", "8213", 30)}, {paymentOf("82139", 15, "1", labelOf(1, 2))});
  storeDetail("9213", "8213", "split_order_by_count", "{\"reason\":\"2\"}");
  load("8213");
  auto controller = screen();
  ASSERT_EQ(controller->splitCardRows().size(), 2u);
  ASSERT_TRUE(controller->splitCardRows()[1].active);
  controller->pay(static_cast<int>(CalculatorButtonPaymentAction::cardPayment));
  ASSERT_EQ(terminal.requests.size(), 1u);
  EXPECT_DOUBLE_EQ(terminal.requests[0].amount, 15);
  ASSERT_TRUE(terminal.requests[0].splitCheck);
  EXPECT_TRUE(terminal.requests[0].isFullyPaid);

  for (int digit : {1, 0, 0, 0}) controller->key(static_cast<int>(CalculatorButtonAction::number), digit);
  controller->pay(static_cast<int>(CalculatorButtonPaymentAction::cardPayment));
  ASSERT_EQ(terminal.requests.size(), 2u);
  EXPECT_DOUBLE_EQ(terminal.requests[1].amount, 10);
  EXPECT_FALSE(terminal.requests[1].isFullyPaid);
}

// Cash for a check of a split is judged against the cash that check still
// owes, not the whole order's: what covers the first of two checks of a
// 30.00 order settles it (its receipt and the receipt question follow),
// with the change over it handed back; less leaves the check open.
TEST_F(VelmarCheckoutScreenTest, CashForWhatACheckOwesSettlesTheCheck) {
  struct Case {
    const char* name;
    std::vector<int> typed;
    double amount;
    double change;
    bool settles;
  };
  const std::vector<Case> cases = {
      {"the button alone", {}, 15, 0, true},
      {"the exact sum typed", {1, 5, 0, 0}, 15, 0, true},
      {"more than the check owes", {2, 0, 0, 0}, 15, 5, true},
      {"less than the check owes", {1, 0, 0, 0}, 10, 0, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QString::number(8230 + n++);
    terminal.requests.clear();
    storeOrder(id, {lineOf(id + "1", id, 30)});
    storeDetail(id + "8", id, "split_order_by_count", "{\"reason\":\"2\"}");
    load(id);
    auto controller = screen();
    ASSERT_EQ(controller->splitCardRows().size(), 2u);
    ASSERT_TRUE(controller->splitCardRows()[0].active);
    for (int digit : c.typed) controller->key(static_cast<int>(CalculatorButtonAction::number), digit);
    controller->pay(static_cast<int>(CalculatorButtonPaymentAction::cashPayment));
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminal.requests.size() == 1; }, 2000));
    const TerminalPaymentInfo& request = terminal.requests[0];
    EXPECT_TRUE(request.isCash);
    ASSERT_TRUE(request.splitCheck);
    EXPECT_DOUBLE_EQ(request.amount, c.amount);
    EXPECT_DOUBLE_EQ(request.changeAmount.value_or(0), c.change);
    EXPECT_EQ(request.isFullyPaid, c.settles);
  }
}

// "Other payment" draws its list over the checkout inside the shell; its
// close button and Escape close the list, and only the next Escape leaves.
// The checkout under the list hears none of the taps on it.
TEST_F(VelmarCheckoutScreenTest, OtherPaymentShowsItsListOverTheCheckoutAndEscapeClosesItFirst) {
  storeOrder("8210", {lineOf("82101", "8210", 12.35)});
  load("8210");
  using VelmarEngine = Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>;
  std::shared_ptr<VelmarEngine> engine(bloc.get(), [](VelmarEngine*) {});
  QStringList left;
  OrderCheckoutScreenController::Hooks hooks;
  hooks.edition = []() -> const Edition& { return editionFor(AppInterface::velmarpos); };
  hooks.reloadOrder = [&left](QString id) { left << QStringLiteral("reload ") + id; };
  hooks.pop = [&left] { left << QStringLiteral("pop"); };
  auto shell = std::make_unique<OrderCheckoutScreenController>(
      engine, OrderCheckoutScreenController::Page{"8210", "Table 4", NavigateTo::tables}, hooks);
  shell->setVelmar(screen());
  auto* velmar = shell->velmar();
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Checkout/OrderCheckoutScreen.qml", shell.get(), QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.shows("velmarWideCash"); }, 2000));
  QQuickItem* beneath = window.tileBeneath(window.view().rootObject());
  ASSERT_NE(beneath, nullptr);

  for (bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "escape" : "close button");
    velmar->pay(static_cast<int>(CalculatorButtonPaymentAction::otherPayment));
    ASSERT_NE(velmar->otherPayments(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.shows("otherPaymentsList"); }, 2000));
    EXPECT_EQ(window.item("otherPaymentsList")->property("count").toInt(), 1);
    EXPECT_FALSE(beneath->isEnabled()) << "the checkout is covered while the list is up";
    if (byEscape)
      QTest::keyClick(&window.view(), Qt::Key_Escape);
    else
      ASSERT_TRUE(window.tap("otherPaymentsClose"));
    EXPECT_EQ(velmar->otherPayments(), nullptr);
    EXPECT_FALSE(window.shows("otherPaymentsList"));
    EXPECT_TRUE(left.isEmpty());
    EXPECT_EQ(beneath->property("taps").toInt(), 0) << "the closing tap went through to the checkout";
    EXPECT_TRUE(beneath->isEnabled());
  }
  QTest::keyClick(&window.view(), Qt::Key_Escape);
  EXPECT_EQ(left, (QStringList{"reload 8210", "pop"}));
}

// The venue's auto-gratuity for table orders (code 1).
class VelmarCheckoutGratuityTest : public VelmarCheckoutScreenTest {
 protected:
  void prepareReferenceData() override {
    account->putRows(QStringLiteral("s_nds_type"),
                     Json::array({Json{{"id", "40"},
                                       {"name", "Gratuity"},
                                       {"value", "18"},
                                       {"type", "1"},
                                       {"included", "0"},
                                       {"is_default", "0"},
                                       {"guid", "Gratuity-GUID-0000-0000-000000000000"},
                                       {"extra", "{\"ordertypes\":[1]}"},
                                       {"mark_deleted", "0"},
                                       {"dtedit", "2026-01-15 10:00:00"}}}));
  }
};

// The auto-gratuity change row is written only when the right the engine
// applies the change under is granted, and before the engine is asked.
TEST_F(VelmarCheckoutGratuityTest, TheAutoGratuityChangeIsRecordedOnlyForAChangeTheEngineWillApply) {
  storeOrder("8208", {lineOf("82081", "8208", 30)});
  ApplicationRights::posOrderAutoGratuity.view = true;
  load("8208");
  ASSERT_TRUE(bloc->state().autoGratuity.has_value());
  auto controller = screen();
  ASSERT_EQ(controller->actionRows().size(), 1u);
  EXPECT_TRUE(controller->actionRows()[0].caption.startsWith("Change Autogratuity ("));

  refused << QStringLiteral("pos.order.change_gratuity");
  controller->runAction(static_cast<int>(VelmarCheckoutActions::Action::autoGratuity));
  QTest::qWait(50);
  EXPECT_EQ(asked, (QStringList{"pos.order.auto_gratuity", "pos.order.change_gratuity"}));
  EXPECT_EQ(ports.calls, (QStringList{"gratuityValue:18.0%", "gratuityReason"}));

  refused.clear();
  ports.calls.clear();
  controller->runAction(static_cast<int>(VelmarCheckoutActions::Action::autoGratuity));
  QTest::qWait(50);
  EXPECT_EQ(ports.calls, (QStringList{"gratuityValue:18.0%", "gratuityReason", "writeGratuity:8208:Large party:15"}));
}

}  // namespace
