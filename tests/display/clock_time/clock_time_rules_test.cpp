/*
 * Checks the rules of the time clock on plain values, without a database or a screen. Clock rows,
 * each with a time, a state and an event, are turned into a present status, into worked intervals
 * and into the decision whether an action would repeat that status. Further tests cover the SQL
 * conditions that select an employee's rows, the rows that actions write, and the open orders that
 * hold off leaving. The cases stand in tables, and rows reach the rules newest first, since the
 * newest one decides the status.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "domain/clock_time/clock_time_action.h"
#include "domain/clock_time/clock_time_conditions.h"
#include "domain/clock_time/clock_time_intervals.h"
#include "domain/clock_time/clock_time_open_orders.h"
#include "domain/clock_time/clock_time_status.h"

namespace {

// One row of the clock. State "1" begins work and "0" ends it; event "0" is the shift itself and
// "1" a break. The default role "2" is the waiter the interval test knows.
struct ClockRow {
  const char* dt;
  const char* state;
  const char* event;
  const char* role = "2";
};

// The server answers newest first; the cases list rows oldest first, as they happened.
std::vector<DURVTransaction> clockRowsNewestFirst(const std::vector<ClockRow>& oldestFirst) {
  std::vector<DURVTransaction> rows;
  for (const ClockRow& row : oldestFirst) {
    // Inserting at the front turns the list round, so the last row written in a case becomes the
    // first one the rules see.
    rows.insert(rows.begin(),
                DURVTransaction::fromJson(
                    Json{{"dt", row.dt}, {"state", row.state}, {"event", row.event}, {"roleid", row.role}}));
  }
  return rows;
}

TEST(ClockTimeStatusTest, NewestRowGivesTheStatus) {
  struct Case {
    const char* event;
    const char* state;
    ClockTimeStatus status;
  };
  // The last case has values outside the usual ones: event "2" with state "7" is read like "1"
  // with "1", so such a row gives a status instead of failing.
  const Case cases[] = {
      {"0", "0", ClockTimeStatus::clockedOut}, {"0", "1", ClockTimeStatus::clockedIn},
      {"1", "0", ClockTimeStatus::breakIn},    {"1", "1", ClockTimeStatus::breakOut},
      {"2", "7", ClockTimeStatus::breakOut},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClockTimeStatusRules::getFromTransaction(c.event, c.state), c.status) << c.event << c.state;
    EXPECT_EQ(
        ClockTimeStatusRules::fromNewest(clockRowsNewestFirst({{"2026-03-02 08:00:00", c.state, c.event}})),
        c.status);
  }
  // Without a row the employee counts as clocked out. The same holds when the newest row lacks its
  // state or its event, even if the other one is "1".
  EXPECT_EQ(ClockTimeStatusRules::fromNewest({}), ClockTimeStatus::clockedOut);
  EXPECT_EQ(ClockTimeStatusRules::fromNewest(clockRowsNewestFirst({{"2026-03-02 08:00:00", "", "1"}})),
            ClockTimeStatus::clockedOut);
  EXPECT_EQ(ClockTimeStatusRules::fromNewest(clockRowsNewestFirst({{"2026-03-02 08:00:00", "1", ""}})),
            ClockTimeStatus::clockedOut);
}

TEST(ClockTimeIntervalsTest, RowsPairIntoWorkedIntervals) {
  struct Interval {
    const char* timeRange;
    const char* hours;
    double seconds;
  };
  struct Case {
    const char* name;
    std::vector<ClockRow> rows;
    std::vector<Interval> newestFirst;
  };
  // The seconds keep their sign and the hours are cut to whole minutes: 08:00:00 to 09:02:05 is
  // 3725 seconds and shows as "1:02". The open interval runs from 09:45 to the server's 12:00 on
  // the next day, 26 hours and 15 minutes or 94500 seconds, with "#" for its missing end. An end
  // one hour before its start gives -3600 seconds but shows "0:00".
  const std::vector<Case> cases = {
      {"clock in, break, clock out: the break is not counted",
       {{"2026-03-02 08:00:00", "1", "0"},
        {"2026-03-02 10:00:00", "0", "1"},
        {"2026-03-02 10:30:00", "1", "1"},
        {"2026-03-02 11:45:00", "0", "0"}},
       {{"10:30 - 11:45", "1:15", 4500}, {"08:00 - 10:00", "2:00", 7200}}},
      {"a leading clock out of an earlier shift is dropped",
       {{"2026-03-02 07:00:00", "0", "0"},
        {"2026-03-02 08:00:00", "1", "0"},
        {"2026-03-02 09:02:05", "0", "0"}},
       {{"08:00 - 09:02", "1:02", 3725}}},
      {"an open interval runs to the server's time",
       {{"2026-03-01 09:45:00", "1", "0"}},
       {{"09:45 - #", "26:15", 94500}}},
      {"an end before its start",
       {{"2026-03-02 10:00:00", "1", "0"}, {"2026-03-02 09:00:00", "0", "0"}},
       {{"10:00 - 09:00", "0:00", -3600}}},
      {"more than a day",
       {{"2026-03-01 10:00:00", "1", "0"}, {"2026-03-02 11:00:00", "0", "0"}},
       {{"10:00 - 11:00", "25:00", 90000}}},
      {"nobody working", {{"2026-03-02 07:00:00", "0", "0"}, {"2026-03-02 08:00:00", "0", "1"}}, {}},
      {"an end whose time does not parse lasts nothing",
       {{"2026-03-02 08:00:00", "1", "0"}, {"yesterday", "0", "0"}},
       {{"08:00 - 08:00", "0:00", 0}}},
      {"a row without a state starts an interval",
       {{"2026-03-02 11:00:00", "", "0"}},
       {{"11:00 - #", "1:00", 3600}}},
  };
  const QDateTime serverNow = QDateTime::fromString(QStringLiteral("2026-03-02 12:00:00"), Qt::ISODate);
  // The device runs 30 seconds ahead so that the results tell which clock was used: the open
  // interval would last 94530 seconds by the device's time, not 94500.
  const QDateTime deviceNow = serverNow.addSecs(30);
  SPosition waiter;
  waiter.id = QStringLiteral("2");
  waiter.name = QStringLiteral("Waiter");
  // The date and time formats and the name for an unknown role are passed in, so the expected
  // texts do not depend on the machine's locale.
  const ClockTimeIntervals intervals(
      {waiter}, {[](const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd")); },
                 [](const QDateTime& t) { return t.toString(QStringLiteral("HH:mm")); },
                 QStringLiteral("Role not specified")});
  for (const Case& c : cases) {
    const std::vector<ClockTimeModel> built =
        intervals.build(clockRowsNewestFirst(c.rows), serverNow, deviceNow);
    // Has to stop the test when the counts differ, because the loop reads both lists by the same
    // index.
    ASSERT_EQ(built.size(), c.newestFirst.size()) << c.name;
    for (size_t i = 0; i < built.size(); ++i) {
      EXPECT_EQ(built[i].timeRange, c.newestFirst[i].timeRange) << c.name;
      EXPECT_EQ(built[i].hours, c.newestFirst[i].hours) << c.name;
      EXPECT_EQ(built[i].seconds, c.newestFirst[i].seconds) << c.name;
      EXPECT_EQ(built[i].roleName, "Waiter") << c.name;
    }
  }

  // No position has the id "9", so the row takes the substitute role name.
  const std::vector<ClockTimeModel> open =
      intervals.build(clockRowsNewestFirst({{"2026-03-01 09:45:00", "1", "0", "9"}}), serverNow, deviceNow);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].roleName, "Role not specified");
  EXPECT_EQ(open[0].date, "2026-03-01");
  EXPECT_EQ(open[0].endTime, deviceNow);  // the screen's end is this device's time

  // A start whose time does not parse stands at this device's time.
  const std::vector<ClockTimeModel> unknown =
      intervals.build(clockRowsNewestFirst({{"soon", "1", "0"}}), serverNow, deviceNow);
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_EQ(unknown[0].startTime, deviceNow);
  // The start is the device's 12:00:30 and the end the server's 12:00:00, which makes -30 seconds.
  EXPECT_EQ(unknown[0].seconds, -30);
  EXPECT_EQ(unknown[0].hours, "0:00");
}

// The two database kinds need different SQL for the same 24 hours: MySQL compares a time
// difference, while SQLite's julianday counts in days and is multiplied by 24. The employee's id
// becomes part of the SQL text, so its form is checked before a condition is built.
TEST(ClockTimeConditionsTest, ConditionsByDialectWithCheckedIds) {
  EXPECT_EQ(ClockTimeConditions::lastDay(ConnectionType::remoteMysql, QStringLiteral("7")),
            "id_employee='7' AND TIMEDIFF(NOW(), dt) < '24:00:00'");
  EXPECT_EQ(ClockTimeConditions::lastDay(ConnectionType::remoteSqlite, QStringLiteral("7")),
            "id_employee='7' AND (julianday('now') - julianday(dt)) * 24 < 24");
  // Digits, a hyphen and a letter are accepted in an id.
  EXPECT_EQ(ClockTimeConditions::employee(QStringLiteral("1007-a")), "id_employee='1007-a'");
  const QDateTime now(QDate(2026, 12, 31), QTime(0, 30, 5));
  EXPECT_EQ(ClockTimeConditions::upTo(QStringLiteral("7"), now), "id_employee='7' AND dt <= '2026-12-31 00:30:05'");
  // Equals the condition of upTo() but for a space at its end, which the comparison includes.
  EXPECT_EQ(ClockTimeConditions::guard(QStringLiteral("7"), now), "id_employee='7' AND dt <= '2026-12-31 00:30:05' ");
  // Ids with spaces, quotes or semicolons, and the empty id, are refused with an exception; no
  // condition is returned for them.
  for (const char* bad : {"7 OR 1=1", "7' OR '1'='1", "", "7;DROP TABLE d_urv_transactions"}) {
    EXPECT_THROW(ClockTimeConditions::lastDay(ConnectionType::remoteMysql, QString::fromLatin1(bad)),
                 std::invalid_argument)
        << bad;
    EXPECT_THROW(ClockTimeConditions::guard(QString::fromLatin1(bad), now), std::invalid_argument) << bad;
  }
}

TEST(ClockTimeActionsTest, EachActionWritesItsKind) {
  struct Case {
    ClockTimeAction action;
    const char* name;
    const char* state;
    const char* event;
  };
  // A break uses the names of the shift's rows, "clockout" when it starts and "clockin" when it
  // ends, so the event is what tells them apart.
  const Case cases[] = {{ClockTimeAction::clockIn, "clockin", "1", "0"},
                        {ClockTimeAction::clockOut, "clockout", "0", "0"},
                        {ClockTimeAction::breakStart, "clockout", "0", "1"},
                        {ClockTimeAction::breakEnd, "clockin", "1", "1"}};
  for (const Case& c : cases) {
    const DURVTransaction row =
        ClockTimeActions::transactionOf(c.action, QStringLiteral("7"), QStringLiteral("2"));
    EXPECT_EQ(row.name, c.name);
    EXPECT_EQ(row.state, c.state) << c.name;
    EXPECT_EQ(row.event, c.event) << c.name;
    // The time is written as the text "now()" and not as a time of this device.
    EXPECT_EQ(row.dt, "now()");
    EXPECT_EQ(row.id_employee, "7");
    EXPECT_EQ(row.roleid, "2");
  }
}

TEST(ClockTimeActionsTest, AnActionThatRepeatsTheStatusIsRefused) {
  using A = ClockTimeAction;
  struct Case {
    const char* standing;
    std::vector<ClockRow> newest;
    bool clockIn, clockOut, breakStart, breakEnd;  // refused?
  };
  // No rows and a clocked-out row differ in one point: clocking out is refused just for the
  // latter. On a break, clocking in is accepted but clocking out is not. The last case passes two
  // rows where one is expected, and then each of the four actions is refused.
  const std::vector<Case> cases = {
      {"no rows", {}, false, false, true, true},
      {"clocked in", {{"2026-03-02 08:00:00", "1", "0"}}, true, false, false, true},
      {"clocked out", {{"2026-03-02 08:00:00", "0", "0"}}, false, true, true, true},
      {"on a break", {{"2026-03-02 08:00:00", "0", "1"}}, false, true, true, false},
      {"back from a break", {{"2026-03-02 08:00:00", "1", "1"}}, true, false, false, true},
      {"two rows where one was asked for",
       {{"2026-03-02 08:00:00", "0", "0"}, {"2026-03-02 09:00:00", "0", "1"}},
       true,
       true,
       true,
       true},
  };
  for (const Case& c : cases) {
    const std::vector<DURVTransaction> rows = clockRowsNewestFirst(c.newest);
    EXPECT_EQ(ClockTimeActions::repeats(A::clockIn, rows), c.clockIn) << c.standing;
    EXPECT_EQ(ClockTimeActions::repeats(A::clockOut, rows), c.clockOut) << c.standing;
    EXPECT_EQ(ClockTimeActions::repeats(A::breakStart, rows), c.breakStart) << c.standing;
    EXPECT_EQ(ClockTimeActions::repeats(A::breakEnd, rows), c.breakEnd) << c.standing;
  }
}

TEST(ClockTimeOpenOrdersTest, OrdersThatHoldOffLeaving) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    int open;
    int nonTipped;
    bool tips;
    bool clockOut;
    const char* message;  // none: accepted
    ClockTimeErrorType type;
  };
  // Non-tipped orders count only when tips are on: with one of them and tips off, the fourth
  // column decides nothing and leaving is accepted. Unpaid orders take precedence, so 2 unpaid and
  // 1 non-tipped give the unpaid type with both numbers in the text. With non-tipped orders alone,
  // the clockOut flag picks the advice, to adjust the tips or to close the orders.
  const Case cases[] = {
      {2, 0, false, true, "You have 2 unpaid orders. Please close all orders before clocking out!",
       ClockTimeErrorType::openOrdersUnpaid},
      {2, 1, false, true, "You have 2 unpaid orders. Please close all orders before clocking out!",
       ClockTimeErrorType::openOrdersUnpaid},
      {2, 1, true, true,
       "You have 2 unpaid and 1 non-tipped orders. Please close all orders before clocking out!",
       ClockTimeErrorType::openOrdersUnpaid},
      {0, 1, true, true, "You have 1 non-tipped orders. Please adjust the tips before clocking out!",
       ClockTimeErrorType::openOrdersPaid},
      {0, 1, true, false, "You have 1 non-tipped orders. Please close all orders before clocking out!",
       ClockTimeErrorType::openOrdersPaid},
      {0, 1, false, true, nullptr, {}},
      {0, 0, true, true, nullptr, {}},
  };
  for (const Case& c : cases) {
    const auto refusal = ClockTimeOpenOrders{c.open, c.nonTipped}.refusal(c.tips, c.clockOut);
    // An accepted case has no message, and its type is a filler that is not compared.
    if (!c.message) {
      EXPECT_FALSE(refusal.has_value()) << c.open << " " << c.nonTipped;
      continue;
    }
    ASSERT_TRUE(refusal.has_value()) << c.message;
    EXPECT_EQ(refusal->message, c.message);
    EXPECT_EQ(refusal->type, c.type) << c.message;
  }
  // An empty list of counts gives no result at all, which differs from zero open orders. In {3, 1,
  // 9} the second number is the non-tipped count, and a third one does no harm.
  EXPECT_FALSE(ClockTimeOpenOrders::fromCounts({}).has_value());
  EXPECT_EQ(ClockTimeOpenOrders::fromCounts({3, 1, 9})->nonTipped, 1);
}

}  // namespace
