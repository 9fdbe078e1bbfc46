/*
 * Runs the partner editor page between a form and a partner bloc. Each state the bloc reports goes
 * through onState, which builds the form once and turns results into calls on callbacks that may
 * be unset; the page then reads status, texts and form back after changed(). Saving and deleting
 * go the other way: the form is checked and gathered into one edit, or a deletion is confirmed
 * first, and then an event is added to the bloc. The outcome comes back as a later state, not as a
 * return value.
 */
#include "display/partner_portal/partners/partner_editor_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "domain/location/location_scope.h"
#include "domain/partner_portal/partner_currency.h"
#include "display/partner_portal/partner_portal_logging.h"

PartnerEditorController::PartnerEditorController(Services services, std::optional<PartnerId> partnerId,
                                                 QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  // The failure callback just logs. What the user reads comes from the state's errorText.
  bloc_ = std::make_shared<PartnerBloc>(partnerId, services_.partners, [](std::exception_ptr failure) {
    qCWarning(lcDisplayPortal) << "partner profile:" << ExceptionUtils::describe(failure);
  });
  // Subscribed before the first reload is added, so no state that the reload brings can be missed.
  subscription_ = bloc_->onState([this](const PartnerState& state) { onState(state); });
  bloc_->add(PartnerReload{});
}

PartnerEditorController::~PartnerEditorController() {
  // The subscription goes first, so a state sent during the teardown cannot reach onState while
  // the form is being destroyed. The form goes before the location scope whose bloc it was given.
  subscription_ = {};
  form_.reset();
  location_.reset();
  // Closed explicitly because dropping bloc_ may not end the bloc: a removeNow waiting for its
  // answer holds a shared pointer too.
  bloc_->close();
}

PartnerEditorController::PageStatus PartnerEditorController::status() const {
  const PartnerState& state = bloc_->state();
  // The order of the checks decides. The form outlives a delete, so Deleted is tested before it.
  // The form is tested before the error, so a failed save stays on Editing, while a failed first
  // load, which leaves no form, gives Failed.
  if (state.kind == PartnerState::Kind::deleted) return PageStatus::Deleted;
  if (form_) return PageStatus::Editing;
  if (state.kind == PartnerState::Kind::error) return PageStatus::Failed;
  return PageStatus::Loading;
}

QString PartnerEditorController::errorText() const { return bloc_->state().errorText; }

bool PartnerEditorController::loading() const { return bloc_->state().kind == PartnerState::Kind::loading; }

QString PartnerEditorController::deleteTooltip() const {
  const std::shared_ptr<const PartnerInfo>& info = bloc_->state().info;
  // Empty both while no profile is loaded and when the partner owns nothing.
  if (!info || !PartnerBloc::ownsAnything(*info)) return {};
  return AppLocalizations::instance().text(u"partnerPortalDeletePartnerNotAllowed");
}

QString PartnerEditorController::notAllowedMessage(const QString& name, int subPartners, int accounts) {
  // isAnd is passed as text for the message to select on: 2 sub-partners and 3 accounts give
  // "true", 2 and 0 give "false".
  return AppLocalizations::instance().format(
      u"partnerPortalDeletionIsNotAllowed",
      QVariantMap{{QStringLiteral("name"), name},
                  {QStringLiteral("partnersCount"), subPartners},
                  {QStringLiteral("accountsCount"), accounts},
                  {QStringLiteral("isAnd"), subPartners >= 1 && accounts >= 1 ? QStringLiteral("true")
                                                                              : QStringLiteral("false")}});
}

QString PartnerEditorController::confirmationMessage(const QString& name) {
  return AppLocalizations::instance().format(u"partnerPortalDeleteSubPartnerConfirmationTitle",
                                             QVariantMap{{QStringLiteral("name"), name}});
}

void PartnerEditorController::onState(const PartnerState& state) {
  using Kind = PartnerState::Kind;
  // The form is made from the first profile and kept: a later state's
  // profile does not overwrite what is being typed.
  if (!form_ && state.info) {
    const PartnerInfo& info = *state.info;
    // Made before the form, which takes its bloc from this scope.
    location_ = std::make_unique<LocationScope>(services_.locations, info.address.countryId,
                                                info.address.regionId, info.address.cityId);
    // An empty time zone is passed as none, so the time zone field starts empty and its required
    // check fails until a zone is picked or found. No parent is given, as form_ owns the object.
    form_ = std::make_unique<PartnerForm>(true, info.address,
                                          info.timezone.isEmpty() ? std::nullopt : std::optional(info.timezone),
                                          location_->bloc());
    // The password is left out on purpose of this list: it starts empty, which formData reads as
    // unchanged. Address fields fill themselves from the ids passed above.
    const auto fill = [](FormField* field, const QString& text) { field->load(Json(text.toStdString())); };
    fill(form_->fio(), info.fio);
    fill(form_->dba(), info.dba);
    fill(form_->phone(), info.phone);
    fill(form_->email(), info.email);
    fill(form_->login(), info.username);
    fill(form_->zipCode(), info.zipCode);
    fill(form_->note(), info.details);
  }
  // Sent after the form is built, so a page that reads form and status on this signal sees the new
  // ones, and before the callbacks below run.
  emit changed();
  if (state.kind == Kind::error && services_.snack) services_.snack(state.errorText);
  if (state.kind == Kind::saved) {
    // The own profile is a section of its own, with no page to go back to:
    // it stays, says so, and lets go of the new password.
    if (ownProfile()) {
      // Without this the next save would send the same password again.
      if (form_) form_->password()->load(Json(std::string()));
      if (services_.notice) services_.notice(AppLocalizations::instance().text(u"saveSuccess"));
    } else if (services_.close) {
      services_.close();
    }
  }
  if (state.kind == Kind::deleted) {
    // The reload is asked for before the close, and no member is used after the close.
    if (services_.reloadCatalogue) services_.reloadCatalogue();
    if (services_.close) services_.close();
  }
}

UpdatePartnerInfoFormData PartnerEditorController::formData() const {
  UpdatePartnerInfoFormData data;
  const std::shared_ptr<const PartnerInfo>& info = bloc_->state().info;
  // The currency id comes from the loaded profile, not from the form, where the currency field
  // holds just a symbol.
  if (info) data.valuteId = info->valuteId;
  if (!form_) return data;
  data.fio = form_->fio()->text();
  data.dba = form_->dba()->text();
  data.timezone = form_->timezoneName().value_or(QString());
  data.details = form_->note()->text();
  data.address = form_->address();
  data.zipCode = form_->zipCode()->text();
  if (!form_->password()->text().isEmpty()) data.password = form_->password()->text();
  return data;
}

void PartnerEditorController::save() {
  // Dropped without a message when there is no form yet or the bloc reports loading.
  if (!form_ || loading()) return;
  // validate() has already shown the messages and asked for the scroll, so nothing more is
  // reported here.
  if (!form_->validate()) return;
  bloc_->add(PartnerEdit{formData()});
}

void PartnerEditorController::remove(qreal windowWidth) {
  // Starts the coroutine and returns without waiting for the answer to the dialog.
  spawnGuarded([this, windowWidth]() -> QCoro::Task<> { co_await removeNow(windowWidth); }, lcDisplayPortal(),
               QStringLiteral("PartnerEditor"), QStringLiteral("remove"));
}

QCoro::Task<> PartnerEditorController::removeNow(qreal windowWidth) {
  // Copies the shared pointer, so this profile stays alive for the whole coroutine even if the
  // bloc moves on to another state.
  const std::shared_ptr<const PartnerInfo> info = bloc_->state().info;
  if (!info || loading()) co_return;
  if (PartnerBloc::ownsAnything(*info)) {
    if (services_.message) services_.message(notAllowedMessage(info->fio, info->subPartnersCount, info->merchantsCount));
    co_return;
  }
  // With nobody to ask, nothing is deleted.
  if (!services_.confirm) co_return;
  // The controller can be destroyed while the question is open. The guarded pointer tells that
  // afterwards, and the local bloc pointer lets the last step avoid the members.
  QPointer<PartnerEditorController> self(this);
  const std::shared_ptr<PartnerBloc> bloc = bloc_;
  const bool yes = co_await services_.confirm(confirmationMessage(info->fio), windowWidth);
  // Closing the page while the question is open counts as a no.
  if (!self || !yes) co_return;
  bloc->add(PartnerDelete{});
}

// Adds the same event as the constructor. If a form already exists, onState keeps it and its
// texts.
void PartnerEditorController::retry() { bloc_->add(PartnerReload{}); }

void PartnerEditorController::close() {
  if (services_.close) services_.close();
}
