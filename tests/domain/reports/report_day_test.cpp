#include <gtest/gtest.h>

#include <map>

#include "domain/reports/report_day_fixture.h"

namespace {

// The day, worked out by hand (VAT 10 % in the prices, city tax 2 % on top,
// cash discount 3 %):
//   9101 Anna:  Ribeye 1 x 24.84, VAT 2.26 inside; card 24.84 on Counter.
//   9102 Anna:  Soup 2 x 6.00 less 10 % = 10.80; cash discount 0.32 leaves
//               10.48, city tax 0.21, total 10.69; paid cash 10.70 (the cash
//               price the checkout offers) from 20.00, tip 1.00.
//   9103 Tomas: Burger 15.00 less 10 % on the order = 13.50, city tax 0.27,
//               total 13.77; card on Bar.
struct DayFigures {
  double cash = 10.70, card = 38.61, paymentTotal = 49.31;
  double net = 48.82;  // subtotal 51.84 less 1.20 + 0.32 + 1.50
  double taxes = 2.74, addedTaxes = 0.48;
  double gross = 49.30;  // net and the taxes charged on top
  double tips = 1.00;
  int discounts = 2;
  double discountAmount = 2.70;  // the cash discount has its own line
  int cashDiscounts = 1;
  double cashDiscountAmount = 0.32;
};

class ReportDayTest : public ReportDayFixture {
 protected:
  void SetUp() override {
    ReportDayFixture::SetUp();
    setting("cash_discount_percent", QStringLiteral("3"));
    const AOrder ribeye = order(QStringLiteral("9101"), kAnna, {{"Ribeye", "11", 24.84, 1, 0, {kVat}}});
    payCard(ribeye, ribeye.dOrder.totalsum, counter);
    const AOrder soup = order(QStringLiteral("9102"), kAnna, {{"Soup", "12", 6.00, 2, 10, {kCityTax}}});
    payCash(soup, cashDue(soup), 20, 1);
    const AOrder burger = order(QStringLiteral("9103"), kTomas, {{"Burger", "13", 15.00, 1, 0, {kCityTax}}}, 10);
    payCard(burger, burger.dOrder.totalsum, bar);
  }

  static void near(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 0.005) << what;
  }

  const DayFigures day;
};

TEST_F(ReportDayTest, TheSalesOverviewCountsEveryPaymentTheTerminalTookAndEachDiscountOnce) {
  const SalesOverviewResponse r = salesOverview();
  std::map<QString, double> byType;
  for (const PaymentMethodSummaryModel& p : r.paymentMethods) byType[p.payment_name] = p.amount;
  near(byType[QStringLiteral("Cash")], day.cash, "cash");
  near(byType[QStringLiteral("Card")], day.card, "card");
  ASSERT_TRUE(r.paymentTotal);
  near(r.paymentTotal->amount, day.paymentTotal, "payment total");

  ASSERT_EQ(r.cardTypes.size(), 1u);
  EXPECT_EQ(r.cardTypes[0].name, QStringLiteral("VISA"));
  near(r.cardTypes[0].sum, day.card, "card types");

  ASSERT_TRUE(r.sales);
  near(r.sales->netSales, day.net, "net sales");
  near(r.sales->taxes, day.taxes, "taxes");
  near(r.sales->grossSales, day.gross, "gross sales");
  near(r.sales->tips, day.tips, "tips");

  ASSERT_TRUE(r.voidsDiscounts);
  EXPECT_EQ(r.voidsDiscounts->discountCount, day.discounts);
  near(r.voidsDiscounts->discountAmount, day.discountAmount, "discounts");
  EXPECT_EQ(r.voidsDiscounts->cashDiscountCount, day.cashDiscounts);
  near(r.voidsDiscounts->cashDiscountAmount, day.cashDiscountAmount, "cash discounts");

  ASSERT_TRUE(r.taxesFees);
  double taxesAndFees = 0;
  for (const TaxSum& t : r.taxesFees->taxes) taxesAndFees += t.sum;
  near(taxesAndFees, day.taxes, "the taxes block");

  std::map<QString, const EmployeeSummaryModel*> byName;
  for (const EmployeeSummaryModel& e : r.employees) byName[e.fio] = &e;
  ASSERT_TRUE(byName.count(QStringLiteral("Anna Berg")) && byName.count(QStringLiteral("Tomas Ruiz")));
  const EmployeeSummaryModel& anna = *byName[QStringLiteral("Anna Berg")];
  EXPECT_EQ(anna.orderCount, 2);
  near(anna.tips, day.tips, "Anna's tips");
  near(anna.cashDrop, day.cash - day.tips, "Anna's cash drop");
  EXPECT_EQ(byName[QStringLiteral("Tomas Ruiz")]->orderCount, 1);
  // The employee blocks and the payments block add up to the same money.
  double employeesPaid = 0;
  for (const EmployeeSummaryModel& e : r.employees)
    for (const PaymentMethodSummaryModel& p : e.paymentMethods) employeesPaid += p.amount;
  near(employeesPaid, r.paymentTotal->amount, "employees against payments");
  // Discounts of both kinds are what the net lacks of the subtotal.
  near(r.voidsDiscounts->discountAmount + r.voidsDiscounts->cashDiscountAmount, 51.84 - r.sales->netSales,
       "discounts against net");
}

TEST_F(ReportDayTest, ProductSalesShowEachLinesOwnNetWithOnlyTheTaxesOnTop) {
  const ProductSalesReport p = productSales();
  struct Want {
    const char* name;
    double quantity, gross;
  };
  std::map<QString, ReportProductSalesModel> byName;
  for (const ReportProductSalesModel& m : p.products) {
    EXPECT_FALSE(byName.count(m.name)) << m.name.toStdString() << " listed twice";
    byName[m.name] = m;
  }
  for (const Want& w : {Want{"Ribeye", 1, 24.84}, Want{"Soup", 2, 10.69}, Want{"Burger", 1, 13.77}}) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(byName.count(QString::fromLatin1(w.name)));
    const ReportProductSalesModel& m = byName[QString::fromLatin1(w.name)];
    EXPECT_DOUBLE_EQ(m.total_quantity, w.quantity);
    near(m.total_sum, w.gross, "gross");
  }
  ASSERT_TRUE(p.productsTotal);
  near(p.productsTotal->total_sum, day.gross, "item total against the day's gross");
  const SalesOverviewResponse overview = salesOverview();
  ASSERT_TRUE(overview.sales);
  near(p.productsTotal->total_sum, overview.sales->grossSales, "item total against the sales overview");
}

TEST_F(ReportDayTest, TheOpenBatchHoldsTheCardPaymentsOfEachDevice) {
  const Json rows = rowsOf(CommonReportSQLQueries::getRemoteShiftSumQuery(std::nullopt));
  std::map<QString, std::pair<int, double>> byDevice;
  for (const Json& row : rows)
    byDevice[json::text(row, "payment_device_id")] = {json::textForm(row["count"]).toInt(),
                                                     json::toDouble(json::textForm(row["total"]))};
  ASSERT_EQ(byDevice.size(), 2u) << rows.dump();
  EXPECT_EQ(byDevice[counter.id].first, 1);
  near(byDevice[counter.id].second, 24.84, "Counter");
  EXPECT_EQ(byDevice[bar.id].first, 1);
  near(byDevice[bar.id].second, 13.77, "Bar");
  near(byDevice[counter.id].second + byDevice[bar.id].second, day.card, "the batch against the card payments");
}

TEST_F(ReportDayTest, DualPricingSplitsTheSameCashAndCardTheSalesOverviewCounts) {
  std::map<QString, DualPricingReportModel> byName;
  for (const DualPricingReportModel& m : dualPricing()) byName[m.name] = m;
  ASSERT_TRUE(byName.count(QStringLiteral("Card")) && byName.count(QStringLiteral("Cash")));
  const DualPricingReportModel& card = byName[QStringLiteral("Card")];
  const DualPricingReportModel& cash = byName[QStringLiteral("Cash")];
  // Without a price increase nothing is taken off the card takings.
  near(card.grossTotal, day.card, "card gross");
  near(card.dualPriceFee, 0, "card fee");
  near(card.received, card.grossTotal - card.dualPriceFee, "card received");
  near(cash.grossTotal, day.cash + day.tips, "cash gross");
  near(cash.tips + card.tips, day.tips, "tips");
}

}  // namespace
