/*
 * Tests the state machine behind the operations log: which query an event leads to, which rows of
 * the answer are kept, and how an answer or the lack of one ends the fetch. The fixture records
 * each query and replies with whatever answer holds at that moment, so a test sets answer first
 * and then adds the event. Employees come from the terminal's own data through the service
 * registry. The last test builds its own machine, with a fetch that can be held back, to make two
 * requests overlap.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

#include <qcoro/qcorotimer.h>

#include "core/l10n/app_localizations.h"

#include "app/registry/service_registry.h"
#include "domain/reports/log_operations_report_bloc.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/sync/sync_table.h"
#include "support/registered_terminal.h"
#include "support/wait_bound.h"

namespace {

// Builds one log row. A null reason leaves the key out altogether, which is the case of a row
// without an operation key; t_order_name is null in each row.
Json operationsLogRow(const char* reason, const char* details, const char* idout = "12") {
  Json row{{"details", details}, {"dt", "2026-03-02 10:15:00"}, {"employee", "Anna Berg"},
           {"idout", idout},     {"workplace", "Bar"},          {"t_order_name", nullptr}};
  if (reason) row["reason"] = reason;
  return row;
}

// The operations log machine over a server the test answers for, with the
// terminal's own employees.
class LogOperationsReportBlocTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    // The base goes first, since the clock and the registered services used below come from it.
    RegisteredTerminal::SetUp();
    // The default span is the whole of this day, so the clock has to be set before the bloc is
    // made.
    clock->setNow(QDateTime(QDate(2026, 3, 2), QTime(14, 30)));
    // Brings in the employee table, so that the state has employees to show after a fetch.
    run(sl<SyncTable>()->handle(QStringLiteral("s_employee")));
    LogOperationsReportBloc::Services s;
    s.fetch = [this](OperationsLogQuery query) -> QCoro::Task<Json> {
      queries.push_back(query);
      co_return answer;
    };
    s.employees = sl<GetLocalEmployees>();
    bloc = std::make_unique<LogOperationsReportBloc>(std::move(s));
  }
  void TearDown() override {
    // The bloc goes before the base is torn down, because it holds a use case taken from the
    // registry.
    bloc.reset();
    RegisteredTerminal::TearDown();
  }

  // An order id asks for that order's log, and none asks for the current span. The answer comes
  // without delay, so a short run of the event loop is used instead of waiting for a status, which
  // differs from test to test.
  void fetch(std::optional<QString> orderId) {
    bloc->add(LogOperationsReportFetch{std::move(orderId)});
    QTest::qWait(50);
  }

  std::unique_ptr<LogOperationsReportBloc> bloc;
  std::vector<OperationsLogQuery> queries;
  Json answer;
};

TEST_F(LogOperationsReportBlocTest, AnOrdersLogKeepsKnownOperationsAndThoseWithoutAKey) {
  EXPECT_EQ(bloc->state().dateFrom, QDateTime(QDate(2026, 3, 2), QTime(0, 0, 0)));
  EXPECT_EQ(bloc->state().dateTo, QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59)));
  // Three rows go in and two come out: the listed operation and the row without a key stay, while
  // "something_new" is dropped.
  answer = Json{{"query0", Json::array({operationsLogRow("change_employee", "From Anna Berg to Tomas Reed"),
                                        operationsLogRow("something_new", "not listed"), operationsLogRow(nullptr, "no key")})}};
  fetch(QStringLiteral("501"));
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0].orderId, QStringLiteral("501"));
  ASSERT_EQ(bloc->state().status, LogReportBlocStatus::completed);
  ASSERT_EQ(bloc->state().logOperations.size(), 2u);
  EXPECT_EQ(bloc->state().logOperations[0].operation(), OperationReason::changeEmployee);
  EXPECT_EQ(bloc->state().logOperations[0].details, QStringLiteral("From Anna Berg to Tomas Reed"));
  EXPECT_FALSE(bloc->state().logOperations[1].operation().has_value());
  EXPECT_FALSE(bloc->state().employees.empty());
}

TEST_F(LogOperationsReportBlocTest, AChosenKindNarrowsTheNextFetchOfTheSpanAndLaterAnOrdersLog) {
  answer = Json{{"query0", Json::array({operationsLogRow("change_autogratuity_tax", "busy night"),
                                        operationsLogRow("remove_item", "spilled")})}};
  // Choosing a kind starts a fetch by itself. The answer holds both rows, so the narrowing is done
  // on what comes back: only the autogratuity row stays.
  bloc->add(LogOperationsReportChangeType{RTableDetailType::changeAutogratuity});
  QTest::qWait(50);
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_FALSE(queries[0].orderId.has_value());
  EXPECT_EQ(queries[0].from, QDateTime(QDate(2026, 3, 2), QTime(0, 0, 0)));
  ASSERT_EQ(bloc->state().logOperations.size(), 1u);
  EXPECT_EQ(bloc->state().logOperations[0].reason, QStringLiteral("change_autogratuity_tax"));

  // The chosen kind still applies when an order's log is fetched, so again one of the two rows is
  // left.
  fetch(QStringLiteral("501"));
  EXPECT_EQ(bloc->state().logOperations.size(), 1u);

  const QDateTime from(QDate(2026, 2, 1), QTime(8, 0));
  const QDateTime to(QDate(2026, 2, 28), QTime(22, 0));
  // New dates start a third fetch, and it is for the span even though the fetch before it was for
  // order 501.
  bloc->add(LogOperationsReportChangeDates{from, to});
  QTest::qWait(50);
  ASSERT_EQ(queries.size(), 3u);
  EXPECT_EQ(queries[2].from, from);
  EXPECT_EQ(queries[2].to, to);
  EXPECT_FALSE(queries[2].orderId.has_value());
}

// What the server answers decides how the fetch ends.
TEST_F(LogOperationsReportBlocTest, AnAnswerEndsTheFetchByWhatItHolds) {
  // The number of entries is compared only for cases that complete. The completed case comes last,
  // which also shows that earlier errors do not stick.
  const struct {
    const char* name;
    Json answer;
    LogReportBlocStatus status;
    size_t entries;
  } cases[] = {
      // Neither leaves a spinner for good nor passes for an empty log.
      {"no answer at all", Json(), LogReportBlocStatus::error, 0},
      {"an error answer without rows", Json{{"error", "400"}}, LogReportBlocStatus::error, 0},
      {"rows of false", Json{{"query0", false}}, LogReportBlocStatus::error, 0},
      {"a row holding an object", Json{{"query0", Json::array({Json{{"reason", Json::object()}}})}},
       LogReportBlocStatus::error, 0},
      {"a number read as its text",
       Json{{"query0", Json::array({Json{{"reason", "remove_item"}, {"t_order_quantity", 2}}})}},
       LogReportBlocStatus::completed, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer = c.answer;
    fetch(std::nullopt);
    EXPECT_EQ(bloc->state().status, c.status);
    if (c.status == LogReportBlocStatus::completed) EXPECT_EQ(bloc->state().logOperations.size(), c.entries);
  }
}

TEST_F(LogOperationsReportBlocTest, TheServersRefusalShowsItsTextAndAMissingAnswerTheFailure) {
  // The fallback sentence is compared word for word, so the language has to be known.
  AppLocalizations::instance().load(QStringLiteral("en"));
  // The server's own message is shown when there is one. An error code alone or an empty answer
  // gives the general sentence.
  const std::pair<Json, const char*> cases[] = {
      {Json{{"error", "400"}, {"message", "no such table: r_table_details"}}, "no such table: r_table_details"},
      {Json{{"error", "400"}}, "The operations log could not be loaded, please try again later"},
      {Json(), "The operations log could not be loaded, please try again later"},
  };
  for (const auto& [given, text] : cases) {
    answer = given;
    fetch(std::nullopt);
    EXPECT_EQ(bloc->state().status, LogReportBlocStatus::error);
    EXPECT_EQ(bloc->state().message, QString::fromUtf8(text));
  }
  // An empty list is a valid, empty log: the fetch completes, and the message left by the failures
  // above is cleared.
  answer = Json{{"query0", Json::array()}};
  fetch(std::nullopt);
  EXPECT_EQ(bloc->state().status, LogReportBlocStatus::completed);
  EXPECT_TRUE(bloc->state().message.isEmpty());
}

// A fetch that is overtaken shows nothing, whichever ends last.
class LogOperationsOverlapTest : public LogOperationsReportBlocTest {};

TEST_F(LogOperationsOverlapTest, OnlyTheFetchAskedForLastIsShown) {
  // Declared ahead of the bloc, whose fetch captures them by reference, so they outlive it.
  int started = 0;
  bool releaseFirst = false;
  LogOperationsReportBloc::Services s;
  s.fetch = [&](OperationsLogQuery query) -> QCoro::Task<Json> {
    // Only the first fetch is held and the second answers at once, so the answers arrive in the
    // opposite order to the requests.
    const int mine = ++started;
    if (mine == 1)
      while (!releaseFirst) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    co_return Json{{"query0", Json::array({operationsLogRow("remove_item", mine == 1 ? "old order" : "new order")})}};
  };
  s.employees = sl<GetLocalEmployees>();
  LogOperationsReportBloc overlapping(std::move(s));
  overlapping.add(LogOperationsReportFetch{QStringLiteral("501")});
  // Gives the first fetch time to start and take number 1 before the second is added.
  QTest::qWait(20);
  overlapping.add(LogOperationsReportFetch{});
  // Only the second fetch can bring this about, since the first is still held.
  waitUntilHolds([&] { return overlapping.state().status == LogReportBlocStatus::completed; });
  releaseFirst = true;
  // Covers several 5 ms polls, so the late answer does arrive and has its chance to overwrite the
  // newer rows.
  QTest::qWait(60);
  ASSERT_EQ(overlapping.state().logOperations.size(), 1u);
  EXPECT_EQ(overlapping.state().logOperations[0].details, QStringLiteral("new order"));
}

}  // namespace
