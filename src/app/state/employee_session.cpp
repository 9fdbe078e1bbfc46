#include "app/state/employee_session.h"

#include <exception>
#include <optional>

#include "domain/rights/application_rights.h"
#include "domain/rights/right_utils.h"
#include "domain/rights/rights_access.h"
#include "app/state/bloc_utils.h"
#include "core/errors/logged.h"
#include "core/utils/employee_utils.h"
#include "data/db/local_db.h"
#include "data/repositories/db_repository.h"

namespace {

QCoro::Task<Json> employeeRecord(QString employeeId) {
  co_return co_await logged(QStringLiteral("EmployeeSession"), QStringLiteral("pinAccepted"), Json(),
                            [&]() -> QCoro::Task<Json> {
                              if (!co_await LocalDB::instance().checkTableIsExist(QStringLiteral("s_employee"))) {
                                co_return Json();
                              }
                              const std::optional<Row> row = co_await RightsAccess::repository()->getRowById(
                                  employeeId, QStringLiteral("s_employee"));
                              co_return row.value_or(Json());
                            });
}

EmployeeSession::Listeners& listeners() {
  static EmployeeSession::Listeners listeners;
  return listeners;
}

}  // namespace

void EmployeeSession::setListeners(Listeners value) { listeners() = std::move(value); }

void EmployeeSession::signInStarted() {
  ApplicationRights::resetRights();
}

QCoro::Task<> EmployeeSession::pinAccepted(QString employeeId) {
  if (EmployeeUtils::instance().employeeId() != employeeId) BlocUtils::resetEmployeeState();
  // Nothing of the previous employee's rights holds while the new ones load.
  ApplicationRights::resetRights();
  EmployeeUtils::instance().setEmployee(employeeId);
  Json record = co_await employeeRecord(employeeId);
  // Another PIN may have been accepted meanwhile; its load wins.
  if (EmployeeUtils::instance().employeeId() != employeeId) co_return;
  EmployeeUtils::instance().setEmployee(employeeId, std::move(record));
  co_await RightUtils::setEmployeeRights(employeeId);
  if (EmployeeUtils::instance().employeeId() != employeeId) co_return;
  if (listeners().pinAccepted) listeners().pinAccepted();
}

QCoro::Task<> EmployeeSession::reloadRights() {
  const std::optional<QString> employeeId = EmployeeUtils::instance().employeeId();
  if (!employeeId || employeeId->isEmpty()) co_return;
  co_await RightUtils::setEmployeeRights(*employeeId);
}

void EmployeeSession::signedOut() {
  ApplicationRights::resetRights();
  EmployeeUtils::instance().reset();
  BlocUtils::resetEmployeeState();
  if (listeners().signedOut) listeners().signedOut();
}
