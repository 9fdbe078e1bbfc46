#include "display/partner_portal/access_types/access_types_flow_controller.h"

#include <QTimer>

PartnerAccessTypesFlowController::PartnerAccessTypesFlowController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  following_ = services_.catalogue->onState([this](const PartnerAccessTypesCatalogState& state) { follow(state); });
  follow(services_.catalogue->state());
}

PartnerAccessTypesFlowController::~PartnerAccessTypesFlowController() { following_ = {}; }

void PartnerAccessTypesFlowController::follow(const PartnerAccessTypesCatalogState& state) {
  using Kind = PartnerAccessTypesCatalogState::Kind;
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

void PartnerAccessTypesFlowController::showRows() {
  const std::shared_ptr<const PartnerAccessTypesCatalogState> state = services_.catalogue->stateHandle();
  std::vector<PartnerAccessTypeRow> rows;
  const qint64 selected = page_ == Page::Editor && editor_ ? editor_->accessTypeId() : -1;
  if (state->data) {
    rows.reserve(state->data->size());
    for (const PartnerAccessType& type : *state->data) rows.push_back({type.id, type.name, type.id == selected});
  }
  types_.updateRecords(std::move(rows));
}

void PartnerAccessTypesFlowController::reload() { services_.catalogue->add(PartnerAccessTypesCatalogReload{}); }

void PartnerAccessTypesFlowController::refresh() {
  if (!refreshing_) {
    refreshing_ = true;
    Q_EMIT refreshingChanged();
  }
  reload();
}

void PartnerAccessTypesFlowController::dropPages() {
  if (editor_) editor_->deleteLater();
  if (creation_) creation_->deleteLater();
  editor_ = nullptr;
  creation_ = nullptr;
}

void PartnerAccessTypesFlowController::openAccessType(qint64 id) {
  if (editor_ && editor_->accessTypeId() == id && page_ == Page::Editor) return;
  dropPages();
  PartnerAccessTypeEditorController::Services services;
  services.repository = services_.repository;
  services.showSnack = services_.showSnack;
  services.confirmDelete = services_.confirmDelete;
  services.finished = [this] {
    closePage();
    reload();
  };
  services.copied = [this] { reload(); };
  editor_ = new PartnerAccessTypeEditorController(PartnerAccessTypeId{id}, std::move(services), this);
  page_ = Page::Editor;
  Q_EMIT pageChanged();
  showRows();
}

bool PartnerAccessTypesFlowController::openCreate() {
  if (creation_) return false;
  PartnerCreateAccessTypeController::Services services;
  services.showSnack = services_.showSnack;
  services.created = [this] {
    QTimer::singleShot(0, this, [this] {
      reload();
      closePage();
    });
  };
  auto machine = std::make_shared<PartnerCreateAccessTypeBloc>(services_.repository);
  creation_ = new PartnerCreateAccessTypeController(std::move(machine), std::move(services), this);
  page_ = Page::Create;
  Q_EMIT pageChanged();
  return true;
}

void PartnerAccessTypesFlowController::closePage() {
  if (page_ == Page::Catalogue) return;
  const bool wasCreate = page_ == Page::Create;
  if (wasCreate) {
    creation_->deleteLater();
    creation_ = nullptr;
    // The creation page sits on the editor when one was open under it.
    page_ = editor_ ? Page::Editor : Page::Catalogue;
  } else {
    dropPages();
    page_ = Page::Catalogue;
  }
  Q_EMIT pageChanged();
  showRows();
  // The add button's reload once its page has closed.
  if (wasCreate) reload();
}

void PartnerAccessTypesFlowController::leaveSection() {
  if (services_.leave) services_.leave();
}
