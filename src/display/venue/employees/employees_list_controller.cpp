/*
 * Serves two employee lists from one controller, the live one and the deleted one, by a flag given
 * at construction. A list machine calls a reader over the shared repository, and a binding turns
 * its records into rows and its opened and adding signals into navigation. A change notice of the
 * repository adds a new load to the machine, so a restore refreshes the list by that path and
 * edits no rows here. Ticks and the restoring flag share one change signal.
 */
#include "display/venue/employees/employees_list_controller.h"

#include <QPointer>

#include <stdexcept>

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "data/repositories/employee_inventory_repository.h"
#include "display/venue/venue_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/venue_routes.h"
#include "domain/rights/access_pin_port.h"

namespace {

const QString kEmployeesListClass = QStringLiteral("EmployeesDashboardBloc");

// A free function, so that a read still running when its list goes keeps
// what it reads through.
QCoro::Task<ListPage<SEmployee>> readEmployeeList(std::shared_ptr<EmployeeInventoryRepository> repository,
                                                  bool deleted, ListQuery query) {
  // co_await is not allowed inside a catch handler, so the exception is kept here and logged after
  // the handler has ended.
  std::exception_ptr failure;
  ListPage<SEmployee> page;
  try {
    // The deleted list is read whole whatever the query says; the live list searches only when the
    // search text is not empty.
    if (deleted) {
      page.records = co_await repository->getDeletedEmployeesList();
    } else if (query.search.isEmpty()) {
      page.records = co_await repository->getEmployeeList();
    } else {
      page.records = co_await repository->searchEmployee(query.search);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return page;
  const QString method =
      query.search.isEmpty() ? QStringLiteral("_onEmployeesDashboardFetch") : QStringLiteral("_onEmployeesDashboardSearch");
  co_await ExceptionUtils::logRuntime(failure, QString(), kEmployeesListClass, method);
  throw std::runtime_error(AppLocalizations::instance().text(u"errorOccured").toStdString());
}

EmployeeListRow employeeListRowOf(const SEmployee& employee) {
  EmployeeListRow row;
  row.id = employee.id;
  row.fio = employee.fio;
  row.roles = employee.employee_roles.value_or(QStringList());
  row.workplaces = employee.employee_workplaces.value_or(QStringList());
  return row;
}

}  // namespace

EmployeesListController::EmployeesListController(EmployeesListServices services, bool deleted, QObject* parent)
    : VenueListPage(services.openDrawer, parent), s_(std::move(services)), deleted_(deleted) {
  hasDrawer_ = !deleted_ && s_.isFirstRoute && s_.isFirstRoute();
  // The reader captures the repository and the flag, not this, and passes them by value into the
  // coroutine, so a read in flight touches no member of a destroyed controller.
  auto reader = [repository = s_.repository, deleted](ListQuery query) {
    return readEmployeeList(repository, deleted, std::move(query));
  };
  machine_ = std::make_shared<RecordList<SEmployee>>(std::move(reader), QStringList{}, nullptr, ListQuery{},
                                                     RecordList<SEmployee>::defaultId(), nullptr, kSearchDelayMs);
  binding_ = std::make_unique<RecordListBinding<SEmployee, EmployeeListRow>>(machine_, employeeListRowOf);
  setList(binding_.get());
  connect(binding_.get(), &RecordListController::opened, this, [this](int row) {
    if (const SEmployee* employee = binding_->recordAt(row)) open(employee->id);
  });
  connect(binding_.get(), &RecordListController::adding, this, [this] { open(QString()); });
  // Every write of an editor or a restore reads both lists again.
  notices_ = connect(s_.repository.get(), &EmployeeInventoryRepository::changed, this,
                     [this] { machine_->add(RecordListLoad{}); });
}

EmployeesListController::~EmployeesListController() {
  // Cut first, so that no repository notice can add a load to the machine once it is closed.
  disconnect(notices_);
  machine_->close();
}

void EmployeesListController::open(const QString& employeeId) {
  if (!s_.navigator) return;
  AddEditEmployeeRouteArgs args;
  if (!employeeId.isEmpty()) args.employeeId = employeeId;
  s_.navigator->push(std::move(args));
}

void EmployeesListController::openRestore() {
  if (s_.navigator) s_.navigator->push(EmployeeRestorePage{});
}

void EmployeesListController::back() {
  if (s_.navigator) s_.navigator->pop();
}

void EmployeesListController::toggle(const QString& employeeId) {
  // removeOne tells whether the id was there, so one call serves both ways: toggling a in [a, b]
  // leaves [b], and toggling it again gives [b, a].
  if (!ticked_.removeOne(employeeId)) ticked_ << employeeId;
  emit tickedChanged();
}

void EmployeesListController::restore() {
  spawnGuarded([this] { return restoreNow(); }, lcDisplayVenue(), kEmployeesListClass, QStringLiteral("_onRestoreEmployees"));
}

QCoro::Task<> EmployeesListController::restoreNow() {
  if (restoring_) co_return;
  QPointer<EmployeesListController> self(this);
  std::shared_ptr<AccessPinPort> accessPin = s_.accessPin;
  std::shared_ptr<EmployeeInventoryRepository> repository = s_.repository;
  // A restored employee is live again and can sign in with their PIN, as a
  // new one would: the add flag.
  AccessPinOptions options;
  options.flag = RightFlag::add;
  // A null PIN port counts as a refusal. The controller may go while the dialog is open, so self
  // is checked before members are read again.
  const bool granted =
      accessPin && co_await accessPin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::sEmployee}, options);
  if (!granted || !self) co_return;
  // Copied after the PIN is granted: ticks changed during the dialog count, while the set being
  // written stays fixed.
  const QStringList ids = ticked_;
  restoring_ = true;
  emit tickedChanged();
  std::exception_ptr failure;
  try {
    co_await repository->restoreEmployees(ids);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  restoring_ = false;
  // A failure keeps the ticks, so the same employees can be tried again. restoring_ is already
  // false by then, or the next call would return at once.
  if (failure) {
    emit tickedChanged();
    if (s_.snack) s_.snack(AppLocalizations::instance().text(u"errorOccured"));
    co_await ExceptionUtils::logRuntime(failure, QString(), kEmployeesListClass, QStringLiteral("_onRestoreEmployees"));
    co_return;
  }
  ticked_.clear();
  emit tickedChanged();
  if (s_.snack) s_.snack(AppLocalizations::instance().text(u"venueRestoredSuccessfully"));
}
