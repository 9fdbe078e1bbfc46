#pragma once

#include <QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "domain/rights/application_rights.h"

class AccessPinDialog;

struct AccessPinOptions {
  // Ask for a PIN even when the signed-in employee holds the rights.
  bool askPassowrd = false;
  // The granting employee is signed in (the action started on the PIN screen).
  bool logInEmployee = false;
  // Runs once access is granted.
  std::function<void()> method;
};

// Lets a guarded action pass when the signed-in employee holds `edit` of
// every listed right, and otherwise asks for the PIN of an employee who
// does. A grant holds for that one action only.
class AccessPinUtils {
 public:
  using Options = AccessPinOptions;

  // Told about every PIN that granted access: the employee (empty when the
  // settings password granted), the PIN itself and the logInEmployee option.
  using GrantListener =
      std::function<void(const QString& employeeId, const QString& pin, bool logInEmployee)>;

  static AccessPinUtils& instance();

  // Null while no view can show the dialog.
  void setDialog(std::shared_ptr<AccessPinDialog> dialog) { dialog_ = std::move(dialog); }
  void setGrantListener(GrantListener listener) { grantListener_ = std::move(listener); }

  // True when access is granted (then `method` has run), false when the
  // dialog was dismissed or there is no view to show it in.
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights, Options options = {});

  // "Rights: " followed by the captions of the rights joined by ",".
  static QString dialogTitle(const RightRefs& rights);

 private:
  AccessPinUtils() = default;

  std::shared_ptr<AccessPinDialog> dialog_;
  GrantListener grantListener_;
};
