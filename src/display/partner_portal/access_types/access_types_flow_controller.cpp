/*
 * Shows the access-type catalogue as list rows and turns the list's signals into calls of the
 * section's navigation callbacks. The selection comes back the other way: followRoute reads the
 * open type's id from the route and sends it to the catalogue, and selected() reads it from there.
 */
#include "display/partner_portal/access_types/access_types_flow_controller.h"

#include "display/partner_portal/portal_section_catalogue.h"

PartnerAccessTypesFlowController::PartnerAccessTypesFlowController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  binding_ = std::make_unique<RecordListBinding<PartnerAccessType, PartnerAccessTypeRow>>(
      services_.catalogue, [](const PartnerAccessType& type) { return PartnerAccessTypeRow{type.id, type.name}; });
  connect(binding_.get(), &RecordListController::opened, this, [this](int row) {
    // Routes go by id, so the row is resolved to its record first; a row without a record opens
    // nothing.
    if (const PartnerAccessType* type = binding_->recordAt(row)) openAccessType(type->id);
  });
  connect(binding_.get(), &RecordListController::adding, this, &PartnerAccessTypesFlowController::openCreate);
}

std::optional<qint64> PartnerAccessTypesFlowController::selected() const {
  const PartnerAccessType* type = services_.catalogue->selectedRecord();
  return type ? std::optional<qint64>(type->id) : std::nullopt;
}

void PartnerAccessTypesFlowController::reload() { services_.catalogue->add(PartnerAccessTypesCatalogReload{}); }

void PartnerAccessTypesFlowController::openAccessType(qint64 id) {
  if (services_.openAccessType) services_.openAccessType(id);
}

void PartnerAccessTypesFlowController::openCreate() {
  if (services_.openCreate) services_.openCreate();
}

void PartnerAccessTypesFlowController::followRoute(const PathParams& params) {
  const std::optional<qint64> open = portalRouteId(params, QStringLiteral("accessTypeId"));
  // Sent also when the route names no type, so that the catalogue hears of leaving a type as well
  // as of opening one.
  services_.catalogue->add(RecordListSelect{open ? QString::number(*open) : QString()});
}
