#pragma once

#include <QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data/repositories/partner_access_types_repository.h"
#include "data/repositories/partner_portal_employees_repository.h"
#include "display/partner_portal/partner_portal_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// What the employees section and its pages are made from.
struct PartnerEmployeesPageDeps {
  std::shared_ptr<PartnerEmployeesRepository> employees;
  // The access types the invitation and the employee's page offer.
  std::shared_ptr<PartnerAccessTypesRepository> accessTypes;
  Navigator* navigator = nullptr;
  std::function<void(QString)> showSnack;
  // The portal's question before a revocation (true only for "Delete").
  std::function<QCoro::Task<bool>(QString message, qreal windowWidth)> confirmDelete;
  // Where a page asks before its change is dropped.
  KitDialogHostLookup dialogs;
};

// The section "employees" with its side panel, its catalogue page, the page
// of one employee and the invitation, into `services`.
void addPartnerEmployeesPages(PartnerPortalController::Services& services, const PartnerEmployeesPageDeps& deps);
