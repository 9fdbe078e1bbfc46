#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/registry/service_registry.h"
#include "domain/reports/log_operations_report_bloc.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/sync/sync_table.h"
#include "support/registered_terminal.h"

namespace {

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
    RegisteredTerminal::SetUp();
    clock->setNow(QDateTime(QDate(2026, 3, 2), QTime(14, 30)));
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
    bloc.reset();
    RegisteredTerminal::TearDown();
  }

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
  bloc->add(LogOperationsReportChangeType{RTableDetailType::changeAutogratuity});
  QTest::qWait(50);
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_FALSE(queries[0].orderId.has_value());
  EXPECT_EQ(queries[0].from, QDateTime(QDate(2026, 3, 2), QTime(0, 0, 0)));
  ASSERT_EQ(bloc->state().logOperations.size(), 1u);
  EXPECT_EQ(bloc->state().logOperations[0].reason, QStringLiteral("change_autogratuity_tax"));

  fetch(QStringLiteral("501"));
  EXPECT_EQ(bloc->state().logOperations.size(), 1u);

  const QDateTime from(QDate(2026, 2, 1), QTime(8, 0));
  const QDateTime to(QDate(2026, 2, 28), QTime(22, 0));
  bloc->add(LogOperationsReportChangeDates{from, to});
  QTest::qWait(50);
  ASSERT_EQ(queries.size(), 3u);
  EXPECT_EQ(queries[2].from, from);
  EXPECT_EQ(queries[2].to, to);
  EXPECT_FALSE(queries[2].orderId.has_value());
}

// What the server answers decides how the fetch ends.
TEST_F(LogOperationsReportBlocTest, AnAnswerEndsTheFetchByWhatItHolds) {
  const struct {
    const char* name;
    Json answer;
    LogReportBlocStatus status;
    size_t entries;
  } cases[] = {
      {"no answer at all", Json(), LogReportBlocStatus::loading, 0},
      {"an error answer without rows", Json{{"error", "400"}}, LogReportBlocStatus::completed, 0},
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

}  // namespace
