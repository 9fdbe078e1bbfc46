/*
 * Merges two state machines, the partner's access types and the employee, into one page status.
 * Their states arrive in followTypes and followEmployee, which both end in settle(); it starts the
 * form once, when both have been read, and derives the status, error text and busy flag. A save or
 * a revocation runs from the editor's form through saveRow or revoke into the FormMachine, which
 * waits for the employee machine's answer. A stored write sets written_, which the editor's close
 * reads.
 */
#include "display/partner_portal/employees/employee_page_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/partner_portal/partner_portal_logging.h"
#include "display/partner_portal/portal_editor_close.h"

namespace {

// Names the form field, the entry of the loaded row and the column a refusal is reported on. All
// three must agree, or a chosen type or its error misses the field.
const QString kEmployeeRoleColumn = QStringLiteral("role_id");

// Even the access type's field is read-only: its text is set from code when choice_ changes.
FormFieldSpec employeeShownField(const char* key, const char* labelKey) {
  FormFieldSpec spec;
  spec.key = QString::fromLatin1(key);
  spec.labelKey = QString::fromLatin1(labelKey);
  spec.readOnly = true;
  return spec;
}

// A refused change is said on the access type it gave; a refused
// revocation on the form.
FormMachine<PartnerEmployeeBloc>::Ends partnerEmployeeEnds() {
  return {
      .pending = [](const PartnerEmployeeState& state) { return state.kind == PartnerEmployeeState::Kind::loading; },
      .refusal =
          [](const PartnerEmployeeState& state) { return RowWriteOutcome::refused(state.errorText, kEmployeeRoleColumn); },
      // Its "updated", "deleted" or "error" is followed at once by "idle".
      .firstEnd = true,
  };
}

}  // namespace

std::vector<FormFieldSpec> PartnerEmployeePageController::fields() {
  std::vector<FormFieldSpec> specs;
  specs.push_back(employeeShownField("phone", "partnerPortalFormLabelPhone"));
  specs.push_back(employeeShownField("email", "partnerPortalFormLabelEmail"));
  // The field holds the type's id; the page shows it as the partner's menu
  // of types, which also names a type the partner no longer has.
  FormFieldSpec role = employeeShownField("role_id", "partnerPortalEmployeeAccessTypeLabel");
  role.kind = FormField::Kind::Number;
  specs.push_back(std::move(role));
  return specs;
}

PartnerEmployeePageController::PartnerEmployeePageController(qint64 id, Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  types_ = std::make_shared<PartnerAccessTypesCatalogBloc>(services_.accessTypes, [](std::exception_ptr error) {
    qCWarning(lcDisplayPortal).noquote() << "employee page's access types:" << ExceptionUtils::describe(error);
  });
  employee_ = std::make_shared<PartnerEmployeeBloc>(services_.employees, id, [id](std::exception_ptr error) {
    qCWarning(lcDisplayPortal).noquote() << "employee" << id << ExceptionUtils::describe(error);
  });
  machine_ = std::make_unique<FormMachine<PartnerEmployeeBloc>>(employee_, partnerEmployeeEnds());
  auto form = std::make_unique<FormModel>(fields());
  form->setSaver([this](Json row) { return saveRow(std::move(row)); });
  form->setRemover([this](QString) { return revoke(); });
  FormEditor::Options options;
  options.dialogs = services_.dialogs;
  // written_ goes in as a callable because it is still false here; its value counts when the
  // editor closes.
  options.close = portalEditorClose(
      this, [this] { return written_; }, [this] { emit left(); }, services_.finished);
  editor_ = std::make_unique<FormEditor>(std::move(form), std::move(options));
  linkFormWaits(*machine_, *editor_);
  // The chosen access type is the row's "role_id".
  connect(&choice_, &PartnerEmployeeAccessTypeChoice::changed, this, [this] {
    // settle() changes the choice before the row is loaded. Those first changes are skipped here,
    // and load() brings the id in.
    if (!formStarted_) return;
    FormField* role = editor_->form()->field(kEmployeeRoleColumn);
    const QString id = QString::number(choice_.chosen().id);
    if (role && role->text() != id) role->setText(id);
  });
  // busy_ depends on the form's saving(), so the form's changes must run settle() too.
  connect(editor_->form(), &FormModel::changed, this, [this] { settle(); });
  // Subscribed only after editor_ exists, because settle() and startForm() use its form. The
  // reloads come last so that their states are followed from the first one.
  followingTypes_ = types_->onState([this](const PartnerAccessTypesCatalogState& state) { followTypes(state); });
  followingEmployee_ = employee_->onState([this](const PartnerEmployeeState& state) { followEmployee(state); });
  types_->add(PartnerAccessTypesCatalogReload{});
  employee_->send(PartnerEmployeeReload{});
}

// askDelete's coroutine shares alive_ and can outlast the page while its question is open; finding
// it false, it stops.
PartnerEmployeePageController::~PartnerEmployeePageController() {
  *alive_ = false;
  // The subscriptions go before the machines are closed, so that a state sent while closing does
  // not call back into this page.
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
  // A state without an employee does not clear shown_, so the last one read stays available to
  // askDelete.
  if (state.employee) shown_ = state.employee;
  settle();
  // An error that still carries an employee leaves the form up and is told in a snack. One without
  // an employee becomes EmployeeFailed in settle().
  if (state.kind == Kind::error && state.employee && services_.showSnack) services_.showSnack(state.errorText);
}

// The types are checked first: if both reads failed, the page says TypesFailed, and the employee's
// failure shows once the types are listed. With the types listed, an employee not yet read, or one
// deleted, matches no branch and gives Empty.
void PartnerEmployeePageController::settle() {
  using EmployeeKind = PartnerEmployeeState::Kind;
  const PartnerAccessTypesCatalogState& types = types_->state();
  const PartnerEmployeeState& employee = employee_->state();
  Status next = Status::Empty;
  QString error;
  if (!partnerAccessTypesListed(types)) {
    // A failed list being read again counts as loading, which takes the old error away during a
    // retry.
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
      // The order matters, since setTypes moves an unlisted choice to the first type. With types 3
      // and 5 and an employee of type 9, the choice goes from -1 to 3 and then to 9; the other way
      // round it would end at 3.
      choice_.setTypes(types.records);
      choice_.setChosen(employee.employee->accessType);
      startForm(*employee.employee);
    }
  }
  const bool busy =
      next == Status::Form && (employee.kind == EmployeeKind::loading || editor_->form()->saving());
  // settle() runs on each change of the form, so the signal is held back unless one of the three
  // values differs.
  if (next != status_ || error != errorText_ || busy != busy_) {
    status_ = next;
    errorText_ = error;
    busy_ = busy;
    Q_EMIT statusChanged();
  }
}

void PartnerEmployeePageController::startForm(const PartnerEmployee& employee) {
  // Set before load(): if loading emits changed, settle() runs again from inside it and must not
  // start the form twice.
  formStarted_ = true;
  Json row = Json::object();
  row["id"] = employee.id;
  row["phone"] = json::utf8(employee.phone);
  row["email"] = json::utf8(employee.email);
  row[json::utf8(kEmployeeRoleColumn)] = choice_.chosen().id;
  editor_->form()->load(std::move(row));
}

QCoro::Task<RowWriteOutcome> PartnerEmployeePageController::saveRow(Json row) {
  // The page can be destroyed while the write is awaited, so written_ is touched only if self is
  // still set.
  QPointer<PartnerEmployeePageController> self(this);
  // The row names the type by its id; the menu holds its name.
  bool named = false;
  // A text that is not a number leaves named false, and the placeholder's id -1 is given instead.
  const qint64 id = json::textForm(row.value(json::utf8(kEmployeeRoleColumn), Json())).toLongLong(&named);
  PartnerAccessType given{named ? id : PartnerEmployeeAccessTypeChoice::placeholder().id, QString()};
  // When the ids match, the chosen type goes out with its name; otherwise the id goes with an
  // empty name.
  if (given.id == choice_.chosen().id) given = choice_.chosen();
  const auto changed = [](const PartnerEmployeeState& state) { return state.kind == PartnerEmployeeState::Kind::updated; };
  RowWriteOutcome outcome = co_await machine_->write(PartnerEmployeeUpdateAccessType{given}, changed, row);
  if (outcome.ok && self) written_ = true;
  co_return outcome;
}

QCoro::Task<RowWriteOutcome> PartnerEmployeePageController::revoke() {
  QPointer<PartnerEmployeePageController> self(this);
  const auto revoked = [](const PartnerEmployeeState& state) { return state.kind == PartnerEmployeeState::Kind::deleted; };
  RowWriteOutcome outcome =
      co_await machine_->write(PartnerEmployeeDelete{}, revoked, Json(json::utf8(QString::number(employeeId()))));
  // partnerEmployeeEnds puts each refusal on the role column; clearing it moves this one to the
  // whole form.
  if (!outcome.ok) outcome.column.clear();
  if (outcome.ok && self) written_ = true;
  co_return outcome;
}

void PartnerEmployeePageController::askDelete(qreal windowWidth) {
  if (status_ != Status::Form || busy_ || !shown_) return;
  const QString message = AppLocalizations::instance().format(u"partnerPortalEmployeeRevokeQuestion",
                                                              {{QStringLiteral("email"), shown_->email}});
  auto confirm = services_.confirmDelete;
  // The coroutine holds copies and guarded pointers instead of this, because the page may be gone
  // when the answer comes.
  const QPointer<FormModel> form(editor_->form());
  std::shared_ptr<bool> alive = alive_;
  spawnGuarded(
      [confirm, message, windowWidth, form, alive]() -> QCoro::Task<> {
        bool agreed = false;
        // Without a confirmDelete service agreed stays false, so nothing is revoked unasked.
        if (confirm) agreed = co_await confirm(message, windowWidth);
        if (!agreed || !*alive || !form) co_return;
        form->remove();
      },
      lcDisplayPortal(), QStringLiteral("PartnerEmployeePageController"), QStringLiteral("askDelete"));
}

// Reloads just the part whose failure is on screen; in the other statuses it sends nothing.
void PartnerEmployeePageController::retry() {
  if (status_ == Status::TypesFailed) types_->add(PartnerAccessTypesCatalogReload{});
  if (status_ == Status::EmployeeFailed) employee_->send(PartnerEmployeeReload{});
}
