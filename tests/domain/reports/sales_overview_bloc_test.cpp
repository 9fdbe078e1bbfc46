/*
 * Tests a SalesOverviewBloc whose report service is a coroutine that the fixture holds back and
 * lets go by number. A fetch takes the next number from started, sleeps in 5 ms steps until
 * released reaches it or opened equals it, and then throws failure or returns a report marked with
 * its number. Tests set title, failure and the gate first, add a fetch, and wait for the bloc's
 * status.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include <functional>
#include <stdexcept>

#include "core/l10n/app_localizations.h"
#include "domain/reports/sales_overview_bloc.h"
#include "support/temp_profile.h"
#include "support/wait_bound.h"

namespace {

QString text(const char* key) { return AppLocalizations::instance().text(QString::fromLatin1(key)); }

// Answers each fetch when the test releases it, so fetches can overlap.
class SalesOverviewBlocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    SalesOverviewBloc::Services s;
    s.report = [this](std::optional<QDateTime> from, std::optional<QDateTime>) -> QCoro::Task<SalesOverviewResponse> {
      // A local copy is needed because started moves on when another fetch begins during the
      // sleep. With released 0 and opened 2, fetch 1 keeps sleeping while fetch 2 passes.
      const int mine = ++started;
      while (mine > released && opened != mine) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
      const std::exception_ptr error = failure;
      // Counted before the throw, so that a failing fetch also brings answered up to started for
      // TearDown.
      ++answered;
      if (error) std::rethrow_exception(error);
      SalesOverviewResponse r;
      r.fromDate = from;
      r.lastOrderSum = mine;
      co_return r;
    };
    s.title = [this]() -> QCoro::Task<std::optional<QString>> { co_return title; };
    bloc = std::make_unique<SalesOverviewBloc>(std::move(s));
  }

  // A fetch still held would wake after the case, in a fixture that is gone.
  void TearDown() override {
    // No fetch has a number above started, so this lets all held ones go; the bloc is destroyed
    // only after the wait for them.
    released = started;
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered == started; }, 5000)) << "a fetch never answered";
    bloc.reset();
  }

  // Returns at once if the status already holds, so a test that expects the same status twice must
  // see another one in between.
  void settle(SalesOverviewStatus status, std::source_location where = std::source_location::current()) {
    waitUntilHolds([&] { return bloc->state().status == status; }, where);
  }

  std::unique_ptr<SalesOverviewBloc> bloc;
  int started = 0;
  int released = 0;
  int opened = 0;  // one fetch let through out of turn
  int answered = 0;
  std::exception_ptr failure;
  std::optional<QString> title;
};

TEST_F(SalesOverviewBlocTest, LoadedCarriesTheTitleOrTheDefault) {
  // A name, no title, and a title that is present but empty: the last two both fall back to the
  // default.
  for (const std::optional<QString>& name : {std::optional<QString>(QStringLiteral("Bistro")),
                                             std::optional<QString>(), std::optional<QString>(QString())}) {
    title = name;
    // The next fetch will get the number started + 1, so it passes the gate and the one after it
    // is held.
    released = started + 1;
    bloc->add(SalesOverviewFetch{});
    settle(SalesOverviewStatus::loaded);
    EXPECT_EQ(bloc->state().title, name && !name->isEmpty() ? *name : QStringLiteral("Sales Point"));
    // This fetch is held, which keeps the bloc in loading, so the next round cannot pass on the
    // old loaded state. The next round's higher released frees it too.
    bloc->add(SalesOverviewFetch{});
    settle(SalesOverviewStatus::loading);
  }
}

TEST_F(SalesOverviewBlocTest, FailuresShowTheirMessage) {
  struct Case {
    std::exception_ptr error;
    QString message;
  };
  // A general error's own text, "lost", is replaced by a common message, while a
  // SalesOverviewRefused shows the text it carries.
  const Case cases[] = {
      {std::make_exception_ptr(std::runtime_error("lost")), QStringLiteral("Something went wrong, please try again later")},
      {std::make_exception_ptr(SalesOverviewRefused(text("salesOverviewNoShift").toStdString())),
       QStringLiteral("No shift is open on this terminal")},
  };
  for (const Case& c : cases) {
    failure = c.error;
    released = started + 1;
    bloc->add(SalesOverviewFetch{});
    settle(SalesOverviewStatus::error);
    EXPECT_EQ(bloc->state().message, c.message);
    bloc->add(SalesOverviewFetch{});
    settle(SalesOverviewStatus::loading);
  }
}

TEST_F(SalesOverviewBlocTest, OnlyTheNewestFetchIsShown) {
  const QDateTime first(QDate(2025, 3, 1), QTime(0, 0));
  const QDateTime second(QDate(2025, 3, 2), QTime(0, 0));
  bloc->add(SalesOverviewFetch{first, std::nullopt});
  bloc->add(SalesOverviewFetch{second, std::nullopt});
  // Both fetches must have taken their numbers before the gate is opened by number.
  waitUntilHolds([&] { return started == 2; });
  opened = 2;  // the newer answers first, the older after it
  settle(SalesOverviewStatus::loaded);
  released = 1;
  ASSERT_TRUE(QTest::qWaitFor([&] { return answered == 2; }, 5000));
  // answered rises before the coroutine returns, so the bloc gets a turn of the event loop to
  // handle the late answer before the check.
  QCoreApplication::processEvents();
  EXPECT_EQ(bloc->state().report.fromDate, second);
}

}  // namespace
