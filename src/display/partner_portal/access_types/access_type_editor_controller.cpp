#include "display/partner_portal/access_types/access_type_editor_controller.h"

#include <QTimer>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/partner_portal/partner_portal_logging.h"
#include "ui_kit/forms/form_editor.h"

PartnerAccessTypeEditorController::PartnerAccessTypeEditorController(PartnerAccessTypeId id, Services services,
                                                                     QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      bloc_(std::make_shared<PartnerAccessTypeBloc>(services_.repository, id, [id](std::exception_ptr error) {
        qCWarning(lcDisplayPortal).noquote() << "access type" << id.value << ExceptionUtils::describe(error);
      })) {
  following_ = bloc_->onState([this](const PartnerAccessTypeState& state) { follow(state); });
  bloc_->send(PartnerAccessTypeReload{});
}

PartnerAccessTypeEditorController::~PartnerAccessTypeEditorController() {
  *alive_ = false;
  following_ = {};
  bloc_->close();
}

void PartnerAccessTypeEditorController::follow(const PartnerAccessTypeState& state) {
  using Kind = PartnerAccessTypeState::Kind;
  Status next = status_;
  switch (state.kind) {
    case Kind::initial:
    case Kind::deleted:
      next = Status::Empty;
      break;
    case Kind::idle:
    case Kind::updated:
      next = Status::Form;
      break;
    case Kind::loading:
      next = Status::Busy;
      break;
    case Kind::error:
      next = state.profile ? Status::Form : Status::Failed;
      break;
  }
  // The form takes the first profile and keeps the user's edits after it.
  if (!form_ && state.profile) {
    form_ = new PartnerAccessTypeFormModel(state.profile->type.name, state.profile->groups, this);
    Q_EMIT formChanged();
  }
  if (next != status_ || (next == Status::Failed && state.errorText != errorText_)) {
    status_ = next;
    errorText_ = next == Status::Failed ? state.errorText : QString();
    Q_EMIT statusChanged();
  }
  if (state.kind == Kind::error && state.profile && services_.showSnack) services_.showSnack(state.errorText);
  if ((state.kind == Kind::updated || state.kind == Kind::deleted) && services_.finished) {
    // The section destroys this editor: not from inside the machine's call.
    QTimer::singleShot(0, this, [finished = services_.finished] { finished(); });
  }
}

void PartnerAccessTypeEditorController::save() {
  if (!form_ || status_ != Status::Form || !form_->acceptName()) return;
  PartnerAccessTypeFormResult result = form_->submit();
  bloc_->send(PartnerAccessTypeUpdate{std::move(result.name), std::move(result.groups)});
}

void PartnerAccessTypeEditorController::askDelete(qreal windowWidth) {
  const std::shared_ptr<const PartnerAccessTypeProfile> profile = bloc_->state().profile;
  if (!profile || status_ != Status::Form) return;
  const QString message = AppLocalizations::instance().format(u"partnerPortalAccessTypeDeleteQuestion",
                                                              {{QStringLiteral("name"), profile->type.name}});
  auto confirm = services_.confirmDelete;
  std::weak_ptr<PartnerAccessTypeBloc> machine = bloc_;
  std::shared_ptr<bool> alive = alive_;
  spawnGuarded(
      [confirm, message, windowWidth, machine, alive]() -> QCoro::Task<> {
        bool agreed = false;
        if (confirm) agreed = co_await confirm(message, windowWidth);
        if (!agreed || !*alive) co_return;
        if (auto bloc = machine.lock()) bloc->send(PartnerAccessTypeDelete{});
      },
      lcDisplayPortal(), QStringLiteral("PartnerAccessTypeEditorController"), QStringLiteral("askDelete"));
}

void PartnerAccessTypeEditorController::openCopy() {
  const std::shared_ptr<const PartnerAccessTypeProfile> profile = bloc_->state().profile;
  if (!profile || copy_) return;
  PartnerCreateAccessTypeController::Services services;
  services.showSnack = services_.showSnack;
  services.created = [this] {
    closeCopy();
    if (services_.copied) services_.copied();
  };
  // The copy keeps the profile it opened with, whatever the editor reads later.
  auto machine = std::make_shared<PartnerCreateAccessTypeBloc>(services_.repository, profile, PartnerAccessTypeId{profile->id()});
  copy_ = new PartnerCreateAccessTypeController(std::move(machine), std::move(services), this);
  Q_EMIT copyChanged();
}

void PartnerAccessTypeEditorController::closeCopy() {
  if (!copy_) return;
  copy_->deleteLater();
  copy_ = nullptr;
  Q_EMIT copyChanged();
}

void PartnerAccessTypeEditorController::retry() { bloc_->send(PartnerAccessTypeReload{}); }

bool PartnerAccessTypeEditorController::askLeave() {
  if (!form_ || !form_->changed()) return false;
  KitDialogHost* host = services_.dialogs ? services_.dialogs() : nullptr;
  if (!host) return false;
  const QPointer<PartnerAccessTypeEditorController> self(this);
  return host->raise(formLeaveQuestion([self] {
    if (self) emit self->leaveAgreed();
  }));
}
