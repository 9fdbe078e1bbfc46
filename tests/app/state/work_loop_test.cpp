#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "domain/rights/rights_fixture.h"
#include "app/state/employee_session.h"
#include "app/state/work_loop.h"
#include "core/fake_clock.h"
#include "data/db/shared_db.h"

namespace {

// The terminal's periodic runs with recorded jobs, driven by the fake clock,
// started by the synchronisation's restart and stopped by a sign-out.
class WorkLoopTest : public RightsFixture {
 protected:
  void SetUp() override {
    RightsFixture::SetUp();
    Clock::install(clock);
    setPref("token", "t-1");
    setPref("wpid", "1");
    WorkLoop::install();
    WorkLoop::instance().setJobs(recordingJobs());
  }
  void TearDown() override {
    EmployeeSession::signedOut();
    EmployeeSession::setListeners(EmployeeSession::Listeners());
    WorkLoop::instance().resetForTests();
    RightsFixture::TearDown();
  }

  void setPref(const char* key, const char* value) {
    run(SharedDB::instance().write(QString::fromLatin1(key), QString::fromLatin1(value)));
  }

  QCoro::Task<> record(QStringList& into, QString what) {
    into << what;
    co_return;
  }

  WorkLoop::Jobs recordingJobs() {
    WorkLoop::Jobs jobs;
    jobs.isOnline = [this]() -> QCoro::Task<bool> { co_return online; };
    jobs.pull = [this]() { return record(sync, QStringLiteral("pull")); };
    jobs.upload = [this](bool display) {
      return record(sync, display ? QStringLiteral("upload shown") : QStringLiteral("upload quiet"));
    };
    jobs.reloadRights = [this]() { return record(sync, QStringLiteral("rights")); };
    jobs.codePush = [this]() { return record(sync, QStringLiteral("code push")); };
    jobs.updateBuildVersion = [this]() { sync << QStringLiteral("build version"); };
    jobs.checkSyncDate = [this]() -> QCoro::Task<> {
      sync << QStringLiteral("sync date");
      if (pullTooOld) throw std::runtime_error("Please connect to the internet and sync");
      co_return;
    };
    jobs.serverTimeDifference = [this]() -> QCoro::Task<QString> { co_return QString(clockOff); };
    jobs.warn = [this](QString text) { sync << QStringLiteral("warn ") + text; };
    jobs.testPrinters = [this]() { sync << QStringLiteral("printers"); };
    jobs.printDelayed = [this]() -> QCoro::Task<> {
      print << QStringLiteral("delayed");
      if (printHangs) co_await Clock::instance().sleep(150'000);
    };
    jobs.printQueued = [this]() { return record(print, QStringLiteral("queued")); };
    jobs.dump = [this]() { return record(dumps, QStringLiteral("dump")); };
    return jobs;
  }

  // Moves the clock forward in steps, letting each woken job finish.
  void pass(qint64 ms, qint64 step = 10'000) {
    for (qint64 done = 0; done < ms; done += step) {
      clock->advance(std::min(step, ms - done));
      QCoreApplication::processEvents();
    }
  }

  static QStringList take(QStringList& from) {
    QStringList seen = from;
    from.clear();
    return seen;
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  QStringList sync, print, dumps;
  bool online = true;
  bool pullTooOld = false;
  bool printHangs = false;
  QString clockOff;
};

TEST_F(WorkLoopTest, TheFiveMinuteRunFollowsTheConnectionAndTheToken) {
  struct Case {
    const char* name;
    bool online;
    const char* token;
    bool pullTooOld;
    const char* clockOff;
    QStringList runs;
  };
  const Case cases[] = {
      {"online, signed in", true, "t-1", false, "",
       {"pull", "upload quiet", "rights", "code push", "build version", "printers"}},
      {"online, no token", true, "", false, "", {"printers"}},
      {"offline", false, "t-1", false, "", {"sync date", "code push", "printers"}},
      {"offline, last pull too old", false, "t-1", true, "", {"sync date"}},
      {"clock off", true, "t-1", false, "Clock differs",
       {"pull", "upload quiet", "rights", "code push", "build version", "warn Clock differs", "printers"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    online = c.online;
    pullTooOld = c.pullTooOld;
    clockOff = QString::fromLatin1(c.clockOff);
    setPref("token", c.token);
    WorkLoop::instance().restart();
    take(sync);
    pass(WorkLoop::kSyncIntervalMs - 10'000);
    EXPECT_TRUE(take(sync).isEmpty());
    pass(10'000);
    EXPECT_EQ(take(sync), c.runs);
  }
}

TEST_F(WorkLoopTest, ThePrintRunNeedsTokenAndWorkplaceAndSkipsWhileOneIsUnderWay) {
  WorkLoop::instance().restart();
  pass(WorkLoop::kPrintIntervalMs);
  EXPECT_EQ(take(print), QStringList({"delayed", "queued"}));

  setPref("wpid", "");
  pass(WorkLoop::kPrintIntervalMs);
  EXPECT_TRUE(take(print).isEmpty());
  setPref("wpid", "1");
  online = false;
  pass(WorkLoop::kPrintIntervalMs);
  EXPECT_TRUE(take(print).isEmpty());
  online = true;

  // A run that takes two and a half minutes: the two runs due meanwhile are
  // skipped, and the flag clears when it ends.
  printHangs = true;
  pass(WorkLoop::kPrintIntervalMs);
  EXPECT_TRUE(WorkLoop::instance().isPrinting());
  printHangs = false;
  pass(2 * WorkLoop::kPrintIntervalMs);
  EXPECT_EQ(take(print), QStringList({"delayed"}));
  pass(WorkLoop::kPrintIntervalMs);
  EXPECT_FALSE(WorkLoop::instance().isPrinting());
  EXPECT_EQ(take(print), QStringList({"queued", "delayed", "queued"}));
}

TEST_F(WorkLoopTest, TheDumpRunsHourlyOnlyOnTheVenueServer) {
  struct Case {
    const char* serverOn;
    int dumps;
  };
  for (const Case& c : {Case{"true", 2}, Case{"false", 0}, Case{"TRUE", 0}}) {
    SCOPED_TRACE(c.serverOn);
    setPref("is_server_on", c.serverOn);
    WorkLoop::instance().restart();
    pass(2 * WorkLoop::kDumpIntervalMs, 60'000);
    EXPECT_EQ(take(dumps).size(), c.dumps);
  }
}

TEST_F(WorkLoopTest, ARestartLeavesOneRunOfEachKindAndASignOutKeepsOnlyTheDump) {
  setPref("is_server_on", "true");
  WorkLoop::instance().restart();
  pass(WorkLoop::kSyncIntervalMs / 2);
  WorkLoop::instance().restart();
  WorkLoop::instance().restart();
  take(sync);
  take(print);
  // The restart moved the next run to a full period after it.
  pass(WorkLoop::kSyncIntervalMs / 2);
  EXPECT_TRUE(take(sync).isEmpty());
  pass(WorkLoop::kSyncIntervalMs / 2);
  EXPECT_EQ(take(sync).count(QStringLiteral("pull")), 1);
  EXPECT_EQ(take(print).count(QStringLiteral("delayed")), 5);

  EmployeeSession::signedOut();
  EXPECT_FALSE(WorkLoop::instance().isRunning());
  EXPECT_TRUE(WorkLoop::instance().isDumpRunning());
  // The stopped runs let their timers go at once; only the dump's waits.
  EXPECT_EQ(clock->sleepers(), 0);
  EXPECT_EQ(clock->alarms(), 1);
  pass(WorkLoop::kDumpIntervalMs, 60'000);
  EXPECT_TRUE(take(sync).isEmpty());
  EXPECT_TRUE(take(print).isEmpty());
  EXPECT_EQ(take(dumps).size(), 1);
}

}  // namespace
