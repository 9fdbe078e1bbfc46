#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/alarm_slot.h"

// Signs the employee out to the PIN screen when nobody has touched the
// terminal for the configured time, except while a screen that must stay
// open unattended is anywhere in the route stack.
//
//   idle (timer running) --no input for the timeout--> fired
//   fired --employee signed in, no exempt route--> signed out (PIN screen)
//   fired --input while the employee id is awaited--> idle (sign-out cancelled)
//   any --timeout below 1 s--> disabled
//
// Installed on the application, it hears every touch, mouse press, key and
// wheel event. The timer runs on the injectable clock.
class InactivityGuard : public QObject {
  Q_OBJECT

 public:
  enum class State { idle, disabled, fired };

  struct Deps {
    std::function<int()> timeoutSeconds;
    std::function<QCoro::Task<std::optional<QString>>()> employeeId;
    std::function<bool(const QString& routeName)> routeActive;
    std::function<QCoro::Task<>()> signOut;
  };

  explicit InactivityGuard(Deps deps, QObject* parent = nullptr);
  ~InactivityGuard() override;

  // The routes on which nobody is signed out.
  static const QStringList& exemptRoutes();

  // Starts the full timeout again (or disables the guard when the timeout is
  // below 1 s).
  void restart();
  State state() const { return state_; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 Q_SIGNALS:
  // A check after the timer fired has ended, with or without a sign-out.
  void checked(bool signedOut);

 private:
  void arm(qint64 ms);
  void onAlarm();
  static QCoro::Task<> check(QPointer<InactivityGuard> self);
  static qint64 nowMs();

  Deps deps_;
  State state_ = State::disabled;
  qint64 deadlineMs_ = 0;
  bool waiting_ = false;
  AlarmSlot alarm_;
  std::uint64_t inputs_ = 0;
  int loggedSeconds_ = -1;
};
