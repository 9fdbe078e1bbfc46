#include "app/gui/inactivity_guard.h"

#include <QDebug>
#include <QEvent>

#include "core/async/guarded.h"
#include "core/clock.h"

InactivityGuard::InactivityGuard(Deps deps, QObject* parent) : QObject(parent), deps_(std::move(deps)) {}

InactivityGuard::~InactivityGuard() { ++generation_; }

const QStringList& InactivityGuard::exemptRoutes() {
  // The staff and sales-point editors are not here: a terminal left on them
  // must not stay signed in.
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
      QStringLiteral("ItemsDashboardRoute"),
      QStringLiteral("AddItemRoute"),
      QStringLiteral("CategoriesDashboardRoute"),
      QStringLiteral("AddCategoryRoute"),
      QStringLiteral("ModifiersDashboardRoute"),
      QStringLiteral("AddEditModifierGroupRoute"),
      QStringLiteral("ItemSelectionRoute"),
      QStringLiteral("CategoriesSelectionRoute"),
      QStringLiteral("ModifiersGroupSelectionRoute"),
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
    ++generation_;
    waiting_ = false;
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
  const std::uint64_t generation = ++generation_;
  QPointer<InactivityGuard> self(this);
  spawnGuarded([self, generation]() { return waitLoop(self, generation); }, QStringLiteral("InactivityGuard"),
               QStringLiteral("restart"));
}

// One sleeper at a time: input only moves the deadline, so a burst of events
// does not leave a timer per event behind.
QCoro::Task<> InactivityGuard::waitLoop(QPointer<InactivityGuard> self, std::uint64_t generation) {
  while (self && self->generation_ == generation) {
    const qint64 left = self->deadlineMs_ - nowMs();
    if (left <= 0) break;
    co_await Clock::instance().sleep(left);
  }
  if (!self || self->generation_ != generation) co_return;
  self->waiting_ = false;
  self->state_ = State::fired;
  co_await check(self);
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
