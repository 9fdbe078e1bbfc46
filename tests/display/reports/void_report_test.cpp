#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "data/repositories/reports_repository_impl.h"
#include "data/sources/remote/reports_remote_source.h"
#include "display/recording_dialog_host.h"
#include "display/reports/batch_report_after_close_batch/batch_result_dialog.h"
#include "display/reports/void_report/void_report_controller.h"
#include "display/reports/void_report/void_report_dialog.h"
#include "display/reports/void_report/void_report_figures.h"
#include "display/screen_window.h"
#include "domain/reports/report_day_fixture.h"
#include "hardware/printer/generator_text.h"
#include "hardware/printer/template_text.h"
#include "hardware/printing/receipts/close_batch_report_data.h"
#include "server/order_tables_fixture.h"

namespace {

TEST(VoidReportLayoutTest, TheBuiltInTemplateAtItsWidthSplitsItsRowsAndCentresTheRest) {
  VoidReportData data;
  data.companyName = QStringLiteral("Demo Bistro");
  // The inputs have uneven decimals on purpose: a quantity of "3.00" must come out as "3", and a
  // sum of "2.456" as "$ 2.46".
  data.removeQuantity = QStringLiteral("3.00");
  data.removeSum = QStringLiteral("7.5");
  data.discountCount = QStringLiteral("1");
  data.discountSum = QStringLiteral("2.456");
  data.refundQuantity = QStringLiteral("1");
  data.refundSum = QStringLiteral("12.5");
  const QStringList lines =
      GeneratorText(VoidReportLayout::kWidth, QStringLiteral("$")).templateToList(TemplateText::voidReportText(), data.toJson());
  // Fatal, because lines[0] is read next and would be out of range on an empty list.
  ASSERT_GE(lines.size(), 9);
  EXPECT_EQ(lines[0].trimmed(), QStringLiteral("Voids and Discounts"));
  const std::vector<ReportPreviewRow> rows = VoidReportLayout::entriesOf(lines, QStringLiteral("03/02/2026 10:15 AM"));
  // entriesOf gives one row for each line, blank or not. Being fatal, this also covers the reads
  // of rows[0], rows[1] and rows.back() below.
  ASSERT_EQ(rows.size(), static_cast<size_t>(lines.size()));
  // The printer's time stamp reads as the time the preview was built.
  EXPECT_EQ(rows.back().whole.trimmed(), QStringLiteral("03/02/2026 10:15 AM"));
  for (const ReportPreviewRow& row : rows) EXPECT_FALSE(row.whole.contains(QLatin1Char('#'))) << row.whole.toStdString();
  EXPECT_FALSE(rows[0].split);
  EXPECT_FALSE(rows[1].split);  // the company's name
  // Looking up a missing label in this map yields an empty string, so a lost row fails its
  // comparison below instead of crashing.
  std::map<QString, QString> figures;
  for (const ReportPreviewRow& row : rows)
    if (row.split) figures[row.left] = row.right.trimmed();
  EXPECT_EQ(figures[QStringLiteral("Items removed")], QStringLiteral("3"));
  EXPECT_EQ(figures[QStringLiteral("Refunds")], QStringLiteral("1"));
  // An amount that does not fit beside its label goes to a line of its own,
  // centred like every line without a label.
  const auto amount = std::find_if(rows.begin(), rows.end(),
                                   [](const ReportPreviewRow& r) { return r.whole.trimmed() == QLatin1String("$ 2.46"); });
  EXPECT_NE(amount, rows.end());

  struct Case {
    const char* line;
    bool split;
  };
  // A row splits on a run of blanks between label and value. Leading blanks mark a centred line,
  // which stays whole even with two blanks inside it; a single blank is part of the text, and a
  // rule of dashes has none to split at.
  for (const Case& c : {Case{"Refunds      1", true}, Case{"   centred  text", false}, Case{"one blank 1", false},
                        Case{"---------------------", false}}) {
    EXPECT_EQ(VoidReportLayout::entriesOf({QString::fromLatin1(c.line)}, QString())[0].split, c.split) << c.line;
  }
}

// The void report over figures the test gives; prints are recorded.
class VoidReportScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  // Builds a controller whose services write into this fixture through `this`, so the controller
  // must not outlive the test. An employee of nullopt asks for everyone. The load starts without
  // any further call from the test.
  std::unique_ptr<VoidReportController> screen(std::optional<QString> employee) {
    VoidReportController::Services s;
    s.figures = [this](std::optional<QString> id) -> QCoro::Task<std::optional<VoidReportFigures>> {
      // Recorded before the check of `answers`, so a request that gets no figures is counted too.
      asked.push_back(id);
      if (!answers) co_return std::nullopt;
      VoidReportFigures f;
      // The quantity is the number of requests so far: 1 for the first load, 2 for the next one.
      // This lets a printed figure tell which reading it came from.
      f.data.removeQuantity = QString::number(asked.size());
      // Differs from the "[stored]" that printTemplate gives, so the test can tell which of the
      // two templates a print used.
      f.textTemplate = QStringLiteral("[shown]");
      co_return f;
    };
    s.lines = [](VoidReportData data, QString text) -> QCoro::Task<QStringList> {
      // Two lines: the template text as it is, then a label with two blanks before its value,
      // which is enough for the row to split.
      co_return QStringList{text, QStringLiteral("Items removed  ") + data.removeQuantity};
    };
    s.printTemplate = []() -> QCoro::Task<QString> { co_return QStringLiteral("[stored]"); };
    s.print = [this](VoidReportData data, QString text) -> QCoro::Task<> {
      printed << text + QLatin1Char(' ') + data.removeQuantity;
      co_return;
    };
    s.employeeId = std::move(employee);
    return std::make_unique<VoidReportController>(std::move(s));
  }

  // One entry for each request for figures, in order, over the whole test.
  std::vector<std::optional<QString>> asked;
  QStringList printed;
  // Set this before calling screen(), since the first request follows from the controller's
  // creation.
  bool answers = true;
};

TEST_F(VoidReportScreenTest, ThePrintReadsTheFiguresAgainAndUsesTheStoredTemplate) {
  auto c = screen(QStringLiteral("7"));
  // The load finishes in the event loop, so the rows can be read only after this wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return c->loaded(); }, 2000));
  ASSERT_EQ(c->rows().size(), 2u);
  EXPECT_EQ(c->rows()[0].whole, QStringLiteral("[shown]"));
  EXPECT_TRUE(c->rows()[1].split);
  c->print();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !printed.isEmpty(); }, 2000));
  // The 2 shows that the print asked again: reusing the figures of the first load would give
  // "[stored] 1".
  EXPECT_EQ(printed, QStringList{QStringLiteral("[stored] 2")});
  ASSERT_EQ(asked.size(), 2u);
  // The second request must keep the employee the controller was made with, or the paper would
  // cover other orders than the screen.
  EXPECT_EQ(asked[1], QStringLiteral("7"));
}

TEST_F(VoidReportScreenTest, WithoutFiguresOnlyTheLoadingMarkShowsAndThePrintDoesNothing) {
  answers = false;
  // One landscape and one portrait window, each with a new controller.
  for (const QSize size : {QSize(1280, 800), QSize(1080, 1920)}) {
    auto c = screen(std::nullopt);
    QTest::qWait(20);
    // Declared after the controller, so the window and its QML are destroyed first, while the
    // controller they refer to still exists.
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Reports/void_report/VoidReportScreen.qml", c.get(), size);
    ASSERT_TRUE(window.loaded());
    EXPECT_TRUE(window.item(QStringLiteral("voidReportLoading"))->isVisible());
    EXPECT_FALSE(window.item(QStringLiteral("voidReportLines"))->isVisible());
    c->print();
    // Nothing is expected to happen, so there is no condition to wait for; a short fixed wait
    // gives a wrong print time to appear.
    QTest::qWait(20);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_FALSE(asked.front().has_value());  // every employee
  }
}

}  // namespace

namespace {

// The end of day's void report through the venue server's "/getReports" on
// its SQLite database, its word filter on the way.
class VoidReportQueriesTest : public OrderTablesFixture {};

TEST_F(VoidReportQueriesTest, OpenAndClosedOrdersOfThePointAndRangeCountAndTheDiscountKeepsItsCents) {
  // Each order belongs to point 5 and is created at 10:00 on the day asked for; employee, closed
  // state and discount vary.
  const auto order = [](const char* id, const char* employee, const char* closed, const char* discount) {
    return Json{{"id", id},         {"employeeid", employee}, {"idautomated_point", "5"},
                {"closed", closed}, {"discountsum", discount}, {"creationdt", "2026-03-02 10:00:00"},
                {"mark_deleted", "0"}};
  };
  // The open order has a discount of 0, which must not raise the discount count: three orders, two
  // discounts.
  insert(QStringLiteral("d_order"), Json::array({order("v1", "7", "1", "1.23"), order("v2", "8", "1", "1.23"),
                                                 order("v-open", "7", "0", "0")}));
  const auto line = [](const char* id, const char* orderId, const char* parent, const char* quantity,
                       const char* sum) {
    // A parentid of "0" marks a dish; another value is the id of the dish that the modifier
    // belongs to.
    return Json{{"id", id},           {"orderid", orderId}, {"parentid", parent}, {"quantity", quantity},
                {"salesum", sum},     {"refuse_id", "3"},   {"mark_deleted", "0"}};
  };
  // A removed dish with its modifier, and one on the open order, each stored
  // as the terminal stores a removal: a counter-line of negative quantity
  // and amount.
  insert(QStringLiteral("t_order"), Json::array({line("l1", "v1", "0", "-2", "-8.00"), line("l2", "v1", "l1", "-2", "-1.00"),
                                                 line("l3", "v-open", "0", "-5", "-50.00")}));
  const auto pay = [](const char* id, const char* orderId, const char* sum, const char* parent) {
    // Here a parentid other than "0" names the payment being refunded: p2 takes 4.00 back from p1,
    // and p4 the whole 9 from p3.
    return Json{{"id", id}, {"orderid", orderId}, {"sum", sum}, {"parentid", parent}, {"mark_deleted", "0"}};
  };
  insert(QStringLiteral("t_order_price_type"),
         Json::array({pay("p1", "v1", "20.00", "0"), pay("p2", "v1", "-4.00", "p1"), pay("p3", "v-open", "9", "0"),
                      pay("p4", "v-open", "-9", "p3")}));
  becomeItsClient();
  ReportsRepositoryImpl reports(std::make_shared<ReportsRemoteSource>());
  // BETWEEN includes both ends, so 00:00:00 to 23:59:59 covers the day to its last second.
  const QDateTime from(QDate(2026, 3, 2), QTime(0, 0)), to(QDate(2026, 3, 2), QTime(23, 59, 59));

  const VoidReportData all =
      VoidReportQueries::read(run(reports.getReports(VoidReportQueries::queries("5", std::nullopt, from, to))));
  // The open order counts as the closed ones; the modifier is no line of its own.
  EXPECT_EQ(all.removeQuantity.toDouble(), 7.0);
  // 8.00 + 1.00 + 50.00: the modifier's amount counts although its quantity does not, as the 7
  // above is 2 + 5. The stored values are negative and the report turns them positive.
  EXPECT_EQ(all.removeSum.toDouble(), 59.0);
  EXPECT_EQ(all.refundQuantity, QStringLiteral("2"));
  // Refunds keep their sign, unlike removals: -4.00 and -9 make -13.
  EXPECT_EQ(all.refundSum.toDouble(), -13.0);
  EXPECT_EQ(all.discountCount, QStringLiteral("2"));
  // 1.23 twice. The comparison is exact, so losing the cents anywhere on the way would fail here.
  EXPECT_EQ(all.discountSum.toDouble(), 2.46);

  // Employee 8 has only order v2, which has a discount but no removed lines, so the removals drop
  // to 0 and one discount of 1.23 remains.
  const VoidReportData own =
      VoidReportQueries::read(run(reports.getReports(VoidReportQueries::queries("5", QStringLiteral("8"), from, to))));
  EXPECT_EQ(own.removeQuantity.toDouble(), 0.0);
  EXPECT_EQ(own.discountCount, QStringLiteral("1"));
  EXPECT_EQ(own.discountSum.toDouble(), 1.23);
}

TEST(VoidReportQueriesTextTest, TheClauseKeepsItsFormAndRefusesWhatIsNoId) {
  const QDateTime from(QDate(2026, 3, 2), QTime(0, 0)), to(QDate(2026, 3, 2), QTime(23, 59, 59));
  const Json q = VoidReportQueries::queries("5", std::nullopt, from, to);
  // Compared character by character, including the two blanks before AND and the double quotes
  // round the times. SQLite reads a double-quoted word that names no column as a string.
  EXPECT_TRUE(json::textForm(q["query1"]).endsWith(
      QStringLiteral("WHERE d.idautomated_point = '5'  AND d.creationdt BETWEEN "
                     "\"2026-03-02 00:00:00\" AND \"2026-03-02 23:59:59\"")));
  // The ids become part of the SQL text, so a value that is no plain id throws before any query is
  // returned. The point and the employee are checked separately.
  EXPECT_THROW(VoidReportQueries::queries("5 OR 1=1", std::nullopt, from, to), std::invalid_argument);
  EXPECT_THROW(VoidReportQueries::queries("5", QStringLiteral("7'--"), from, to), std::invalid_argument);
  // The WHERE is in mixed case, so a comparison with one spelling would not be enough to refuse
  // it.
  EXPECT_THROW(VoidReportQueries::removeRefundQuery(QStringLiteral("1=1 wHeRe 1")), std::invalid_argument);

  // No answer: the defaults; an entry without a row: a failure, not zeros.
  const VoidReportData none = VoidReportQueries::read(std::nullopt);
  EXPECT_EQ(none.removeQuantity, QStringLiteral("0"));
  EXPECT_EQ(none.discountSum, QStringLiteral("0.0"));
  EXPECT_THROW(VoidReportQueries::read(Json{{"query1", Json::array()}, {"query2", Json::array()}}),
               std::runtime_error);
}

TEST(VoidReportDialogTest, TheDialogShowsTheReportWithItsCloseInBothOrientations) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  for (const QSize size : {QSize(1280, 800), QSize(1080, 1920)}) {
    // Only the two services that loading needs are set; print and printTemplate stay empty because
    // this test never prints.
    VoidReportController::Services s;
    s.figures = [](std::optional<QString>) -> QCoro::Task<std::optional<VoidReportFigures>> {
      // The values are matched to the struct's fields by position, so reordering those fields
      // changes what each one means here.
      VoidReportData d{"1", "4.0", "1", "1.23", "0", "0.0", std::nullopt};
      co_return VoidReportFigures{d, TemplateText::voidReportText()};
    };
    s.lines = [](VoidReportData d, QString t) -> QCoro::Task<QStringList> {
      co_return GeneratorText(VoidReportLayout::kWidth, QStringLiteral("$")).templateToList(t, d.toJson());
    };
    auto dialog = std::make_shared<VoidReportDialog>(std::move(s));
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Reports/void_report/VoidReportPanel.qml", QStringLiteral("dialog"),
                        dialog.get(), size);
    ASSERT_TRUE(window.loaded()) << size.width();
    // The panel shows its lines only once the figures have arrived, so the checks below depend on
    // this wait.
    QTRY_VERIFY(dialog->report()->loaded());
    EXPECT_TRUE(window.shows(QStringLiteral("voidReportLines")));
    // tap() returns false when the button is missing or hidden, so this also checks that the close
    // button shows.
    EXPECT_TRUE(window.tap(QStringLiteral("voidReportClose")));
    EXPECT_FALSE(dialog->isOpen());
  }
}

}  // namespace

namespace {

// The end of day's void report over the day the terminal made: the void is
// the one removal, the refund of a Pasta one refund and no removal, the two
// discounts without the cash discounts; for the whole venue the figures are
// the sales overview's.
class VoidReportDayTest : public ReportDayFixture {
 protected:
  // The base fixture has to be set up before the day's orders can be made on it.
  void SetUp() override {
    ReportDayFixture::SetUp();
    makeDay();
  }

  // Reads the report of point 1 for the whole current day. The date comes from
  // BackOfficeAccount::now() and not from the system clock directly, so the range follows the
  // clock of the account.
  VoidReportData voidReport(const std::optional<QString>& employee) {
    const QDateTime now = QDateTime::fromString(BackOfficeAccount::now(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const Json queries = VoidReportQueries::queries(QStringLiteral("1"), employee, QDateTime(now.date(), QTime(0, 0)),
                                                    QDateTime(now.date(), QTime(23, 59, 59)));
    return VoidReportQueries::read(run(getReports()(queries)));
  }

  const DayFigures day;
};

TEST_F(VoidReportDayTest, ARefundIsARefundAndNoRemovalForTheVenueAndEachWaiter) {
  struct Case {
    const char* who;
    std::optional<QString> employee;
    double removed, removedSum, refunds, refundSum, discounts, discountSum;
  };
  // The waiters add up to the venue: discounts of 1.20 and 1.50 make 2.70, while the removal and
  // the refund are both Anna's. The refund must not appear among the removals, or her count would
  // be 2.
  const Case cases[] = {
      {"every employee", std::nullopt, 1, 7.00, 1, -12.00, 2, 2.70},
      {"Anna", QString::fromLatin1(kAnna), 1, 7.00, 1, -12.00, 1, 1.20},
      {"Tomas", QString::fromLatin1(kTomas), 0, 0, 0, 0, 1, 1.50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    const VoidReportData r = voidReport(c.employee);
    const struct {
      const char* what;
      QString actual;
      double expected;
    } figures[] = {{"items removed", r.removeQuantity, c.removed}, {"removed amount", r.removeSum, c.removedSum},
                   {"refunds", r.refundQuantity, c.refunds},       {"refund amount", r.refundSum, c.refundSum},
                   {"discounts", r.discountCount, c.discounts},    {"discount amount", r.discountSum, c.discountSum}};
    // Half a cent of tolerance absorbs floating-point error but still catches an amount that is
    // one cent off.
    for (const auto& f : figures) EXPECT_NEAR(f.actual.toDouble(), f.expected, 0.005) << f.what << " " << f.actual.toStdString();
  }

  const VoidReportData venue = voidReport(std::nullopt);
  const SalesOverviewResponse overview = salesOverview();
  // Fatal, because the optional is dereferenced on the next line.
  ASSERT_TRUE(overview.voidsDiscounts);
  const VoidsDiscountsModel& v = *overview.voidsDiscounts;
  EXPECT_NEAR(venue.removeQuantity.toDouble(), v.removedItems, 0.005);
  EXPECT_NEAR(venue.removeSum.toDouble(), v.removedItemsAmount, 0.005);
  EXPECT_NEAR(venue.refundQuantity.toDouble(), v.refundCount, 0.005);
  EXPECT_NEAR(venue.refundSum.toDouble(), v.refundSum, 0.005);
  EXPECT_NEAR(venue.discountCount.toDouble(), v.discountCount, 0.005);
  EXPECT_NEAR(venue.discountSum.toDouble(), v.discountAmount, 0.005);
}

// An order still open counts in every figure as a closed one does: its
// voided line among the removals and its discount among the discounts;
// and the report is headed with the venue's name the terminal signed in to.
TEST_F(VoidReportDayTest, AnOpenOrdersVoidAndDiscountCountAsAClosedOnesUnderTheVenuesName) {
  const AOrder open = order(QStringLiteral("9107"), kTomas,
                            {{"Salad", "17", 7.00, 1, 0, {kVat}, false, true}, {"Soup", "12", 6.00, 1, 0, {kCityTax}}});
  // Voided before the discount is given, so the 10 percent applies to the Soup alone: 0.60, where
  // both dishes would give 1.30.
  voidLine(reload(open.dOrder.id), QStringLiteral("91071"));
  discountOrder(QStringLiteral("9107"), 10, QStringLiteral("Staff"));  // 0.60 off the Soup

  struct Case {
    const char* who;
    std::optional<QString> employee;
    double removed, removedSum, discounts, discountSum;
  };
  // The day's figures plus this order: removals 7.00 + 7.00 = 14.00 and discounts 2.70 + 0.60 =
  // 3.30. Tomas had no removal and 1.50 of discounts, so he comes to 7.00 and 2.10.
  const Case cases[] = {
      {"every employee", std::nullopt, 2, 14.00, 3, 3.30},
      {"Tomas", QString::fromLatin1(kTomas), 1, 7.00, 2, 2.10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    const VoidReportData r = voidReport(c.employee);
    EXPECT_NEAR(r.removeQuantity.toDouble(), c.removed, 0.005);
    EXPECT_NEAR(r.removeSum.toDouble(), c.removedSum, 0.005);
    EXPECT_NEAR(r.discountCount.toDouble(), c.discounts, 0.005);
    EXPECT_NEAR(r.discountSum.toDouble(), c.discountSum, 0.005);
  }

  const QDateTime now = QDateTime::fromString(BackOfficeAccount::now(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  const Json queries = VoidReportQueries::queries(QStringLiteral("1"), std::nullopt, QDateTime(now.date(), QTime(0, 0)),
                                                  QDateTime(now.date(), QTime(23, 59, 59)));
  // One answer is read twice below with different points, which shows that the heading comes from
  // the point passed to read() and not from the queries.
  const std::optional<Json> answer = run(getReports()(queries));
  EXPECT_EQ(json::text(VoidReportQueries::read(answer, point()).toJson()["content"], "companyName"), QStringLiteral("Demo Bistro"));
  // A copy, so clearing the name leaves the fixture's own point as it was.
  SAutomatedPoint unnamed = point();
  unnamed.nameForPrint.clear();
  EXPECT_EQ(json::text(VoidReportQueries::read(answer, unnamed).toJson()["content"], "companyName"),
            QStringLiteral("No Company Name"));
}

// The result of a batch closed on a device that keeps no batch shows the
// batch as the terminal's payment rows add it up, under the venue's address
// as it is written.
TEST(CloseBatchResultTest, ADeviceWithoutFiguresShowsTheTerminalsOwnUnderTheWholeAddress) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  CloseBatchReportData data;
  // The device's answer reports success but carries no counts or amounts, so the figures shown
  // have to come from `own`.
  data.batchData = Json{{"result", true}, {"operation", "closingBatch"}, {"paymentDeviceId", "6"}};
  data.provider = AppTerminalTypeProvider::virtualTerminal;
  data.address = QStringLiteral("12 Harbour Street, Portland ME");
  OpenBatchFigures own;
  own.count = 2;
  own.sales = 23.86;
  own.tips = 1.5;
  own.total = 25.36;
  data.own = own;
  const QStringList lines =
      GeneratorText(45, QStringLiteral("$")).templateToList(TemplateText::closeBatchReportText(), data.toJson());
  RecordingDialogHost host;
  BatchResultDialogHost shower([&host] { return &host; }, [](Json) -> QCoro::Task<> { co_return; },
                               [] { return QStringLiteral("now"); });
  bool shown = false;
  // A coroutine lambda keeps its captures in the lambda object, not in the coroutine. It therefore
  // needs a name that lives until the task ends; calling a temporary would leave the captures
  // dangling after the first suspension.
  auto showing = [&]() -> QCoro::Task<> {
    co_await shower.show(lines, data.toJson());
    shown = true;
  };
  // The task runs at once up to its first suspension, so the dialog is already with the host on
  // the next line without a wait.
  QCoro::Task<> task = showing();
  auto* dialog = host.last<BatchResultDialog>();
  ASSERT_NE(dialog, nullptr);
  // Each figure is a line of the report's width: its label, then its value
  // at the right edge.
  std::map<QString, QString> figures;
  QStringList whole;
  for (const ReportPreviewRow& row : dialog->rows()) {
    const QString text = row.whole.trimmed();
    whole << text;
    // Two or more blanks separate label and value, so the single blank in "$ 1.50" stays inside
    // the value. Lines that do not give exactly two parts, such as the address, are kept only in
    // `whole`.
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s{2,}")));
    if (parts.size() == 2) figures[parts[0]] = parts[1];
  }
  EXPECT_TRUE(whole.contains(QStringLiteral("12 Harbour Street, Portland ME"))) << whole.join(QLatin1Char('|')).toStdString();
  for (const QString& line : whole) EXPECT_FALSE(line.contains(QStringLiteral("^^"))) << line.toStdString();
  struct Want {
    const char* label;
    const char* value;
  };
  // Amounts get the currency sign and two decimals, so tips of 1.5 read "$ 1.50"; the transaction
  // count stays a bare 2.
  for (const Want& w : {Want{"Transactions", "2"}, Want{"Sales", "$ 23.86"}, Want{"Tips", "$ 1.50"}, Want{"Total", "$ 25.36"}}) {
    EXPECT_EQ(figures[QString::fromLatin1(w.label)], QString::fromLatin1(w.value)) << w.label;
  }
  dialog->close();
  // show() finishes only after the dialog closes. Waiting for it also keeps the locals that the
  // coroutine refers to alive until it is done.
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 2000));
}

}  // namespace
