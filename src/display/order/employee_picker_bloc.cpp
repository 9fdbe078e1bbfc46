/*
 * Loads the employees who can take over an order, keeps the chosen one and writes the change to
 * the order. A load sets the choice to the order's present waiter, a select replaces it, and a
 * change takes it from the state, so that event carries only the order. The handlers emit loading
 * first and then a result, unless the emitter has gone inactive during the awaits. Load and change
 * keep an exception until after the try block, because C++ allows no co_await inside a catch.
 */
#include "display/order/employee_picker_bloc.h"

#include <exception>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "display/order/order_logging.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/staff/staff.h"

namespace {

const QString kEmployeePickerClass = QStringLiteral("OrderEmployeePickerBloc");

// Only the characters 0 to 9 pass: "12" does, while an empty text, "-1" and "1.0" do not.
bool employeePickerPlainNumber(const QString& value) {
  if (value.isEmpty()) return false;
  for (const QChar c : value)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// The first model with the same rightname decides, and a right missing from the list counts as not
// held.
bool employeePickerEdit(const std::vector<ApplicationRightModel>& rights, const ApplicationRightModel& right) {
  for (const ApplicationRightModel& held : rights)
    if (held.rightname == right.rightname) return held.edit;
  return false;
}

// The newest clock row of one entry of the answer: none for a missing or false
// entry, an empty object for an entry without rows.
std::optional<Json> employeePickerNewestRow(const Json& answer, size_t position) {
  // The position is the employee's index in the id list that was sent, so query0 answers for the
  // first id.
  const std::string key = "query" + std::to_string(position);
  if (!answer.is_object() || !answer.contains(key)) return std::nullopt;
  const Json& entry = answer[key];
  if (entry.is_boolean() && !entry.get<bool>()) return std::nullopt;
  if (entry.is_null()) return std::nullopt;
  if (entry.is_array() && !entry.empty() && entry.front().is_object()) return entry.front();
  // The empty object differs from none for onLoad: none drops the employee outright, while an
  // empty row still admits one who lacks the clock-time right.
  return Json::object();
}

}  // namespace

EmployeePickerBloc::EmployeePickerBloc(Services services, QObject* parent)
    : Bloc(EmployeePickerState{}, parent), services_(std::move(services)) {
  on<OrderEmployeePickerLoad>(&EmployeePickerBloc::onLoad);
  on<OrderEmployeePickerSelectEmployee>(&EmployeePickerBloc::onSelect);
  on<OrderEmployeePickerChangeEmployee>(&EmployeePickerBloc::onChange, sequential());
}

std::optional<ClockTimeStatus> EmployeePickerBloc::admittedStatus(const QString& state, const QString& event) {
  // The two texts count as a pair: 1 and 0 is clocked in, 0 and 1 is on a break, 1 and 1 is back
  // from it, and 0 and 0 falls through to none.
  if (state == QLatin1String("1") && event == QLatin1String("0")) return ClockTimeStatus::clockedIn;
  if (state == QLatin1String("0") && event == QLatin1String("1")) return ClockTimeStatus::breakIn;
  if (state == QLatin1String("1") && event == QLatin1String("1")) return ClockTimeStatus::breakOut;
  return std::nullopt;
}

QString EmployeePickerBloc::changeText(const QString& previous, const QString& next) {
  return QStringLiteral("From ") + previous + QStringLiteral(" to ") + next;
}

QCoro::Task<> EmployeePickerBloc::onLoad(const OrderEmployeePickerLoad& event, Emit& emitter) {
  EmployeePickerState loading = emitter.state();
  loading.status = EmployeePickerBlocStatus::loading;
  emitter(std::move(loading));
  // The services and the event are copied into the coroutine, because a reference parameter is not
  // kept alive across a co_await.
  const Services s = services_;
  const OrderEmployeePickerLoad asked = event;
  std::exception_ptr error;
  std::vector<SEmployee> admitted;
  std::vector<ClockTimeEmployee> clockTime;
  std::vector<SEmployee> every;
  try {
    // Live employees of this account, not groups; only a plain-number id may
    // enter the query text.
    for (SEmployee& employee : co_await s.employees->handle(QStringLiteral("isgroup != 1 AND mark_deleted = 0"))) {
      if (employeePickerPlainNumber(employee.id)) every.push_back(std::move(employee));
    }
    // The ids are taken in the order of the employee list, which must not change before the loop
    // below, since that loop finds each answer by index.
    std::vector<QString> ids;
    for (const SEmployee& employee : every) ids.push_back(employee.id);
    Json answer;
    if (!ids.empty()) answer = co_await s.lastClockRows(ids);
    const ApplicationRightModel& working = asked.isTableService ? ApplicationRights::posInterfaceTableService
                                                                : ApplicationRights::posInterfaceQuickOrder;
    for (size_t i = 0; i < every.size(); ++i) {
      const std::optional<Json> row = employeePickerNewestRow(answer, i);
      if (!row) continue;
      const std::vector<ApplicationRightModel> rights = co_await s.employeeRights(
          every[i].id, RightRefs{&ApplicationRights::posInterfaceClocktime, &ApplicationRights::posInterfaceTableService,
                                 &ApplicationRights::posInterfaceQuickOrder});
      if (!employeePickerEdit(rights, working)) continue;
      // The preset clockedIn stands for an employee without the clock-time right, whatever the row
      // says. For one who has the right the row decides, and an empty row gives no status.
      std::optional<ClockTimeStatus> status = ClockTimeStatus::clockedIn;
      if (employeePickerEdit(rights, ApplicationRights::posInterfaceClocktime)) {
        status = row->empty() ? std::nullopt
                              : admittedStatus(json::text(*row, "state"), json::text(*row, "event"));
      }
      if (!status) continue;
      admitted.push_back(every[i]);
      clockTime.push_back(ClockTimeEmployee{every[i], *status});
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    qCWarning(lcDisplayOrder).noquote() << kEmployeePickerClass << "_load" << ExceptionUtils::describe(error);
    co_await ExceptionUtils::logRuntime(error, QString(), kEmployeePickerClass, QStringLiteral("_load"));
    if (!emitter.isActive()) co_return;
    EmployeePickerState failed = emitter.state();
    failed.status = EmployeePickerBlocStatus::failure;
    failed.error = ExceptionUtils::describe(error);
    emitter(std::move(failed));
    co_return;
  }
  if (!emitter.isActive()) co_return;
  EmployeePickerState done = emitter.state();
  done.status = EmployeePickerBlocStatus::completed;
  done.error.reset();
  done.selectedEmployeeId = asked.employeeId;
  done.clockTime = std::move(clockTime);
  // With pickerListsEveryone the list holds every employee that passed the id check, while
  // clockTime still covers just the admitted ones, so the two can differ in length and must not be
  // matched by index. An unset edition lookup gives the admitted list.
  done.employees =
      s.edition && s.edition().order.pickerListsEveryone ? std::move(every) : std::move(admitted);
  emitter(std::move(done));
}

QCoro::Task<> EmployeePickerBloc::onSelect(const OrderEmployeePickerSelectEmployee& event, Emit& emitter) {
  EmployeePickerState loading = emitter.state();
  loading.status = EmployeePickerBlocStatus::loading;
  emitter(std::move(loading));
  EmployeePickerState done = emitter.state();
  done.status = EmployeePickerBlocStatus::completed;
  done.selectedEmployeeId = event.employeeId;
  emitter(std::move(done));
  co_return;
}

QCoro::Task<> EmployeePickerBloc::onChange(const OrderEmployeePickerChangeEmployee& event, Emit& emitter) {
  EmployeePickerState loading = emitter.state();
  loading.status = EmployeePickerBlocStatus::loading;
  emitter(std::move(loading));
  const Services s = services_;
  const DOrder header = event.dOrder;
  // The choice is read before the first co_await, so a selection made while the change is running
  // does not alter who is written.
  const QString selected = emitter.state().selectedEmployeeId;
  std::exception_ptr error;
  bool written = false;
  std::optional<QString> auditFailure;
  try {
    // Both names from the employees table: a waiter who has clocked out is
    // not offered, but is still named.
    const auto nameOf = [&s](const QString& id) -> QCoro::Task<QString> {
      const std::optional<SEmployee> found = co_await s.employees->getEmployeeById(id);
      co_return found && !found->fio.isEmpty() ? found->fio : id;
    };
    // Both names are fetched before the write, so a lookup that throws leaves the order unchanged.
    const QString previous = co_await nameOf(header.employeeid);
    const QString next = co_await nameOf(selected);
    UpdateOrderArgs args;
    args.orderId = header.id;
    args.employeeid = selected;
    // An answer without a value counts as not written and skips the audit record.
    written = (co_await s.updateOrder->handle(std::move(args))).has_value();
    if (written) {
      OrderReasonCreateRTableDetail audit;
      audit.type = RTableDetailType::changeEmployee;
      audit.rowId = header.id;
      audit.reason = changeText(previous, next);
      auditFailure = co_await s.reasons->createRTableRecord(std::move(audit));
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), kEmployeePickerClass, QStringLiteral("_selectEmployee"));
  }
  if (!emitter.isActive()) co_return;
  // The state is read again after the awaits, so the list and the choice are kept as they are now.
  EmployeePickerState next = emitter.state();
  if (error || !written) {
    next.status = EmployeePickerBlocStatus::failure;
    next.error = error ? ExceptionUtils::describe(error)
                       : AppLocalizations::instance().text(u"employeePickerChangeFailed");
    emitter(std::move(next));
    co_return;
  }
  next.status = EmployeePickerBlocStatus::completed;
  // An audit failure that is returned does not undo the written order: the status is completed and
  // the error carries the text, so a reader has to look at both. Without one, this clears an
  // earlier error.
  next.error = auditFailure;
  emitter(std::move(next));
}
