#include "app/state/work_loop.h"

#include <QDebug>

#include <exception>

#include "app/state/employee_session.h"
#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"

namespace {

const QString kClass = QStringLiteral("WorkLoop");

QString prefWorkLoop(const char* key) { return SharedDB::instance().read(QString::fromLatin1(key)).value_or(QString()); }

bool isServerOn() { return prefWorkLoop("is_server_on") == QLatin1String("true"); }

bool employeeSignedIn() {
  const std::optional<QString> id = EmployeeUtils::instance().employeeId();
  return id && !id->isEmpty();
}

// A job that fails has already reported itself (status bar, error log); the
// loop goes on. The job's task is made by the caller: g++ 12 mishandles
// capturing lambdas made inside coroutine bodies.
QCoro::Task<bool> attempt(const char* what, QCoro::Task<> job) {
  std::exception_ptr error;
  try {
    co_await std::move(job);
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return true;
  qWarning().noquote() << kClass << what << "failed:" << ExceptionUtils::describe(error);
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
  listeners.pinAccepted = []() {
    spawnGuarded([]() { return WorkLoop::instance().pinAccepted(); }, kClass, QStringLiteral("pinAccepted"));
  };
  listeners.signedOut = []() { WorkLoop::instance().stop(); };
  EmployeeSession::setListeners(std::move(listeners));
}

QCoro::Task<> WorkLoop::pinAccepted() {
  stop();
  running_ = true;
  const quint64 generation = ++generation_;
  const bool online = co_await isOnline();
  if (online && current(generation)) {
    if (jobs_.upload) {
      QCoro::Task<> upload = jobs_.upload(true);
      co_await attempt("upload", std::move(upload));
    }
    if (jobs_.openSocket && current(generation)) {
      QCoro::Task<> socket = jobs_.openSocket(prefWorkLoop("accid"));
      co_await attempt("socket", std::move(socket));
    }
  }
  if (!current(generation)) co_return;
  startTimers(generation);
}

void WorkLoop::startTimers(quint64 generation) {
  spawnGuarded([this, generation]() { return syncLoop(generation); }, kClass, QStringLiteral("syncTimer"));
  spawnGuarded([this, generation]() { return dumpLoop(generation); }, kClass, QStringLiteral("dumpTimer"));
}

QCoro::Task<bool> WorkLoop::isOnline() {
  if (!jobs_.isOnline) co_return false;
  bool online = false;
  try {
    online = co_await jobs_.isOnline();
  } catch (...) {
    qWarning().noquote() << kClass << "connection check failed";
  }
  co_return online;
}

void WorkLoop::stop() {
  running_ = false;
  ++generation_;
}

QCoro::Task<> WorkLoop::syncLoop(quint64 generation) {
  while (true) {
    co_await Clock::instance().sleep(kSyncIntervalMs);
    if (!current(generation)) co_return;
    co_await syncTick();
  }
}

QCoro::Task<> WorkLoop::syncTick() {
  if (!employeeSignedIn()) co_return;
  const bool online = co_await isOnline();
  if (!online) co_return;
  if (jobs_.pull) {
    QCoro::Task<> pull = jobs_.pull();
    co_await attempt("pull", std::move(pull));
  }
  if (jobs_.upload) {
    QCoro::Task<> upload = jobs_.upload(false);
    co_await attempt("upload", std::move(upload));
  }
}

QCoro::Task<> WorkLoop::dumpLoop(quint64 generation) {
  while (true) {
    co_await Clock::instance().sleep(kDumpIntervalMs);
    if (!current(generation)) co_return;
    if (!isServerOn() || !jobs_.dump) continue;
    QCoro::Task<> dump = jobs_.dump();
    co_await attempt("dump", std::move(dump));
  }
}

void WorkLoop::resetForTests() {
  stop();
  jobs_ = Jobs();
}
