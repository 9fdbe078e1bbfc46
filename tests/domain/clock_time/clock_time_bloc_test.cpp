/*
 * Drives a ClockTimeBloc through loads, clock-ins, clock-outs and breaks and compares three
 * records of each action: the states it emits, the rows it posts to the back office and the stamps
 * it hands out. A test seeds rows with onServer, usually calls loaded to reach a known standing
 * and forget the states and requests so far, and then sends the action with settle. Seeded rows
 * are dated from the fixture's clock at the moment of seeding, so a test that sets the clock does
 * it first and advances it only between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "domain/clock_time/clock_time_fixture.h"

namespace {

using CtStatus = ClockTimeBlocStatus;

// An employee with no rows at all must load as clocked out, with "0" for state, event and role,
// and not as a failure. The first clock-in then starts from that standing.
TEST_F(ClockTimeBlocTest, EmployeeWithoutRowsIsClockedOutAndClocksIn) {
  const ClockTimeState& state = settle(ClockTimeLoadTransactions{QStringLiteral("7")});
  EXPECT_EQ(state.status, CtStatus::completed);
  EXPECT_EQ(state.clockStatus, ClockTimeStatus::clockedOut);
  EXPECT_EQ(state.lastState, "0");
  EXPECT_EQ(state.lastEvent, "0");
  EXPECT_EQ(state.employeeRoleId, "0");
  EXPECT_TRUE(state.clockTimeData.empty());
  EXPECT_EQ(state.employeeId, "7");
  // Eleven is the number of employees SetUp inserts: 7, 8 and 101 to 109. Adding one there changes
  // this count.
  EXPECT_EQ(state.employees.size(), 11u);
  ASSERT_EQ(state.roles.size(), 1u);
  // Nothing in the last day, so the newest row however old.
  const QList<RecordedRequest> reads = server.requestsTo(kClockGet);
  ASSERT_EQ(reads.size(), 2);
  EXPECT_EQ(reads[0].json()["condition"], "id_employee='7' AND (julianday('now') - julianday(dt)) * 24 < 24");
  EXPECT_EQ(reads[0].json()["sort"], "dt desc");
  // The read of the last day has no limit, so all of its rows come back, while the fallback below
  // asks for a single row.
  EXPECT_FALSE(reads[0].json().contains("limit"));
  // The fallback is bounded by the clock's present time. Without the bound a row dated ahead of
  // now would sort first under a limit of one and be taken for the newest.
  EXPECT_EQ(reads[1].json()["condition"],
            "id_employee='7' AND dt <= '" + clock->now().toString("yyyy-MM-dd HH:mm:ss").toStdString() + "'");
  EXPECT_EQ(reads[1].json()["limit"], 1);
  // The load above went through settle, which keeps its states, so they are dropped here or they
  // would lead the sequence compared below.
  seen.clear();

  clock->advance(60'000);
  settle(ClockTimeClockIn{});
  // The status only passes through clockedIn and ends on completed. The standing that lasts is in
  // clockStatus, which is checked separately.
  EXPECT_EQ(statuses(), (std::vector<CtStatus>{CtStatus::loading, CtStatus::completed, CtStatus::clockedIn,
                                               CtStatus::completed}));
  const QList<Json> written = writes();
  ASSERT_EQ(written.size(), 1);
  EXPECT_EQ(written[0]["id_employee"], "7");
  EXPECT_EQ(written[0]["name"], "clockin");
  EXPECT_EQ(written[0]["state"], "1");
  EXPECT_EQ(written[0]["event"], "0");
  // No row names a role yet: the employee's position does, and the
  // interval shows it.
  EXPECT_EQ(written[0]["roleid"], "2");
  // The row carries the text now() and no time worked out on the terminal. The stamp can still
  // equal clock->now() exactly, because the back office runs on the same FakeClock.
  EXPECT_EQ(written[0]["dt"], "now()");
  EXPECT_EQ(bloc->state().clockStatus, ClockTimeStatus::clockedIn);
  ASSERT_EQ(bloc->state().clockTimeData.size(), 1u);
  EXPECT_EQ(bloc->state().clockTimeData[0].roleName, "Waiter");
  // An interval without an end shows "#" where the closing time would stand.
  EXPECT_TRUE(bloc->state().clockTimeData[0].timeRange.endsWith(" - #"));
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_EQ(stamps[0].employee.fio, "Anna");
  EXPECT_FALSE(stamps[0].isClockOut);
  EXPECT_EQ(stamps[0].clockIn, clock->now());
  expectMessagesOnlyOnFailures();
}

// Each dialect gets one row inside the 24-hour window and one outside it. 3600 seconds is found by
// the first read and shows 1:00; 26 * 3600 + 15 * 60 = 94500 seconds is missed by it, needs the
// second read and shows 26:15, so hours run on past 24 and do not roll over into days.
TEST_F(ClockTimeBlocTest, TheLastDayIsReadInTheServersDialect) {
  struct Case {
    const char* hostDBType;
    const char* employee;
    qint64 secondsAgo;
    int reads;  // 2: nothing in the last day, then the newest row
    const char* hours;
  };
  const Case cases[] = {
      {"mysql", "101", 3600, 1, "1:00"},
      {"mysql", "102", 26 * 3600 + 15 * 60, 2, "26:15"},
      {"sqlite", "103", 3600, 1, "1:00"},
      {"sqlite", "104", 26 * 3600 + 15 * 60, 2, "26:15"},
  };
  for (const Case& c : cases) {
    // The bloc is the one SetUp built, so a changed dialect has to take effect at the next load
    // without a new bloc.
    setPref(QStringLiteral("hostDBType"), QString::fromLatin1(c.hostDBType));
    // Rows stay on the server from case to case, which is why each case has its own employee. With
    // a shared id the hour-old row of one case would answer the first read of the next.
    onServer(c.employee, "1", "0", c.secondsAgo);
    server.clearRequests();
    // settle is used and not loaded, because loaded clears the requests that are counted below.
    const ClockTimeState& state = settle(ClockTimeLoadTransactions{QString::fromLatin1(c.employee)});
    ASSERT_EQ(state.status, CtStatus::completed)
        << c.hostDBType << " " << state.error.value_or("").toStdString();
    EXPECT_EQ(server.requestsTo(kClockGet).size(), c.reads) << c.hostDBType << c.employee;
    const std::string condition = server.requestsTo(kClockGet).first().json()["condition"].get<std::string>();
    // One side is a std::string so that the text is compared; two const char pointers would
    // compare addresses.
    EXPECT_NE(condition.find(c.hostDBType == std::string("mysql") ? "TIMEDIFF" : "julianday"),
              std::string::npos);
    EXPECT_EQ(state.clockStatus, ClockTimeStatus::clockedIn);
    EXPECT_EQ(state.lastState, "1");
    EXPECT_EQ(state.employeeRoleId, "2");
    ASSERT_EQ(state.clockTimeData.size(), 1u) << c.hostDBType;
    EXPECT_EQ(state.clockTimeData[0].hours, c.hours) << c.hostDBType << c.employee;
    EXPECT_EQ(state.clockTimeData[0].roleName, "Waiter");
  }
}

// Each case puts one row on the server, loads the employee and sends one action. It then checks
// the whole status sequence, the row written and the final standing, so a refused action is also
// shown to leave the standing as it was.
TEST_F(ClockTimeBlocTest, StatusSequencesOfActions) {
  struct Case {
    const char* name;
    const char* employee;
    const char* state;  // the newest row before the action; none: no rows
    const char* event;
    ClockTimeEvent action;
    std::vector<CtStatus> statuses;
    const char* written;  // "name/state/event"; none: nothing written
    ClockTimeStatus after;
  };
  const std::vector<CtStatus> accepted = {CtStatus::loading, CtStatus::completed, CtStatus::clockedIn,
                                          CtStatus::completed};
  // A refusal is followed by a reload, so the last status is completed and restricted is found
  // only at the second place of the sequence.
  const std::vector<CtStatus> refused = {CtStatus::loading, CtStatus::restricted, CtStatus::loading,
                                         CtStatus::completed};
  // State tells working ("1") from not working ("0"), and event "1" marks a break. A break start
  // is therefore written as clockout/0/1 and a shift's end as clockout/0/0: the name and state
  // agree, and only the event tells them apart. The two break actions also load a second time
  // before they settle.
  const std::vector<Case> cases = {
      {"clock in", "101", "0", "0", ClockTimeClockIn{}, accepted, "clockin/1/0", ClockTimeStatus::clockedIn},
      {"clock out",
       "102",
       "1",
       "0",
       ClockTimeClockOut{},
       {CtStatus::loading, CtStatus::completed, CtStatus::clockedOut, CtStatus::completed},
       "clockout/0/0",
       ClockTimeStatus::clockedOut},
      {"break start",
       "103",
       "1",
       "0",
       ClockTimeBreakIn{},
       {CtStatus::loading, CtStatus::clockedOut, CtStatus::completed, CtStatus::loading, CtStatus::completed},
       "clockout/0/1",
       ClockTimeStatus::breakIn},
      {"break end",
       "104",
       "0",
       "1",
       ClockTimeBreakOut{},
       {CtStatus::loading, CtStatus::clockedIn, CtStatus::completed, CtStatus::loading, CtStatus::completed},
       "clockin/1/1",
       ClockTimeStatus::breakOut},
      {"clock in while working", "105", "1", "0", ClockTimeClockIn{}, refused, nullptr,
       ClockTimeStatus::clockedIn},
      {"clock out while on a break", "106", "0", "1", ClockTimeClockOut{}, refused, nullptr,
       ClockTimeStatus::breakIn},
      {"break end while clocked out", "107", "0", "0", ClockTimeBreakOut{}, refused, nullptr,
       ClockTimeStatus::clockedOut},
      {"break start while clocked out", "108", "0", "0", ClockTimeBreakIn{}, refused, nullptr,
       ClockTimeStatus::clockedOut},
      {"break start while on a break", "109", "0", "1", ClockTimeBreakIn{}, refused, nullptr,
       ClockTimeStatus::breakIn},
  };
  for (const Case& c : cases) {
    onServer(c.employee, c.state, c.event, 3600);
    loaded(c.employee);
    // loaded forgets states and requests but not stamps, so the stamps of the previous case are
    // dropped here.
    stamps.clear();
    clock->advance(60'000);
    const ClockTimeState& state = settle(c.action);
    EXPECT_EQ(statuses(), c.statuses) << c.name;
    EXPECT_EQ(state.clockStatus, c.after) << c.name;
    EXPECT_EQ(state.employeeId, c.employee) << c.name;
    const QList<Json> written = writes();
    if (!c.written) {
      EXPECT_TRUE(written.isEmpty()) << c.name;
      // The message has to be looked up in the recorded states, since the final state is completed
      // again and no longer carries it.
      const auto restricted = std::find_if(
          seen.begin(), seen.end(), [](const ClockTimeState& s) { return s.status == CtStatus::restricted; });
      ASSERT_NE(restricted, seen.end()) << c.name;
      EXPECT_EQ(restricted->error, "Repeated Clock In Status! Please try again.") << c.name;
      const bool clockOut = std::holds_alternative<ClockTimeClockOut>(c.action);
      // The refused actions share one sentence, but only the clock-out also sets an error type. A
      // refused clock-in or break leaves errorType empty.
      EXPECT_EQ(restricted->errorType.has_value(), clockOut) << c.name;
      if (clockOut) EXPECT_EQ(restricted->errorType, ClockTimeErrorType::repeatedClockIn);
    } else {
      ASSERT_EQ(written.size(), 1) << c.name;
      // Joins the three fields that tell the actions apart; a row with name clockin, state 1 and
      // event 1 becomes "clockin/1/1", the end of a break.
      const QString kind = QStringLiteral("%1/%2/%3")
                               .arg(json::qs(written[0]["name"].get<std::string>()),
                                    json::qs(written[0]["state"].get<std::string>()),
                                    json::qs(written[0]["event"].get<std::string>()));
      EXPECT_EQ(kind, c.written) << c.name;
      EXPECT_EQ(written[0]["roleid"], "2") << c.name;
    }
    // Only a shift's start and end are stamped.
    const bool shiftEvent = c.written && (std::holds_alternative<ClockTimeClockIn>(c.action) ||
                                          std::holds_alternative<ClockTimeClockOut>(c.action));
    EXPECT_EQ(stamps.size(), shiftEvent ? 1u : 0u) << c.name;
    expectMessagesOnlyOnFailures();
  }
}

TEST_F(ClockTimeBlocTest, OpenOrdersHoldOffTheClockOut) {
  // Orders 6001 and 6002 are open with a total of 10 and no payment, which makes the 2 unpaid of
  // the message. 6010 is closed and can only count for its tip.
  account->putRows("d_order", Json::array({employeeOrder("6001", "0"), employeeOrder("6002", "0"),
                                           employeeOrder("6010", "1")}));
  // The payment of 6010 has price type 2, the value the fixture gives for slipid, and a tip_amount
  // of 0, so the order counts as the 1 non-tipped.
  account->putRows("t_order_price_type", Json::array({Json{{"id", "1"},
                                                           {"orderid", "6010"},
                                                           {"pricetypeid", "2"},
                                                           {"parentid", "0"},
                                                           {"tip_id", "0"},
                                                           {"sum", "10"},
                                                           {"tip_amount", "0"},
                                                           {"mark_deleted", "0"}}}));
  onServer("7", "1", "0", 3600);
  // The flag is read through a callback, so setting it works although the bloc was built earlier
  // in SetUp.
  tipsInUse = true;
  loaded("7");
  settle(ClockTimeClockOut{});
  EXPECT_EQ(statuses(), (std::vector<CtStatus>{CtStatus::loading, CtStatus::restricted, CtStatus::loading,
                                               CtStatus::completed}));
  // Stops the test before seen[1] is read out of range; the EXPECT on the sequence above would let
  // it run on.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[1].error,
            "You have 2 unpaid and 1 non-tipped orders. Please close all orders before clocking out!");
  // With both kinds of order in the way, the sentence names both counts but the type is the one
  // for unpaid orders.
  EXPECT_EQ(seen[1].errorType, ClockTimeErrorType::openOrdersUnpaid);
  EXPECT_EQ(seen[1].transactionEmployeeId, "7");
  EXPECT_TRUE(writes().isEmpty());
  expectMessagesOnlyOnFailures();

  // With the open orders closed only the tip stands in the way, and only while tips are in use.
  account->putRows("d_order", Json::array({employeeOrder("6001", "1"), employeeOrder("6002", "1")}));
  // The order of the two passes matters. With tips in use the clock-out is refused and writes
  // nothing, so the employee is still working for the second pass, and the single write counted
  // there is its own; the requests are not cleared in between.
  for (const bool tips : {true, false}) {
    tipsInUse = tips;
    seen.clear();
    const ClockTimeState& state = settle(ClockTimeClockOut{});
    if (tips) {
      ASSERT_GE(seen.size(), 2u);
      EXPECT_EQ(seen[1].error, "You have 1 non-tipped orders. Please adjust the tips before clocking out!");
      EXPECT_EQ(seen[1].errorType, ClockTimeErrorType::openOrdersPaid);
      EXPECT_TRUE(writes().isEmpty());
    } else {
      EXPECT_EQ(state.clockStatus, ClockTimeStatus::clockedOut);
      EXPECT_EQ(writes().size(), 1);
    }
  }
}

TEST_F(ClockTimeBlocTest, OpenOrdersWithNothingLeftToPayLetTheWaiterClockOut) {
  // 6003 voided to $0.00 and 6004 paid in full both stay open; 6005 owes
  // what its partial payment left.
  Json voided = employeeOrder("6003", "0");
  // A total of 0 leaves nothing to pay even though the order is open and has no payment row.
  voided["totalsum"] = "0";
  account->putRows("d_order", Json::array({voided, employeeOrder("6004", "0"), employeeOrder("6005", "0")}));
  const auto cashRow = [](const char* id, const char* orderId, const char* sum) {
    return Json{{"id", id},         {"orderid", orderId}, {"pricetypeid", "1"}, {"parentid", "0"},
                {"tip_id", "0"},    {"sum", sum},         {"tip_amount", "0"},  {"mark_deleted", "0"}};
  };
  // 6004 owes 10 - 10 = 0 and 6005 owes 10 - 3 = 7, so exactly one unpaid order remains.
  account->putRows("t_order_price_type", Json::array({cashRow("1", "6004", "10"), cashRow("2", "6005", "3")}));
  onServer("7", "1", "0", 3600);
  loaded("7");
  settle(ClockTimeClockOut{});
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[1].error, "You have 1 unpaid orders. Please close all orders before clocking out!");
  EXPECT_TRUE(writes().isEmpty());

  // The row has an id of its own and joins the earlier payments: 3 + 7 covers the total of 10.
  // Order 6005 is still open, yet it no longer holds off the clock-out.
  account->putRows("t_order_price_type", Json::array({cashRow("3", "6005", "7")}));
  seen.clear();
  const ClockTimeState& state = settle(ClockTimeClockOut{});
  EXPECT_EQ(state.clockStatus, ClockTimeStatus::clockedOut);
  EXPECT_EQ(writes().size(), 1);
}

// A write can fail in two ways, by an HTTP status of 500 or by a reply with status 200 whose body
// holds an error. Both must end on failed, with a message, a log entry, an unchanged standing and
// no stamp.
TEST_F(ClockTimeBlocTest, AFailedWriteEndsFailedWithoutMarkOrStamp) {
  struct Case {
    const char* name;
    Json reply;
    int status;
  };
  const Case cases[] = {
      {"server error", Json{{"message", "database is down"}}, 500},
      {"error reply", Json{{"error", "1"}, {"message", "duplicate key"}}, 200},
  };
  // Seeded once for both cases, since neither stores a row and the employee stays clocked out.
  onServer("7", "0", "0", 3600);
  for (const Case& c : cases) {
    loaded("7");
    // Cleared after the load, so that the last entry checked below comes from the clock-in.
    log->entries.clear();
    server.reply(kClockCreate, c.reply, c.status);
    const ClockTimeState& state = settle(ClockTimeClockIn{});
    EXPECT_EQ(statuses(), (std::vector<CtStatus>{CtStatus::loading, CtStatus::failed})) << c.name;
    ASSERT_TRUE(state.error.has_value()) << c.name;
    EXPECT_FALSE(state.error->isEmpty()) << c.name;
    EXPECT_EQ(state.clockStatus, ClockTimeStatus::clockedOut) << c.name;
    EXPECT_TRUE(stamps.empty()) << c.name;
    ASSERT_FALSE(log->entries.isEmpty()) << c.name;
    EXPECT_TRUE(log->entries.last().startsWith("ClockTimeBloc/_addJob: "))
        << log->entries.last().toStdString();
  }
  // The bloc still holds the state of the last case, so this shows that the server's own words are
  // passed on from a reply with status 200.
  EXPECT_TRUE(bloc->state().error->contains("duplicate key"));
}

TEST_F(ClockTimeBlocTest, AClockOutFromTheEndOfDayReportStampsTheNamedEmployee) {
  onServer("7", "1", "0", 3600);
  // The row has role 5 while the report names position 2. The roleid written below is 2, so the
  // report's position wins over the role of the employee's last row.
  onServer("8", "1", "0", 3 * 3600, "5");
  loaded("7");
  ReportQvndEntity row;
  row.employeeId = QStringLiteral("8");
  row.positionId = QStringLiteral("2");
  // The named employee's interval is read after the screen's own reload.
  const ClockTimeState& state = settle(ClockTimeClockOut{row}, [this] { return !stamps.empty(); });
  EXPECT_EQ(statuses(), (std::vector<CtStatus>{CtStatus::loading, CtStatus::completed, CtStatus::clockedOut,
                                               CtStatus::completed}));
  const QList<Json> written = writes();
  ASSERT_EQ(written.size(), 1);
  EXPECT_EQ(written[0]["id_employee"], "8");
  EXPECT_EQ(written[0]["roleid"], "2");
  EXPECT_EQ(state.transactionEmployeeId, "8");
  // The screen still shows its own employee, who goes on working.
  EXPECT_EQ(state.employeeId, "7");
  EXPECT_EQ(state.clockStatus, ClockTimeStatus::clockedIn);
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_EQ(stamps[0].employee.id, "8");
  EXPECT_TRUE(stamps[0].isClockOut);
  // The clock is not moved after the seeding, so the stamp must show exactly the seeded clock-in,
  // three hours back, and not the hour-old one of employee 7.
  EXPECT_EQ(stamps[0].clockIn, clock->now().addSecs(-3 * 3600));
  EXPECT_EQ(stamps[0].clockOut, clock->now());
}

// Each employee gives one card, made from the newest row: employee 7 has an older clock-out and a
// newer clock-in and appears only as clocked in.
TEST_F(ClockTimeBlocTest, TimeCardsShowEveryEmployeesNewestRow) {
  onServer("7", "0", "0", 7200);
  onServer("7", "1", "0", 600);
  onServer("8", "0", "1", 300);   // on a break
  onServer("99", "0", "0", 900);  // not stored on this terminal
  const ClockTimeState& state = settle(ClockTimeLoadAllTransactions{});
  ASSERT_EQ(state.status, CtStatus::completed);
  // Sorted by name, so the comparison does not depend on the order of the cards.
  const auto names = [](const std::vector<TimeCardModel>& cards) {
    QStringList out;
    for (const TimeCardModel& card : cards) out << card.employeeName;
    out.sort();
    return out;
  };
  EXPECT_EQ(names(state.timeCardsClockedIn), QStringList{"Anna"});
  // Someone on a break is listed as clocked out, because the row's state is "0". An employee
  // missing from the local table still gets a card, named "-".
  EXPECT_EQ(names(state.timeCardsClockedOut), (QStringList{"-", "Boris 8"}));
  ASSERT_EQ(state.timeCardsClockedIn.size(), 1u);
  EXPECT_EQ(state.timeCardsClockedIn[0].date, clock->now().toString(QStringLiteral("yyyy-MM-dd")));
  EXPECT_EQ(state.timeCardsClockedIn[0].time, clock->now().addSecs(-600).toString(QStringLiteral("HH:mm")));
}

// A day whose stored events lie ahead of now (a demo seeded by the hour, a
// scheduled or mistyped time, a terminal whose clock lags the server's):
// those events are listed as still to come and neither close a clock-in
// nor stand in for it, in either dialect.
TEST_F(ClockTimeBlocTest, EventsLaterInTheDayNeitherCloseNorHoldAClockIn) {
  struct Case {
    const char* hostDBType;
    const char* employee;
  };
  const Case cases[] = {{"mysql", "101"}, {"sqlite", "102"}};
  for (const Case& c : cases) {
    // Set before the seeding, because onServer counts from the clock: 7 h 30 min ahead of 00:30 is
    // 08:00, and 14 h 30 min ahead is 15:00. In the second round it also takes back the 46 minutes
    // the first one advanced.
    clock->setNow(QDateTime(QDate(2026, 12, 31), QTime(0, 30)));
    setPref(QStringLiteral("hostDBType"), QString::fromLatin1(c.hostDBType));
    onServer(c.employee, "1", "0", -(7 * 3600 + 30 * 60));   // 08:00
    onServer(c.employee, "0", "0", -(14 * 3600 + 30 * 60));  // 15:00
    loaded(c.employee);
    EXPECT_EQ(bloc->state().clockStatus, ClockTimeStatus::clockedOut) << c.hostDBType;
    EXPECT_EQ(bloc->state().lastState, "0") << c.hostDBType;
    EXPECT_TRUE(bloc->state().clockTimeData.empty()) << c.hostDBType;
    // Upcoming events are listed earliest first, the 08:00 clock-in before the 15:00 clock-out.
    ASSERT_EQ(bloc->state().upcoming.size(), 2u) << c.hostDBType;
    EXPECT_EQ(bloc->state().upcoming[0].name, "clockin") << c.hostDBType;
    EXPECT_EQ(bloc->state().upcoming[1].name, "clockout") << c.hostDBType;

    clock->advance(60'000);
    const ClockTimeState& in = settle(ClockTimeClockIn{});
    EXPECT_EQ(statuses(), (std::vector<CtStatus>{CtStatus::loading, CtStatus::completed, CtStatus::clockedIn,
                                                 CtStatus::completed}))
        << c.hostDBType;
    EXPECT_EQ(in.clockStatus, ClockTimeStatus::clockedIn) << c.hostDBType;
    EXPECT_EQ(in.lastState, "1") << c.hostDBType;
    ASSERT_EQ(in.clockTimeData.size(), 1u) << c.hostDBType;
    // The interval begins at 00:31 and stays open. Paired with the stored 15:00 clock-out it would
    // show an end time and more than fourteen hours.
    EXPECT_EQ(in.clockTimeData[0].timeRange, "00:31 - #") << c.hostDBType;
    EXPECT_EQ(in.clockTimeData[0].hours, "0:00") << c.hostDBType;
    EXPECT_EQ(in.upcoming.size(), 2u) << c.hostDBType;

    // One more tap is the clock out the screen offers, not a repeat.
    seen.clear();
    // Cleared by hand, since loaded would read the employee again and the clock-out must work from
    // the state the clock-in left.
    server.clearRequests();
    // 45 minutes take the clock from 00:31 to 01:16, hence the 0:45 below.
    clock->advance(45 * 60'000);
    const ClockTimeState& out = settle(ClockTimeClockOut{});
    EXPECT_EQ(statuses(), (std::vector<CtStatus>{CtStatus::loading, CtStatus::completed, CtStatus::clockedOut,
                                                 CtStatus::completed}))
        << c.hostDBType;
    const QList<Json> written = writes();
    ASSERT_EQ(written.size(), 1) << c.hostDBType;
    EXPECT_EQ(written[0]["name"], "clockout") << c.hostDBType;
    EXPECT_EQ(out.clockStatus, ClockTimeStatus::clockedOut) << c.hostDBType;
    ASSERT_EQ(out.clockTimeData.size(), 1u) << c.hostDBType;
    EXPECT_EQ(out.clockTimeData[0].timeRange, "00:31 - 01:16") << c.hostDBType;
    EXPECT_EQ(out.clockTimeData[0].hours, "0:45") << c.hostDBType;
    expectMessagesOnlyOnFailures();
  }
}

// The time cards, and the clocked-in count of the reports read from them,
// agree with the employee's own screen: a later event is not the newest.
TEST_F(ClockTimeBlocTest, TimeCardsSkipEventsStillToCome) {
  clock->setNow(QDateTime(QDate(2026, 12, 31), QTime(0, 30)));
  onServer("7", "0", "0", 3600);     // clocked out last night
  onServer("7", "1", "0", -27'000);  // a clock in dated 08:00
  onServer("8", "1", "0", 600);      // clocked in ten minutes ago
  onServer("8", "0", "0", -52'200);  // a clock out dated 15:00
  const ClockTimeState& state = settle(ClockTimeLoadAllTransactions{});
  ASSERT_EQ(state.status, CtStatus::completed) << state.error.value_or("").toStdString();
  // If rows to come counted as newest, the two lists would be swapped: Anna would be in since
  // 08:00 and Boris out at 15:00.
  ASSERT_EQ(state.timeCardsClockedIn.size(), 1u);
  EXPECT_EQ(state.timeCardsClockedIn[0].employeeName, "Boris 8");
  EXPECT_EQ(state.timeCardsClockedIn[0].time, "00:20");
  ASSERT_EQ(state.timeCardsClockedOut.size(), 1u);
  EXPECT_EQ(state.timeCardsClockedOut[0].employeeName, "Anna");
  // 3600 seconds before 00:30 falls on the previous day, so the newest row is found across
  // midnight.
  EXPECT_EQ(state.timeCardsClockedOut[0].time, "23:30");
}

TEST_F(ClockTimeBlocTest, AnEmployeeIdMustBeAnIdAndBeKnown) {
  // Without an id and without a signed-in employee.
  EXPECT_EQ(settle(ClockTimeLoadTransactions{}).error, "Employee not loaded properly!");
  // An event without an id falls back to the signed-in employee.
  signedIn = QStringLiteral("7");
  EXPECT_EQ(settle(ClockTimeLoadTransactions{}).employeeId, "7");

  server.clearRequests();
  // The text begins with a known id but is not an id as a whole. It has to fail before a read is
  // sent, as the empty request list shows.
  const ClockTimeState& state = settle(ClockTimeLoadTransactions{QStringLiteral("7 OR 1=1")});
  EXPECT_EQ(state.status, CtStatus::failed);
  EXPECT_TRUE(server.requestsTo(kClockGet).isEmpty());

  loaded("7");
  ReportQvndEntity row;
  // The id of a report row goes the same way: the clock-out fails and writes nothing, and no
  // condition sent since the load contains the text.
  row.employeeId = QStringLiteral("8' OR '1'='1");
  EXPECT_EQ(settle(ClockTimeClockOut{row}).status, CtStatus::failed);
  EXPECT_TRUE(writes().isEmpty());
  for (const RecordedRequest& request : server.requestsTo(kClockGet)) {
    EXPECT_EQ(request.json()["condition"].get<std::string>().find("OR"), std::string::npos);
  }
}

}  // namespace
