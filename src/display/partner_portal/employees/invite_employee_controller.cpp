/*
 * Gathers a phone, an e-mail and an access type and sends them as one invitation. The access types
 * machine drives the status through followTypes, and the invitation machine drives the busy flag
 * and the outcome through followInvite. save() stands between them: it sends only from a shown
 * form, with no invitation under way and each input valid.
 */
#include "display/partner_portal/employees/invite_employee_controller.h"

#include <QTimer>

#include "core/validators/field_input_validator.h"
#include "display/partner_portal/partner_portal_logging.h"

namespace {

std::shared_ptr<const FieldInputValidator> inviteEmailRules() {
  return std::make_shared<SequentialInputValidator>(
      FieldInputValidators{std::make_shared<FieldInputValidator::String::Length>(50),
                           std::make_shared<FieldInputValidator::String::Email>()});
}

}  // namespace

const QString& InvitePartnerEmployeeController::phoneMask() {
  static const QString mask = QStringLiteral("+1 ### ### ####");
  return mask;
}

InvitePartnerEmployeeController::InvitePartnerEmployeeController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), mask_(std::make_shared<MaskInputFormatter>(phoneMask())) {
  FormField::Spec phone;
  phone.key = QStringLiteral("phone");
  phone.required = true;
  // The validator and the shape function below share one mask_ object, so what typing produces and
  // what the check expects follow the same mask.
  phone.validator =
      std::make_shared<FieldInputValidator::String::Mask>(mask_, QStringLiteral("1111111111111111111111111"));
  phone.shape = [mask = mask_](const QString& typed) { return mask->format(typed); };
  // Both fields are children of this controller, which deletes them; the plain pointers stay valid
  // as long as it lives.
  phone_ = new FormField(std::move(phone), this);
  FormField::Spec email;
  email.key = QStringLiteral("email");
  email.required = true;
  email.validator = inviteEmailRules();
  email_ = new FormField(std::move(email), this);

  types_ = std::make_shared<PartnerAccessTypesCatalogBloc>(services_.accessTypes, [](std::exception_ptr error) {
    qCWarning(lcDisplayPortal).noquote() << "invitation's access types:" << ExceptionUtils::describe(error);
  });
  invite_ = std::make_shared<InvitePartnerEmployeeBloc>(services_.employees);
  // Followed before the reload is sent, so that its loading state is seen as well.
  followingTypes_ = types_->onState([this](const PartnerAccessTypesCatalogState& state) { followTypes(state); });
  followingInvite_ = invite_->onState([this](const InvitePartnerEmployeeState& state) { followInvite(state); });
  types_->add(PartnerAccessTypesCatalogReload{});
}

InvitePartnerEmployeeController::~InvitePartnerEmployeeController() {
  // Unfollowed before closing, so that a last state does not reach a page being destroyed.
  followingTypes_ = {};
  followingInvite_ = {};
  types_->close();
  invite_->close();
}

void InvitePartnerEmployeeController::followTypes(const PartnerAccessTypesCatalogState& state) {
  Status next = Status::Form;
  if (!partnerAccessTypesListed(state)) {
    // A failed list being read again is Loading, not Failed, so a retry replaces the error at
    // once.
    next = state.status == RecordListStatus::loading || state.refreshing ? Status::Loading : Status::Failed;
  } else if (!state.refreshing) {
    // While a listed set is being refreshed the form stays up and the choice keeps its present
    // list.
    choice_.setTypes(state.records);
  }
  const QString error = next == Status::Failed ? state.message : QString();
  if (next != status_ || error != errorText_) {
    status_ = next;
    errorText_ = error;
    Q_EMIT statusChanged();
  }
}

void InvitePartnerEmployeeController::followInvite(const InvitePartnerEmployeeState& state) {
  using Kind = InvitePartnerEmployeeState::Kind;
  const bool busy = state.kind == Kind::loading;
  if (busy != busy_) {
    busy_ = busy;
    Q_EMIT busyChanged();
  }
  if (state.kind == Kind::error && services_.showSnack) services_.showSnack(state.errorText);
  // The callback is copied into the timer's lambda, and this as its context drops the call if the
  // page is destroyed first.
  if (state.kind == Kind::success && services_.invited) {
    // The section destroys this page: not from inside the machine's call.
    QTimer::singleShot(0, this, [invited = services_.invited] { invited(); });
  }
}

void InvitePartnerEmployeeController::save() {
  if (status_ != Status::Form || busy_) return;
  // A field never typed in has not been checked yet.
  phone_->recheck();
  email_->recheck();
  // All inputs are touched before the first return, so one failed save can show each error, while
  // invalidField names only the first.
  phone_->touch();
  email_->touch();
  choice_.touch();
  if (!phone_->isValid()) {
    Q_EMIT invalidField(phone_->key());
    return;
  }
  if (!email_->isValid()) {
    Q_EMIT invalidField(email_->key());
    return;
  }
  // Without an access type the back office would be sent none (-1).
  if (!choice_.hasTypes()) {
    Q_EMIT invalidField(QStringLiteral("accessType"));
    return;
  }
  // The check above means that chosen() is a type from the list here, not the placeholder.
  invite_->add(InvitePartnerEmployeeInvite{{email_->text(), phone_->text(), choice_.chosen()}});
}

// Only the types are read again; the phone and e-mail already typed stay as they are.
void InvitePartnerEmployeeController::retry() { types_->add(PartnerAccessTypesCatalogReload{}); }
