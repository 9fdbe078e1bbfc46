#include "display/master_wizard/master_wizard_employee_step.h"

#include "core/formats/mask_input_formatter.h"
#include "core/formats/phone_format.h"
#include "display/master_wizard/master_wizard_bloc.h"
#include "display/master_wizard/master_wizard_owner_step.h"
#include "domain/usecases/wizard/master_wizard_utils.h"

using MasterWizardUtils::ValidationRules;
using MasterWizardUtils::ValidationType;

namespace {

MasterWizardInput::Check employeeNameCheck() {
  return [](const QString& text) {
    return MasterWizardUtils::validation(MasterWizardEmployeeStep::kMaxNameLength, text);
  };
}

}  // namespace

MasterWizardEmployeeStep::MasterWizardEmployeeStep(std::shared_ptr<MasterWizardBloc> wizard,
                                                   std::shared_ptr<MaskInputFormatter> phoneFormatter,
                                                   QObject* parent)
    : QObject(parent),
      wizard_(std::move(wizard)),
      formatter_(std::move(phoneFormatter)),
      firstName_(employeeNameCheck()),
      lastName_(employeeNameCheck()),
      // Eleven digits at least, whatever the mask.
      phone_([](const QString& text) { return PhoneFormat::validatePhoneNumber(text, nullptr, true); }),
      // The address is checked as it is sent: without the blanks around it.
      email_([](const QString& text) { return MasterWizardUtils::validateEmail(text.trimmed()); }),
      pinCode_([](const QString& text) {
        return MasterWizardUtils::validation(
            kMaxPinLength, text,
            ValidationRules{.minLength = kMinPinLength, .spacesAllowed = false, .type = ValidationType::onlyDigits});
      }) {
  if (formatter_) phone_.setShape([this](const QString& text) { return formatter_->format(text); });
  const MasterWizardState& state = wizard_->state();
  firstName_.setText(state.employeeFirstName);
  lastName_.setText(state.employeeLastName);
  phone_.setText(state.employeePhone);
  email_.setText(state.employeeEmail);
  wizardSubscription_ = wizard_->onState([this](const MasterWizardState&) { emit statusChanged(); });
}

MasterWizardEmployeeStep::~MasterWizardEmployeeStep() = default;

bool MasterWizardEmployeeStep::loading() const {
  return wizard_->state().status.kind() == MasterWizardStatus::Kind::loading;
}

QString MasterWizardEmployeeStep::loadingLog() const {
  return wizard_->state().loadingLog.value_or(QString());
}

void MasterWizardEmployeeStep::done() {
  const int firstFailing = MasterWizardInput::firstFailing({&firstName_, &lastName_, &phone_, &email_, &pinCode_});
  if (firstFailing >= 0) {
    emit scrollTo(firstFailing, MasterWizardOwnerStep::kScrollMs);
    return;
  }
  wizard_->add(MasterWizardSubmit{firstName_.trimmed(), lastName_.trimmed(), phone_.trimmed(), email_.trimmed(),
                                  pinCode_.trimmed(), true});
}

void MasterWizardEmployeeStep::back() {
  wizard_->add(MasterWizardSubmit{firstName_.trimmed(), lastName_.trimmed(), phone_.trimmed(), email_.trimmed(),
                                  pinCode_.trimmed(), false});
}
