#include "display/partner_portal/merchants/edit_merchant_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/validators/field_input_validator.h"
#include "display/partner_portal/partner_portal_logging.h"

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
  if (!form_ && next.info) {
    form_ = UpdateMerchantFormData::of(*next.info);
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
  return fioError_.isEmpty() && detailsError_.isEmpty();
}

void EditMerchantController::save() {
  if (busy() || !validate()) return;
  services_.bloc->add(MerchantEdit{*form_});
}

void EditMerchantController::remove(qreal windowWidth) {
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

void EditMerchantController::close() {
  if (services_.close) services_.close();
}
