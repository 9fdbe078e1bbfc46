#include "display/partner_portal/merchants/edit_merchant_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/validators/field_input_validator.h"
#include "display/partner_portal/partner_portal_logging.h"
#include "domain/location/location_scope.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/forms/form_editor.h"
#include "ui_kit/forms/form_field.h"

namespace {

QString merchantFieldMessage(FieldInputValidators validators, const QString& text) {
  const auto check =
      ValidatorsListLocalizer::localize(std::move(validators), []() -> const AppLocalizations& { return AppLocalizations::instance(); });
  return check(text).value_or(QString());
}

}  // namespace

EditMerchantController::EditMerchantController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  following_ = services_.bloc->onState([this](const MerchantState& next) { onState(next); });
  onState(state());
}

EditMerchantController::~EditMerchantController() {
  following_ = {};
  address_.reset();
  location_.reset();
}

EditMerchantController::Status EditMerchantController::status() const {
  switch (state().kind) {
    case MerchantState::Kind::initial: return Status::Loading;
    case MerchantState::Kind::loading: return state().info ? Status::Form : Status::Loading;
    case MerchantState::Kind::error: return state().info ? Status::Form : Status::Failed;
    case MerchantState::Kind::deleted: return Status::Deleted;
    case MerchantState::Kind::data:
    case MerchantState::Kind::saved: return Status::Form;
  }
  return Status::Loading;
}

void EditMerchantController::onState(const MerchantState& next) {
  if (stopped_ && next.kind != MerchantState::Kind::loading) {
    stopped_ = false;
    if (next.kind == MerchantState::Kind::saved) {
      // Stored late: the page stays with what was typed since; what was
      // stored is no change to ask about on leaving.
      answeredLate_ = true;
      opened_ = sent_;
      if (services_.reloadCatalogue) services_.reloadCatalogue();
      if (services_.snack) services_.snack(AppLocalizations::instance().text(u"formsAnsweredLate"));
      Q_EMIT stateChanged();
      return;
    }
  }
  if (!form_ && next.info) {
    const MerchantInfo& info = *next.info;
    form_ = UpdateMerchantFormData::of(info);
    location_ = std::make_unique<LocationScope>(services_.locations, info.address.countryId,
                                                info.address.regionId, info.address.cityId);
    address_ = std::make_unique<PortalAddressFields>(
        false, info.address, info.timezone.isEmpty() ? std::nullopt : std::optional(info.timezone),
        location_->bloc());
    opened_ = formData();
    Q_EMIT formChanged();
  }
  Q_EMIT stateChanged();
  if (next.kind == MerchantState::Kind::error && next.info && services_.snack) services_.snack(next.errorText);
  if ((next.kind == MerchantState::Kind::saved || next.kind == MerchantState::Kind::deleted) && !closing_) {
    closing_ = true;
    if (services_.reloadCatalogue) services_.reloadCatalogue();
    if (services_.close) services_.close();
  }
}

void EditMerchantController::setFio(const QString& text) {
  if (!form_ || form_->fio == text) return;
  form_->fio = text;
  fioError_ = merchantFieldMessage({std::make_shared<FieldInputValidator::String::Required>(),
                                    std::make_shared<FieldInputValidator::String::Length>(kFullNameMax)},
                                   text);
  Q_EMIT formChanged();
}

void EditMerchantController::setDetails(const QString& text) {
  if (!form_ || form_->details == text) return;
  form_->details = text;
  detailsError_ =
      merchantFieldMessage({std::make_shared<FieldInputValidator::String::Length>(kNotesMax)}, text);
  Q_EMIT formChanged();
}

bool EditMerchantController::validate() {
  if (!form_) return false;
  fioError_ = merchantFieldMessage({std::make_shared<FieldInputValidator::String::Required>(),
                                    std::make_shared<FieldInputValidator::String::Length>(kFullNameMax)},
                                   form_->fio);
  detailsError_ =
      merchantFieldMessage({std::make_shared<FieldInputValidator::String::Length>(kNotesMax)}, form_->details);
  Q_EMIT formChanged();
  const std::pair<Field, FormField*> picked[] = {{regionField, address_->region()},
                                                 {cityField, address_->city()},
                                                 {timezoneField, address_->timezone()}};
  std::optional<Field> first;
  if (!fioError_.isEmpty()) first = fioField;
  for (const auto& [field, input] : picked) {
    input->touch();
    input->recheck();
    if (!first && !input->isValid()) first = field;
  }
  if (!first && !detailsError_.isEmpty()) first = notesField;
  if (first) Q_EMIT scrollTo(*first);
  return !first;
}

std::optional<UpdateMerchantFormData> EditMerchantController::formData() const {
  if (!form_ || !address_) return std::nullopt;
  UpdateMerchantFormData data = *form_;
  data.address = address_->address();
  data.timezone = address_->timezoneName();
  return data;
}

void EditMerchantController::save() {
  if (stopped_ || answeredLate_) {
    if (services_.snack)
      services_.snack(AppLocalizations::instance().text(stopped_ ? u"formsStillWaiting" : u"formsAnsweredLate"));
    return;
  }
  if (busy() || !validate()) return;
  sent_ = formData();
  services_.bloc->add(MerchantEdit{*sent_});
}

void EditMerchantController::stopWaiting() {
  if (!waiting()) return;
  stopped_ = true;
  if (services_.snack) services_.snack(AppLocalizations::instance().text(u"formsStillWaiting"));
  Q_EMIT stateChanged();
}

void EditMerchantController::remove(qreal windowWidth) {
  if (stopped_) {
    if (services_.snack) services_.snack(AppLocalizations::instance().text(u"formsStillWaiting"));
    return;
  }
  if (busy() || !state().info || !services_.confirm) return;
  QPointer<EditMerchantController> self(this);
  auto confirm = services_.confirm;
  std::shared_ptr<MerchantBloc> bloc = services_.bloc;
  const QString message = AppLocalizations::instance().format(
      QStringLiteral("partnerPortalDeleteMerchantConfirmationTitle"), {{QStringLiteral("name"), state().info->fio}});
  spawnGuarded(
      [self, confirm, bloc, message, windowWidth]() -> QCoro::Task<> {
        const bool agreed = co_await confirm(message, windowWidth);
        if (self && agreed) bloc->add(MerchantDeleteAccount{});
      },
      lcDisplayPortal(), QStringLiteral("EditMerchantController"), QStringLiteral("remove"));
}

bool EditMerchantController::changed() const { return opened_ && formData() != opened_; }

void EditMerchantController::close() {
  KitDialogHost* host = services_.dialogs ? services_.dialogs() : nullptr;
  if (!changed() || !host) {
    if (services_.close) services_.close();
    return;
  }
  QPointer<EditMerchantController> self(this);
  host->raise(formLeaveQuestion([self] {
    if (self && self->services_.close) self->services_.close();
  }));
}
