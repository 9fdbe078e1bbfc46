/*
 * Shows the catalogue machine's employees as list rows and passes the list's signals on to the
 * services that open pages. Opening a row does not select it: the selection comes back from the
 * route, through followRoute. Reloads are sent as events to the catalogue machine, on request or
 * after an invitation has closed.
 */
#include "display/partner_portal/employees/employees_flow_controller.h"

#include "core/async/guarded.h"
#include "display/partner_portal/partner_portal_logging.h"
#include "display/partner_portal/portal_section_catalogue.h"

PartnerEmployeesFlowController::PartnerEmployeesFlowController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  binding_ = std::make_unique<RecordListBinding<PartnerEmployee, PartnerEmployeeRow>>(
      services_.catalogue, [](const PartnerEmployee& e) {
        return PartnerEmployeeRow{e.id, e.email, e.phone, e.accessType.name};
      });
  connect(binding_.get(), &RecordListController::opened, this, [this](int row) {
    // An index without a record gives null, and no page is opened.
    if (const PartnerEmployee* employee = binding_->recordAt(row)) openEmployee(employee->id);
  });
  connect(binding_.get(), &RecordListController::adding, this, &PartnerEmployeesFlowController::openInvite);
}

PartnerEmployeesFlowController::~PartnerEmployeesFlowController() { *alive_ = false; }

std::optional<qint64> PartnerEmployeesFlowController::selected() const {
  const PartnerEmployee* employee = services_.catalogue->selectedRecord();
  return employee ? std::optional<qint64>(employee->id) : std::nullopt;
}

void PartnerEmployeesFlowController::reload() { services_.catalogue->add(PartnerEmployeeCatalogReload{}); }

void PartnerEmployeesFlowController::openEmployee(qint64 id) {
  if (services_.openEmployee) services_.openEmployee(id);
}

void PartnerEmployeesFlowController::openInvite() {
  if (!services_.invite) return;
  auto invite = services_.invite;
  // Held weakly so that an open invitation does not keep the catalogue machine alive; alive tells
  // whether this controller still exists.
  std::weak_ptr<PartnerEmployeeCatalogBloc> machine = services_.catalogue;
  std::shared_ptr<bool> alive = alive_;
  spawnGuarded(
      [invite, machine, alive]() -> QCoro::Task<> {
        co_await invite();
        if (!*alive) co_return;
        if (auto catalogue = machine.lock()) catalogue->add(PartnerEmployeeCatalogReload{});
      },
      lcDisplayPortal(), QStringLiteral("PartnerEmployeesFlowController"), QStringLiteral("openInvite"));
}

void PartnerEmployeesFlowController::followRoute(const PathParams& params) {
  const std::optional<qint64> open = portalRouteId(params, QStringLiteral("employeeId"));
  // The selection key is the id as text, 42 as "42". A route without an employee id sends an empty
  // key.
  services_.catalogue->add(RecordListSelect{open ? QString::number(*open) : QString()});
}
