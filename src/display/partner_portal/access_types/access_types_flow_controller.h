#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

#include "display/partner_portal/access_types/access_type_rows.h"
#include "display/partner_portal/partner_portal_hosting.h"
#include "display/partner_portal/portal_section_catalogue.h"
#include "domain/partner_portal/partner_access_types_catalog_bloc.h"
#include "ui_kit/record_list_model.h"

// The portal's access-type section ("access_types"): the catalogue of the
// partner's access types that its side panel (wide windows) or its first
// page (narrow ones) lists, with the open type's row selected. Its pages,
// the editor and the creation, are routes of their own. Made when the
// section opens; the catalogue machine lives as long as the section.
class PartnerAccessTypesFlowController : public QObject, public PartnerPortalRouteFollower {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the partner portal")
  Q_PROPERTY(CatalogueStatus catalogueStatus READ catalogueStatus NOTIFY catalogueChanged)
  Q_PROPERTY(QString catalogueError READ catalogueError NOTIFY catalogueChanged)
  Q_PROPERTY(QAbstractItemModel* types READ types CONSTANT)
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

 public:
  enum class CatalogueStatus { Empty, Loading, List, Failed };
  Q_ENUM(CatalogueStatus)

  struct Services {
    std::shared_ptr<PartnerAccessTypesCatalogBloc> catalogue;
    // The editor of an access type, in place of one open.
    std::function<void(qint64 id)> openAccessType;
    // The creation page; the section's router refuses it while it is open.
    std::function<void()> openCreate;
  };

  explicit PartnerAccessTypesFlowController(Services services, QObject* parent = nullptr);
  ~PartnerAccessTypesFlowController() override;

  CatalogueStatus catalogueStatus() const { return static_cast<CatalogueStatus>(view_.shows); }
  QString catalogueError() const { return view_.error; }
  QAbstractItemModel* types() { return &types_; }
  bool refreshing() const { return view_.refreshing; }
  std::optional<qint64> selected() const { return selected_; }

  // Every catalogue list that shows itself reloads once; so do the pages
  // after a save, a deletion or a creation.
  Q_INVOKABLE void reload();
  // Pull-to-refresh: the indicator stays until the machine leaves loading.
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void openAccessType(qint64 id);
  Q_INVOKABLE void openCreate();

  // The open access type ("accessTypeId") is the selected row.
  void followRoute(const PathParams& params) override;

 Q_SIGNALS:
  void catalogueChanged();
  void refreshingChanged();

 private:
  void follow(const PartnerAccessTypesCatalogState& state);
  void showRows();

  Services services_;
  Subscription following_;
  RecordListModel<PartnerAccessTypeRow> types_;
  PortalCatalogueView view_;
  std::optional<qint64> selected_;
};
