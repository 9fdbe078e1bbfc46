#include "app/state/work_loop.h"

#include <QDebug>

#include <exception>

#include "app/state/employee_session.h"
#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "data/db/shared_db.h"

namespace {

const QString kWorkLoopClass = QStringLiteral("WorkLoop");

QString workLoopPref(const char* key) {
  return SharedDB::instance().read(QString::fromLatin1(key)).value_or(QString());
}

// A job that fails has already reported itself (status bar, error log); the
// loop goes on. The job's task is made by the caller: g++ 12 mishandles
// capturing lambdas made inside coroutine bodies.
QCoro::Task<bool> workLoopAttempt(const char* what, QCoro::Task<> job) {
  std::exception_ptr error;
  try {
    co_await std::move(job);
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return true;
  qWarning().noquote() << kWorkLoopClass << what << "failed:" << ExceptionUtils::describe(error);
  co_return false;
}

}  // namespace

WorkLoop& WorkLoop::instance() {
  static WorkLoop loop;
  return loop;
}

void WorkLoop::install(Jobs jobs) {
  instance().setJobs(std::move(jobs));
  EmployeeSession::Listeners listeners;
  listeners.signedOut = []() { WorkLoop::instance().stop(); };
  EmployeeSession::setListeners(std::move(listeners));
}

void WorkLoop::restart() {
  ++syncGeneration_;
  ++printGeneration_;
  ++dumpGeneration_;
  syncRunning_ = printRunning_ = dumpRunning_ = true;
  armSync();
  armPrint();
  armDump();
  // The printers' states shown on the hardware page are those of their last
  // answer: probed only at the end of each 300 s run, a fresh start would
  // show every working printer as offline for its first five minutes.
  if (jobs_.testPrinters) jobs_.testPrinters();
}

void WorkLoop::stop() {
  syncRunning_ = printRunning_ = false;
  ++syncGeneration_;
  ++printGeneration_;
  syncAlarm_.clear();
  printAlarm_.clear();
}

// Each period is an alarm of the loop's own rather than a sleep: a stopped
// or reset loop releases its timers at once, where a sleep would wait out
// its 300 s or hour, at exit for good.
void WorkLoop::armSync() {
  const quint64 generation = syncGeneration_;
  syncAlarm_.set(Clock::instance(), kSyncIntervalMs, [this, generation] {
    spawnGuarded([this, generation]() { return syncRound(generation); }, kWorkLoopClass,
                 QStringLiteral("syncTimer"));
  });
}

// The next period starts once the run has ended.
QCoro::Task<> WorkLoop::syncRound(quint64 generation) {
  co_await syncTick();
  if (generation == syncGeneration_) armSync();
}

// The minute keeps its pace: a run still under way skips this one.
void WorkLoop::armPrint() {
  printAlarm_.set(Clock::instance(), kPrintIntervalMs, [this] {
    armPrint();
    if (printing_) return;
    spawnGuarded([this]() { return printTick(); }, kWorkLoopClass, QStringLiteral("printTimer"));
  });
}

void WorkLoop::armDump() {
  const quint64 generation = dumpGeneration_;
  dumpAlarm_.set(Clock::instance(), kDumpIntervalMs, [this, generation] {
    if (workLoopPref("is_server_on") != QLatin1String("true") || !jobs_.dump) {
      armDump();
      return;
    }
    spawnGuarded([this, generation]() { return dumpRound(generation); }, kWorkLoopClass,
                 QStringLiteral("dumpTimer"));
  });
}

QCoro::Task<> WorkLoop::dumpRound(quint64 generation) {
  QCoro::Task<> dump = jobs_.dump();
  co_await workLoopAttempt("dump", std::move(dump));
  if (generation == dumpGeneration_) armDump();
}

QCoro::Task<bool> WorkLoop::isOnline() {
  if (!jobs_.isOnline) co_return false;
  bool online = false;
  try {
    online = co_await jobs_.isOnline();
  } catch (...) {
    qWarning().noquote() << kWorkLoopClass << "connection check failed";
  }
  co_return online;
}

QCoro::Task<> WorkLoop::syncTick() {
  const QString token = workLoopPref("token");
  const bool online = co_await isOnline();
  if (!online) {
    if (jobs_.checkSyncDate) {
      QCoro::Task<> age = jobs_.checkSyncDate();
      if (!co_await workLoopAttempt("sync date", std::move(age))) co_return;
    }
    if (jobs_.codePush) {
      QCoro::Task<> push = jobs_.codePush();
      co_await workLoopAttempt("code push", std::move(push));
    }
  } else if (!token.isEmpty()) {
    if (jobs_.pull) {
      QCoro::Task<> pull = jobs_.pull();
      co_await workLoopAttempt("pull", std::move(pull));
    }
    if (jobs_.upload) {
      QCoro::Task<> upload = jobs_.upload(false);
      co_await workLoopAttempt("upload", std::move(upload));
    }
    if (jobs_.reloadRights) {
      QCoro::Task<> rights = jobs_.reloadRights();
      co_await workLoopAttempt("rights", std::move(rights));
    }
    if (jobs_.codePush) {
      QCoro::Task<> push = jobs_.codePush();
      co_await workLoopAttempt("code push", std::move(push));
    }
    if (jobs_.updateBuildVersion) jobs_.updateBuildVersion();
  }
  if (jobs_.serverTimeDifference) {
    QString difference;
    try {
      difference = co_await jobs_.serverTimeDifference();
    } catch (...) {
      qWarning().noquote() << kWorkLoopClass << "server time check failed";
    }
    if (!difference.isEmpty() && jobs_.warn) jobs_.warn(difference);
  }
  if (jobs_.testPrinters) jobs_.testPrinters();
}

QCoro::Task<> WorkLoop::printTick() {
  printing_ = true;
  const bool online = co_await isOnline();
  if (online && !workLoopPref("token").isEmpty() && !workLoopPref("wpid").isEmpty()) {
    if (jobs_.printDelayed) {
      QCoro::Task<> delayed = jobs_.printDelayed();
      co_await workLoopAttempt("delayed print", std::move(delayed));
    }
    if (jobs_.printQueued) {
      QCoro::Task<> queued = jobs_.printQueued();
      co_await workLoopAttempt("print queue", std::move(queued));
    }
  }
  printing_ = false;
}

void WorkLoop::resetForTests() {
  stop();
  dumpRunning_ = false;
  ++dumpGeneration_;
  dumpAlarm_.clear();
  printing_ = false;
  jobs_ = Jobs();
}
