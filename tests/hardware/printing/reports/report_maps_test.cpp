/*
 * Checks the JSON maps behind the printed reports and, for several of them, the text lines that
 * the templates make of them. A test fills a report's state, turns it into a map with the fixed
 * data of environment(), and either reads fields under "content" or passes the map with its
 * template to render(). Expected captions are looked up with tr(), so the language must be loaded
 * first, which the fixture does before each test. Templates for batches and employees are
 * generated for a given count, and that count has to fit the numbered keys of the map.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QRegularExpression>

#include "core/l10n/app_localizations.h"
#include "hardware/printer/generator_text.h"
#include "hardware/printer/template_text.h"
#include "hardware/printing/reports/batch_report_data.h"
#include "hardware/printing/reports/daily_report_data.h"
#include "hardware/printing/reports/product_report_data.h"
#include "hardware/printing/reports/receipt_test.h"
#include "hardware/printing/reports/report_waiter.h"
#include "hardware/printing/reports/waiter_clock_time_stamp.h"
#include "hardware/printing/reports/waiter_report_data.h"
#include "hardware/printing/receipts/fiscal_report.h"

namespace {

using ReportFrame::tr;

// The one "now" of these tests, in local time because the reports print local times. Periods and
// shifts are set relative to it.
const QDateTime kNow(QDate(2026, 1, 15), QTime(12, 0), Qt::LocalTime);

// Version and build date are kept apart here and are printed joined, as "1.0.0.06101502".
// Workplace and order settings stay unset; tests that need them add them to their copy.
ReportEnvironment environment() {
  ReportEnvironment env;
  env.version = QStringLiteral("1.0.0");
  env.buildDate = QStringLiteral("06101502");
  SAutomatedPoint point;
  point.nameForPrint = QStringLiteral("Bistro");
  point.cashid = QStringLiteral("1");
  point.slipid = QStringLiteral("2");
  env.salesPoint = point;
  env.now = kNow;
  return env;
}

// The width is counted in characters per line and decides where columns end, so tests that look at
// positions pass it explicitly.
QStringList render(const QString& templateText, const Json& report, int width = 45) {
  return GeneratorText(width).templateToList(templateText, report);
}

// Compares from the first character, so a caption in the middle of a line does not count.
bool anyStartsWith(const QStringList& lines, const QString& prefix) {
  for (const QString& line : lines)
    if (line.startsWith(prefix)) return true;
  return false;
}

// The translations are shared by the whole process. Loading English before each test also undoes
// the switch to another language made by an earlier one.
class ReportMapsTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

// --- waiter report -------------------------------------------------------

PaymentMethodSummaryModel method(const char* id, const char* name, double amount) {
  // The tests for the waiter report use id "1" for cash and "2" for card; several methods may
  // share an id and differ by name.
  return {.payment_id = QString::fromLatin1(id), .payment_name = QString::fromLatin1(name), .amount = amount};
}

// The deduction is given as text, as the order settings hold it, and "0" means that nothing is
// taken from the tips.
Json waiterContent(WaiterReportState state, const char* deduction = "0") {
  ReportEnvironment env = environment();
  env.orderSettings = Json{{"tips_deduction", deduction}};
  return WaiterReportData(std::move(state), env).toJson()["content"];
}

TEST_F(ReportMapsTest, TipsOutFollowsTheDeductionPercent) {
  struct Case {
    double tips;
    const char* percent;
    double tipsOut;
    // The two flags never hold together: a deduction shows the tips paid out, no deduction shows
    // the plain tips, and without tips neither row appears.
    bool showTipsOut, showTips;
  };
  // With tips of 20 and 10 percent, 2 is held back and 18 paid out; with 0 percent the full 20
  // remains.
  const Case cases[] = {{20, "10", 18, true, false}, {20, "0", 20, false, true}, {0, "0", 0, false, false}};
  for (const Case& c : cases) {
    WaiterReportState state;
    state.employeeSummary = EmployeeSummaryModel{.tips = c.tips};
    const Json content = waiterContent(state, c.percent);
    EXPECT_DOUBLE_EQ(content["tipsOut"].get<double>(), c.tipsOut) << c.percent;
    EXPECT_EQ(content["showTipsOut"], c.showTipsOut) << c.percent;
    EXPECT_EQ(content["showTips"], c.showTips) << c.percent;
  }
}

TEST_F(ReportMapsTest, CashDropIsTheCashOfEveryCashMethodLessTipsOut) {
  struct Case {
    std::vector<PaymentMethodSummaryModel> methods;
    const char* caption;
    const char* amount;
  };
  // Tips of 20 less 10 percent leave 18 to pay out. Cash of 50 gives 50 - 18 = 32 to drop. Cash of
  // 10 gives -8, so the caption changes to a payout and the amount prints without its sign as 8.
  // The split of 30 and 20 gives the same 32 as a single 50.
  const std::vector<Case> cases = {
      {{method("1", "Cash", 50)}, "reportsContentCashDrop", "$ 32.00"},
      {{method("1", "Cash", 10)}, "reportsContentCashPayout", "$ 8.00"},
      // Two cash payment types both land in the drawer.
      {{method("1", "Cash", 30), method("1", "Cash USD", 20)}, "reportsContentCashDrop", "$ 32.00"},
      // A method without a name counts for nothing.
      {{method("1", "Cash", 50), method("1", "", 100)}, "reportsContentCashDrop", "$ 32.00"},
  };
  for (const Case& c : cases) {
    WaiterReportState state;
    state.employeeSummary = EmployeeSummaryModel{.tips = 20};
    state.paymentMethods = c.methods;
    const Json deduction = waiterContent(state, "10")["tipsDeductionData"];
    // The amount is stored under its translated caption. With exactly one entry, a wrong caption
    // cannot hide beside the right one, and the lookup below falls back to an empty text and
    // fails.
    ASSERT_EQ(deduction.size(), 1u);
    EXPECT_EQ(deduction.value(json::utf8(tr(c.caption)), ""), c.amount) << c.methods.size();
  }
}

TEST_F(ReportMapsTest, CardTotalAndSalesRowsSkipUnnamedMethods) {
  WaiterReportState state;
  // The card total is 12.5 + 7.5 = 20. The unnamed 40 is left out of the total and of the rows, so
  // four methods give three rows and the voucher is the third.
  state.paymentMethods = {method("2", "Card", 12.5), method("2", "Card 2", 7.5), method("2", "", 40),
                          method("9", "Voucher", 3)};
  const Json content = waiterContent(state);
  EXPECT_EQ(content["total_card_sum"], "$ 20.00");
  ASSERT_EQ(content["sales"].size(), 3u);
  EXPECT_EQ(content["sales"][2], (Json{{"name", "Voucher"}, {"quantity", "$ 3.00"}}));
}

TEST_F(ReportMapsTest, OpenShiftShowsCurrentShiftRowsAndHoursOfZeroAreHidden) {
  WaiterReportState state;
  // A shift with a start but no end counts as still open, so its end prints as dashes.
  state.startShiftTime = QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::LocalTime);
  state.totalHours = QStringLiteral("0:00");
  // A text that is no number reads as zero: the row is hidden, but its amount is still filled in
  // as "$ 0.00".
  state.unpaidChecks = QStringLiteral("n/a");
  Json content = waiterContent(state);
  EXPECT_EQ(content["showCurrentShiftInfo"], true);
  EXPECT_EQ(content["end_shift_time"], "--:--");
  EXPECT_EQ(content["start_shift_time"], "01/15/2026 09:00 AM");
  EXPECT_EQ(content["showTotalHours"], false);
  EXPECT_EQ(content["showOpened_orders"], false);
  EXPECT_EQ(content["opened_orders"], "$ 0.00");

  // The same state, now closed. The end time alone switches the current-shift rows off, and hours
  // and unpaid checks show once they are not zero.
  state.endShiftTime = kNow;
  state.totalHours = QStringLiteral("3:00");
  state.unpaidChecks = QStringLiteral("12.5");
  content = waiterContent(state);
  EXPECT_EQ(content["showCurrentShiftInfo"], false);
  EXPECT_EQ(content["showTotalHours"], true);
  EXPECT_EQ(content["opened_orders"], "$ 12.50");
}

TEST_F(ReportMapsTest, ShiftTimesPrintInTheSameLocalTimeAsThePeriod) {
  // One instant written in three offsets: 04:00 in UTC is 09:00 at +5 and 01:00 at -3. All must
  // print alike, so a time has to be converted to local time before formatting, not printed with
  // the clock reading it carries.
  const QDateTime instant(QDate(2026, 1, 15), QTime(4, 0), Qt::UTC);
  WaiterReportState state;
  state.dateFrom = instant;
  state.startShiftTime = instant.toOffsetFromUtc(5 * 3600);
  state.endShiftTime = instant.toOffsetFromUtc(-3 * 3600);
  const Json content = waiterContent(state);
  EXPECT_EQ(content["start_shift_time"], content["from"]);
  EXPECT_EQ(content["end_shift_time"], content["from"]);
}

TEST_F(ReportMapsTest, WaiterTemplatePrintsTheRowsItsFlagsAllow) {
  WaiterReportState state;
  // Tips of 20 at 10 percent pay out 18, so 50 in cash leaves the drop of 32 that is expected
  // below.
  state.employeeSummary = EmployeeSummaryModel{.fio = "Ann Lee", .tips = 20};
  state.paymentMethods = {method("1", "Cash", 50)};
  state.startShiftTime = kNow.addSecs(-3600);
  for (const char* hours : {"0:00", "7:15"}) {
    state.totalHours = QString::fromLatin1(hours);
    ReportEnvironment env = environment();
    env.orderSettings = Json{{"tips_deduction", "10"}};
    const QStringList lines = render(TemplateText::waiterReportText(), WaiterReportData(state, env).toJson());
    // Comparing with a std::string compares the characters; two plain char pointers would compare
    // addresses.
    EXPECT_EQ(lines.filter(tr("reportsContentTotalHours")).size(), hours == std::string("0:00") ? 0 : 1) << hours;
    EXPECT_EQ(lines.filter(tr("reportsContentCurrentShiftStart")).size(), 1);
    // The end row prints for an open shift as well, since the open shift shows both of its rows.
    EXPECT_EQ(lines.filter(tr("reportsContentCurrentShiftEnd")).size(), 1);
    const QStringList drop = lines.filter(tr("reportsContentCashDrop"));
    ASSERT_EQ(drop.size(), 1);
    EXPECT_TRUE(drop[0].endsWith("$ 32.00"));
    EXPECT_EQ(lines.filter(QStringLiteral("Ann Lee")).size(), 1);
  }
}

TEST_F(ReportMapsTest, DeductionThatIsNoNumberGivesNoWaiterMap) {
  ReportEnvironment env = environment();
  // Text that is no number must lead to an empty map, so that no report with wrong tips is made. A
  // missing setting is different: it counts as no deduction and the map is built.
  env.orderSettings = Json{{"tips_deduction", "ten"}};
  EXPECT_TRUE(ReportWaiter({}, {}).getWaiterData(env).empty());
  env.orderSettings = nullptr;  // not loaded yet: no deduction
  EXPECT_FALSE(ReportWaiter({}, {}).getWaiterData(env).empty());
}

// --- clock stamp -----------------------------------------------------------

TEST_F(ReportMapsTest, ClockStampPrintsTheRowsOfItsKind) {
  WaiterClockTimeStamp stamp;
  stamp.employee.name = QStringLiteral("Ann Lee");
  stamp.clockIn = QDateTime(QDate(2026, 1, 15), QTime(9, 0, 0), Qt::LocalTime);
  // From 9:00:00 to 17:30:59 is 8 hours, 30 minutes and 59 seconds. The total below is "8:30", so
  // seconds are cut off and not rounded up.
  stamp.clockOut = QDateTime(QDate(2026, 1, 15), QTime(17, 30, 59), Qt::LocalTime);

  // Both times are set in the stamp, so it is the flag and not the presence of a time that selects
  // the rows.
  stamp.isClockOut = false;
  QStringList lines = render(TemplateText::waiterClockTimeStampText(), stamp.toJson(environment()));
  EXPECT_TRUE(anyStartsWith(lines, tr("tableServiceQuendaClockIn")));
  EXPECT_FALSE(anyStartsWith(lines, tr("tableServiceQuendaClockOut")));
  EXPECT_FALSE(anyStartsWith(lines, tr("reportsContentTotalHours")));

  // The total belongs to clocking out, as it needs both times; the stamp for clocking in has no
  // such row.
  stamp.isClockOut = true;
  const Json report = stamp.toJson(environment());
  EXPECT_EQ(report["content"]["total_hours"], "8:30");
  lines = render(TemplateText::waiterClockTimeStampText(), report);
  EXPECT_FALSE(anyStartsWith(lines, tr("tableServiceQuendaClockIn")));
  EXPECT_TRUE(anyStartsWith(lines, tr("tableServiceQuendaClockOut")));
  EXPECT_TRUE(lines.filter(QStringLiteral("8:30")).size() == 1);
}

// --- batch report ----------------------------------------------------------

BatchReportModel batch(const char* name, double saleSum = 10, double saleCount = 1) {
  // The fields must stay in the order in which the model declares them, as designated initializers
  // require it. The batch lasts from an hour before kNow until kNow, with tips of 1 so that its
  // tips row prints.
  return {.payment_device_name = QString::fromLatin1(name),
          .start_shift_close_time = kNow.addSecs(-3600),
          .end_shift_close_time = kNow,
          .tips_sum = 1,
          .sale_sum = saleSum,
          .sale_count = saleCount,
          .refund_count = 1};
}

TEST_F(ReportMapsTest, BatchReportWithoutBatchesPrintsOnlyItsFrame) {
  const Json report = BatchReportData({}, environment()).toJson();
  // Four entries are all the frame needs. Without batches there may be no numbered key such as
  // "name0", because the template for 0 batches has no place for it.
  EXPECT_EQ(report["content"].size(), 4u);
  const QStringList lines = render(TemplateText::batchReportText(0), report);
  EXPECT_EQ(lines.filter(tr("reportsContentBatchInfo")).size(), 1);
  EXPECT_TRUE(lines.filter(tr("reportsContentTerminalName")).isEmpty());
  EXPECT_EQ(lines.filter(QStringLiteral("1.0.0.06101502")).size(), 1);
}

TEST_F(ReportMapsTest, BatchCountsPrintWholeAndWithoutSign) {
  // Halves round away from zero, so 2.5 prints as "3", and a count of -2 loses its sign.
  // Not-a-number must come out as text, since converting it to an integer is undefined.
  const std::pair<double, const char*> cases[] = {{3.0, "3"}, {-2.0, "2"}, {2.5, "3"}, {std::nan(""), "NaN"}};
  for (const auto& [count, text] : cases) {
    BatchReportState state;
    state.batchReportModelList = {batch("T1", 10, count)};
    EXPECT_EQ(BatchReportData(state, environment()).toJson()["content"]["sale_count0"], text) << text;
  }
}

TEST_F(ReportMapsTest, BatchGroupsFollowTheBatchesAndDropZeroSales) {
  BatchReportState state;
  // The first batch has no sales, and the next line also takes its closing time away, so it covers
  // the dropped row and the open period at once.
  state.batchReportModelList = {batch("T1", 0), batch("T2"), batch("T3")};
  state.batchReportModelList[0].end_shift_close_time.reset();
  const Json report = BatchReportData(state, environment()).toJson();
  const Json& content = report["content"];
  EXPECT_EQ(content["name0"], "T1");
  EXPECT_EQ(content["name2"], "T3");
  // An open batch ends at the report's own time, 12:00, and is marked "open"; a closed one shows
  // its closing time without the mark.
  EXPECT_EQ(content["period_end0"], "01/15/2026 12:00 PM open");
  EXPECT_EQ(content["period_end1"], "01/15/2026 12:00 PM");

  // The count passed to the template must equal the number of batches, because the map holds one
  // group of numbered keys per batch.
  const QStringList lines = render(TemplateText::batchReportText(3), report);
  EXPECT_EQ(lines.filter(tr("reportsContentTerminalName")).size(), 3);
  EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^-+$"))).size(), 4);  // the header's and one per batch
  // Two sales rows for three batches, as T1 sold nothing, while all three have tips. The anchor
  // and the space after the caption keep other lines that merely contain the word out of the
  // count.
  EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^") + tr("reportsContentSales") + " ")).size(), 2);
  EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^") + tr("reportsContentTips") + " ")).size(), 3);
}

// --- daily and void reports -----------------------------------------------

TEST_F(ReportMapsTest, DailyReportKeepsWhatIsWorthPrinting) {
  DailyReportData data;
  // Card types and payment methods follow different rules. Of the cards just the zero is dropped,
  // so Amex with -5 stays; of the methods the negative one goes as well, which leaves Card alone.
  data.cardTypes = {{"Visa", 0}, {"Amex", -5}, {"MC", 10}};
  data.paymentMethods = {method("1", "Cash", 0), method("3", "Check", -1), method("2", "Card", 5)};
  // A total of zero gives an empty entry, so no total row is printed under the methods.
  data.paymentTotal = method("", "Total", 0);
  data.employees = {EmployeeSummaryModel{.fio = "Ann"}, EmployeeSummaryModel{.fio = "Bob"}};
  const Json content = data.toJson(environment())["content"];
  ASSERT_EQ(content["card_types_report"].size(), 2u);
  EXPECT_EQ(content["card_types_report"][0]["name"], "Amex");
  EXPECT_EQ(content["card_types_report"][1]["name"], "MC");
  ASSERT_EQ(content["payemnt_methods"].size(), 1u);
  EXPECT_EQ(content["payemnt_methods"][0], (Json{{"name", "Card"}, {"value", "$ 5.00"}}));
  EXPECT_TRUE(content["payemnt_methods_sum"].empty());
  EXPECT_TRUE(content["sales_summary_data"].empty());
  const std::string name = json::utf8(tr("reportsContentName"));
  EXPECT_EQ(content["employee_summary0"][name], "Ann");
  EXPECT_EQ(content["employee_summary1"][name], "Bob");
  // Keys are numbered from 0, so two employees end at 1 and the template below has to be made for
  // 2.
  EXPECT_FALSE(content.contains("employee_summary2"));

  const QString employees = TemplateText::salesOverviewReportText(2);
  // The rows must appear in the template in the order of the employees, since that is the order of
  // printing.
  EXPECT_LT(employees.indexOf("&forRow({content.employee_summary0})"),
            employees.indexOf("&forRow({content.employee_summary1})"));
  const QStringList lines = render(employees, data.toJson(environment()));
  EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^") + tr("reportsContentName") + QStringLiteral(" "))).size(),
            2);
  EXPECT_FALSE(DailyReportData{}.toJson(environment())["content"].contains("employee_summary0"));
}

TEST_F(ReportMapsTest, DailyReportPrintsTaxExemptRowsOnceWhenThereAreExemptions) {
  // Zero and non-zero exemptions run through the same template, so the rows depend on the data
  // alone. The VAT row must print once in both cases.
  for (const double exempt : {0.0, 4.5}) {
    DailyReportData data;
    data.taxesFees = TaxesFeesSummaryModel{.taxes = {{"VAT", 2}}, .taxExemptCount = exempt > 0 ? 2 : 0,
                                           .taxExemptAmount = exempt};
    const QStringList lines = render(TemplateText::salesOverviewReportText(0), data.toJson(environment()));
    const int expected = exempt > 0 ? 1 : 0;
    EXPECT_EQ(lines.filter(tr("reportsContentTaxExemptAmount")).size(), expected) << exempt;
    EXPECT_EQ(lines.filter(tr("reportsContentTaxExemptCount")).size(), expected) << exempt;
    EXPECT_EQ(lines.filter(QStringLiteral("VAT")).size(), 1);
  }
}

TEST_F(ReportMapsTest, VoidReportCountsAreWholeNumbers) {
  // The quantity arrives as text: "3.0" loses its fraction, and empty or unreadable text counts as
  // 0 instead of failing.
  const std::pair<const char*, const char*> cases[] = {{"3.0", "3"}, {"abc", "0"}, {"", "0"}, {"12", "12"}};
  for (const auto& [quantity, text] : cases) {
    VoidReportData data{.removeQuantity = quantity, .removeSum = "1.5"};
    const Json content = data.toJson()["content"];
    EXPECT_EQ(content["removes"], text) << quantity;
    EXPECT_EQ(content["removesAmount"], "$ 1.50");
    // No company name is set in these cases, so the translated placeholder stands in for it.
    EXPECT_EQ(content["companyName"], json::utf8(tr("printingPaymentReceiptNoName")));
  }
  VoidReportData named{.companyName = QStringLiteral("Bistro")};
  EXPECT_EQ(named.toJson()["content"]["companyName"], "Bistro");
}

// --- product report --------------------------------------------------------

TEST_F(ReportMapsTest, ProductReportOfAnEmptyPeriodHasZeroTotals) {
  const Json content = ProductReportData({}, environment()).toJson()["content"];
  for (const char* list : {"products", "void_products", "top_categories", "top_first_categories", "categories",
                           "void_categories"}) {
    EXPECT_TRUE(content[list].empty()) << list;
    // Each list has a partner key ending in "_total" that holds a single row. The total stays,
    // with zeros, even when its list is empty, so the template can still print it.
    const Json total = content[std::string(list) + "_total"];
    ASSERT_EQ(total.size(), 1u) << list;
    EXPECT_EQ(total[0], (Json{{"name", json::utf8(tr("reportsContentTotal"))}, {"quantity", "0"}, {"gross_sales", "$ 0.00"}}));
  }
}

TEST_F(ReportMapsTest, ProductRowsPrintQuantitiesAsCountedAndAmountsAsMoneyInTheirColumns) {
  // In English the translation could equal the built-in name "No Category", and the replacement
  // would go unnoticed. Russian makes the two differ, which the EXPECT_NE below confirms. The next
  // test's set-up loads English again.
  AppLocalizations::instance().load(QStringLiteral("ru"));
  ProductSalesLoaded state;
  state.categories = {{"No Category", 2, 7.5}};
  state.categoriesTotal = ReportProductSalesModel{"", 2, 7.5};
  // The first amount carries a binary rounding remainder and must print as "$ 180.76". Quantities
  // keep their own form: 18 without decimals and 0.25 with both.
  state.products = {{"Ribeye", 18, 180.76000000000002}, {"Cheese by weight", 0.25, 3.1}};
  state.productsTotal = ReportProductSalesModel{"", 18.25, 183.86};
  const Json report = ProductReportData(state, environment()).toJson();
  EXPECT_EQ(report["content"]["categories"][0]["name"], json::utf8(tr("noCategory")));
  EXPECT_NE(tr("noCategory"), QStringLiteral("No Category"));
  struct Want {
    QString name, quantity, amount;
  };
  const std::vector<Want> wants = {{tr("noCategory"), "2", "$ 7.50"},
                                   {"Ribeye", "18", "$ 180.76"},
                                   {"Cheese by weight", "0.25", "$ 3.10"}};
  for (const int width : {45, 32}) {
    SCOPED_TRACE(width);
    const QStringList lines = render(TemplateText::productSalesReportText(), report, width);
    // The quantity column ends at 70 percent of the width, cut to a whole character: 45 gives 31
    // and 32 gives 22.
    const int quantityEnd = width * 70 / 100;
    for (const Want& w : wants) {
      const QStringList row = lines.filter(w.name);
      ASSERT_EQ(row.size(), 1) << w.name.toStdString() << "\n" << lines.join('\n').toStdString();
      EXPECT_EQ(row[0].size(), width) << row[0].toStdString();
      EXPECT_TRUE(row[0].endsWith(QStringLiteral(" ") + w.amount)) << row[0].toStdString();
      // Takes the quantity and one character before it, ending at the column's edge. At width 45
      // "18" is read from position 28 for 3 characters and must be " 18"; the leading space shows
      // that no further digit or name runs into it.
      EXPECT_EQ(row[0].mid(quantityEnd - w.quantity.size() - 1, w.quantity.size() + 1),
                QStringLiteral(" ") + w.quantity)
          << row[0].toStdString();
    }
  }
}

// --- fiscal kassa ----------------------------------------------------------

Json payment(Json sum, Json type) { return Json{{"Sum", sum}, {"Type", type}}; }

TEST_F(ReportMapsTest, FiscalOperationsAddUpByPaymentSide) {
  struct Case {
    Json payments;
    const char *cash, *card, *sum;
  };
  // Type "0" is cash and the other types here count as card. In the last case 20.5 and 4 make 24.5
  // on cards, and 3 in cash brings the sum to 27.5. Amounts and types may be text or numbers. The
  // sum keeps a decimal, "150.0", where the cash prints as "150".
  const Case cases[] = {
      {Json::array(), "0", "0", "0.0"},
      {Json::array({payment("100", "0"), payment(50, "0")}), "150", "0", "150.0"},
      {Json::array({payment(1500, 0)}), "1500", "0", "1500.0"},
      {Json::array({payment("20.5", "1"), payment(4, 2), payment(3, "0")}), "3", "24.5", "27.5"},
  };
  for (const Case& c : cases) {
    const FiscalReportSumSale sale =
        WebkassaKassaReportData::getSaleData(Json{{"PaymentsByTypesApiModel", c.payments}, {"Change", 0}});
    EXPECT_EQ(sale.cash, c.cash) << c.payments.dump();
    EXPECT_EQ(sale.card, c.card) << c.payments.dump();
    EXPECT_EQ(sale.sum, c.sum) << c.payments.dump();
    // No count was given, and the missing value is turned into the text "null" rather than "0".
    EXPECT_EQ(sale.count, "null");
    EXPECT_EQ(sale.change, "0");
  }
  // A broken amount or a missing list of payments must throw, unlike an empty list, which is a
  // valid operation with zero sums.
  EXPECT_THROW(WebkassaKassaReportData::getSaleData(
                   Json{{"PaymentsByTypesApiModel", Json::array({payment("ten", "0")})}}),
               std::exception);
  EXPECT_THROW(WebkassaKassaReportData::getSaleData(Json{{"Count", 1}}), std::invalid_argument);
}

// A full answer in which the four operations share the same figures: 100 in cash, count 2, no
// change. Tests change their copy to cover what may be absent; the amount of money put in is not
// part of it.
Json webkassaData() {
  const Json sums{{"Buy", 1}, {"ReturnBuy", 0}, {"Sell", 100.5}, {"ReturnSell", 0}};
  const Json sell{{"PaymentsByTypesApiModel", Json::array({payment(100, 0)})}, {"Count", 2}, {"Change", 0}};
  return Json{{"TaxPayerName", "Bistro LLP"}, {"TaxPayerIN", "123"},  {"ReportNumber", 7},
              {"CashierName", "Ann"},        {"ShiftNumber", 12},    {"StartOn", "15.01.2026 09:00"},
              {"ReportOn", "15.01.2026 21:00"}, {"SumInCashbox", 100}, {"Ofd", Json{{"Name", "OFD"}}},
              {"CashboxSN", "SN9"},          {"CashboxIN", 55},      {"StartNonNullable", sums},
              {"EndNonNullable", sums},      {"Sell", sell},         {"Buy", sell},
              {"ReturnSell", sell},          {"ReturnBuy", sell}};
}

TEST_F(ReportMapsTest, WebkassaReportReadsItsHeaderAndToleratesAMissingOperation) {
  Json data = webkassaData();
  // Removes the operation itself, while the shift sums keep their own "ReturnBuy". The report must
  // still be built, with "0.0" as the sum and "null" as the count of that operation.
  data.erase("ReturnBuy");
  const FiscalReport report = WebkassaKassaReportData::handle(data);
  EXPECT_EQ(report.organization, "Bistro LLP");
  EXPECT_EQ(report.documentNumber, "7");
  EXPECT_EQ(report.PutMoneySum, "");
  EXPECT_EQ(report.OfdName, "OFD");
  EXPECT_EQ(report.sumStartShift.sell, "100.5");
  EXPECT_EQ(report.sell.cash, "100");
  EXPECT_EQ(report.sell.count, "2");
  EXPECT_EQ(report.returnBuy.sum, "0.0");
  EXPECT_EQ(report.returnBuy.count, "null");
}

// --- test receipt and template preview -------------------------------------

TEST_F(ReportMapsTest, TestReceiptShowsThePrinterAndAReadableQrCode) {
  SPrinter printer;
  printer.name = QStringLiteral("Bar");
  printer.ip = QStringLiteral("10.0.0.9");
  ReportEnvironment env = environment();
  // This printer has no extra data and the environment no workplace, so the technical fields are
  // empty but present, and the workplace falls back to a default name.
  Json map = TestReceiptData{.printer = printer, .qrData = "hello"}.toJson(env);
  EXPECT_EQ(map.size(), 20u);
  EXPECT_EQ(map["printerIP"], "10.0.0.9");
  EXPECT_EQ(map["printerTechnicalName"], "");
  EXPECT_EQ(map["vendorId"], "");
  EXPECT_EQ(map["productId"], "");
  EXPECT_EQ(map["wp"], "Workplace");
  EXPECT_EQ(map["lastBuild"], "1.0.0.06101502");
  // The picture is embedded as Base64 and has to be decoded before its first bytes can be compared
  // with the PNG signature. The escape ends after 89, as P is no hex digit.
  const QByteArray png = QByteArray::fromBase64(QByteArray::fromStdString(map["qrImage"].get<std::string>()));
  EXPECT_TRUE(png.startsWith("\x89PNG"));

  // The technical fields are read from JSON text stored in the printer's extra field.
  printer.extra = QStringLiteral(R"({"technical_name":"TM-T20","vendor_id":"04b8","product_id":"0202"})");
  TWorkplace workplace;
  workplace.name = QStringLiteral("Till 2");
  env.workplace = workplace;
  map = TestReceiptData{.printer = printer, .qrData = "hello"}.toJson(env);
  EXPECT_EQ(map["printerTechnicalName"], "TM-T20");
  EXPECT_EQ(map["vendorId"], "04b8");
  EXPECT_EQ(map["wp"], "Till 2");
}

TEST_F(ReportMapsTest, TemplatePreviewKeepsEveryLineAsWritten) {
  // Spaces around a line are trimmed, the commands and placeholders stay unfilled, and the empty
  // line is kept, so the preview has as many lines as the template.
  EXPECT_EQ(ReceiptTemplate::asWritten(QStringLiteral("  &hr(\"-\")\n{content.name}  \n\n&textCenter(\"x\")")),
            (QStringList{"&hr(\"-\")", "{content.name}", "", "&textCenter(\"x\")"}));
}

}  // namespace
