/*
 * Changes the signed-in employee's PIN in a fixed order: identify the employee, check the current
 * PIN, check that the new one is free, store it remotely, pull the table, then write the audit
 * row. How the PINs are checked depends on whether a stored PIN is at hand. Expected refusals come
 * back as outcomes, while exceptions are caught in one outer method and become `failed`.
 */
#include "domain/usecases/staff/change_access_pin.h"

#include <algorithm>
#include <exception>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/utils/employee_utils.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/rights/employee_pin_lookup.h"
#include "domain/rights/pin_encoding.h"
#include "domain/rights/rights_access.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

using PinChange = ChangeAccessPinResult::Outcome;

ChangeAccessPinResult outcomeOf(PinChange outcome) {
  ChangeAccessPinResult result;
  result.outcome = outcome;
  return result;
}

// The row to change: the held one, with the stored PIN of the local table,
// which a change on another terminal may have made newer.
QString storedPinOf(const std::vector<SEmployee>& employees, const QString& id, const Json& held) {
  // The signed-in copy is used only when the local table lacks the employee; a found row wins even
  // if its PIN is empty.
  const auto found =
      std::find_if(employees.begin(), employees.end(), [&id](const SEmployee& e) { return e.id == id; });
  return found != employees.end() ? found->password : json::text(held, "password");
}

OrderReasonCreateRTableDetail auditRow(const QString& employeeId, const Json& held) {
  OrderReasonCreateRTableDetail request;
  request.type = RTableDetailType::changeAccessPin;
  request.rowId = employeeId;
  request.reason = json::text(held, "fio") + QStringLiteral(" changed his access pin");
  return request;
}

}  // namespace

ChangeAccessPin::ChangeAccessPin(Dependencies dependencies) : d_(std::move(dependencies)) {}

QCoro::Task<ChangeAccessPinResult> ChangeAccessPin::handle(ChangeAccessPinEvent event) {
  // C++ does not allow co_await inside a catch block, so the exception is kept here and logged
  // after the block has ended.
  std::exception_ptr error;
  try {
    co_return co_await change(std::move(event));
  } catch (...) {
    error = std::current_exception();
  }
  ChangeAccessPinResult failed = outcomeOf(PinChange::failed);
  failed.error = ExceptionUtils::describe(error);
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("AccessPinBloc"),
                                      QStringLiteral("_changeAccessPinEvent"));
  co_return failed;
}

QCoro::Task<ChangeAccessPinResult> ChangeAccessPin::change(ChangeAccessPinEvent event) {
  // With no signed-in holder both values stay empty, and the check below throws, which the caller
  // sees as `failed`.
  const std::optional<QString> employeeId = d_.signedIn ? d_.signedIn->employeeId() : std::nullopt;
  const Json held = d_.signedIn ? d_.signedIn->employee() : Json();
  if (!employeeId || employeeId->isEmpty() || !held.is_object()) {
    throw RuntimeException(QStringLiteral("Current employee doesn't exist"), QStringLiteral("AccessPinBloc"),
                           QStringLiteral("_changeAccessPinEvent"));
  }
  const std::vector<SEmployee> employees = co_await d_.employees->handle();
  const QString stored = storedPinOf(employees, *employeeId, held);
  const QString encoded = PinEncoding::encodePin(event.password);
  if (stored.isEmpty() || stored == QLatin1String("null")) {
    // This terminal holds no PIN hashes (a client of the venue's server):
    // the shared PIN check says whose both PINs are.
    EmployeePinLookup& lookup = RightsAccess::pinLookup();
    const PinMatch current = co_await lookup.find(event.currentPassword);
    // The kind is tested first, so `employee` is read only for a single match. A PIN that belongs
    // to someone else counts as wrong.
    if (current.kind != PinMatch::Kind::one || current.employee->id != *employeeId)
      co_return outcomeOf(PinChange::wrongCurrentPin);
    // Anything but no match means taken, the employee's own PIN included: changing 1111 to 1111
    // passes the check above and ends as `occupied`.
    if ((co_await lookup.find(event.password)).kind != PinMatch::Kind::none)
      co_return outcomeOf(PinChange::occupied);
  } else {
    // Encoded forms are compared, so the stored PIN is never decoded. The current PIN comes first:
    // when it is wrong, that is the answer even if the new one is taken.
    if (PinEncoding::encodePin(event.currentPassword) != stored) co_return outcomeOf(PinChange::wrongCurrentPin);
    const bool occupied = std::any_of(employees.begin(), employees.end(),
                                      [&encoded](const SEmployee& e) { return e.password == encoded; });
    if (occupied) co_return outcomeOf(PinChange::occupied);
  }

  // The update starts from a copy of the whole held row; `held` itself stays unchanged for the
  // audit text.
  Row values = held;
  values["password"] = json::utf8(encoded);
  values["dtedit"] = "now()";
  co_await d_.employeeChanges->updateOwnPin(std::move(values), *employeeId);
  // Pulled only after the update, so that the local table, which later checks prefer, can receive
  // the new PIN.
  co_await d_.syncTable->handle(QStringLiteral("s_employee"));
  // The audit writer is optional; without it the change still counts as done.
  if (d_.reasons) {
    OrderReasonCreateRTableDetail request = auditRow(*employeeId, held);
    co_await d_.reasons->createRTableRecord(std::move(request));
  }
  co_return outcomeOf(PinChange::changed);
}
