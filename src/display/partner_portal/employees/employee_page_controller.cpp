#include "display/partner_portal/employees/employee_page_controller.h"

#include <QPointer>
#include <QTimer>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/partner_portal/partner_portal_logging.h"
#include "ui_kit/forms/form_editor.h"

PartnerEmployeePageController::PartnerEmployeePageController(qint64 id, Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  types_ = std::make_shared<PartnerAccessTypesCatalogBloc>(services_.accessTypes, [](std::exception_ptr error) {
    qCWarning(lcDisplayPortal).noquote() << "employee page's access types:" << ExceptionUtils::describe(error);
  });
  employee_ = std::make_shared<PartnerEmployeeBloc>(services_.employees, id, [id](std::exception_ptr error) {
    qCWarning(lcDisplayPortal).noquote() << "employee" << id << ExceptionUtils::describe(error);
  });
  followingTypes_ = types_->onState([this](const PartnerAccessTypesCatalogState& state) { followTypes(state); });
  followingEmployee_ = employee_->onState([this](const PartnerEmployeeState& state) { followEmployee(state); });
  types_->add(PartnerAccessTypesCatalogReload{});
  employee_->send(PartnerEmployeeReload{});
}

PartnerEmployeePageController::~PartnerEmployeePageController() {
  *alive_ = false;
  followingTypes_ = {};
  followingEmployee_ = {};
  types_->close();
  employee_->close();
}

void PartnerEmployeePageController::followTypes(const PartnerAccessTypesCatalogState& state) {
  // A list read again moves a choice it no longer holds; the first list
  // leaves the employee's own type chosen (settle starts the form).
  if (partnerAccessTypesListed(state) && !state.refreshing && formStarted_) choice_.setTypes(state.records);
  settle();
}

void PartnerEmployeePageController::followEmployee(const PartnerEmployeeState& state) {
  using Kind = PartnerEmployeeState::Kind;
  if (state.employee && state.employee != shown_) {
    shown_ = state.employee;
    Q_EMIT employeeChanged();
  }
  settle();
  if (state.kind == Kind::error && state.employee && services_.showSnack) services_.showSnack(state.errorText);
  if ((state.kind == Kind::updated || state.kind == Kind::deleted) && services_.finished) {
    // The section destroys this page: not from inside the machine's call.
    QTimer::singleShot(0, this, [finished = services_.finished] { finished(); });
  }
}

void PartnerEmployeePageController::settle() {
  using EmployeeKind = PartnerEmployeeState::Kind;
  const PartnerAccessTypesCatalogState& types = types_->state();
  const PartnerEmployeeState& employee = employee_->state();
  Status next = Status::Empty;
  QString error;
  if (!partnerAccessTypesListed(types)) {
    if (types.status == RecordListStatus::loading || types.refreshing) {
      next = Status::Loading;
    } else {
      next = Status::TypesFailed;
      error = types.message;
    }
  } else if (employee.kind == EmployeeKind::error && !employee.employee) {
    next = Status::EmployeeFailed;
    error = employee.errorText;
  } else if (employee.employee && employee.kind != EmployeeKind::deleted) {
    next = Status::Form;
    if (!formStarted_) {
      formStarted_ = true;
      choice_.setTypes(types.records);
      choice_.setChosen(employee.employee->accessType);
    }
  }
  const bool busy = next == Status::Form && employee.kind == EmployeeKind::loading;
  if (next != status_ || error != errorText_ || busy != busy_) {
    status_ = next;
    errorText_ = error;
    busy_ = busy;
    Q_EMIT statusChanged();
  }
}

void PartnerEmployeePageController::save() {
  if (status_ != Status::Form || busy_) return;
  employee_->send(PartnerEmployeeUpdateAccessType{choice_.chosen()});
}

void PartnerEmployeePageController::askDelete(qreal windowWidth) {
  if (status_ != Status::Form || busy_ || !shown_) return;
  const QString message = AppLocalizations::instance().format(u"partnerPortalEmployeeRevokeQuestion",
                                                              {{QStringLiteral("email"), shown_->email}});
  auto confirm = services_.confirmDelete;
  std::weak_ptr<PartnerEmployeeBloc> machine = employee_;
  std::shared_ptr<bool> alive = alive_;
  spawnGuarded(
      [confirm, message, windowWidth, machine, alive]() -> QCoro::Task<> {
        bool agreed = false;
        if (confirm) agreed = co_await confirm(message, windowWidth);
        if (!agreed || !*alive) co_return;
        if (auto bloc = machine.lock()) bloc->send(PartnerEmployeeDelete{});
      },
      lcDisplayPortal(), QStringLiteral("PartnerEmployeePageController"), QStringLiteral("askDelete"));
}

void PartnerEmployeePageController::retry() {
  if (status_ == Status::TypesFailed) types_->add(PartnerAccessTypesCatalogReload{});
  if (status_ == Status::EmployeeFailed) employee_->send(PartnerEmployeeReload{});
}

bool PartnerEmployeePageController::changed() const {
  return formStarted_ && shown_ && choice_.chosen().id != shown_->accessType.id;
}

bool PartnerEmployeePageController::askLeave() {
  if (!changed()) return false;
  KitDialogHost* host = services_.dialogs ? services_.dialogs() : nullptr;
  if (!host) return false;
  const QPointer<PartnerEmployeePageController> self(this);
  return host->raise(formLeaveQuestion([self] {
    if (self) emit self->leaveAgreed();
  }));
}
