#include "domain/partner_portal/partner_employee_blocs.h"

#include "core/errors/exception_utils.h"
#include "data/repositories/partner_portal_employees_repository.h"

namespace {

using EmployeeKind = PartnerEmployeeState::Kind;

bool sameEmployeeLists(const std::optional<std::vector<PartnerEmployee>>& a,
                   const std::optional<std::vector<PartnerEmployee>>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return std::equal(a->begin(), a->end(), b->begin(), b->end(), [](const PartnerEmployee& x, const PartnerEmployee& y) {
    return x.id == y.id && x.email == y.email && x.phone == y.phone && x.accessType.id == y.accessType.id &&
           x.accessType.name == y.accessType.name;
  });
}

QString employeesText(const std::optional<std::vector<PartnerEmployee>>& data) {
  return data ? partnerEmployeeListText(*data) : QStringLiteral("null");
}

QString heldText(const std::shared_ptr<const PartnerEmployee>& employee) {
  return employee ? employee->toString() : QStringLiteral("null");
}

PartnerEmployeeState employeeState(EmployeeKind kind, std::shared_ptr<const PartnerEmployee> employee = nullptr) {
  PartnerEmployeeState state;
  state.kind = kind;
  state.employee = std::move(employee);
  return state;
}

PartnerEmployeeState employeeError(std::exception_ptr failure, std::shared_ptr<const PartnerEmployee> employee) {
  PartnerEmployeeState state = employeeState(EmployeeKind::error, std::move(employee));
  state.error = failure;
  state.errorText = ExceptionUtils::describe(failure);
  return state;
}

}  // namespace

// ---- catalogue ----

bool PartnerEmployeeCatalogState::operator==(const PartnerEmployeeCatalogState& other) const {
  return kind == other.kind && errorText == other.errorText && sameEmployeeLists(data, other.data);
}

QString PartnerEmployeeCatalogState::toString() const {
  switch (kind) {
    case Kind::initial:
      return QStringLiteral("PartnerEmployeeCatalogState.initial()");
    case Kind::loading:
      return QStringLiteral("PartnerEmployeeCatalogState.loading(data: ") + employeesText(data) + QLatin1Char(')');
    case Kind::idle:
      return QStringLiteral("PartnerEmployeeCatalogState.idle(data: ") + employeesText(data) + QLatin1Char(')');
    case Kind::error:
      return QStringLiteral("PartnerEmployeeCatalogState.error(error: ") + errorText + QStringLiteral(", data: ") +
             employeesText(data) + QLatin1Char(')');
  }
  return {};
}

PartnerEmployeeCatalogBloc::PartnerEmployeeCatalogBloc(std::shared_ptr<PartnerEmployeesRepository> repository,
                                                       ErrorHook onError)
    : Bloc(PartnerEmployeeCatalogState{}), repository_(std::move(repository)), onError_(std::move(onError)) {
  on<PartnerEmployeeCatalogReload>(&PartnerEmployeeCatalogBloc::onReload, droppable());
}

QCoro::Task<> PartnerEmployeeCatalogBloc::onReload(const PartnerEmployeeCatalogReload&, Emit& emitter) {
  const std::optional<std::vector<PartnerEmployee>> held = emitter.state().data;
  PartnerEmployeeCatalogState loading;
  loading.kind = PartnerEmployeeCatalogState::Kind::loading;
  loading.data = held;
  emitter(loading);
  std::shared_ptr<PartnerEmployeesRepository> repository = repository_;
  ErrorHook onError = onError_;
  std::exception_ptr failure;
  try {
    std::vector<PartnerEmployee> employees = co_await repository->fetchAll();
    PartnerEmployeeCatalogState idle;
    idle.kind = PartnerEmployeeCatalogState::Kind::idle;
    idle.data = std::move(employees);
    emitter(std::move(idle));
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  PartnerEmployeeCatalogState error;
  error.kind = PartnerEmployeeCatalogState::Kind::error;
  error.error = failure;
  error.errorText = ExceptionUtils::describe(failure);
  error.data = held;
  emitter(std::move(error));
  if (onError && emitter.isActive()) onError(failure);
}

// ---- invitation ----

QString InvitePartnerEmployeeState::toString() const {
  switch (kind) {
    case Kind::idle:
      return QStringLiteral("InvitePartnerEmployeeState.idle()");
    case Kind::loading:
      return QStringLiteral("InvitePartnerEmployeeState.loading()");
    case Kind::success:
      return QStringLiteral("InvitePartnerEmployeeState.success()");
    case Kind::error:
      return QStringLiteral("InvitePartnerEmployeeState.error(error: ") + errorText + QLatin1Char(')');
  }
  return {};
}

InvitePartnerEmployeeBloc::InvitePartnerEmployeeBloc(std::shared_ptr<PartnerEmployeesRepository> repository)
    : Bloc(InvitePartnerEmployeeState{}), repository_(std::move(repository)) {
  on<InvitePartnerEmployeeInvite>(&InvitePartnerEmployeeBloc::onInvite, droppable());
}

QCoro::Task<> InvitePartnerEmployeeBloc::onInvite(const InvitePartnerEmployeeInvite& event, Emit& emitter) {
  InvitePartnerEmployeeState loading;
  loading.kind = InvitePartnerEmployeeState::Kind::loading;
  emitter(loading);
  std::shared_ptr<PartnerEmployeesRepository> repository = repository_;
  InvitePartnerEmployeeFormData form = event.formData;
  InvitePartnerEmployeeState next;
  try {
    co_await repository->invite(std::move(form));
    next.kind = InvitePartnerEmployeeState::Kind::success;
  } catch (...) {
    next.kind = InvitePartnerEmployeeState::Kind::error;
    next.error = std::current_exception();
    next.errorText = ExceptionUtils::describe(next.error);
  }
  emitter(std::move(next));
}

// ---- one employee ----

QString PartnerEmployeeState::toString() const {
  switch (kind) {
    case Kind::initial:
      return QStringLiteral("PartnerEmployeeState.initial()");
    case Kind::loading:
      return QStringLiteral("PartnerEmployeeState.loading(employee: ") + heldText(employee) + QLatin1Char(')');
    case Kind::idle:
      return QStringLiteral("PartnerEmployeeState.idle(employee: ") + heldText(employee) + QLatin1Char(')');
    case Kind::updated:
      return QStringLiteral("PartnerEmployeeState.updated(employee: ") + heldText(employee) + QLatin1Char(')');
    case Kind::deleted:
      return QStringLiteral("PartnerEmployeeState.deleted()");
    case Kind::error:
      return QStringLiteral("PartnerEmployeeState.error(error: ") + errorText + QStringLiteral(", employee: ") +
             heldText(employee) + QLatin1Char(')');
  }
  return {};
}

PartnerEmployeeBloc::PartnerEmployeeBloc(std::shared_ptr<PartnerEmployeesRepository> repository, qint64 id,
                                         ErrorHook onError)
    : Bloc(PartnerEmployeeState{}), repository_(std::move(repository)), id_(id), onError_(std::move(onError)) {
  on<PartnerEmployeeEvent>(&PartnerEmployeeBloc::onEvent, droppable());
}

QCoro::Task<> PartnerEmployeeBloc::onEvent(const PartnerEmployeeEvent& event, Emit& emitter) {
  if (std::holds_alternative<PartnerEmployeeReload>(event)) co_await reload(emitter);
  if (const auto* change = std::get_if<PartnerEmployeeUpdateAccessType>(&event))
    co_await updateAccessType(change->accessType, emitter);
  if (std::holds_alternative<PartnerEmployeeDelete>(event)) co_await remove(emitter);
}

QCoro::Task<> PartnerEmployeeBloc::reload(Emit& emitter) {
  const std::shared_ptr<const PartnerEmployee> held = emitter.state().employee;
  if (held) emitter(employeeState(EmployeeKind::loading, held));
  std::shared_ptr<PartnerEmployeesRepository> repository = repository_;
  const qint64 id = id_;
  std::exception_ptr failure;
  try {
    auto employee = std::make_shared<const PartnerEmployee>(co_await repository->fetch(id));
    emitter(employeeState(EmployeeKind::idle, std::move(employee)));
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  emitter(employeeError(failure, held));
  if (held) emitter(employeeState(EmployeeKind::idle, held));
}

QCoro::Task<> PartnerEmployeeBloc::updateAccessType(PartnerAccessType accessType, Emit& emitter) {
  const std::shared_ptr<const PartnerEmployee> held = emitter.state().employee;
  if (!held) co_return;
  emitter(employeeState(EmployeeKind::loading, held));
  std::shared_ptr<PartnerEmployeesRepository> repository = repository_;
  const qint64 id = id_;
  ErrorHook onError = onError_;
  try {
    PartnerEmployeeUpdate update = co_await repository->updateAccessType(id, accessType);
    // The back office took the change: a failed read-back does not make it
    // a failure; the employee is the held one with its new access type.
    if (update.readFailure && onError && emitter.isActive()) onError(update.readFailure);
    PartnerEmployee changed = update.employee.value_or(*held);
    if (!update.employee) changed.accessType = accessType;
    emitter(employeeState(EmployeeKind::updated, std::make_shared<const PartnerEmployee>(std::move(changed))));
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    emitter(employeeError(failure, held));
    if (onError && emitter.isActive()) onError(failure);
  }
  emitter(employeeState(EmployeeKind::idle, held));
}

QCoro::Task<> PartnerEmployeeBloc::remove(Emit& emitter) {
  const std::shared_ptr<const PartnerEmployee> held = emitter.state().employee;
  if (held) emitter(employeeState(EmployeeKind::loading, held));
  std::shared_ptr<PartnerEmployeesRepository> repository = repository_;
  const qint64 id = id_;
  try {
    co_await repository->remove(id);
    emitter(employeeState(EmployeeKind::deleted));
  } catch (...) {
    emitter(employeeError(std::current_exception(), held));
  }
  if (held) emitter(employeeState(EmployeeKind::idle, held));
}
