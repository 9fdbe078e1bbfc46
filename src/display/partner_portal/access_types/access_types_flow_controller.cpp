#include "display/partner_portal/access_types/access_types_flow_controller.h"

#include "display/partner_portal/portal_section_catalogue.h"

PartnerAccessTypesFlowController::PartnerAccessTypesFlowController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  following_ =
      services_.catalogue->onState([this](const PartnerAccessTypesCatalogState& state) { follow(state); });
  follow(services_.catalogue->state());
}

PartnerAccessTypesFlowController::~PartnerAccessTypesFlowController() {
  following_ = {};
}

void PartnerAccessTypesFlowController::follow(const PartnerAccessTypesCatalogState& state) {
  const PortalCatalogueView::Changes changes = view_.follow(state);
  if (changes.shown) Q_EMIT catalogueChanged();
  showRows();
  if (changes.refreshing) Q_EMIT refreshingChanged();
}

void PartnerAccessTypesFlowController::showRows() {
  const std::shared_ptr<const PartnerAccessTypesCatalogState> state = services_.catalogue->stateHandle();
  std::vector<PartnerAccessTypeRow> rows;
  if (state->data) {
    rows.reserve(state->data->size());
    for (const PartnerAccessType& type : *state->data)
      rows.push_back({type.id, type.name, selected_ == type.id});
  }
  types_.updateRecords(std::move(rows));
}

void PartnerAccessTypesFlowController::reload() {
  services_.catalogue->add(PartnerAccessTypesCatalogReload{});
}

void PartnerAccessTypesFlowController::refresh() {
  if (view_.startRefresh()) Q_EMIT refreshingChanged();
  reload();
}

void PartnerAccessTypesFlowController::openAccessType(qint64 id) {
  if (services_.openAccessType) services_.openAccessType(id);
}

void PartnerAccessTypesFlowController::openCreate() {
  if (services_.openCreate) services_.openCreate();
}

void PartnerAccessTypesFlowController::followRoute(const PathParams& params) {
  const std::optional<qint64> selected = portalRouteId(params, QStringLiteral("accessTypeId"));
  if (selected == selected_) return;
  selected_ = selected;
  showRows();
}

static_assert(static_cast<int>(PartnerAccessTypesFlowController::CatalogueStatus::Failed) ==
                  static_cast<int>(PortalCatalogueShows::Failed) &&
              static_cast<int>(PartnerAccessTypesFlowController::CatalogueStatus::List) ==
                  static_cast<int>(PortalCatalogueShows::List) &&
              static_cast<int>(PartnerAccessTypesFlowController::CatalogueStatus::Loading) ==
                  static_cast<int>(PortalCatalogueShows::Loading));
