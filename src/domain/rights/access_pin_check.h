#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "domain/rights/application_rights.h"

// The outcome of one typed access PIN.
struct AccessPinResult {
  bool allowed = false;
  // The employee whose PIN granted the rights; none when the account's
  // settings password did.
  std::optional<QString> employeeId;
  // Why the PIN was refused.
  QString error;
};

// Decides whether a typed PIN grants every right of a list: the PIN must
// belong to a live employee whose own rights have `flag` (`edit` unless
// said) for each of them.
// With `settingsPasswordAlsoApplies` the account's settings password
// (setting "settings_password", stored encoded) also grants.
class AccessPinCheck {
 public:
  static QCoro::Task<AccessPinResult> check(QString pin, RightRefs rights, bool settingsPasswordAlsoApplies,
                                            RightFlag flag = RightFlag::edit);
};
