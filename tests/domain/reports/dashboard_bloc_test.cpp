/*
 * Drives the dashboard's state machine with events on a running Qt event loop and checks the state
 * that results. The fixture supplies the figures, the settings row and the clock; figures loads
 * are numbered as they start and held until released reaches their number, so a test decides when
 * they answer. Events finish asynchronously, so a test adds one, waits a bounded time for a
 * condition and only then compares. What a load is to return or throw must be set before that load
 * is let through.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include <stdexcept>

#include "core/clock.h"
#include "domain/reports/dashboard_bloc.h"

namespace {

// Time stands still at 18:30 on 10 March 2025, which makes the default range of "today"
// predictable. Only sleep takes real time, and now() does not move while it waits.
class DashboardFixedClock : public Clock {
 public:
  QDateTime now() const override { return QDateTime(QDate(2025, 3, 10), QTime(18, 30)); }
  qint64 nowMicros() const override { return now().toMSecsSinceEpoch() * 1000; }
  QCoro::Task<> sleep(qint64 ms) override { co_await QCoro::sleepFor(std::chrono::milliseconds(ms)); }
};

// A dashboard whose figures and settings row the test gives; each figures
// load waits until the test releases it.
class DashboardBlocTest : public ::testing::Test {
 protected:
  // The services read the fixture's members when they are called, not when they are set up, so a
  // test can still change failure or row after this.
  void SetUp() override {
    DashboardBloc::Services s;
    s.params = [this](QDate first, QDate last) -> QCoro::Task<std::optional<DashboardParams>> {
      // The number is taken before the first wait. Load n goes on once released is at least n, so
      // released = 2 lets loads 1 and 2 through together.
      const int mine = ++started;
      asked.emplace_back(first, last);
      while (mine > released) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
      if (failure) throw std::runtime_error(failure);
      DashboardParams p;
      // The load's own number serves as its figure, which lets a test tell whose answer the state
      // shows.
      p.totalNetSales = QStringLiteral("%1").arg(mine);
      co_return p;
    };
    s.setting = [this](QString) -> QCoro::Task<std::optional<CBaseConfig>> {
      while (!settingsReleased) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
      if (!row) co_return std::nullopt;
      CBaseConfig r;
      r.keyName = QStringLiteral("interface.dashboard");
      r.keyValue = QString::fromUtf8(*row);
      co_return r;
    };
    s.clock = &clock;
    bloc = std::make_unique<DashboardBloc>(std::move(s));
  }

  // Runs the event loop for up to 5 seconds and tells whether the status was reached. It returns
  // at once if the status already holds, so it cannot detect a second load that ends in the same
  // status.
  bool settle(DashboardStateStatus status) {
    return QTest::qWaitFor([&] { return bloc->state().status == status; }, 5000);
  }

  // Declared before bloc and so destroyed after it, because the bloc's services hold a pointer to
  // it.
  DashboardFixedClock clock;
  std::unique_ptr<DashboardBloc> bloc;
  int started = 0, released = 0;
  bool settingsReleased = true;
  std::vector<std::pair<QDate, QDate>> asked;
  const char* failure = nullptr;
  // Empty means that no settings row is stored; otherwise it holds the row's JSON text.
  std::optional<const char*> row;
};

TEST_F(DashboardBlocTest, WithoutARowTheFourDefaultDayPartsLoadAndABrokenRowEndsInItsError) {
  bloc->add(DashboardLoadSettings{});
  // Waits on the day parts themselves, because loading them leaves the status at initial.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().settings.size() == 4; }, 5000));
  // Hours are kept as text. Dinner runs past midnight, from 16 to 2, where night begins, so the
  // four parts cover the whole day.
  const std::vector<DashboardSetting> defaults{{QStringLiteral("night"), QStringLiteral("2"), QStringLiteral("8")},
                                               {QStringLiteral("breakfast"), QStringLiteral("8"), QStringLiteral("12")},
                                               {QStringLiteral("lunch"), QStringLiteral("12"), QStringLiteral("16")},
                                               {QStringLiteral("dinner"), QStringLiteral("16"), QStringLiteral("2")}};
  EXPECT_EQ(bloc->state().settings, defaults);
  EXPECT_EQ(bloc->state().status, DashboardStateStatus::initial);
  EXPECT_FALSE(bloc->state().error);

  // Each stored value is paired with a piece of text that its error must contain: a missing key, a
  // list in place of an object, and a name that is a number.
  const std::pair<const char*, const char*> broken[] = {
      {R"({"daypart_1_name":"a","daypart_1_start_time":"1","daypart_1_end_time":"2",
           "daypart_2_name":"b","daypart_2_start_time":"2","daypart_2_end_time":"3",
           "daypart_3_name":"c","daypart_3_start_time":"3",
           "daypart_4_name":"d","daypart_4_start_time":"4","daypart_4_end_time":"5"})",
       "daypart_3_end_time"},
      {R"(["night"])", "no JSON object"},
      {R"({"daypart_1_name":1})", "daypart_1_name"},
  };
  for (const auto& [value, said] : broken) {
    SCOPED_TRACE(said);
    row = value;
    bloc->add(DashboardLoadSettings{});
    ASSERT_TRUE(settle(DashboardStateStatus::error));
    ASSERT_TRUE(bloc->state().error);
    EXPECT_TRUE(bloc->state().error->contains(QLatin1String(said))) << bloc->state().error->toStdString();
    EXPECT_EQ(bloc->state().settings, defaults);  // the day parts loaded before stay
    // Figures loaded again leave the error status for the next case.
    bloc->add(DashboardLoadParams{});
    // One more than the loads begun so far, which is enough for the load just added whether or not
    // it has taken its number yet.
    released = started + 1;
    ASSERT_TRUE(settle(DashboardStateStatus::success));
  }
}

TEST_F(DashboardBlocTest, FiguresCoverTheRangeAskedForAndALoadWithoutFieldsReloadsTheSameRange) {
  const QDateTime from(QDate(2025, 3, 1), QTime(9, 0)), to(QDate(2025, 3, 7), QTime(10, 0));
  released = 2;
  bloc->add(DashboardLoadParams{from, to});
  ASSERT_TRUE(settle(DashboardStateStatus::success));
  bloc->add(DashboardLoadParams{});
  // The status is already success from the first load, so the test waits for the second start and
  // then for the figure "2".
  ASSERT_TRUE(QTest::qWaitFor([&] { return started == 2; }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().dashboardParams &&
                                           bloc->state().dashboardParams->totalNetSales == QLatin1String("2"); },
                              5000));
  ASSERT_EQ(asked.size(), 2u);
  // The source is asked by whole dates, without the 9:00 and 10:00, while the state keeps the
  // start with its time.
  EXPECT_EQ(asked[0], std::make_pair(QDate(2025, 3, 1), QDate(2025, 3, 7)));
  EXPECT_EQ(asked[1], asked[0]);
  EXPECT_EQ(bloc->state().from, from);
}

TEST_F(DashboardBlocTest, TheDefaultRangeIsTodayAndAChosenPeriodKeepsTheFiguresAndLoadsNothing) {
  EXPECT_EQ(bloc->state().from, QDateTime(QDate(2025, 3, 10), QTime(0, 0, 0)));
  EXPECT_EQ(bloc->state().to, QDateTime(QDate(2025, 3, 10), QTime(23, 59, 59)));
  released = 1;
  bloc->add(DashboardLoadParams{});
  ASSERT_TRUE(settle(DashboardStateStatus::success));
  bloc->add(DashboardDataPeriodFilterChange{DataPeriodFilter::monthly});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().periodFilter == DataPeriodFilter::monthly; }, 5000));
  EXPECT_EQ(bloc->state().status, DashboardStateStatus::success);
  EXPECT_TRUE(bloc->state().dashboardParams);
  // Still one load: choosing a period did not start another.
  EXPECT_EQ(started, 1);
}

TEST_F(DashboardBlocTest, AFailedFiguresRequestEndsInTheErrorStatusWithItsText) {
  failure = "Connection refused";
  released = 1;
  bloc->add(DashboardLoadParams{});
  ASSERT_TRUE(settle(DashboardStateStatus::error));
  EXPECT_EQ(bloc->state().error, QStringLiteral("Connection refused"));
  EXPECT_FALSE(bloc->state().dashboardParams);
}

TEST_F(DashboardBlocTest, DayPartsArrivingAfterTheFiguresKeepThemAndTheStatus) {
  // Holds the settings row back so that the figures are sure to finish first.
  settingsReleased = false;
  bloc->add(DashboardLoadParams{});
  bloc->add(DashboardLoadSettings{});
  released = 1;
  ASSERT_TRUE(settle(DashboardStateStatus::success));
  settingsReleased = true;
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().settings.size() == 4; }, 5000));
  EXPECT_EQ(bloc->state().status, DashboardStateStatus::success);
  ASSERT_TRUE(bloc->state().dashboardParams);
  EXPECT_EQ(bloc->state().dashboardParams->totalNetSales, QStringLiteral("1"));
}

TEST_F(DashboardBlocTest, OnlyTheFiguresAskedForLastAreShown) {
  bloc->add(DashboardLoadParams{QDateTime(QDate(2025, 3, 1), QTime(0, 0)), std::nullopt});
  // Waiting for each start fixes the numbering: load 1 is for 1 March and load 2 for 5 March.
  ASSERT_TRUE(QTest::qWaitFor([&] { return started == 1; }, 5000));
  bloc->add(DashboardLoadParams{QDateTime(QDate(2025, 3, 5), QTime(0, 0)), std::nullopt});
  ASSERT_TRUE(QTest::qWaitFor([&] { return started == 2; }, 5000));
  released = 2;
  ASSERT_TRUE(settle(DashboardStateStatus::success));
  // Long enough for several 5 ms polls, so the overtaken load has answered too and could have
  // replaced the newer figures.
  QTest::qWait(30);
  ASSERT_TRUE(bloc->state().dashboardParams);
  EXPECT_EQ(bloc->state().dashboardParams->totalNetSales, QStringLiteral("2"));
  EXPECT_EQ(bloc->state().from.date(), QDate(2025, 3, 5));
}

}  // namespace
