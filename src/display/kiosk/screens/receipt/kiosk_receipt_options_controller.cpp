#include "display/kiosk/screens/receipt/kiosk_receipt_options_controller.h"

#include "core/formats/mask_input_formatter.h"
#include "core/l10n/app_localizations.h"
#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/route.h"
#include "domain/navigation/work_routes.h"
#include "domain/settings/kiosk_interface_settings.h"

namespace {

KioskReceiptOptionsController::Form kioskFormOf(KioskReceiptOptionsRules::KioskChannelForm form) {
  using Rule = KioskReceiptOptionsRules::KioskChannelForm;
  using Form = KioskReceiptOptionsController::Form;
  return form == Rule::sent ? Form::Sent : form == Rule::field ? Form::Field : Form::Button;
}

}  // namespace

KioskReceiptOptionsController::KioskReceiptOptionsController(Services services, AOrder order,
                                                             std::optional<QString> paymentId,
                                                             QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      order_(std::move(order)),
      paymentId_(std::move(paymentId)) {
  if (services_.phoneMask.isEmpty())
    services_.phoneMask = QLatin1String(KioskReceiptOptionsRules::kDefaultMask);
  mask_ = std::make_shared<MaskInputFormatter>(services_.phoneMask);
  offersSms_ = KioskReceiptOptionsRules::offersSms(KioskInterfaceSettings::printOptions);
  offersEmail_ = KioskReceiptOptionsRules::offersEmail(KioskInterfaceSettings::printOptions);
  // The contacts the customer gave before paying fill the fields at once.
  if (services_.bloc) {
    phone_ = services_.bloc->phone;
    email_ = services_.bloc->email;
  }
}

KioskReceiptOptionsController::~KioskReceiptOptionsController() = default;

QString KioskReceiptOptionsController::orderNumber() const {
  return QStringLiteral("#") + order_.dOrder.idout.value_or(QString());
}

KioskReceiptOptionsController::Form KioskReceiptOptionsController::smsForm() const {
  return kioskFormOf(KioskReceiptOptionsRules::channelForm(smsSent_, phoneOpened_, phone_));
}

KioskReceiptOptionsController::Form KioskReceiptOptionsController::emailForm() const {
  return kioskFormOf(KioskReceiptOptionsRules::channelForm(emailSent_, emailOpened_, email_));
}

QString KioskReceiptOptionsController::phoneError() const {
  if (!KioskReceiptOptionsRules::phoneRefused(phone_, services_.phoneMask)) return {};
  return AppLocalizations::instance().text(u"kioskMessagesCorrectPhone");
}

void KioskReceiptOptionsController::openSms() {
  phoneOpened_ = true;
  emit channelsChanged();
}

void KioskReceiptOptionsController::openEmail() {
  emailOpened_ = true;
  emit channelsChanged();
}

QString KioskReceiptOptionsController::editPhone(const QString& typed) {
  mask_->clear();
  const QString shaped = mask_->format(typed);
  if (services_.bloc) services_.bloc->startSessionTimer();
  if (shaped != phone_) {
    phone_ = shaped;
    emit entriesChanged();
  }
  return shaped;
}

void KioskReceiptOptionsController::editEmail(const QString& typed) {
  if (services_.bloc) services_.bloc->startSessionTimer();
  if (typed == email_) return;
  email_ = typed;
  emit entriesChanged();
}

void KioskReceiptOptionsController::sendSms() {
  if (!KioskReceiptOptionsRules::phoneSendable(phone_, services_.phoneMask)) return;
  if (!smsSent_ && services_.bloc)
    services_.bloc->add(KioskOrderSendPhoneEvent{order_, phone_.trimmed(), paymentId_});
  smsSent_ = true;
  emit channelsChanged();
}

void KioskReceiptOptionsController::sendEmail() {
  if (email_.isEmpty()) return;
  if (!emailSent_ && services_.bloc)
    services_.bloc->add(KioskOrderSendEmailEvent{order_, email_.trimmed(), paymentId_});
  emailSent_ = true;
  emit channelsChanged();
}

void KioskReceiptOptionsController::sendRequest(
    const KioskReceiptOptionsRules::KioskReceiptRequest& request) {
  if (!services_.bloc || handedOver_) return;
  handedOver_ = true;
  KioskOrderPrintEvent event;
  event.order = order_;
  event.type = OrderSubmitType::payCard;
  event.phone = request.phone;
  event.email = request.email;
  event.skipPrinting = request.skipPrinting;
  event.paymentId = paymentId_;
  services_.bloc->add(std::move(event));
}

void KioskReceiptOptionsController::print() {
  sendRequest(KioskReceiptOptionsRules::printRequest(phone_, smsSent_, email_, emailSent_));
}

void KioskReceiptOptionsController::close() {
  const std::optional<KioskReceiptOptionsRules::KioskReceiptRequest> due =
      KioskReceiptOptionsRules::closeRequest(phone_, smsSent_, email_, emailSent_);
  if (due) {
    sendRequest(*due);
    return;
  }
  if (handedOver_) return;
  handedOver_ = true;
  if (services_.bloc) services_.bloc->add(KioskOrderCancelEvent{});
  if (services_.navigator) services_.navigator->replaceAll(KioskNewStartRouteArgs{});
}
