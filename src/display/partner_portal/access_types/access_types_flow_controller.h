#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data/repositories/partner_access_types_repository.h"
#include "display/partner_portal/access_types/access_type_editor_controller.h"
#include "display/partner_portal/access_types/access_type_rows.h"
#include "display/partner_portal/access_types/create_access_type_controller.h"
#include "domain/partner_portal/partner_access_types_catalog_bloc.h"
#include "ui_kit/record_list_model.h"

// The portal's access-type section ("access_types"): the catalogue of the
// partner's access types and the page open over it, the editor of one type
// (":accessTypeId", with its copy page) or the creation page ("create").
// Wide windows show the list in a side panel beside the page with the open
// type's row selected; narrow ones one page at a time. Made when the
// section opens; the catalogue machine lives as long as the section.
class PartnerAccessTypesFlowController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the partner portal")
  Q_PROPERTY(CatalogueStatus catalogueStatus READ catalogueStatus NOTIFY catalogueChanged)
  Q_PROPERTY(QString catalogueError READ catalogueError NOTIFY catalogueChanged)
  Q_PROPERTY(QAbstractItemModel* types READ types CONSTANT)
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
  Q_PROPERTY(Page page READ page NOTIFY pageChanged)
  Q_PROPERTY(PartnerAccessTypeEditorController* editor READ editor NOTIFY pageChanged)
  Q_PROPERTY(PartnerCreateAccessTypeController* creation READ creation NOTIFY pageChanged)

 public:
  enum class CatalogueStatus { Empty, Loading, List, Failed };
  Q_ENUM(CatalogueStatus)
  enum class Page { Catalogue, Editor, Create };
  Q_ENUM(Page)

  static constexpr int kSidePanelWidth = 321;

  struct Services {
    std::shared_ptr<PartnerAccessTypesRepository> repository;
    std::shared_ptr<PartnerAccessTypesCatalogBloc> catalogue;
    std::function<void(QString)> showSnack;
    std::function<QCoro::Task<bool>(QString message, qreal windowWidth)> confirmDelete;
    // Back to the portal's other sections.
    std::function<void()> leave;
  };

  explicit PartnerAccessTypesFlowController(Services services, QObject* parent = nullptr);
  ~PartnerAccessTypesFlowController() override;

  CatalogueStatus catalogueStatus() const { return catalogueStatus_; }
  QString catalogueError() const { return catalogueError_; }
  QAbstractItemModel* types() { return &types_; }
  bool refreshing() const { return refreshing_; }
  Page page() const { return page_; }
  PartnerAccessTypeEditorController* editor() const { return editor_; }
  PartnerCreateAccessTypeController* creation() const { return creation_; }

  // A catalogue list that shows itself reloads once.
  Q_INVOKABLE void reload();
  // Pull-to-refresh: the indicator stays until the machine leaves loading.
  Q_INVOKABLE void refresh();
  // Opens the editor of `id`; another open type's editor makes way for it.
  Q_INVOKABLE void openAccessType(qint64 id);
  // The creation page; refused while it is open already.
  Q_INVOKABLE bool openCreate();
  // The close button of the page on top.
  Q_INVOKABLE void closePage();
  Q_INVOKABLE void leaveSection();

 Q_SIGNALS:
  void catalogueChanged();
  void refreshingChanged();
  void pageChanged();

 private:
  void follow(const PartnerAccessTypesCatalogState& state);
  void showRows();
  void dropPages();

  Services services_;
  Subscription following_;
  RecordListModel<PartnerAccessTypeRow> types_;
  CatalogueStatus catalogueStatus_ = CatalogueStatus::Empty;
  QString catalogueError_;
  bool refreshing_ = false;
  Page page_ = Page::Catalogue;
  QPointer<PartnerAccessTypeEditorController> editor_;
  QPointer<PartnerCreateAccessTypeController> creation_;
};
