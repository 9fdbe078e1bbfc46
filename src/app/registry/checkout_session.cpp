#include "app/registry/checkout_session.h"

#include "core/utils/employee_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "domain/rights/access_pin_utils.h"
#include "domain/settings/tips_utils.h"

namespace {

struct Grants {
  bool pending = false;
  std::optional<QString> approver;
};

Grants& grants() {
  static Grants held;
  return held;
}

}  // namespace

std::optional<QString> AppCheckoutSession::preference(const QString& key) const {
  return SharedDB::instance().read(key);
}

std::optional<QString> AppCheckoutSession::employeeId() const { return EmployeeUtils::instance().employeeId(); }

std::optional<QString> AppCheckoutSession::approverId() const { return AppCheckoutRights::lastApprover(); }

bool AppCheckoutSession::tipUse() const { return TipsUtils::tipsEnabled(); }

QString AppCheckoutSession::newId() { return OldUtils::getUniqueID(); }

void AppCheckoutRights::install() {
  AccessPinUtils::instance().setGrantListener([](const QString& employeeId, const QString&, bool) {
    grants().pending = true;
    grants().approver = employeeId.isEmpty() ? std::nullopt : std::optional<QString>(employeeId);
  });
}

bool AppCheckoutRights::allows(const ApplicationRightModel& right) {
  if (right.edit) return true;
  if (!grants().pending) return false;
  grants().pending = false;
  return true;
}

std::optional<QString> AppCheckoutRights::lastApprover() { return grants().approver; }
