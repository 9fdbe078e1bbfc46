#include "display/partner_portal/employees/employees_flow_controller.h"

#include "core/async/guarded.h"
#include "display/partner_portal/partner_portal_logging.h"

PartnerEmployeesFlowController::PartnerEmployeesFlowController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  following_ = services_.catalogue->onState([this](const PartnerEmployeeCatalogState& state) { follow(state); });
  follow(services_.catalogue->state());
}

PartnerEmployeesFlowController::~PartnerEmployeesFlowController() {
  *alive_ = false;
  following_ = {};
}

void PartnerEmployeesFlowController::follow(const PartnerEmployeeCatalogState& state) {
  using Kind = PartnerEmployeeCatalogState::Kind;
  CatalogueStatus next = CatalogueStatus::Empty;
  switch (state.kind) {
    case Kind::initial:
      next = CatalogueStatus::Empty;
      break;
    case Kind::loading:
      next = state.data ? CatalogueStatus::List : CatalogueStatus::Loading;
      break;
    case Kind::idle:
      next = CatalogueStatus::List;
      break;
    case Kind::error:
      // A failed reload under a shown list changes nothing on screen.
      next = state.data ? CatalogueStatus::List : CatalogueStatus::Failed;
      break;
  }
  const QString error = next == CatalogueStatus::Failed ? state.errorText : QString();
  if (next != catalogueStatus_ || error != catalogueError_) {
    catalogueStatus_ = next;
    catalogueError_ = error;
    Q_EMIT catalogueChanged();
  }
  showRows();
  if (state.kind != Kind::loading && refreshing_) {
    refreshing_ = false;
    Q_EMIT refreshingChanged();
  }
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

void PartnerEmployeesFlowController::reload() { services_.catalogue->add(PartnerEmployeeCatalogReload{}); }

void PartnerEmployeesFlowController::refresh() {
  if (!refreshing_) {
    refreshing_ = true;
    Q_EMIT refreshingChanged();
  }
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
  std::optional<qint64> selected;
  bool ok = false;
  const qint64 id = params.value(QStringLiteral("employeeId")).toLongLong(&ok);
  if (ok) selected = id;
  if (selected == selected_) return;
  selected_ = selected;
  showRows();
}
