#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>

#include "core/l10n/app_localizations.h"
#include "core/utils/employee_utils.h"
#include "domain/reports/report_day_fixture.h"
#include "domain/reports/shift_device_sums.h"
#include "domain/reports/shift_report.h"
#include "hardware/printing/receipts/close_batch_report_data.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/receipts/payment_receipt_data.h"

namespace {

class ReportDayTest : public ReportDayFixture {
 protected:
  void SetUp() override {
    ReportDayFixture::SetUp();
    makeDay();
  }

  static void near(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 0.005) << what;
  }

  struct Figure {
    const char* what;
    double actual, expected;
  };
  static void expectFigures(std::initializer_list<Figure> figures) {
    for (const Figure& f : figures) near(f.actual, f.expected, f.what);
  }

  std::map<QString, std::pair<int, double>> batchByDevice() {
    std::map<QString, std::pair<int, double>> byDevice;
    for (const Json& row : rowsOf(CommonReportSQLQueries::getRemoteShiftSumQuery(std::nullopt)))
      byDevice[json::text(row, "payment_device_id")] = {json::textForm(row["count"]).toInt(),
                                                       json::toDouble(json::textForm(row["total"]))};
    return byDevice;
  }

  const DayFigures day;
};

TEST_F(ReportDayTest, TheSalesOverviewCountsEveryPaymentTheTerminalTookAndEachDiscountOnce) {
  const SalesOverviewResponse r = salesOverview();
  std::map<QString, double> byType;
  for (const PaymentMethodSummaryModel& p : r.paymentMethods) byType[p.payment_name] = p.amount;
  ASSERT_TRUE(r.paymentTotal && r.sales && r.voidsDiscounts && r.taxesFees && r.audit);
  std::map<QString, double> taxes;
  for (const TaxSum& t : r.taxesFees->taxes) taxes[t.name] += t.sum;
  expectFigures({
      {"cash", byType[QStringLiteral("Cash")], day.cash},
      {"card", byType[QStringLiteral("Card")], day.card},
      {"payment total", r.paymentTotal->amount, day.paymentTotal},
      {"net sales", r.sales->netSales, day.net},
      {"taxes", r.sales->taxes, day.taxes},
      {"gross sales", r.sales->grossSales, day.gross},
      {"tips", r.sales->tips, day.tips},
      {"discounts", r.voidsDiscounts->discountAmount, day.discountAmount},
      {"cash discounts", r.voidsDiscounts->cashDiscountAmount, day.cashDiscountAmount},
      {"refunds", r.voidsDiscounts->refundSum, day.refundSum},
      {"removed items", r.voidsDiscounts->removedItemsAmount, day.removedAmount},
      {"comped", r.audit->compedAmount, day.comped},
      {"VAT", taxes[QStringLiteral("VAT")], day.vat},
      {"city tax", taxes[QStringLiteral("City tax")], day.cityTax},
      {"service fee", taxes[QStringLiteral("Service fee")], day.serviceFee},
  });
  EXPECT_EQ(taxes.size(), 3u);
  EXPECT_EQ(r.voidsDiscounts->discountCount, day.discounts);
  EXPECT_EQ(r.voidsDiscounts->cashDiscountCount, day.cashDiscounts);
  EXPECT_EQ(r.voidsDiscounts->refundCount, day.refunds);
  EXPECT_EQ(r.voidsDiscounts->removedItems, day.removedItems);
  EXPECT_EQ(r.audit->compsCount, day.comps);
  EXPECT_EQ(r.audit->orderCount, day.orders);
  EXPECT_EQ(r.audit->guestCount, day.guests);
  EXPECT_EQ(r.audit->transactionCount, day.transactions);
  EXPECT_EQ(r.audit->openOrdersCount, 0);

  // A refund is of the card that paid, though its row names none.
  ASSERT_EQ(r.cardTypes.size(), 1u);
  EXPECT_EQ(r.cardTypes[0].name, QStringLiteral("VISA"));
  near(r.cardTypes[0].sum, day.card, "card types");

  std::map<QString, const EmployeeSummaryModel*> byName;
  for (const EmployeeSummaryModel& e : r.employees) byName[e.fio] = &e;
  ASSERT_TRUE(byName.count(QStringLiteral("Anna Berg")) && byName.count(QStringLiteral("Tomas Ruiz")));
  struct Staff {
    const char* name;
    int orders;
    double cash, card, tips, cashDrop;
  };
  for (const Staff& s : {Staff{"Anna Berg", 5, 10.70, 53.10, 1.00, 9.70}, Staff{"Tomas Ruiz", 2, 10.00, 23.86, 0, 10.00}}) {
    SCOPED_TRACE(s.name);
    const EmployeeSummaryModel& e = *byName[QString::fromLatin1(s.name)];
    std::map<QString, double> paid;
    for (const PaymentMethodSummaryModel& p : e.paymentMethods) paid[p.payment_name] = p.amount;
    EXPECT_EQ(e.orderCount, s.orders);
    expectFigures({{"cash", paid[QStringLiteral("Cash")], s.cash},
                   {"card", paid[QStringLiteral("Card")], s.card},
                   {"tips", e.tips, s.tips},
                   {"cash drop", e.cashDrop, s.cashDrop}});
  }
  // The employee blocks and the payments block add up to the same money.
  double employeesPaid = 0;
  for (const EmployeeSummaryModel& e : r.employees)
    for (const PaymentMethodSummaryModel& p : e.paymentMethods) employeesPaid += p.amount;
  near(employeesPaid, r.paymentTotal->amount, "employees against payments");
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
  // The sold lines with their own fee; the void and the refund are listed
  // apart from them, the given-away Wine at nothing.
  const Want wanted[] = {{"Ribeye", 1, 26.08}, {"Soup", 2, 10.69}, {"Burger", 2, 28.77}, {"Steak", 1, 20.09},
                         {"Wine", 1, 0},       {"Pasta", 2, 24.00}, {"Salad", 1, 7.00}};
  EXPECT_EQ(byName.size(), std::size(wanted));
  for (const Want& w : wanted) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(byName.count(QString::fromLatin1(w.name)));
    const ReportProductSalesModel& m = byName[QString::fromLatin1(w.name)];
    EXPECT_DOUBLE_EQ(m.total_quantity, w.quantity);
    near(m.total_sum, w.gross, "gross");
  }
  // The voided Salad is the one void: the refund's Pasta is a refund, not a
  // void, and is listed with neither.
  ASSERT_EQ(p.voidProducts.size(), 1u);
  EXPECT_EQ(p.voidProducts[0].name, QStringLiteral("Salad"));
  near(p.voidProducts[0].total_quantity, -1, "void quantity");
  near(p.voidProducts[0].total_sum, -day.removedAmount, "void amount");
  ASSERT_TRUE(p.voidProductsTotal);
  near(p.voidProductsTotal->total_sum, -day.removedAmount, "void total");
  ASSERT_TRUE(p.voidOnlyCategoriesTotal);
  near(p.voidOnlyCategoriesTotal->total_sum, -day.removedAmount, "void categories total");
  ASSERT_TRUE(p.productsTotal);
  const SalesOverviewResponse overview = salesOverview();
  ASSERT_TRUE(overview.sales);
  // The lines sold, less the void and the refund, less the lines' fee, and
  // with the city tax charged on that fee, are the overview's gross.
  near(p.productsTotal->total_sum - day.removedAmount + day.refundSum - day.serviceFee + 0.02,
       overview.sales->grossSales, "item total against the sales overview");
}

// The category lists count what was sold, less the void where they take
// voids in; the refund order's Pasta is no sale in any of them.
TEST_F(ReportDayTest, TheCategoryListsCountTheLinesSoldAndTheVoidNotTheRefund) {
  const ProductSalesReport p = productSales();
  ASSERT_TRUE(p.productsTotal);
  // Ribeye, 2 Soup, 2 Burger, Steak, Wine, 2 Pasta and Salad.
  const double sold = 10, soldSum = p.productsTotal->total_sum;
  struct Case {
    const char* list;
    const std::vector<ReportProductSalesModel>& rows;
    const std::optional<ReportProductSalesModel>& total;
    double quantity, sum;
  };
  const Case cases[] = {
      {"categories", p.categoriesWithoutVoid, p.categoriesWithoutVoidTotal, sold, soldSum},
      {"categories with the void", p.categoriesWithVoid, p.categoriesWithVoidTotal, sold - 1,
       soldSum - day.removedAmount},
      {"top categories", p.topCategories, p.topCategoriesTotal, sold - 1, soldSum - day.removedAmount},
      {"void categories", p.voidOnlyCategories, p.voidOnlyCategoriesTotal, -1, -day.removedAmount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    ASSERT_TRUE(c.total);
    near(c.total->total_quantity, c.quantity, "total quantity");
    near(c.total->total_sum, c.sum, "total");
    // The day's items have no category: one row, the same as the total.
    ASSERT_EQ(c.rows.size(), 1u);
    near(c.rows[0].total_quantity, c.quantity, "row quantity");
    near(c.rows[0].total_sum, c.sum, "row");
  }
}

// The top categories list each category's parent; the lines whose category
// has none are one set of their own, named as having no top category and
// never after one of its categories.
TEST_F(ReportDayTest, TheTopCategoriesNameTheLinesWithoutOneAsSuch) {
  const auto item = [](const char* id, const char* name, const char* parent, const char* sortindex) {
    return Json{{"id", id},           {"name", name}, {"parentid", parent}, {"sortindex", sortindex},
                {"mark_deleted", "0"}, {"isgroup", "0"}};
  };
  // Mains and Starters stand at the top of the menu; Grill sits under Kitchen.
  account->putRows(QStringLiteral("s_items"),
                   Json::array({item("101", "Mains", "0", "3"), item("102", "Starters", "0", "2"),
                                item("104", "Kitchen", "0", "1"), item("103", "Grill", "104", "1"),
                                item("11", "Ribeye", "101", "0"), item("12", "Soup", "102", "0"),
                                item("13", "Burger", "103", "0"), item("14", "Steak", "101", "0"),
                                item("15", "Wine", "101", "0"), item("16", "Pasta", "101", "0"),
                                item("17", "Salad", "102", "0")}));
  const ProductSalesReport p = productSales();
  std::map<QString, double> quantities;
  for (const ReportProductSalesModel& row : p.topCategories) quantities[row.name] += row.total_quantity;
  // The two Burgers under Kitchen; Ribeye, 2 Soup, Steak, Wine and 2 Pasta
  // without a top category (the voided Salad counts off its sale).
  const std::map<QString, double> expected = {{QStringLiteral("Kitchen"), 2},
                                              {AppLocalizations::instance().text(QStringLiteral("noCategory")), 7}};
  EXPECT_EQ(quantities, expected);
}

TEST_F(ReportDayTest, TheOpenBatchHoldsTheCardPaymentsOfEachDeviceWithTheirRefunds) {
  const std::map<QString, std::pair<int, double>> byDevice = batchByDevice();
  ASSERT_EQ(byDevice.size(), 2u);
  EXPECT_EQ(byDevice.at(counter.id).first, 4);
  near(byDevice.at(counter.id).second, day.counterBatch, "Counter");
  EXPECT_EQ(byDevice.at(bar.id).first, 2);
  near(byDevice.at(bar.id).second, day.barBatch, "Bar");
  near(byDevice.at(counter.id).second + byDevice.at(bar.id).second, day.card, "the batch against the card payments");
  // The batch report shows the same open batch of each device, though
  // neither device was ever closed, with no start it could name.
  const QDateTime now = QDateTime::fromString(BackOfficeAccount::now(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  const Json periods = rowsOf(CommonReportSQLQueries::getBatchReportQuery(
      CommonReportSQLQueries::batchPeriodCondition(QDateTime(now.date(), QTime(0, 0)), now.addSecs(60))));
  std::map<QString, double> reported;
  for (const Json& row : periods) {
    EXPECT_TRUE(row["end_shift_close_time"].is_null() && row["start_shift_close_time"].is_null()) << row.dump();
    reported[json::text(row, "payment_device_name")] = json::toDouble(json::textForm(row["total_sum"]));
  }
  ASSERT_EQ(reported.size(), 2u) << periods.dump();
  near(reported[counter.name], day.counterBatch, "Counter in the batch report");
  near(reported[bar.name], day.barBatch, "Bar in the batch report");
}

// A gateway whose batch answer the report has no rows for (Kaspi's) closes
// Bar's batch: the report shows and prints the batch as the terminal's own
// payment rows add it up, read before the close; a failed read still closes
// the batch, with the gateway's rows alone.
TEST_F(ReportDayTest, TheBatchCloseReportHoldsTheBatchAsTheTerminalsPaymentsAddItUp) {
  scriptProviders();
  const SPaymentDevice gateway = device(bar.id, AppTerminalTypeProvider::kaspi, bar.name);
  const bool held = ApplicationRights::posInterfaceSettings.edit;
  ApplicationRights::posInterfaceSettings.edit = true;
  struct Case {
    const char* name;
    bool readable;
  };
  for (const Case& c : {Case{"read", true}, Case{"read failed", false}}) {
    SCOPED_TRACE(c.name);
    TerminalBloc::Services s = services();
    const auto reports = getReports();
    s.openBatch = [reports, readable = c.readable](QString deviceId) -> QCoro::Task<OpenBatchFigures> {
      if (!readable) throw std::runtime_error("no answer");
      co_return co_await openBatchOf(reports, std::move(deviceId));
    };
    makeBloc(std::move(s));
    this->reports->batches.clear();
    drive(TerminalCloseBatch{gateway}, {TerminalBlocStatus::completed, TerminalBlocStatus::failed,
                                    TerminalBlocStatus::cancel});
    ASSERT_EQ(bloc->state().status, TerminalBlocStatus::completed)
        << bloc->state().error.value_or(QString()).toStdString();
    ASSERT_EQ(this->reports->batches.size(), 1u);
    const RecordingReports::Batch& batch = this->reports->batches[0];
    CloseBatchReportData data;
    data.batchData = batch.section;
    data.provider = AppTerminalTypeProvider::kaspi;
    data.own = batch.own;
    const Json rows = data.toJson()["content"]["data"];
    if (!c.readable) {
      EXPECT_FALSE(batch.own);
      EXPECT_TRUE(rows.empty()) << rows.dump();
      continue;
    }
    ASSERT_TRUE(batch.own);
    EXPECT_EQ(batch.own->count, 2);
    expectFigures({{"sales", batch.own->sales, day.barBatch},
                   {"tips", batch.own->tips, 0},
                   {"total", batch.own->total, day.barBatch}});
    EXPECT_EQ(rows.value("Transactions", Json()), "2") << rows.dump();
    EXPECT_EQ(rows.value("Sales", Json()), "$ 23.86");
    EXPECT_EQ(rows.value("Tips", Json()), "$ 0.00");
    EXPECT_EQ(rows.value("Total", Json()), "$ 23.86");
  }
  ApplicationRights::posInterfaceSettings.edit = held;
}

// The demo's virtual device keeps no batch: its close says only that it was
// done. Bar's batch closes with the batch as the terminal's payment rows add
// it up, its close is in the log, and Bar's next batch starts empty while
// Counter's stays open.
TEST_F(ReportDayTest, AVirtualDevicesBatchClosesWithTheTerminalsOwnFigures) {
  const bool held = ApplicationRights::posInterfaceSettings.edit;
  ApplicationRights::posInterfaceSettings.edit = true;
  TerminalBloc::Services s = services();
  s.reasons = sl<OrderReasonsWriter>();
  const auto reports = getReports();
  s.openBatch = [reports](QString deviceId) -> QCoro::Task<OpenBatchFigures> {
    co_return co_await openBatchOf(reports, std::move(deviceId));
  };
  makeBloc(std::move(s));
  this->reports->batches.clear();
  // The close comes a minute after the day's last payment.
  BackOfficeAccount::setClockOffset(60);
  drive(TerminalCloseBatch{bar}, {TerminalBlocStatus::completed, TerminalBlocStatus::failed,
                                  TerminalBlocStatus::cancel});
  ApplicationRights::posInterfaceSettings.edit = held;
  ASSERT_EQ(bloc->state().status, TerminalBlocStatus::completed)
      << bloc->state().error.value_or(QString()).toStdString();
  ASSERT_EQ(this->reports->batches.size(), 1u);
  const RecordingReports::Batch& batch = this->reports->batches[0];
  ASSERT_TRUE(batch.own);
  EXPECT_EQ(batch.own->count, 2);
  expectFigures({{"sales", batch.own->sales, day.barBatch}, {"total", batch.own->total, day.barBatch}});
  CloseBatchReportData data;
  data.batchData = batch.section;
  data.provider = AppTerminalTypeProvider::virtualTerminal;
  data.own = batch.own;
  const Json rows = data.toJson()["content"]["data"];
  EXPECT_EQ(rows.value("Transactions", Json()), "2") << rows.dump();
  EXPECT_EQ(rows.value("Sales", Json()), "$ 23.86");
  EXPECT_EQ(rows.value("Tips", Json()), "$ 0.00");
  EXPECT_EQ(rows.value("Total", Json()), "$ 23.86");

  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (const LogOperation& l : operationsLog())
          if (l.reason == QStringLiteral("close_batch")) return true;
        return false;
      },
      3000));
  std::map<QString, std::pair<int, double>> open = batchByDevice();
  EXPECT_EQ(open[bar.id].first, 0);
  near(open[bar.id].second, 0, "Bar after its close");
  EXPECT_EQ(open[counter.id].first, 4);
  near(open[counter.id].second, day.counterBatch, "Counter");
}

// Dual pricing and the Yorv home's saving come from one calculation: the fee
// is the 4 % increase inside what the cards took (76.96 x 4 / 104), the split
// order lends each side only its own share.
TEST_F(ReportDayTest, DualPricingSplitsTheSameCashAndCardTheSalesOverviewCounts) {
  std::map<QString, DualPricingReportModel> byName;
  const std::vector<DualPricingReportModel> rows = dualPricing();
  for (const DualPricingReportModel& m : rows) byName[m.name] = m;
  ASSERT_TRUE(byName.count(QStringLiteral("Card")) && byName.count(QStringLiteral("Cash")));
  const DualPricingReportModel& card = byName[QStringLiteral("Card")];
  const DualPricingReportModel& cash = byName[QStringLiteral("Cash")];
  double saving = 0;
  for (const DualPricingReportModel& m : rows) saving += m.dualPriceFee;
  expectFigures({
      {"card gross", card.grossTotal, day.card},
      {"card fee", card.dualPriceFee, 2.96},
      {"card received", card.received, 74.00},
      {"card tips", card.tips, 0},
      // The live taxes' share of each card payment, without the increase.
      {"card taxes", card.taxMinusProcessingFee, 3.688},
      // 24.84 + 15.00 + 20.00 x 10.09 / 20.09 + 24.00 - 12.00 + 15.00, over 1.04.
      {"card original prices", card.origPriceTotal, 73.93},
      {"cash gross", cash.grossTotal, day.cash + day.tips},
      {"cash fee", cash.dualPriceFee, 0},
      {"cash received", cash.received, day.cash + day.tips},
      {"cash tips", cash.tips, day.tips},
      // 0.21 and 0.39 x 10.00 / 20.09.
      {"cash taxes", cash.taxMinusProcessingFee, 0.404},
      // 12.00 and 20.00 x 10.00 / 20.09, over 1.04.
      {"cash original prices", cash.origPriceTotal, 21.11},
      {"the saving on the Yorv home", saving, card.dualPriceFee},
      // Every payment on one side only.
      {"both sides against the payments", card.grossTotal + cash.grossTotal - day.tips, day.paymentTotal},
      {"fee and received against the takings", card.dualPriceFee + card.received, card.grossTotal},
  });
}

// The home of the Yorv edition shows the overview's gross and tips beside
// the dual pricing saving.
TEST_F(ReportDayTest, TheWaiterReportsAndTheYorvHomeAgreeWithTheOverview) {
  struct Waiter {
    const char* id;
    const char* voids;
    const char* discounts;
    const char* cashDiscounts;
    const char* exempt;
    double cash, card;
  };
  for (const Waiter& w : {Waiter{kAnna, "7.0", "1.2", "0.32", "1", 10.70, 53.10},
                          Waiter{kTomas, "0", "1.5", "0.3", "0", 10.00, 23.86}}) {
    SCOPED_TRACE(w.id);
    const WaiterReportResponse r = waiterReport(w.id);
    EXPECT_NEAR(r.voidAmount.toDouble(), QString::fromLatin1(w.voids).toDouble(), 0.005);
    EXPECT_NEAR(r.discountSum.toDouble(), QString::fromLatin1(w.discounts).toDouble(), 0.005);
    EXPECT_NEAR(r.cashDiscountAmount.toDouble(), QString::fromLatin1(w.cashDiscounts).toDouble(), 0.005);
    EXPECT_EQ(r.taxExemptCount.toDouble(), QString::fromLatin1(w.exempt).toDouble());
    std::map<QString, double> paid;
    for (const PaymentMethodSummaryModel& p : r.paymentMethods) paid[p.payment_name] = p.amount;
    near(paid[QStringLiteral("Cash")], w.cash, "cash");
    near(paid[QStringLiteral("Card")], w.card, "card");
  }
  const SalesOverviewResponse overview = salesOverview();
  ASSERT_TRUE(overview.sales);
  near(overview.sales->grossSales, day.gross, "the home's gross");
  near(overview.sales->tips, day.tips, "the home's tips");
}

// Every audited operation of the day is in the log of operations, and the
// Quenda end of day lists each card payment of the shift with its refund.
TEST_F(ReportDayTest, TheLogOfOperationsAndTheQuendaEndOfDayShowTheDay) {
  // Each operation of the day once, on its line or its order, with the
  // reason typed and the line's price.
  struct Logged {
    const char* kind;
    const char* reason;
    const char* line;
    double price;
  };
  const Logged wanted[] = {{"discount_item", "Regular", "Soup", 6.00},
                           {"discount_order", "Staff", "", 0},
                           // The given-away line keeps its price in the reason.
                           {"compliment", "Birthday (previous price: 8.0)", "Wine", 0},
                           {"remove_item", "Guest changed mind", "Salad", 7.00},
                           {"tax_exempt", "Diplomat", "", 0}};
  std::multimap<QString, LogOperation> logged;
  for (const LogOperation& l : operationsLog()) logged.emplace(l.reason.value_or(QString()), l);
  EXPECT_EQ(logged.size(), std::size(wanted));
  for (const Logged& w : wanted) {
    SCOPED_TRACE(w.kind);
    ASSERT_EQ(logged.count(QString::fromLatin1(w.kind)), 1u);
    const LogOperation& l = logged.find(QString::fromLatin1(w.kind))->second;
    EXPECT_EQ(l.details.value_or(QString()), QString::fromLatin1(w.reason));
    EXPECT_EQ(l.t_order_name.value_or(QString()), QString::fromLatin1(w.line));
    near(l.t_order_price.value_or(QString()).toDouble(), w.price, "the line's price");
    EXPECT_EQ(l.employee.value_or(QString()), QStringLiteral("Anna Berg"));
  }

  WorkShift shift;
  shift.employeeId = QString::fromLatin1(kAnna);
  const QDateTime now = QDateTime::fromString(BackOfficeAccount::now(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  shift.clockIn = QDateTime(now.date(), QTime(0, 0));
  std::vector<ShiftPayment> payments;
  for (const Json& row : rowsOf(ShiftReportRules::paymentQuery(shift, QString::fromLatin1(kCard), now.addSecs(60))))
    payments.push_back(ShiftPayment::fromJson(row));
  ShiftReportRules::mergeChildren(payments);
  std::map<QString, double> byOrder;
  for (const ShiftPayment& p : payments) byOrder[p.orderid] = p.sum.toDouble();
  ASSERT_EQ(byOrder.size(), 3u);
  near(byOrder[QStringLiteral("9101")], 26.10, "9101");
  near(byOrder[QStringLiteral("9105")], 12.00, "9105 with its refund");
  near(byOrder[QStringLiteral("9106")], 15.00, "9106");
}

}  // namespace

namespace {

// A refund gives back what the guest paid for the lines, the line's, the
// order's and the cash discount taken off, and the reports count it as a
// refund only: the discounts given stay as they were given.
class ReportDayRefundTest : public ReportDayTest {
 protected:
  // The refund order of `count` of the stored line, totalled as the
  // part-refund screen totals it before it is stored.
  DOrder refundOf(const QString& orderId, const QString& lineId, int count) {
    int issued = 0;
    AOrder refund = partRefundOrder({{lineId, count}}, reload(orderId), QStringLiteral("99"),
                                    [&issued] { return QStringLiteral("99") + QString::number(++issued); });
    std::vector<TOrder> lines = refund.tOrders;
    OrderCalcArgs calc;
    calc.tOrders = &lines;
    run(sl<OrderMath>()->calc(refund.dOrder, calc));
    return refund.dOrder;
  }
};

TEST_F(ReportDayRefundTest, ARefundGivesBackWhatWasPaidAfterTheDiscounts) {
  struct Case {
    const char* what;
    const char* order;
    const char* line;
    double total, tax;
  };
  // 9102: one Soup of two at 5.40 after its 10 % off, less its share of the
  // 0.32 cash discount, 5.24, with the city tax 0.10 on that.
  // 9103: the Burger at 13.50 after the order's 10 % off, city tax 0.27.
  const Case cases[] = {{"line and cash discount", "9102", "91021", -5.34, -0.10},
                        {"order discount", "9103", "91031", -13.77, -0.27}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DOrder refund = refundOf(QString::fromLatin1(c.order), QString::fromLatin1(c.line), 1);
    near(refund.totalsum, c.total, "refund total");
    near(refund.totalsum - refund.subtotal + refund.discountsum, c.tax, "city tax");
    near(refund.discountsum, 0, "discount of the refund");
  }
}

TEST_F(ReportDayRefundTest, TheReportsCountARefundedDiscountOnce) {
  // Tomas's Burger of 9103 (13.77 after 10 % off the order) goes back to the
  // card on Bar.
  partRefund(reload(QStringLiteral("9103")), QStringLiteral("91031"), 1, bar);
  const SalesOverviewResponse r = salesOverview();
  ASSERT_TRUE(r.paymentTotal && r.sales && r.voidsDiscounts);
  expectFigures({
      {"payment total", r.paymentTotal->amount, day.paymentTotal - 13.77},
      {"net sales", r.sales->netSales, day.net - 13.50},
      {"discounts", r.voidsDiscounts->discountAmount, day.discountAmount},
      {"refunds", r.voidsDiscounts->refundSum, day.refundSum - 13.77},
  });
  EXPECT_EQ(r.voidsDiscounts->discountCount, day.discounts);
  EXPECT_EQ(r.voidsDiscounts->refundCount, day.refunds + 1);
  EXPECT_NEAR(waiterReport(kTomas).discountSum.toDouble(), 1.50, 0.005);
  near(batchByDevice().at(bar.id).second, day.barBatch - 13.77, "Bar's batch");
  double card = 0;
  for (const DualPricingReportModel& m : dualPricing())
    if (m.name == QStringLiteral("Card")) card = m.grossTotal;
  near(card, day.card - 13.77, "dual pricing card");
}

}  // namespace

namespace {

// An order with a line's discount and the order's own, paid, as its paper
// names them: the caption over the discount sum is the order's reason and
// rate, the line's reason stays at its line.
class DiscountedPaperTest : public ReportDayFixture {
 protected:
  Json paperOf(const AOrder& paid) {
    PaymentReceiptData data;
    data.order = reload(paid.dOrder.id);
    data.typesOfPayment = {STypesPayment{.id = kCash, .name = "Cash"}, STypesPayment{.id = kCard, .name = "Card"}};
    data.salesPoint = point();
    data.context.cashPaymentTypeId = QString::fromLatin1(kCash);
    data.orderMath = sl<OrderMath>();
    if (!data.order.tOrderPriceTypes.empty()) data.payment = data.order.tOrderPriceTypes.back();
    return run(data.toJson());
  }

  // The paper's money rows as printed, "label" and amount, in their order.
  std::vector<std::pair<QString, double>> printedRows(const Json& paper) {
    static const QRegularExpression money(QStringLiteral("^(.*\\S)\\s+(-?)\\$ ([0-9]+\\.[0-9]+)\\s*$"));
    Templates templates(sl<GetLocalSettings>());
    std::vector<std::pair<QString, double>> rows;
    for (QString line : run(templates.receiptText(paper, std::nullopt, TemplateType::paymentReceipt))) {
      line.remove(QStringLiteral("%b"));
      const QRegularExpressionMatch m = money.match(line);
      if (!m.hasMatch()) continue;
      const double amount = m.captured(3).toDouble();
      rows.emplace_back(m.captured(1).trimmed(), m.captured(2).isEmpty() ? amount : -amount);
    }
    return rows;
  }

  // Soup 2 x 6.00 and bread 4.00, discounted as `c` says and paid by card.
  struct Discounts {
    const char* soupReason;   // none: no discount on the soup (50 %)
    const char* breadReason;  // none: no discount on the bread (25 %)
    const char* orderReason;  // none: no order discount (10 %)
  };
  AOrder paidOrder(const QString& id, const Discounts& c) {
    order(id, kAnna, {{"Soup", "12", 6.00, 2}, {"Bread", "18", 4.00, 1}});
    AOrder stored = reload(id);
    if (c.soupReason) stored = discountLine(id, id + QStringLiteral("1"), 50, QString::fromUtf8(c.soupReason));
    if (c.breadReason) stored = discountLine(id, id + QStringLiteral("2"), 25, QString::fromUtf8(c.breadReason));
    if (c.orderReason) stored = discountOrder(id, 10, QString::fromUtf8(c.orderReason));
    return payCard(stored, stored.dOrder.totalsum, counter);
  }
};

TEST_F(DiscountedPaperTest, TheItemsAddUpToTheSubtotalAndEachDiscountIsListedOnceBelowIt) {
  struct Case {
    const char* name;
    Discounts discounts;
    std::vector<std::pair<QString, double>> below;  // the discount rows under the subtotal
  };
  // 50 % off the soup is 6.00, 25 % off the bread 1.00; 10 % off the order
  // after them: 1.00 after the soup's, 0.90 after both, 1.60 alone.
  const std::vector<Case> cases = {
      {"a line's and the order's", {"Staff meal", nullptr, "Regular"},
       {{"Discount Staff meal 50%", -6.00}, {"Discount Regular 10%", -1.00}}},
      {"two lines' and the order's", {"Staff meal", "Stale", "Regular"},
       {{"Discount Staff meal 50%", -6.00}, {"Discount Stale 25%", -1.00}, {"Discount Regular 10%", -0.90}}},
      {"only the order's", {nullptr, nullptr, "Regular"}, {{"Discount Regular 10%", -1.60}}},
      {"only a line's", {"Staff meal", nullptr, nullptr}, {{"Discount Staff meal 50%", -6.00}}},
      {"none", {nullptr, nullptr, nullptr}, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AOrder paid = paidOrder(QStringLiteral("93") + QString::number(++n), c.discounts);
    const std::vector<std::pair<QString, double>> rows = printedRows(paperOf(paid));
    const auto subtotal = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.first == u"Subtotal"; });
    ASSERT_NE(subtotal, rows.end());
    EXPECT_DOUBLE_EQ(subtotal->second, 16.00);
    double items = 0;
    for (auto row = rows.begin(); row != subtotal; ++row) {
      EXPECT_FALSE(row->first.startsWith(u"Discount")) << row->first.toStdString();
      items = DecimalExtension::correct(items + row->second);
    }
    EXPECT_DOUBLE_EQ(items, subtotal->second);
    std::vector<std::pair<QString, double>> below;
    double added = subtotal->second;
    for (auto row = subtotal + 1; row != rows.end() && row->first != u"Order total"; ++row) {
      if (row->first.startsWith(u"Discount")) below.push_back(*row);
      if (!row->first.startsWith(u"Included")) added = DecimalExtension::correct(added + row->second);
    }
    EXPECT_EQ(below, c.below);
    // The paper adds up as printed to what was paid.
    EXPECT_DOUBLE_EQ(added, DecimalExtension::correct(paid.dOrder.totalsum));
  }
}

// A venue's own template made for one discount row reads what it read: the
// lines' discounts among the items, the one row of every discount.
TEST_F(DiscountedPaperTest, AVenuesTemplateOfOneDiscountRowPrintsAsItDid) {
  const QString venues = QStringLiteral(
      "&forRow({content.items};\"{title}\";\"{value}\")\n"
      "&row(\"{labels.subtotalTitle}\";\"{content.subtotal}\") ?? {content.showSubtotal}\n"
      "&row(\"{labels.discountSumTitle}\";\"{content.discountSum}\") ?? {content.showDiscountSum}\n"
      "&row(\"{labels.totalSumTitle}\";\"{content.totalSum}\") ?? {content.totalSum}");
  setting("printouts.payment_receipt_text", Templates::toStoredForm(venues));
  const AOrder paid = paidOrder(QStringLiteral("9401"), {"Staff meal", nullptr, "Regular"});
  const double total = DecimalExtension::correct(paid.dOrder.totalsum);
  const std::vector<std::pair<QString, double>> expected = {
      {"2 Soup", 12.00}, {"Discount Staff meal 50%", -6.00}, {"Bread", 4.00},
      {"Subtotal", 16.00}, {"Discount Regular 10%", -7.00}, {"Order total", total}};
  EXPECT_EQ(printedRows(paperOf(paid)), expected);
}

TEST_F(DiscountedPaperTest, TheDiscountCaptionNamesTheOrdersDiscountNotALines) {
  struct Case {
    const char* name;
    const char* lineReason;   // none: no line discount
    const char* orderReason;  // none: no order discount
    const char* caption;
    double discountSum;
  };
  // Soup 2 x 6.00 and bread 4.00: 50 % off the soup is 6.00, 10 % off the
  // order 1.00 after it (10 % of 16.00 without it: 1.60).
  const Case cases[] = {
      {"both", "Staff meal", "Regular", "Discount Regular 10%", 7.00},
      {"only the order's", nullptr, "Regular", "Discount Regular 10%", 1.60},
      {"only a line's", "Staff meal", nullptr, "Discount Staff meal", 6.00},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("92") + QString::number(++n);
    order(id, kAnna, {{"Soup", "12", 6.00, 2}, {"Bread", "18", 4.00, 1}});
    AOrder stored = reload(id);
    if (c.lineReason) stored = discountLine(id, id + QStringLiteral("1"), 50, QString::fromLatin1(c.lineReason));
    if (c.orderReason) stored = discountOrder(id, 10, QString::fromLatin1(c.orderReason));
    ASSERT_NEAR(stored.dOrder.discountsum, c.discountSum, 0.005);
    const AOrder paid = payCard(stored, stored.dOrder.totalsum, counter);
    const Json paper = paperOf(paid);
    EXPECT_EQ(paper["labels"]["discountSumTitle"], c.caption);
    EXPECT_EQ(paper["content"]["discountSum"],
              "-" + DecimalExtension::correctWithMark(c.discountSum).toStdString());
  }
}

}  // namespace
