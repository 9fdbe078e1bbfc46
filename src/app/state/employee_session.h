#pragma once

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

// The moments at which the signed-in employee changes, and what the shell
// does at each: the rights and the application-wide state machines follow
// the employee. The sign-in screens call these.
class EmployeeSession {
 public:
  // The terminal sign-in or the PIN screen starts: no right is granted.
  static void signInStarted();
  // A PIN was accepted for `employeeId`. Another employee than the last one
  // starts from fresh application-wide state; the employee's record and
  // rights (the union over the employee's roles) are loaded.
  static QCoro::Task<> pinAccepted(QString employeeId);
  // After a synchronisation: rights changed in the back office take effect.
  static QCoro::Task<> reloadRights();
  // The employee signs out (or the terminal leaves its account): no right,
  // no employee, no state of the employee's work.
  static void signedOut();

  // Told once a PIN's employee is loaded, and at every sign-out.
  struct Listeners {
    std::function<void()> pinAccepted;
    std::function<void()> signedOut;
  };
  static void setListeners(Listeners listeners);
};
