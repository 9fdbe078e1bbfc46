#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/repositories/partner_portal_container.h"
#include "display/partner_portal/partner_portal_controller.h"
#include "domain/partner_portal/partner_catalog_bloc.h"

// What the portal's sections and pages are made from.
struct PartnerPortalPageDeps {
  std::shared_ptr<PartnerPortalContainer> container;
  // The partners section's catalogue machine, kept while the portal is open.
  std::shared_ptr<PartnerCatalogBloc> catalogue;
  // The re-assign dialog: the new owner's id, or none when it was closed.
  std::function<QCoro::Task<std::optional<PartnerId>>(PartnerOwnership)> reassign;
  Navigator* navigator = nullptr;
};

// The portal's sections and the pages shown in them, into `services`. A new
// page adds its row here (see partner_portal_hosting.h).
void addPartnerPortalPages(PartnerPortalController::Services& services, const PartnerPortalPageDeps& deps);
