/*
 * Answers the checkout from process-wide state: stored preferences, the signed-in employee and the
 * tips setting. Nothing is cached here, so a change made elsewhere shows at the next question.
 */
#include "app/registry/checkout_session.h"

#include "app/registry/app_settings.h"
#include "core/utils/employee_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "domain/settings/tips_utils.h"

std::optional<QString> AppCheckoutSession::preference(const QString& key) const {
  return SharedDB::instance().read(key);
}

std::optional<QString> AppCheckoutSession::employeeId() const {
  return EmployeeUtils::instance().employeeId();
}

bool AppCheckoutSession::tipUse() const {
  return AppSettings::tips().tipsEnabled();
}

QString AppCheckoutSession::newId() {
  return OldUtils::getUniqueID();
}
