/*
 * Checks the waiter report from its SQL text up to the printing of several reports in a row. The
 * first tests call the repository's static steps directly: building the queries, adding up clock
 * hours, reading the answer. The next fixture runs the whole repository over lambdas that return
 * canned answers and record what was sent. The bloc tests replace both fetch and print with short
 * sleeping tasks, so the order of events can be observed. The last test sends the real queries to
 * the simulated back office and checks the figures that come back.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include <stdexcept>

#include "core/l10n/app_localizations.h"
#include "data/repositories/reports_repository_impl.h"
#include "data/sources/remote/remote_db.h"
#include "domain/reports/waiter_report_bloc.h"
#include "support/orders_back_office_fixture.h"

namespace {

// Stands in for the server's time throughout, so open periods end at 18:00 on this day and
// expected durations can be worked out by hand.
const QDateTime kNow(QDate(2025, 3, 10), QTime(18, 0));
// Must match the repository's text to the character, quotes and spacing included, since the tests
// look for it as a substring of the SQL.
const QString kDay = QStringLiteral("d.dtclose BETWEEN \"2025-03-10 00:00:00\" AND \"2025-03-10 18:00:00\"");

// The number must belong to a query that was built: the object is const here, so the subscript
// cannot add a missing key.
QString waiterQuery(const Json& queries, int n) {
  return json::qs(queries["query" + std::to_string(n)].get<std::string>());
}

// State "1" is a clock-in and "0" a clock-out. Both are strings, and a state given as a number is
// refused, as a test below shows.
Json clockRow(const char* dt, const char* state) {
  return Json{{"id", "1"}, {"dt", dt}, {"name", "Lena"}, {"state", state}, {"employeeid", "7"}};
}

// Every list present and empty, as for an employee without orders.
Json emptyAnswer() {
  Json answer = Json::object();
  // The same 14 numbers that queries() produces. The numbering has gaps, and leaving out even one
  // list makes read() fall back to its defaults, so a new query has to be added here too.
  for (int n : {0, 1, 2, 3, 5, 10, 12, 13, 16, 17, 18, 19, 20, 21})
    answer["query" + std::to_string(n)] = Json::array();
  return answer;
}

TEST(WaiterReportQueriesTest, TheClockRowsFollowThePeriodAndOnlyTheOpenOrdersTakeOpenOnes) {
  // The ids arrive already quoted as SQL literals, in the order employee, sales point, shift; the
  // last argument is the condition that limits the orders.
  const Json q = WaiterReportRepository::queries(QStringLiteral("'7'"), QStringLiteral("'5'"),
                                                 QStringLiteral("'90'"), kDay);
  ASSERT_EQ(q.size(), 14u);
  // The clock rows have no d.dtclose, so the period is moved onto dut.dt with the same bounds. The
  // double space before BETWEEN is part of the expected text.
  EXPECT_TRUE(waiterQuery(q, 0).contains(QLatin1String(
      "WHERE dut.id_employee = '7' AND dut.dt  BETWEEN \"2025-03-10 00:00:00\" AND \"2025-03-10 18:00:00\" ")));
  EXPECT_TRUE(waiterQuery(q, 3).endsWith(QLatin1String("FROM d_changes dch WHERE dch.id = '90'")));
  // These eleven queries count closed orders only. The other three are the clock rows (0), the
  // shift's own row (3) and the open orders (17).
  for (int n : {1, 2, 5, 10, 12, 13, 16, 18, 19, 20, 21}) {
    EXPECT_TRUE(waiterQuery(q, n).contains(kDay + QStringLiteral(" AND d.closed=1"))) << n;
  }
  EXPECT_TRUE(waiterQuery(q, 17).contains(QStringLiteral("d.idautomated_point = '5' AND d.employeeid = '7' AND ") + kDay));
  EXPECT_FALSE(waiterQuery(q, 17).contains(QLatin1String("d.closed=1")));
  EXPECT_TRUE(waiterQuery(q, 5).contains(QLatin1String("e.id = '7' AND")));

  // The shift's clause reads the clock rows without a time condition.
  const Json shift = WaiterReportRepository::queries(QStringLiteral("'7'"), QStringLiteral("'5'"),
                                                     QStringLiteral("'90'"), QStringLiteral("d.changeid = '90'"));
  EXPECT_TRUE(waiterQuery(shift, 0).contains(QLatin1String("WHERE dut.id_employee = '7'   ORDER BY dut.dt ASC")));
  // The clause becomes part of the SQL text, so one that brings its own parentheses and WHERE is
  // refused with an exception instead of being built into a query.
  EXPECT_THROW(WaiterReportRepository::queries(QStringLiteral("'7'"), QStringLiteral("'5'"), QStringLiteral("''"),
                                               QStringLiteral("1=1) WHERE (1=1")),
               std::invalid_argument);
}

TEST(WaiterReportHoursTest, TheLeadingClockOutIsSkippedAndTheLastClockInOnlyCountsTowardsTheShift) {
  // The clock-out at 06:00 has no clock-in before it and is dropped. 08:00 to 15:05 gives the
  // total of 7:05. The clock-in at 16:00 is still open, so its two hours up to kNow appear in
  // lastShiftHours but not in the total.
  const Json rows = Json::array({clockRow("2025-03-10 06:00:00", "0"), clockRow("2025-03-10 08:00:00", "1"),
                                 clockRow("2025-03-10 15:05:00", "0"), clockRow("2025-03-10 16:00:00", "1")});
  const WaiterClockHours hours = WaiterReportRepository::clockHours(rows, kNow);
  EXPECT_EQ(hours.totalHours, QStringLiteral("7:05"));
  EXPECT_EQ(hours.startShiftTime, QDateTime(QDate(2025, 3, 10), QTime(16, 0)));
  EXPECT_FALSE(hours.endShiftTime);
  EXPECT_EQ(hours.lastShiftHours, QStringLiteral("2:00"));
  // Clocked in, the shift grows with the server's time.
  EXPECT_EQ(WaiterReportRepository::clockHours(rows, kNow.addSecs(3600)).lastShiftHours, QStringLiteral("3:00"));

  struct Case {
    const char* in;
    const char* out;
    const char* hours;
  };
  // From 10:00 to 17:00 the next day is 31:00: hours run past 24 and do not wrap into days. A
  // clock-out earlier than its clock-in counts as 0:00, not as a negative time. With a single
  // pair, the total and the last shift are equal.
  for (const Case& c : {Case{"2025-03-08 10:00:00", "2025-03-09 17:00:00", "31:00"},
                        Case{"2025-03-10 10:00:00", "2025-03-10 09:00:00", "0:00"}}) {
    const WaiterClockHours h =
        WaiterReportRepository::clockHours(Json::array({clockRow(c.in, "1"), clockRow(c.out, "0")}), kNow);
    EXPECT_EQ(h.totalHours, QString::fromLatin1(c.hours)) << c.in;
    EXPECT_EQ(h.lastShiftHours, QString::fromLatin1(c.hours)) << c.in;
    EXPECT_TRUE(h.endShiftTime);
  }

  // A lone clock-out leaves nothing once it is skipped, which is a runtime_error. Rows that cannot
  // be read at all, below, give invalid_argument, so callers can tell the two apart.
  EXPECT_THROW(WaiterReportRepository::clockHours(Json::array({clockRow("2025-03-10 09:00:00", "0")}), kNow),
               std::runtime_error);
  Json numberState = clockRow("2025-03-10 09:00:00", "1");
  numberState["state"] = 1;
  Json noTime = clockRow("yesterday", "1");
  for (const Json& broken : {numberState, noTime})
    EXPECT_THROW(WaiterReportRepository::clockHours(Json::array({broken}), kNow), std::invalid_argument);
}

TEST(WaiterReportReadTest, AnAnswerWithoutEveryListKeepsTheDefaultsAndFiguresReadPositive) {
  Json lacking = emptyAnswer();
  lacking.erase("query21");
  Json notList = emptyAnswer();
  notList["query13"] = Json::object();
  // Four unusable answers: a list missing, an object where a list belongs, null, and an array
  // instead of an object. None of them throws; the report keeps its placeholder values and still
  // carries the server time passed in.
  for (const Json& answer : {lacking, notList, Json(), Json::array()}) {
    const WaiterReportResponse r = WaiterReportRepository::read(answer, std::nullopt, std::nullopt, kNow, Json());
    EXPECT_EQ(r.totalHours, QStringLiteral("--:--"));
    EXPECT_EQ(r.refundDataSum, QStringLiteral("0.0"));
    ASSERT_TRUE(r.employeeSummary);
    EXPECT_EQ(r.employeeSummary->employeeid, QStringLiteral("0"));
    EXPECT_EQ(r.dbDateTime, kNow);
  }

  Json answer = emptyAnswer();
  // Refunds are stored as negative amounts, while the report shows them without the sign: "-12.5"
  // reads as "12.5".
  answer["query12"].push_back(Json{{"sum", "-12.5"}, {"count", "3"}});
  answer["query13"].push_back(Json{{"sum", "0"}, {"quantity", "0"}});
  // In SQL a sum over no rows is null while the count is 0, so a null amount has to read as "0.0"
  // rather than fail.
  answer["query17"].push_back(Json{{"sum", nullptr}, {"count", "0"}});
  answer["query18"].push_back(Json{{"sum", nullptr}, {"count", "0"}});
  answer["query19"].push_back(Json{{"amount", nullptr}, {"count", "0"}});
  answer["query20"].push_back(Json{{"amount", nullptr}});
  answer["query21"].push_back(Json{{"count", "0"}});
  // The shift's row supplies the period when the caller gives none: dtopen becomes dateFrom, and
  // the null dtclosed leaves dateTo empty.
  answer["query3"].push_back(Json{{"id", "90"}, {"dtopen", "2025-03-10 08:00:00"}, {"dtclosed", nullptr}});
  const WaiterReportResponse r = WaiterReportRepository::read(answer, std::nullopt, std::nullopt, kNow, Json());
  EXPECT_EQ(r.refundDataSum, QStringLiteral("12.5"));
  EXPECT_EQ(r.refundDataCount, QStringLiteral("3"));
  EXPECT_EQ(r.refuseDatacount, QStringLiteral("0"));
  for (const QString& sum : {r.unpaidChecks, r.discountSum, r.cashDiscountAmount, r.taxExemptAmount})
    EXPECT_EQ(sum, QStringLiteral("0.0"));
  EXPECT_EQ(r.taxExemptCount, QStringLiteral("0"));
  EXPECT_EQ(r.transactionsCount, QStringLiteral("0.0"));  // no row at all
  EXPECT_TRUE(r.paymentMethods.empty());
  // A shift's report covers the shift; one still open has no end.
  EXPECT_EQ(r.dateFrom, QDateTime(QDate(2025, 3, 10), QTime(8, 0)));
  EXPECT_FALSE(r.dateTo);
  const QDateTime given(QDate(2025, 3, 9), QTime(0, 0));
  // A start given by the caller wins over the shift's dtopen of 08:00 on the 10th.
  EXPECT_EQ(WaiterReportRepository::read(answer, given, kNow, kNow, Json()).dateFrom, given);
}

// The repository over services the test answers, recording what it sent.
class WaiterReportRepositoryTest : public ::testing::Test {
 protected:
  // The missing sales point is reported in a translated text, and a test below compares it with
  // the English wording.
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  // The lambdas hold the fixture's pointer and read its fields when they are called, so a test can
  // change apid, lastIn or lastOut after building the repository, but the repository must not
  // outlive the fixture.
  WaiterReportRepository repository(bool shiftMode = false) {
    WaiterReportRepository::Services s;
    s.preference = [this](const QString& key) -> std::optional<QString> {
      if (key == QLatin1String("apid")) return apid;
      if (key == QLatin1String("changeid")) return QStringLiteral("90");
      return std::nullopt;
    };
    s.signedInEmployeeId = [] { return QStringLiteral("7"); };
    s.serverTime = []() -> QCoro::Task<QDateTime> { co_return kNow; };
    s.clockRows = [this](QString condition, int) -> QCoro::Task<std::vector<DURVTransaction>> {
      conditions << condition;
      std::vector<DURVTransaction> rows;
      // The end of the condition tells which row is wanted: state=1 asks for the latest clock-in,
      // anything else gets the clock-out. An empty time means there is no such row.
      const QString& dt = condition.endsWith(QLatin1String("state=1")) ? lastIn : lastOut;
      if (!dt.isEmpty()) rows.push_back(DURVTransaction{.dt = dt});
      co_return rows;
    };
    s.shiftMode = shiftMode;
    s.getReports = [this](Json queries) -> QCoro::Task<std::optional<Json>> {
      sent.push_back(queries);
      co_return emptyAnswer();
    };
    s.textTemplate = []() -> QCoro::Task<QString> { co_return QStringLiteral("[stored]"); };
    return WaiterReportRepository(std::move(s));
  }

  // No value means a terminal on which no sales point has been chosen.
  std::optional<QString> apid = QStringLiteral("5");
  QString lastIn, lastOut;
  QStringList conditions;
  std::vector<Json> sent;
};

TEST_F(WaiterReportRepositoryTest, ThePeriodFollowsTheDatesTheShiftOrTheTimeCard) {
  const QDateTime start(QDate(2025, 3, 8), QTime(9, 30));
  struct Case {
    const char* name;
    std::optional<QDateTime> from;
    const char* lastIn;
    const char* lastOut;
    QDateTime wantFrom;
  };
  // A given start is used as it is. Without one the time card decides: with no clock-in the period
  // starts at midnight of the day before, and a clock-in later than the last clock-out means the
  // employee is still working, so it runs from there to now.
  const Case cases[] = {
      {"only the start given: the end is now", start, "", "", start},
      {"never clocked in: from yesterday", std::nullopt, "", "", QDateTime(QDate(2025, 3, 9), QTime(0, 0))},
      {"clocked in at 09:00: to now", std::nullopt, "2025-03-10 09:00:00", "2025-03-09 17:00:00",
       QDateTime(QDate(2025, 3, 10), QTime(9, 0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lastIn = QString::fromLatin1(c.lastIn);
    lastOut = QString::fromLatin1(c.lastOut);
    sent.clear();
    const WaiterReportResponse r = run(repository().getWaiterReport(std::nullopt, c.from, std::nullopt));
    EXPECT_EQ(r.dateFrom, c.wantFrom);
    EXPECT_EQ(r.dateTo, kNow);
    EXPECT_EQ(r.textTemplate, QStringLiteral("[stored]"));
    ASSERT_EQ(sent.size(), 1u);
    // Checks the SQL as well as the response, so the dates shown cannot drift from the dates the
    // figures were selected by.
    EXPECT_TRUE(waiterQuery(sent[0], 1).contains(WaiterReportRepository::betweenClause(c.wantFrom, kNow)));
  }
  EXPECT_EQ(conditions.last(), QStringLiteral("id_employee = '7' AND state=0"));

  // Worked from 09:00 to 17:00 the day before: that shift.
  lastIn = QStringLiteral("2025-03-09 09:00:00");
  lastOut = QStringLiteral("2025-03-09 17:00:00");
  // Here the clock-out is later than the clock-in, so the period ends at 17:00 and not at kNow.
  // The id passed in, 8, also takes the place of the signed-in employee 7.
  const WaiterReportResponse done = run(repository().getWaiterReport(QStringLiteral("8"), std::nullopt, std::nullopt));
  EXPECT_EQ(done.dateTo, QDateTime(QDate(2025, 3, 9), QTime(17, 0)));
  EXPECT_TRUE(waiterQuery(sent.back(), 1).contains(QLatin1String("d.employeeid = '8' AND")));

  sent.clear();
  // In shift mode the orders are chosen by the shift's id instead of by time. dateFrom stays empty
  // because the canned answer has no shift row to take it from.
  const WaiterReportResponse shift = run(repository(true).getWaiterReport(std::nullopt, std::nullopt, std::nullopt));
  EXPECT_FALSE(shift.dateFrom);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(waiterQuery(sent[0], 1).contains(QLatin1String("d.changeid = '90' AND d.closed=1")));
}

TEST_F(WaiterReportRepositoryTest, ATerminalWithoutSalesPointOrWithAnIdThatIsNoIdAsksNothing) {
  apid = std::nullopt;
  // Written as a try block because the text matters too; ADD_FAILURE is reached only if nothing
  // was thrown.
  try {
    run(repository().getWaiterReport(std::nullopt, std::nullopt, std::nullopt));
    ADD_FAILURE() << "asked without a sales point";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "No sales point is chosen on this terminal");
  }
  apid = QStringLiteral("5");
  EXPECT_THROW(run(repository().getWaiterReport(QStringLiteral("7 OR 1=1"), std::nullopt, std::nullopt)),
               std::invalid_argument);
  // Covers both attempts above: the checks come before the request, so no query may have been
  // sent.
  EXPECT_TRUE(sent.empty());
}

// Each fetch is answered when the test lets it; prints are recorded.
class WaiterReportBlocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WaiterReportBloc::Services s;
    s.report = [this](std::optional<QString> id, std::optional<QDateTime>,
                      std::optional<QDateTime>) -> QCoro::Task<WaiterReportResponse> {
      // Recorded before the sleep, so the length of this list is the number of fetches begun,
      // finished or not.
      fetched << id.value_or(QStringLiteral("me"));
      co_await QCoro::sleepFor(std::chrono::milliseconds(5));
      if (id && failing.contains(*id)) throw std::runtime_error("Failed to fetch server time");
      WaiterReportResponse r;
      EmployeeSummaryModel summary;
      // The name repeats the requested id, which lets a printout show whose figures were in the
      // state.
      summary.fio = id.value_or(QStringLiteral("me"));
      r.employeeSummary = summary;
      co_return r;
    };
    s.print = [this](WaiterReportBlocState state) -> QCoro::Task<> {
      // Notes the name and the number of fetches begun so far. "B@1" therefore proves that B was
      // printed before the fetch for C started.
      printed << state.report.employeeSummary->fio + QLatin1Char('@') + QString::number(fetched.size());
      co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    };
    bloc = std::make_unique<WaiterReportBloc>(std::move(s));
  }

  // Runs the event loop until the bloc is idle, for five seconds at most. The result is dropped,
  // so a timeout shows only through the expectations that follow.
  void settle() { (void)QTest::qWaitFor([&] { return bloc->isIdle(); }, 5000); }

  std::unique_ptr<WaiterReportBloc> bloc;
  QStringList fetched, printed, failing;
};

TEST_F(WaiterReportBlocTest, SeveralReportsPrintInTheirOrderEachAfterItsOwnFetchAndAFailedOneNotAtAll) {
  failing << QStringLiteral("C");
  bloc->add(WaiterReportPrintMultiReport{{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}});
  settle();
  EXPECT_EQ(fetched, (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
  // C's failure leaves B's figures in the state: they are not printed as C's.
  EXPECT_EQ(printed, (QStringList{QStringLiteral("B@1"), QStringLiteral("A@3")}));
  // The run goes on after C fails, and the final status comes from A, which succeeded.
  EXPECT_EQ(bloc->state().status, WaiterReportBlocStatus::completed);
  EXPECT_EQ(bloc->state().selectedEmployeeId, QStringLiteral("A"));
}

TEST_F(WaiterReportBlocTest, AFailedFetchEndsInTheErrorWithItsTextAndKeepsTheFiguresBefore) {
  bloc->add(WaiterReportFetch{QStringLiteral("B")});
  // The first fetch has to finish before the failing one is added, or there would be no earlier
  // figures to keep.
  settle();
  failing << QStringLiteral("C");
  bloc->add(WaiterReportFetch{QStringLiteral("C")});
  settle();
  EXPECT_EQ(bloc->state().status, WaiterReportBlocStatus::error);
  EXPECT_EQ(bloc->state().error, QStringLiteral("Failed to fetch server time"));
  EXPECT_EQ(bloc->state().report.employeeSummary->fio, QStringLiteral("B"));
  EXPECT_TRUE(printed.isEmpty());
}

// The report's queries as the simulated back office runs them on its SQLite
// rows.
class WaiterReportBackOfficeTest : public OrdersBackOfficeTest {};

TEST_F(WaiterReportBackOfficeTest, TaxExemptionsCountEachOrdersTaxesOnceAndTheFiguresOfClosedOrdersOnly) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  const auto order = [](const char* id, const char* closed) {
    return Json{{"id", id},          {"closed", closed}, {"dtclose", "2025-03-10 12:00:00"},
                {"employeeid", "7"}, {"idautomated_point", "5"}, {"discountsum", "0"}, {"mark_deleted", "0"}};
  };
  // The two orders differ only in their closed flag, so anything w-open adds to a figure points to
  // a missing closed condition.
  account->putRows(QStringLiteral("d_order"), Json::array({order("w-1", "1"), order("w-open", "0")}));
  const auto line = [](const char* id, const char* orderId, const char* refuse) {
    // A void, stored as the order engine stores one: the negative copy of
    // the line it takes back.
    return Json{{"id", id}, {"orderid", orderId}, {"quantity", "-1"}, {"salesum", "-4.00"},
                {"refuse_id", refuse}, {"mark_deleted", "0"}};
  };
  account->putRows(QStringLiteral("t_order"), Json::array({line("wl-1", "w-1", "r"), line("wl-2", "w-open", "r")}));
  account->putRows(QStringLiteral("t_order_tax"),
                   Json::array({Json{{"id", "wt-1"}, {"d_order_id", "w-1"}, {"t_order_id", "wl-1"},
                                     {"tax_amount", "0.80"}, {"mark_deleted", "0"}}}));
  const auto exemption = [](const char* id) {
    return Json{{"id", id}, {"table_name", "d_order"}, {"table_row_id", "w-1"}, {"key_name", "tax_exempt"},
                {"key_value", "{}"}, {"mark_deleted", "0"}};
  };
  // Two exemptions on one order that has a single tax of 0.80. The count is 2, but the amount must
  // stay 0.80; joining the taxes to both rows would give 1.60.
  account->putRows(QStringLiteral("r_table_details"), Json::array({exemption("wr-1"), exemption("wr-2")}));
  // wp-2 is negative and names wp-1 as its parent, which makes it a refund of 2.50. The two rows
  // together still count as one transaction.
  account->putRows(QStringLiteral("t_order_price_type"),
                   Json::array({Json{{"id", "wp-1"}, {"orderid", "w-1"}, {"sum", "4.80"}, {"parentid", "0"}},
                                Json{{"id", "wp-2"}, {"orderid", "w-1"}, {"sum", "-2.50"}, {"parentid", "wp-1"}}}));
  // Must equal the orders' idautomated_point, because the repository reads the sales point from
  // this preference and filters by it.
  setPref(QStringLiteral("apid"), QStringLiteral("5"));

  WaiterReportRepository::Services s;
  s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
  s.signedInEmployeeId = [] { return QStringLiteral("7"); };
  s.serverTime = []() -> QCoro::Task<QDateTime> { co_return kNow; };
  s.endpoint = []() -> QCoro::Task<> { co_await RemoteDB::setEndpoint(); };
  // The lambda below keeps its own shared pointer, so the reports repository lives as long as the
  // service that calls it.
  auto reports = std::make_shared<ReportsRepositoryImpl>(std::make_shared<ReportsRemoteSource>());
  s.getReports = [reports](Json queries) { return reports->getReports(std::move(queries)); };
  WaiterReportRepository repository(std::move(s));
  const WaiterReportResponse r =
      run(repository.getWaiterReport(std::nullopt, QDateTime(QDate(2025, 3, 10), QTime(0, 0)), kNow));

  EXPECT_EQ(r.taxExemptCount, QStringLiteral("2"));
  // Compared as a number, so it does not matter whether the sum comes back as 0.8 or 0.80.
  EXPECT_EQ(ReportRow::number(Json{{"v", json::utf8(r.taxExemptAmount)}}, "v"), 0.8);
  EXPECT_EQ(r.refuseDatacount, QStringLiteral("1.0"));  // the open order's voided line does not count
  EXPECT_EQ(r.refundDataSum, QStringLiteral("2.5"));
  EXPECT_EQ(r.refundDataCount, QStringLiteral("1"));
  EXPECT_EQ(r.transactionsCount, QStringLiteral("1"));
  EXPECT_EQ(r.discountSum, QStringLiteral("0.0"));  // no discounted order: the sum is null
  EXPECT_EQ(r.totalHours, QStringLiteral("--:--"));
}

}  // namespace
