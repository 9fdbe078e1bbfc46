/*
 * Drives the creation page by mapping each state of its machine to a page status and by making or
 * dropping the form. The constructor subscribes, applies the current state and asks for the
 * preparation; after that, results arrive through follow(). save() and retry() just send events
 * and leave the status to the states that come back.
 */
#include "display/partner_portal/access_types/create_access_type_controller.h"

#include <QTimer>

#include "display/partner_portal/partner_portal_logging.h"

PartnerCreateAccessTypeController::PartnerCreateAccessTypeController(
    std::shared_ptr<PartnerCreateAccessTypeBloc> bloc, Services services, QObject* parent)
    : QObject(parent), bloc_(std::move(bloc)), services_(std::move(services)) {
  following_ = bloc_->onState([this](const PartnerCreateAccessTypeState& state) { follow(state); });
  // Brings status_ and form_ in line with the machine before the first event is sent.
  follow(bloc_->state());
  bloc_->send(PartnerCreateAccessTypePrepare{});
}

PartnerCreateAccessTypeController::~PartnerCreateAccessTypeController() {
  // Dropped before close(), so that a state sent out while closing cannot reach follow() in a
  // controller being destroyed.
  following_ = {};
  bloc_->close();
  if (services_.closed) services_.closed();
}

void PartnerCreateAccessTypeController::follow(const PartnerCreateAccessTypeState& state) {
  using Kind = PartnerCreateAccessTypeState::Kind;
  Status next = status_;
  switch (state.kind) {
    case Kind::initial:
      next = Status::Empty;
      break;
    case Kind::preparing:
      next = Status::Preparing;
      break;
    case Kind::idle:
    case Kind::success:
      next = Status::Form;
      break;
    case Kind::saving:
      next = Status::Saving;
      break;
    case Kind::error:
      // With groups at hand the user can go on editing, and the error goes to the snack below;
      // without them there is no form to show.
      next = state.initialAccessesGroups ? Status::Form : Status::Failed;
      break;
  }
  // The form keeps its working copy for as long as it is shown; a page that
  // showed something else in between starts a fresh one.
  const bool formShown = next == Status::Form || next == Status::Saving;
  if (!formShown && form_) {
    // Bindings may still hold the form until formChanged is handled, hence the late deletion. The
    // pointer is cleared by hand because a QPointer turns null only at the deletion itself.
    form_->deleteLater();
    form_ = nullptr;
    Q_EMIT formChanged();
  } else if (formShown && !form_ && state.initialAccessesGroups) {
    form_ = new PartnerAccessTypeFormModel(state.defaultName, *state.initialAccessesGroups, this);
    Q_EMIT formChanged();
  }
  const QString error = state.kind == Kind::error ? state.errorText : QString();
  // Follows the form's change, so that a page told of Form finds the form in place. A second
  // failure with another text is reported even though the status stays Failed.
  if (next != status_ || (next == Status::Failed && error != errorText_)) {
    status_ = next;
    if (next == Status::Failed) errorText_ = error;
    Q_EMIT statusChanged();
  }
  if (state.kind == Kind::error && state.initialAccessesGroups && services_.showSnack) services_.showSnack(state.errorText);
  if (state.kind == Kind::success) {
    qCInfo(lcDisplayPortal) << "access type created" << (state.profile ? state.profile->id() : 0);
    // The page closes: not from inside the machine's call.
    if (services_.created) QTimer::singleShot(0, this, [created = services_.created] { created(); });
  }
}

void PartnerCreateAccessTypeController::save() {
  // acceptName() comes last because it reveals the name's error; a save refused for its status
  // must not do that.
  if (!form_ || status_ != Status::Form || !form_->acceptName()) return;
  PartnerAccessTypeFormResult result = form_->submit();
  bloc_->send(PartnerCreateAccessTypeCreate{std::move(result.name), std::move(result.groups)});
}

void PartnerCreateAccessTypeController::retry() { bloc_->send(PartnerCreateAccessTypePrepare{}); }
