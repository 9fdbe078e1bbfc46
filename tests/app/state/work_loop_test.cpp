#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "domain/rights/rights_fixture.h"
#include "app/state/employee_session.h"
#include "app/state/work_loop.h"
#include "core/fake_clock.h"
#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"

namespace {

// The employee's work loop with recorded jobs, driven by the fake clock,
// reached through the PIN acceptance and the sign-out of the employee.
class WorkLoopTest : public RightsFixture {
 protected:
  void SetUp() override {
    RightsFixture::SetUp();
    Clock::install(clock);
    run(SharedDB::instance().write(QStringLiteral("accid"), QStringLiteral("42")));
    WorkLoop::install();
    WorkLoop::instance().setJobs(recordingJobs());
  }
  void TearDown() override {
    EmployeeSession::signedOut();
    EmployeeSession::setListeners(EmployeeSession::Listeners());
    WorkLoop::instance().resetForTests();
    RightsFixture::TearDown();
  }

  WorkLoop::Jobs recordingJobs() {
    WorkLoop::Jobs jobs;
    jobs.isOnline = [this]() -> QCoro::Task<bool> {
      calls << QStringLiteral("online?");
      co_return online;
    };
    jobs.pull = [this]() -> QCoro::Task<> {
      calls << QStringLiteral("pull");
      co_return;
    };
    jobs.upload = [this](bool display) -> QCoro::Task<> {
      calls << (display ? QStringLiteral("upload shown") : QStringLiteral("upload quiet"));
      if (uploadFails) throw std::runtime_error("back office refused");
      co_return;
    };
    jobs.dump = [this]() -> QCoro::Task<> {
      calls << QStringLiteral("dump");
      co_return;
    };
    jobs.openSocket = [this](QString accountId) -> QCoro::Task<> {
      calls << QStringLiteral("socket ") + accountId;
      co_return;
    };
    return jobs;
  }

  void signIn(const QString& employee = QStringLiteral("7")) {
    run(EmployeeSession::pinAccepted(employee));
    EXPECT_TRUE(QTest::qWaitFor([] { return WorkLoop::instance().isRunning(); }, 2000));
    QCoreApplication::processEvents();
  }

  // Moves the clock forward in steps, letting each woken job finish.
  void pass(qint64 ms, qint64 step = 60'000) {
    for (qint64 done = 0; done < ms; done += step) {
      clock->advance(std::min(step, ms - done));
      QCoreApplication::processEvents();
    }
  }

  QStringList take() {
    QStringList seen = calls;
    calls.clear();
    return seen;
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  QStringList calls;
  bool online = true;
  bool uploadFails = false;
};

TEST_F(WorkLoopTest, APinStartsTheUploadAndTheSocketThenAQuietSyncEveryFiveMinutes) {
  signIn();
  EXPECT_EQ(take(), QStringList({"online?", "upload shown", "socket 42"}));

  pass(WorkLoop::kSyncIntervalMs - 1000);
  EXPECT_TRUE(take().isEmpty());
  pass(1000);
  EXPECT_EQ(take(), QStringList({"online?", "pull", "upload quiet"}));
  pass(WorkLoop::kSyncIntervalMs);
  EXPECT_EQ(take(), QStringList({"online?", "pull", "upload quiet"}));
}

TEST_F(WorkLoopTest, OfflineThereIsNoUploadAndNoSocketUntilTheBackOfficeAnswers) {
  online = false;
  signIn();
  EXPECT_EQ(take(), QStringList({"online?"}));
  pass(WorkLoop::kSyncIntervalMs);
  EXPECT_EQ(take(), QStringList({"online?"}));
  online = true;
  pass(WorkLoop::kSyncIntervalMs);
  EXPECT_EQ(take(), QStringList({"online?", "pull", "upload quiet"}));
}

TEST_F(WorkLoopTest, AFailingUploadNeitherStopsTheSocketNorTheTimer) {
  uploadFails = true;
  signIn();
  EXPECT_EQ(take(), QStringList({"online?", "upload shown", "socket 42"}));
  pass(2 * WorkLoop::kSyncIntervalMs);
  EXPECT_EQ(take(), QStringList({"online?", "pull", "upload quiet", "online?", "pull", "upload quiet"}));
}

TEST_F(WorkLoopTest, TheDumpRunsHourlyOnlyOnTheVenueServer) {
  struct Case {
    const char* serverOn;
    int dumps;
  };
  for (const Case& c : {Case{"true", 2}, Case{"false", 0}, Case{"TRUE", 0}}) {
    SCOPED_TRACE(c.serverOn);
    run(SharedDB::instance().write(QStringLiteral("is_server_on"), QString::fromLatin1(c.serverOn)));
    signIn();
    take();
    pass(2 * WorkLoop::kDumpIntervalMs);
    EXPECT_EQ(take().count(QStringLiteral("dump")), c.dumps);
    EmployeeSession::signedOut();
  }
}

TEST_F(WorkLoopTest, SignOutStopsEveryTimerAndANewPinStartsThemOnce) {
  run(SharedDB::instance().write(QStringLiteral("is_server_on"), QStringLiteral("true")));
  signIn();
  pass(WorkLoop::kSyncIntervalMs);
  take();

  EmployeeSession::signedOut();
  EXPECT_FALSE(WorkLoop::instance().isRunning());
  pass(2 * WorkLoop::kDumpIntervalMs);
  EXPECT_TRUE(take().isEmpty());

  // Two acceptances in a row leave one set of timers.
  signIn(QStringLiteral("7"));
  signIn(QStringLiteral("8"));
  take();
  pass(WorkLoop::kSyncIntervalMs);
  EXPECT_EQ(take(), QStringList({"online?", "pull", "upload quiet"}));
}

}  // namespace
