#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/checkout_recorders.h"
#include "display/checkout/vantor/vantor_partial_payment_controller.h"
#include "display/checkout/vantor/vantor_payment_done_controller.h"
#include "display/screen_window.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/navigation/checkout_routes.h"
#include "domain/navigation/delivery_routes.h"
#include "domain/navigation/order_routes.h"

namespace {

AOrder vantorCashOrder(double total, DOrderType type = DOrderType::tableService) {
  AOrder order;
  order.dOrder.id = QStringLiteral("9401");
  order.dOrder.totalsum = total;
  order.dOrder.order_type = type;
  return order;
}

TOrderPriceType vantorCashRow(double sum, const QString& type = QStringLiteral("1")) {
  TOrderPriceType row;
  row.id = QStringLiteral("94019");
  row.pricetypeid = type;
  row.sum = sum;
  return row;
}

// The cash confirmation over a recorded payment flow: what it asks to pay,
// the receipt steps, and the page that follows.
class VantorPartialPaymentTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  // `earlier`: the order's payments before this one.
  std::unique_ptr<VantorPartialPaymentController> screen(double total, double tendered, double remaining,
                                                         std::vector<TOrderPriceType> earlier = {}) {
    VantorPartialPaymentController::Args args{total, tendered, remaining, vantorCashOrder(total)};
    args.order.tOrderPriceTypes = std::move(earlier);
    VantorPartialPaymentController::Services s;
    s.navigator = &navigator;
    s.payCash = [this](TerminalPaymentInfo cash) -> QCoro::Task<VantorPartialPaymentController::CashOutcome> {
      paid.push_back(cash);
      calls << QStringLiteral("pay");
      if (!refusal.isEmpty()) co_return VantorPartialPaymentController::CashOutcome{std::nullopt, refusal};
      AOrder stored = cash.aOrderReference;
      TOrderPriceType row = vantorCashRow(cash.amount);
      if (!storedId.isEmpty()) row.id = storedId;
      row.sum_client = cash.amount + cash.changeAmount.value_or(0);
      stored.tOrderPriceTypes.push_back(row);
      co_return VantorPartialPaymentController::CashOutcome{stored, QString(), storedId};
    };
    s.cashId = [this] { return cashId; };
    s.loadReceiptOptions = [this](AOrder, QString paymentId) {
      calls << QStringLiteral("load:") + paymentId;
    };
    s.submitReceiptOptions = [this] { calls << QStringLiteral("submit"); };
    s.printReceipt = [this](AOrder, std::optional<TOrderPriceType> row,
                            std::optional<SplitCheck>) -> QCoro::Task<> {
      calls << QStringLiteral("print:") + (row ? row->id.value_or(QString()) : QStringLiteral("none"));
      co_return;
    };
    s.activeSplitCheck = [this] { return activeCheck; };
    s.formatPrice = [](double amount) { return DecimalExtension::correctWithMark(amount); };
    return std::make_unique<VantorPartialPaymentController>(std::move(args), std::move(s));
  }

  RecordingCheckoutNavigator navigator;
  std::vector<TerminalPaymentInfo> paid;
  QStringList calls;
  QString refusal;
  QString cashId = QStringLiteral("1");
  std::optional<SplitCheck> activeCheck;
  // The id the payment road gives the stored row (none: it names none).
  QString storedId;
};

TEST_F(VantorPartialPaymentTest, CashPaysTheTotalAndHandsTheRestBackAsChange) {
  struct Case {
    double tendered, remaining, amount, change;
    bool changeShown, restShown;
  };
  const std::vector<Case> cases = {{50, 0, 32.4, 17.6, true, false}, {20, 12.4, 20, 0, false, true}};
  for (const Case& c : cases) {
    paid.clear();
    auto page = screen(32.4, c.tendered, c.remaining);
    EXPECT_EQ(page->changeShown(), c.changeShown);
    EXPECT_EQ(page->remainingShown(), c.restShown);
    if (c.changeShown) EXPECT_EQ(page->change(), DecimalExtension::correctWithMark(17.6));
    page->noReceipt();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return navigator.currentName() == "VantorOrderCheckoutPartialDoneRoute"; }, 2000));
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_DOUBLE_EQ(paid[0].amount, c.amount);
    EXPECT_DOUBLE_EQ(paid[0].changeAmount.value_or(0), c.change);
    EXPECT_EQ(paid[0].pricetypeid, "1");
    EXPECT_DOUBLE_EQ(paid[0].totalCashSum.value_or(0), 32.4);
    EXPECT_FALSE(paid[0].splitCheck.has_value());
    // The page that follows reads the order with the stored row.
    const auto& done = navigator.lastArgs<VantorOrderCheckoutPartialDoneRouteArgs>();
    const AOrder after = CheckoutOrderJson::read(done.aOrder).value_or(AOrder{});
    ASSERT_EQ(after.tOrderPriceTypes.size(), 1u);
    EXPECT_DOUBLE_EQ(after.tOrderPriceTypes[0].sum_client.value_or(0), c.tendered);
    navigator.stack.removeLast();
  }
}

TEST_F(VantorPartialPaymentTest, TheReceiptIsPrintedAfterThePaymentIsStored) {
  cashId.clear();
  auto page = screen(10, 10, 0);
  EXPECT_EQ(calls, QStringList{"load:0"});
  page->printReceipt();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return navigator.currentName() == "VantorOrderCheckoutPartialDoneRoute"; }, 2000));
  EXPECT_EQ(calls, (QStringList{"load:0", "pay", "submit", "print:none"}));
  EXPECT_EQ(paid[0].pricetypeid, "0");
}

// Cash on a check of a split is that check's payment: the request carries
// the check, which labels the stored row, so a later load finds it paid.
TEST_F(VantorPartialPaymentTest, CashOnACheckOfASplitIsThatChecksPayment) {
  SplitCheck second;
  second.name = QStringLiteral("Seat 2 of 2");
  second.splitType = QStringLiteral("Seat");
  second.total = second.cashTotal = second.remaining = 12.4;
  auto page = screen(12.4, 12.4, 0);
  activeCheck = second;
  page->noReceipt();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !paid.empty(); }, 2000));
  ASSERT_TRUE(paid[0].splitCheck.has_value());
  EXPECT_EQ(paid[0].splitCheck->name, second.name);
  EXPECT_DOUBLE_EQ(paid[0].amount, 12.4);
}

// The receipt printed is the payment just made: the first check's cash
// payment, which the order holds first, was printed again in place of the
// second check's.
TEST_F(VantorPartialPaymentTest, TheSecondChecksCashPrintsItsOwnReceipt) {
  SplitCheck second;
  second.name = QStringLiteral("Seat 2 of 2");
  second.splitType = QStringLiteral("Seat");
  second.total = second.cashTotal = second.remaining = 6.95;
  activeCheck = second;
  TOrderPriceType first = vantorCashRow(12.93);
  first.id = QStringLiteral("first-check-cash");
  storedId = QStringLiteral("second-check-cash");
  auto page = screen(6.95, 6.95, 0, {first});
  page->printReceipt();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return navigator.currentName() == "VantorOrderCheckoutPartialDoneRoute"; }, 2000));
  EXPECT_EQ(calls.last(), QStringLiteral("print:second-check-cash"));
}

// A refused payment says why; the page stays and nothing is printed.
TEST_F(VantorPartialPaymentTest, ARefusedPaymentStaysOnThePage) {
  refusal = QStringLiteral("order closed payment not possible");
  auto page = screen(10, 10, 0);
  page->printReceipt();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return page->status() == VantorPartialPaymentController::Status::Failed; }, 2000));
  EXPECT_EQ(page->error(), refusal);
  EXPECT_FALSE(calls.contains("submit"));
  EXPECT_EQ(navigator.currentName(), "OrderCheckoutRoute");
  // "Void" records nothing and goes back.
  const size_t before = paid.size();
  page->voidTap();
  EXPECT_EQ(paid.size(), before);
  EXPECT_EQ(navigator.calls.last(), "pop");
}

// Narrow screens stack the tiles with "Print receipt" first; wide ones put
// them in a row with "Void" first. Only the void carries a cross.
TEST_F(VantorPartialPaymentTest, TheTilesFollowTheWidth) {
  auto page = screen(32.4, 50, 0);
  for (const auto& [size, first] : {std::pair{QSize(599, 900), "vantorPartialPrintFirst"},
                                    std::pair{QSize(1280, 800), "vantorPartialVoid"}}) {
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Checkout/vantor/VantorPartialPaymentScreen.qml",
                        page.get(), size);
    ASSERT_TRUE(window.loaded());
    EXPECT_TRUE(window.shows(QString::fromLatin1(first))) << first;
    for (const char* tile : {"vantorPartialVoid", "vantorPartialPrintFirst", "vantorPartialVoidMiddle",
                             "vantorPartialNoReceipt", "vantorPartialNoReceiptLast", "vantorPartialPrint"}) {
      QQuickItem* shown = window.item(QLatin1String(tile));
      if (!shown || !shown->isVisible()) continue;
      QString icon;
      std::function<void(QQuickItem*)> find = [&](QQuickItem* under) {
        for (QQuickItem* child : under->childItems()) {
          if (icon.isEmpty() && child->property("name").isValid() && child->property("size").isValid())
            icon = child->property("name").toString();
          find(child);
        }
      };
      find(shown);
      EXPECT_EQ(icon == QLatin1String("close"), QString::fromLatin1(tile).contains("Void")) << tile;
    }
    EXPECT_TRUE(window.shows("vantorPartialChange"));
    EXPECT_FALSE(window.shows("vantorPartialRemaining"));
  }
}

// The thank-you page's close: out of a paid order by its kind (a paid
// quick order returns to its order page, where the order engine starts a
// fresh one), back to the checkout (which loads again) while something is
// left.
TEST(VantorPaymentDoneTest, CloseLeadsByTheOrdersKindOnceItIsPaid) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    DOrderType type;
    double paid;
    QString lastCall;
    bool quickOrder;
  };
  const std::vector<Case> cases = {
      {DOrderType::tableService, 20, "popToTableService", false},
      {DOrderType::togo, 20, "popToTableService", false},
      {DOrderType::delivery, 20, "replace DeliveryRoute", false},
      {DOrderType::pickUp, 20, "replace DeliveryRoute", false},
      {DOrderType::quickOrder, 20, "popUntil OrderRoute", true},
      {DOrderType::tableService, 5, "popUntil OrderCheckoutRoute", false},
  };
  for (const Case& c : cases) {
    RecordingCheckoutNavigator navigator;
    QStringList reloads;
    int quickOrders = 0;
    AOrder order = vantorCashOrder(20, c.type);
    order.tOrderPriceTypes.push_back(vantorCashRow(c.paid));
    VantorPaymentDoneController::Services s;
    s.navigator = &navigator;
    s.digits = [] { return 2; };
    s.startQuickOrder = [&] { ++quickOrders; };
    s.reloadCheckout = [&](QString id) { reloads << id; };
    VantorPaymentDoneController page({c.paid, 20 - c.paid, order}, std::move(s));
    page.close();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return navigator.calls.size() > 0 && navigator.calls.last() == c.lastCall; }, 2000))
        << c.lastCall.toStdString() << " got " << navigator.calls.join(',').toStdString();
    EXPECT_EQ(quickOrders, c.quickOrder ? 1 : 0);
    EXPECT_EQ(reloads, c.paid < 20 ? QStringList{"9401"} : QStringList{});
    EXPECT_EQ(page.remainingShown(), c.paid < 20);
  }
  // $40 handed over for $32.50: the page thanks for what was paid and
  // shows the change apart; an exact tender has no change line.
  AOrder owed = vantorCashOrder(32.5);
  const struct {
    double tendered;
    const char* paid;
    const char* change;
  } tenders[] = {{40, "32.50", "7.50"}, {32.5, "32.50", ""}, {20, "20.00", ""}};
  for (const auto& t : tenders) {
    SCOPED_TRACE(t.tendered);
    VantorPaymentDoneController::Args args{t.tendered, 0, owed};
    args.total = 32.5;
    VantorPaymentDoneController page(std::move(args), {});
    EXPECT_EQ(page.paid(), QLatin1String(t.paid));
    EXPECT_EQ(page.changeShown(), *t.change != 0);
    if (page.changeShown()) EXPECT_EQ(page.change(), QLatin1String(t.change));
  }

  // No workplace loaded: the heading says so.
  VantorPaymentDoneController bare({1, 0, vantorCashOrder(1)}, {});
  EXPECT_EQ(bare.workplace(), "Workplace");
}

// Cash that pays one check of a split in full leaves nothing of that
// tender, but the order still owes its other checks: the page says what is
// left, and thanks for the visit only once the order is paid.
TEST(VantorPaymentDoneTest, ThePageSaysWhatTheOrderStillOwesAfterACheckOfASplit) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    const char* name;
    double tenderRest;  // what this tender left of what it was to pay
    std::vector<double> payments;
    const char* shown;  // empty: "Please come again"
  };
  const Case cases[] = {
      {"the first check of two paid", 0, {12.4}, "7.60"},
      {"the second check of three paid", 0, {5, 7.5}, "7.50"},
      {"the last check paid", 0, {12.4, 7.6}, ""},
      {"part of a check paid", 2, {10.4}, "2.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AOrder order = vantorCashOrder(20);
    for (double sum : c.payments) order.tOrderPriceTypes.push_back(vantorCashRow(sum));
    VantorPaymentDoneController::Services s;
    s.digits = [] { return 2; };
    VantorPaymentDoneController page({c.payments.back(), c.tenderRest, order}, std::move(s));
    EXPECT_EQ(page.remainingShown(), *c.shown != 0);
    if (*c.shown != 0) EXPECT_EQ(page.remaining(), QLatin1String(c.shown));
  }
}

}  // namespace
