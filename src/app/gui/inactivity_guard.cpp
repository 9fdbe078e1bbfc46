#include "app/gui/inactivity_guard.h"

#include <QDebug>
#include <QEvent>

#include "core/async/guarded.h"
#include "core/clock.h"

InactivityGuard::InactivityGuard(Deps deps, QObject* parent) : QObject(parent), deps_(std::move(deps)) {}

InactivityGuard::~InactivityGuard() = default;

const QStringList& InactivityGuard::exemptRoutes() {
  // The staff and sales-point editors and the catalogue's dashboards,
  // editors and pickers are not here: a terminal left on them must not stay
  // signed in.
  static const QStringList routes{
      QStringLiteral("AuthRoute"),
      QStringLiteral("KioskNewMenuSelectedRoute"),
      QStringLiteral("KioskNewStartRoute"),
      QStringLiteral("PriceCheckerRoute"),
      QStringLiteral("KitchenRoute"),
      QStringLiteral("OrderReadyRoute"),
      QStringLiteral("CustomerRoute"),
      QStringLiteral("ReportsRoute"),
      QStringLiteral("TerminalRoute"),
      QStringLiteral("TipsDashboardRoute"),
      QStringLiteral("AddEditTipsRoute"),
      QStringLiteral("MenuRotationDashboardRoute"),
      QStringLiteral("AddMenuRotationRoute"),
      QStringLiteral("ScheduleSelectionRoute"),
      QStringLiteral("AddScheduleRoute"),
  };
  return routes;
}

qint64 InactivityGuard::nowMs() { return Clock::instance().nowMicros() / 1000; }

void InactivityGuard::restart() {
  ++inputs_;
  const int seconds = deps_.timeoutSeconds ? deps_.timeoutSeconds() : 0;
  if (seconds < 1) {
    qDebug() << "inactivity timer disabled";
    state_ = State::disabled;
    waiting_ = false;
    alarm_.clear();
    return;
  }
  // Every key press and touch restarts the timer; only a timer that starts
  // afresh or changes its length is worth a line in the log.
  if (state_ != State::idle || seconds != loggedSeconds_) {
    qDebug().noquote() << QStringLiteral("reset timer for %1 seconds").arg(seconds);
    loggedSeconds_ = seconds;
  }
  state_ = State::idle;
  deadlineMs_ = nowMs() + qint64(seconds) * 1000;
  if (waiting_) return;
  waiting_ = true;
  arm(qint64(seconds) * 1000);
}

// One alarm at a time: input only moves the deadline, so a burst of events
// does not leave a timer per event behind, and the alarm goes with the guard.
void InactivityGuard::arm(qint64 ms) {
  alarm_.set(Clock::instance(), ms, [this] { onAlarm(); });
}

void InactivityGuard::onAlarm() {
  if (!waiting_) return;
  const qint64 left = deadlineMs_ - nowMs();
  if (left > 0) {
    arm(left);
    return;
  }
  waiting_ = false;
  state_ = State::fired;
  QPointer<InactivityGuard> self(this);
  spawnGuarded([self]() { return check(self); }, QStringLiteral("InactivityGuard"), QStringLiteral("check"));
}

QCoro::Task<> InactivityGuard::check(QPointer<InactivityGuard> self) {
  const std::uint64_t inputs = self->inputs_;
  std::optional<QString> employeeId;
  if (self->deps_.employeeId) employeeId = co_await self->deps_.employeeId();
  if (!self) co_return;
  if (self->inputs_ != inputs) {
    // The terminal was touched while the id was awaited: someone is there.
    Q_EMIT self->checked(false);
    co_return;
  }
  bool exempt = false;
  for (const QString& route : exemptRoutes()) {
    if (self->deps_.routeActive && self->deps_.routeActive(route)) exempt = true;
  }
  if (exempt || !employeeId || employeeId->isEmpty()) {
    qDebug() << "inactivity log out does not work on this screen";
    Q_EMIT self->checked(false);
    co_return;
  }
  qDebug() << "log out employee";
  if (self->deps_.signOut) co_await self->deps_.signOut();
  if (self) Q_EMIT self->checked(true);
}

bool InactivityGuard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
      restart();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
