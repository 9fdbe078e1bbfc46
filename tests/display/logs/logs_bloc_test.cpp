/*
 * Checks how LogsBloc orders log rows and how it loads them. The ordering is tried on plain
 * vectors through the static newestFirst, with no database. The loading tests store rows through
 * the fixture, build a bloc over its use case, attach a signal spy and then send EventLoad. The
 * spy must exist before the event is sent, since it counts just the signals raised after it.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "display/logs/logs_bloc.h"
#include "display/logs/z_logs_fixture.h"

namespace {

ZLog dated(const char* id, std::optional<QString> date) {
  ZLog log;
  log.id = QString::fromLatin1(id);
  log.date = std::move(date);
  return log;
}

QStringList logIdsOf(const std::vector<ZLog>& logs) {
  QStringList ids;
  for (const ZLog& log : logs) ids << log.id;
  return ids;
}

using LogsBlocTest = ZLogsFixture;

}  // namespace

// Newest first by date-time; a row without a readable date stays where it
// is against the others.
TEST(LogsOrder, NewestFirstByDateTime) {
  const struct {
    const char* rule;
    std::vector<ZLog> logs;
    QStringList expected;
  } cases[] = {
      {"a later day wins over a later hour",
       {dated("may1", QStringLiteral("2024-05-01 10:00:00")), dated("may2", QStringLiteral("2024-05-02 09:00:00"))},
       {"may2", "may1"}},
      {"seconds count",
       {dated("a", QStringLiteral("2024-05-01 10:00:00")), dated("b", QStringLiteral("2024-05-01 10:00:01"))},
       {"b", "a"}},
      {"compared as times, not as text",
       {dated("text", QStringLiteral("2024-05-01T09:00:00")), dated("space", QStringLiteral("2024-05-01 10:00:00"))},
       {"space", "text"}},
      {"equal times keep their order",
       {dated("first", QStringLiteral("2024-05-01 10:00:00")), dated("second", QStringLiteral("2024-05-01 10:00:00"))},
       {"first", "second"}},
      {"a row without a date counts as equal",
       {dated("none", std::nullopt), dated("dated", QStringLiteral("2024-05-01 10:00:00"))},
       {"none", "dated"}},
      {"an unreadable date counts as none",
       {dated("bad", QStringLiteral("yesterday")), dated("dated", QStringLiteral("2024-05-01 10:00:00"))},
       {"bad", "dated"}},
      {"no rows", {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(logIdsOf(LogsBloc::newestFirst(c.logs)), c.expected) << c.rule;
  }
}

TEST_F(LogsBlocTest, LoadReadsEveryRowNewestFirst) {
  addLog(QStringLiteral("1"), QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("0"));
  addLog(QStringLiteral("2"), QStringLiteral("2024-05-02 09:00:00"), QString());
  // These rows share one older time and bring the table to 2 + 120 = 122 rows, so a load that
  // stopped at a page of 100 would fail the size check.
  for (int i = 0; i < 120; ++i) {
    addLog(QStringLiteral("old-%1").arg(i), QStringLiteral("2023-01-01 00:00:00"), QStringLiteral("0"));
  }
  LogsBloc bloc(getLocalZLogs());
  EXPECT_FALSE(bloc.state().logs.has_value());

  QSignalSpy changes(&bloc, &BlocBase::stateChanged);
  bloc.add(EventLoad{});
  // The change may be signalled before add returns, and wait notices later signals only. Without
  // the count check first, such a load would sit out the 5000 ms and fail.
  ASSERT_TRUE(changes.count() > 0 || changes.wait(5000));
  ASSERT_TRUE(bloc.state().logs.has_value());
  ASSERT_EQ(bloc.state().logs->size(), 122u);
  EXPECT_EQ(bloc.state().logs->at(0).id, "2");
  EXPECT_EQ(bloc.state().logs->at(1).id, "1");
  EXPECT_EQ(bloc.state().logs->at(0).idlink, "");
}

TEST_F(LogsBlocTest, AnEmptyTableLoadsAnEmptyList) {
  LogsBloc bloc(getLocalZLogs());
  QSignalSpy changes(&bloc, &BlocBase::stateChanged);
  bloc.add(EventLoad{});
  ASSERT_TRUE(changes.count() > 0 || changes.wait(5000));
  ASSERT_TRUE(bloc.state().logs.has_value());
  EXPECT_TRUE(bloc.state().logs->empty());
}

TEST_F(LogsBlocTest, AFailedReadLeavesTheListUnloaded) {
  addLog(QStringLiteral("1"), QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("0"));
  // Dropped after SetUp created it, so the read meets a missing table.
  dropTable();
  LogsBloc bloc(getLocalZLogs());
  QSignalSpy changes(&bloc, &BlocBase::stateChanged);
  bloc.add(EventLoad{});
  // The read runs to its failure within the event loop's next turns.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(changes.count(), 0);
  // No value here, against an empty vector in the test before, is how the state tells a list never
  // loaded from one with no rows.
  EXPECT_FALSE(bloc.state().logs.has_value());
}
