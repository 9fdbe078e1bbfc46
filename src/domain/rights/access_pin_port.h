#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "domain/rights/application_rights.h"

struct AccessPinOptions {
  // Ask for a PIN even when the signed-in employee holds the rights.
  bool askPassowrd = false;
  // The granting employee is signed in (the action started on the PIN screen).
  bool logInEmployee = false;
  // A page's guard: a PIN typed a moment ago for these rights by the action
  // that opens the page lets it through once, without asking a second time.
  bool takesJustGranted = false;
  // The flag of the rights the action needs (a delete asks the delete flag).
  RightFlag flag = RightFlag::edit;
  // Runs once access is granted.
  std::function<void()> method;
};

// The access-PIN check as the engines and screens see it: a guarded action
// passes when the signed-in employee holds `edit` of every listed right, or
// when someone types the PIN of an employee who does. The shell provides the
// one implementation, with its dialog.
class AccessPinPort {
 public:
  virtual ~AccessPinPort() = default;

  // True when access is granted (then `options.method` has run), false when
  // the dialog was dismissed or there is no view to show it in. A grant holds
  // for that one action only.
  virtual QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights, AccessPinOptions options) = 0;
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights) {
    return showAccessToFeatureDialog(std::move(rights), AccessPinOptions{});
  }
};
