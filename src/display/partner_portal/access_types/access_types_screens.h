#pragma once

#include <QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data/repositories/partner_access_types_repository.h"
#include "display/partner_portal/partner_portal_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// What the access-type section and its pages are made from.
struct PartnerAccessTypesPageDeps {
  std::shared_ptr<PartnerAccessTypesRepository> repository;
  Navigator* navigator = nullptr;
  std::function<void(QString)> showSnack;
  // The portal's question before a deletion (true only for "Delete").
  std::function<QCoro::Task<bool>(QString message, qreal windowWidth)> confirmDelete;
  // Where an editor asks before its changes are dropped.
  KitDialogHostLookup dialogs;
};

// The section "access_types" with its side panel, its catalogue page, the
// editor of an access type and the creation page, into `services`.
void addPartnerAccessTypesPages(PartnerPortalController::Services& services, const PartnerAccessTypesPageDeps& deps);
