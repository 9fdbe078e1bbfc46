/*
 * Pins how dates, shift mode and the server's time become the SQL condition of a report, and that
 * the query builders refuse a condition holding WHERE. getCommonQueryClauseDateTimePicker takes
 * its surroundings from the callbacks in ReportClauseSources, so each test answers them with fixed
 * values and runs the task to its end. With no date given, shift mode chooses between the shift's
 * condition and the server's day; a given date leads to a BETWEEN condition instead.
 */
#include <gtest/gtest.h>

#include <functional>

#include "domain/reports/report_sql_queries.h"
#include "support/temp_profile.h"

namespace {

// A time in the middle of the day, so an expected value of "server time" cannot be mistaken for
// the day's start or end.
const QDateTime kServer(QDate(2025, 3, 10), QTime(14, 22, 5));

// One row of the table test: what the sources answer, the dates asked for, and the model expected.
// An empty expected date means the model must hold no date, even where the clause itself is
// usable.
struct ClauseCase {
  const char* name;
  bool shiftMode;
  std::optional<QString> shiftId;
  std::optional<QString> shiftOpened;  // the current shift's dtopen; none: no shift row
  std::optional<QDateTime> from, to;
  QString clause;
  std::optional<QDateTime> expectedFrom, expectedTo;
  // Comes last with a default so that rows can leave it out; only the case with no stored shift id
  // sets it.
  bool withoutShift = false;
};

// The callbacks copy the case's values, but shiftReads is kept as a pointer and must outlive the
// run.
ReportClauseSources sourcesOf(const ClauseCase& c, int* shiftReads) {
  ReportClauseSources s;
  s.serverTime = []() -> QCoro::Task<QDateTime> { co_return kServer; };
  s.shiftMode = [mode = c.shiftMode] { return mode; };
  s.shiftId = [id = c.shiftId] { return id; };
  // The captures live in the lambda object and not in the coroutine, so the sources must stay
  // alive until the task has ended.
  s.currentShift = [opened = c.shiftOpened, shiftReads]() -> QCoro::Task<std::optional<DChange>> {
    ++*shiftReads;
    if (!opened) co_return std::nullopt;
    DChange shift;
    shift.id = QStringLiteral("501");
    // The opening stays a text here, which is how the unreadable value "soon" can reach the code
    // under test.
    shift.dtopen = *opened;
    co_return shift;
  };
  return s;
}

TEST(ReportClauseTest, PeriodFollowsServerDayShiftModeAndGivenDates) {
  const QDateTime morning(QDate(2025, 3, 10), QTime(8, 0, 0));
  const QDateTime otherDay(QDate(2025, 3, 12), QTime(18, 30, 0));
  const QDateTime dayStart(QDate(2025, 3, 10), QTime(0, 0, 0));
  // The model's end carries 999 ms, while the clause text shows whole seconds: 23:59:59.999 is
  // written as 23:59:59.
  const QDateTime dayEnd(QDate(2025, 3, 10), QTime(23, 59, 59, 999));
  // A comparison with null is never true in SQL, so "d.changeid = null" selects no orders when no
  // shift id is stored. A missing shift row leaves both dates empty, while an unreadable opening
  // loses only the start and keeps the server time as the end. With only toDate = 12 March 18:30,
  // the period starts at 00:00 on the server's day, 10 March, though shift mode is on.
  const ClauseCase cases[] = {
      {"no dates, shift mode off: the server's day", false, QStringLiteral("501"), std::nullopt, std::nullopt,
       std::nullopt, QStringLiteral("d.dtclose BETWEEN \"2025-03-10 00:00:00\" AND \"2025-03-10 23:59:59\""),
       dayStart, dayEnd},
      {"shift mode, no shift id stored", true, std::nullopt, QStringLiteral("2025-03-10 09:00:00"), std::nullopt,
       std::nullopt, QStringLiteral("d.changeid = null"), std::nullopt, std::nullopt, true},
      {"shift mode, current shift: its opening to the server time", true, QStringLiteral("501"),
       QStringLiteral("2025-03-10 09:15:00"), std::nullopt, std::nullopt, QStringLiteral("d.changeid = '501'"),
       QDateTime(QDate(2025, 3, 10), QTime(9, 15, 0)), kServer},
      {"shift mode, shift row missing", true, QStringLiteral("501"), std::nullopt, std::nullopt, std::nullopt,
       QStringLiteral("d.changeid = '501'"), std::nullopt, std::nullopt},
      {"shift mode, unreadable opening", true, QStringLiteral("501"), QStringLiteral("soon"), std::nullopt,
       std::nullopt, QStringLiteral("d.changeid = '501'"), std::nullopt, kServer},
      {"only toDate: from the server day's start, shift mode ignored", true, QStringLiteral("501"), std::nullopt,
       std::nullopt, otherDay,
       QStringLiteral("d.dtclose BETWEEN \"2025-03-10 00:00:00\" AND \"2025-03-12 18:30:00\""), dayStart,
       otherDay},
      {"only fromDate: to the server day's end", false, std::nullopt, std::nullopt, morning, std::nullopt,
       QStringLiteral("d.dtclose BETWEEN \"2025-03-10 08:00:00\" AND \"2025-03-10 23:59:59\""), morning, dayEnd},
  };
  for (const ClauseCase& c : cases) {
    // Puts the case's name into each failure message of this pass.
    SCOPED_TRACE(c.name);
    int shiftReads = 0;
    const CommonReportsClauseModel model =
        run(CommonReportSQLQueries::getCommonQueryClauseDateTimePicker(sourcesOf(c, &shiftReads), c.from, c.to));
    EXPECT_EQ(model.clause, c.clause);
    EXPECT_EQ(model.fromDate, c.expectedFrom);
    EXPECT_EQ(model.toDate, c.expectedTo);
    EXPECT_EQ(model.withoutShift, c.withoutShift);
  }
}

TEST(ReportClauseTest, NoServerTimeFailsTheClause) {
  ReportClauseSources s;
  s.serverTime = []() -> QCoro::Task<QDateTime> {
    throw std::runtime_error("Failed to fetch server time");
    // Never reached, but a co_return makes the lambda a coroutine, so the exception travels
    // through the task instead of leaving the call directly.
    co_return QDateTime();
  };
  s.shiftMode = [] { return false; };
  s.shiftId = [] { return std::optional<QString>(); };
  try {
    run(CommonReportSQLQueries::getCommonQueryClauseDateTimePicker(s));
    FAIL() << "a clause without the server's time";
  } catch (const std::runtime_error& e) {
    // The source's own error must come through unchanged; there is no falling back to the local
    // clock.
    EXPECT_STREQ(e.what(), "Failed to fetch server time");
  }
}

TEST(ReportClauseTest, StoredShiftIdThatIsNoIdIsNeverWrittenIntoTheText) {
  ReportClauseSources s;
  s.serverTime = []() -> QCoro::Task<QDateTime> { co_return kServer; };
  s.shiftMode = [] { return true; };
  // A stored id becomes part of the SQL, as in d.changeid = '501', so a text with spaces and
  // operators must throw and yield no clause.
  s.shiftId = [] { return std::optional<QString>(QStringLiteral("1 OR 1=1")); };
  EXPECT_THROW(run(CommonReportSQLQueries::getCommonQueryClauseDateTimePicker(s)), std::invalid_argument);
}

TEST(ReportClauseTest, EveryBuilderRefusesAClauseHoldingWhere) {
  // The builders share one signature here, so extra arguments are bound inside the lambdas.
  // getPymentDetailsReportQuery appears twice to cover its flag both unset and true. A new builder
  // that takes a clause belongs in this list.
  const std::vector<std::function<QString(const QString&)>> builders = {
      [](const QString& c) { return CommonReportSQLQueries::getOpenOrdersCountAndSumQuery(c); },
      [](const QString& c) { return CommonReportSQLQueries::getPymentDetailsReportQuery(c); },
      [](const QString& c) { return CommonReportSQLQueries::getPymentDetailsReportQuery(c, true); },
      [](const QString& c) { return CommonReportSQLQueries::getEmployeesReport(c); },
      [](const QString& c) { return CommonReportSQLQueries::getFeesReportQuery(c); },
      [](const QString& c) { return CommonReportSQLQueries::getTaxesReportQuery(c); },
      [](const QString& c) { return CommonReportSQLQueries::getTransactionsQuery(c); },
      [](const QString& c) { return CommonReportSQLQueries::getComplimentRTableDetailsQuery(c); },
      [](const QString& c) { return CommonReportSQLQueries::getTaxExemptreportQuery(c); },
      [](const QString& c) { return CommonReportSQLQueries::getCardTypeReportQuery(c, QStringLiteral("2")); },
      [](const QString& c) { return CommonReportSQLQueries::getAuditSummaryQuery(c); },
      [](const QString& c) { return CommonReportSQLQueries::getEmployeesPaymentMethodsReport(c); },
      [](const QString& c) { return CommonReportSQLQueries::getVoidsAndDicountsReportQuery(c); },
      [](const QString& c) { return CommonReportSQLQueries::getTaxesFeesReportQuery(c); },
      [](const QString& c) { return CommonReportSQLQueries::getSalesTotalSumAndNetQuery(c); },
  };
  // The keyword on its own, as a quoted value and inside a longer word: the check looks at the
  // letters, not at the SQL meaning.
  const QString refused[] = {QStringLiteral("d.id = 1 WHERE 1"), QStringLiteral("d.note = 'Where'"),
                             QStringLiteral("d.note = 'Nowhere'")};
  // The index is what identifies a builder in a failure message, counted from 0 in the list above.
  for (size_t i = 0; i < builders.size(); ++i) {
    for (const QString& clause : refused) {
      try {
        builders[i](clause);
        ADD_FAILURE() << "builder " << i << " took " << clause.toStdString();
      } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "DO NOT USE 'WHERE' KEYWORD");
      }
    }
    // The counter-check: a plain condition must still give a query, or a builder that refused
    // everything would pass the loop above.
    EXPECT_FALSE(builders[i](QStringLiteral("d.id = 1")).isEmpty()) << i;
  }
}

}  // namespace
