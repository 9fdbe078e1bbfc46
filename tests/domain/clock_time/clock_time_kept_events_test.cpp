#include "domain/clock_time/clock_time_fixture.h"

#include <QTest>

#include "data/repositories/kept_records_repository.h"
#include "data/sources/remote/back_office_link.h"
#include "domain/clock_time/kept_clock_events.h"

namespace {

using KtStatus = ClockTimeBlocStatus;

// A clock event the back office cannot store when it is tapped waits on the
// terminal with the time of the tap, and reaches it once when it answers.
class ClockTimeKeptEventsTest : public ClockTimeBlocTest {
 protected:
  void SetUp() override {
    ClockTimeBlocTest::SetUp();
    restartMachine();
  }

  // A new machine and store over the same local database, as a restart makes them.
  void restartMachine() {
    recording.cancel();
    ClockTimeBloc::Services s = services();
    kept = std::make_shared<KeptClockEvents>(KeptClockEvents::Services{
        .source = std::make_shared<KeptRecordsRepository>(),
        .createTransaction = s.createTransaction,
        .transactions = s.transactions,
    });
    s.kept = kept;
    bloc = std::make_unique<ClockTimeBloc>(std::move(s));
    recording = bloc->onState([this](const ClockTimeState& state) { seen.push_back(state); });
  }

  QString stamp(const QDateTime& time) const { return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

  // The employee's rows on the back office as "name dt", oldest first.
  QStringList storedRows(const char* employee) const {
    QStringList rows;
    for (const Json& row : account->rows(QStringLiteral("d_urv_transactions"),
                                         QStringLiteral("id_employee = '%1' ORDER BY dt").arg(QString::fromLatin1(employee)))) {
      rows << json::text(row, "name") + QLatin1Char(' ') + json::text(row, "dt");
    }
    return rows;
  }

  std::shared_ptr<KeptClockEvents> kept;
};

TEST_F(ClockTimeKeptEventsTest, AClockOutDuringAnOutageReachesTheBackOfficeOnceWithItsTapTime) {
  onServer("7", "1", "0", 3600);
  const QString clockedIn = stamp(clock->now().addSecs(-3600));
  loaded("7");
  const QDateTime tapped = clock->now();
  server.kill();

  const ClockTimeState& state = settle(ClockTimeClockOut{});
  EXPECT_EQ(statuses(), (std::vector<KtStatus>{KtStatus::loading, KtStatus::completed}));
  // Listed as pending, without a stamp; the screen stands where it leaves
  // the employee.
  ASSERT_EQ(state.pending.size(), 1u);
  EXPECT_EQ(state.pending.front().name, "clockout");
  EXPECT_EQ(state.pending.front().dt, stamp(tapped));
  EXPECT_EQ(state.lastState, "0");
  EXPECT_TRUE(stamps.empty());

  clock->advance(10 * 60 * 1000);
  EXPECT_EQ(run(kept->send()), 0);  // still away: it waits
  ASSERT_TRUE(server.restart());
  EXPECT_EQ(run(kept->send()), 1);
  // The screen follows a send in the background by itself: it reads where
  // the employee stands now, without waiting for its next load.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return bloc->state().pending.empty() && bloc->state().status == KtStatus::completed; }, 5'000));
  EXPECT_EQ(bloc->state().lastState, "0");
  EXPECT_EQ(run(kept->send()), 0);
  EXPECT_EQ(storedRows("7"), (QStringList{"clockin " + clockedIn, "clockout " + stamp(tapped)}));
  EXPECT_EQ(writes().size(), 1);
}

// Each kept event moves the shown standing on, so the screen offers the next
// step; a step the newest kept event already took is refused, not kept twice.
TEST_F(ClockTimeKeptEventsTest, KeptEventsMoveTheStandingAndARepeatIsNotKept) {
  onServer("7", "1", "0", 3600);
  loaded("7");
  server.kill();
  struct Step {
    ClockTimeEvent event;
    KtStatus outcome;
    ClockTimeStatus standing;
    const char* lastState;
    size_t pending;
  };
  const std::vector<Step> steps = {
      {ClockTimeClockOut{}, KtStatus::completed, ClockTimeStatus::clockedOut, "0", 1},
      {ClockTimeClockOut{}, KtStatus::restricted, ClockTimeStatus::clockedOut, "0", 1},
      {ClockTimeClockIn{}, KtStatus::completed, ClockTimeStatus::clockedIn, "1", 2},
      {ClockTimeClockIn{}, KtStatus::restricted, ClockTimeStatus::clockedIn, "1", 2},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    seen.clear();
    clock->advance(60 * 1000);
    const ClockTimeState& state = settle(steps[i].event);
    EXPECT_EQ(state.status, KtStatus::completed);
    const std::vector<KtStatus> went = statuses();
    EXPECT_NE(std::find(went.begin(), went.end(), steps[i].outcome), went.end());
    EXPECT_EQ(state.clockStatus, steps[i].standing);
    EXPECT_EQ(state.lastState, steps[i].lastState);
    EXPECT_EQ(state.pending.size(), steps[i].pending);
    EXPECT_EQ(run(kept->ofEmployee(QStringLiteral("7"))).size(), steps[i].pending);
    expectMessagesOnlyOnFailures();
  }
  ASSERT_TRUE(server.restart());
  loaded("7");
  EXPECT_TRUE(bloc->state().pending.empty());
  EXPECT_EQ(bloc->state().lastState, "1");
  const QStringList rows = storedRows("7");
  ASSERT_EQ(rows.size(), 3);
  EXPECT_TRUE(rows[1].startsWith("clockout "));
  EXPECT_TRUE(rows[2].startsWith("clockin "));
}

TEST_F(ClockTimeKeptEventsTest, AKeptEventSurvivesARestartAndTheNextLoadSendsIt) {
  onServer("7", "1", "0", 3600);
  loaded("7");
  const QDateTime tapped = clock->now();
  server.kill();
  settle(ClockTimeClockOut{});
  ASSERT_EQ(bloc->state().pending.size(), 1u);

  restartMachine();
  clock->advance(5 * 60 * 1000);
  ASSERT_TRUE(server.restart());
  loaded("7");
  EXPECT_TRUE(bloc->state().pending.empty());
  EXPECT_EQ(bloc->state().lastState, "0");
  const QStringList rows = storedRows("7");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows.last(), "clockout " + stamp(tapped));
}

// The clock screen opened while the back office is away stands where the
// employee was last read, moved on by the kept events, so the clock-out is
// still offered; an employee never read this run is refused in words.
TEST_F(ClockTimeKeptEventsTest, ALoadWhileAwayStandsAsLastReadAndTheClockOutStillGoesOnce) {
  onServer("7", "1", "0", 3600);
  loaded("7");
  const QDateTime tapped = clock->now().addSecs(60);
  server.kill();

  seen.clear();
  const ClockTimeState& reopened = settle(ClockTimeLoadTransactions{QStringLiteral("7")});
  EXPECT_EQ(statuses(), (std::vector<KtStatus>{KtStatus::loading, KtStatus::completed}));
  EXPECT_EQ(reopened.clockStatus, ClockTimeStatus::clockedIn);
  EXPECT_EQ(reopened.employeeId, "7");
  EXPECT_FALSE(reopened.error.has_value());
  EXPECT_TRUE(BackOfficeLink::instance().offline());

  clock->advance(60 * 1000);
  settle(ClockTimeClockOut{});
  const ClockTimeState& again = settle(ClockTimeLoadTransactions{QStringLiteral("7")});
  EXPECT_EQ(again.status, KtStatus::completed);
  EXPECT_EQ(again.clockStatus, ClockTimeStatus::clockedOut);
  ASSERT_EQ(again.pending.size(), 1u);
  EXPECT_EQ(again.pending.front().dt, stamp(tapped));

  seen.clear();
  const ClockTimeState& other = settle(ClockTimeLoadTransactions{QStringLiteral("8")});
  EXPECT_EQ(other.status, KtStatus::failed);
  EXPECT_EQ(other.error.value_or(QString()),
            QStringLiteral("Cannot reach the back office: the server refused the connection."));

  ASSERT_TRUE(server.restart());
  EXPECT_EQ(run(kept->send()), 1);
  EXPECT_EQ(run(kept->send()), 0);
  const QStringList rows = storedRows("7");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows.last(), "clockout " + stamp(tapped));
}

// A write whose answer was lost may have been stored: the row the back office
// holds as the newest is this very one, and it is not written a second time.
TEST_F(ClockTimeKeptEventsTest, ARowTheBackOfficeAlreadyHoldsIsNotWrittenAgain) {
  onServer("7", "1", "0", 3600);
  DURVTransaction row = ClockTimeActions::transactionOf(ClockTimeAction::clockOut, QStringLiteral("7"), QStringLiteral("2"));
  row.id = QStringLiteral("kept-1");
  row.dt = stamp(clock->now());
  account->putRows(QStringLiteral("d_urv_transactions"),
                   Json::array({Json{{"id", "kept-1"}, {"id_employee", "7"}, {"name", "clockout"}, {"state", "0"},
                                     {"event", "0"}, {"roleid", "2"}, {"dt", row.dt.toStdString()}}}));
  run(kept->keep(row));
  EXPECT_EQ(run(kept->send()), 1);
  EXPECT_TRUE(writes().isEmpty());
  EXPECT_TRUE(run(kept->ofEmployee(QStringLiteral("7"))).empty());
}

// Only a back office that does not answer keeps the event; one that answers
// and refuses fails it, and nothing waits.
TEST_F(ClockTimeKeptEventsTest, ARefusedWriteFailsAndKeepsNothing) {
  onServer("7", "0", "0", 3600);
  loaded("7");
  server.reply(kClockCreate, Json{{"message", "database is down"}}, 500);
  const ClockTimeState& state = settle(ClockTimeClockIn{});
  EXPECT_EQ(state.status, KtStatus::failed);
  EXPECT_TRUE(state.pending.empty());
  EXPECT_TRUE(run(kept->ofEmployee(QStringLiteral("7"))).empty());
}

}  // namespace
