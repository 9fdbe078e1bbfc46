#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

#include "display/partner_portal/access_types/access_type_rows.h"
#include "display/partner_portal/partner_portal_hosting.h"
#include "domain/partner_portal/partner_access_types_catalog_bloc.h"
#include "ui_kit/lists/record_list_controller.h"

// The portal's access-type section ("access_types"): the catalogue of the
// partner's access types that its side panel (wide windows) or its first
// page (narrow ones) lists, with the open type's row selected. Its pages,
// the editor and the creation, are routes of their own. Made when the
// section opens; the catalogue machine lives as long as the section.
class PartnerAccessTypesFlowController : public QObject, public PartnerPortalRouteFollower {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the partner portal")
  Q_PROPERTY(RecordListController* list READ list CONSTANT)

 public:
  struct Services {
    std::shared_ptr<PartnerAccessTypesCatalogBloc> catalogue;
    // The editor of an access type, in place of one open.
    std::function<void(qint64 id)> openAccessType;
    // The creation page; the section's router refuses it while it is open.
    std::function<void()> openCreate;
  };

  explicit PartnerAccessTypesFlowController(Services services, QObject* parent = nullptr);

  RecordListController* list() { return binding_.get(); }
  // The open access type's id, none while none is open.
  std::optional<qint64> selected() const;

  // Every catalogue list that shows itself reloads once; so do the pages
  // after a save, a deletion or a creation.
  Q_INVOKABLE void reload();
  Q_INVOKABLE void openAccessType(qint64 id);
  Q_INVOKABLE void openCreate();

  // The open access type ("accessTypeId") is the selected row.
  void followRoute(const PathParams& params) override;

 private:
  Services services_;
  std::unique_ptr<RecordListBinding<PartnerAccessType, PartnerAccessTypeRow>> binding_;
};
