#include "display/partner_portal/employees/employees_flow_controller.h"

#include "core/async/guarded.h"
#include "display/partner_portal/partner_portal_logging.h"
#include "display/partner_portal/portal_section_catalogue.h"

PartnerEmployeesFlowController::PartnerEmployeesFlowController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  following_ =
      services_.catalogue->onState([this](const PartnerEmployeeCatalogState& state) { follow(state); });
  follow(services_.catalogue->state());
}

PartnerEmployeesFlowController::~PartnerEmployeesFlowController() {
  *alive_ = false;
  following_ = {};
}

void PartnerEmployeesFlowController::follow(const PartnerEmployeeCatalogState& state) {
  const PortalCatalogueView::Changes changes = view_.follow(state);
  if (changes.shown) Q_EMIT catalogueChanged();
  showRows();
  if (changes.refreshing) Q_EMIT refreshingChanged();
}

void PartnerEmployeesFlowController::showRows() {
  const std::shared_ptr<const PartnerEmployeeCatalogState> state = services_.catalogue->stateHandle();
  std::vector<PartnerEmployeeRow> rows;
  if (state->data) {
    rows.reserve(state->data->size());
    for (const PartnerEmployee& e : *state->data)
      rows.push_back({e.id, e.email, e.phone, e.accessType.name, selected_ == e.id});
  }
  rows_.updateRecords(std::move(rows));
}

void PartnerEmployeesFlowController::reload() {
  services_.catalogue->add(PartnerEmployeeCatalogReload{});
}

void PartnerEmployeesFlowController::refresh() {
  if (view_.startRefresh()) Q_EMIT refreshingChanged();
  reload();
}

void PartnerEmployeesFlowController::openEmployee(qint64 id) {
  if (services_.openEmployee) services_.openEmployee(id);
}

void PartnerEmployeesFlowController::openInvite() {
  if (!services_.invite) return;
  auto invite = services_.invite;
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
  const std::optional<qint64> selected = portalRouteId(params, QStringLiteral("employeeId"));
  if (selected == selected_) return;
  selected_ = selected;
  showRows();
}

static_assert(static_cast<int>(PartnerEmployeesFlowController::CatalogueStatus::Failed) ==
                  static_cast<int>(PortalCatalogueShows::Failed) &&
              static_cast<int>(PartnerEmployeesFlowController::CatalogueStatus::List) ==
                  static_cast<int>(PortalCatalogueShows::List) &&
              static_cast<int>(PartnerEmployeesFlowController::CatalogueStatus::Loading) ==
                  static_cast<int>(PortalCatalogueShows::Loading));
