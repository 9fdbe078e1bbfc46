/*
 * Holds the text typed into the receipt form and sends it as an e-mail address or a phone number.
 * Keypad input goes through setField, and send checks the form, prepares the value and starts run
 * as a guarded task. That task waits for the service, then confirms and closes the form on
 * success.
 */
#include "display/checkout/dravon/dravon_receipt_send_dialog.h"

#include <QPointer>

#include <utility>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_logging.h"
#include "display/checkout/dravon/dravon_receipt_rules.h"

DravonReceiptSendDialog::DravonReceiptSendDialog(bool phone, Services services, QObject* parent)
    : KitOverlayDialog(parent), phone_(phone), services_(std::move(services)) {}

QUrl DravonReceiptSendDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Checkout/dravon/DravonReceiptSendView.qml"));
}

void DravonReceiptSendDialog::setField(const QString& text) {
  // Unchanged text sends no signal, so a view that writes back what it reads does not loop.
  if (text == field_) return;
  field_ = text;
  emit fieldChanged();
}

QString DravonReceiptSendDialog::error() const {
  // An address is checked for its form, a number only for being there.
  if (!phone_) return DravonReceiptRules::emailError(field_);
  if (field_.trimmed().isEmpty()) return AppLocalizations::instance().text(u"dravonPayFieldEmpty");
  return QString();
}

void DravonReceiptSendDialog::setConsent(bool consent) {
  if (consent == consent_) return;
  consent_ = consent;
  emit consentChanged();
}

void DravonReceiptSendDialog::key(const QString& key) {
  // A plus counts only as the first character, where phoneToSend looks for it. Pressing it after
  // "+1" changes nothing.
  if (key == QLatin1String("+") && !field_.trimmed().isEmpty()) return;
  setField(field_ + key);
}

void DravonReceiptSendDialog::erase() {
  QString shorter = field_;
  shorter.chop(1);
  setField(shorter);
}

void DravonReceiptSendDialog::send() {
  // sending_ keeps a second tap from sending the receipt again while the first is under way.
  if (!isOpen() || sending_ || field_.isEmpty() || !valid() || !services_.send) return;
  const QString typed = field_.trimmed();
  QString email;
  QString number;
  if (phone_) {
    number = DravonReceiptRules::phoneToSend(typed, services_.phoneMask ? services_.phoneMask() : QString());
  } else {
    email = typed;
  }
  // The form may be gone before the task starts, in which case nothing is sent.
  QPointer<DravonReceiptSendDialog> self(this);
  spawnGuarded(
      [self, email, number, typed]() -> QCoro::Task<> {
        if (self) co_await self->run(email, number, typed);
      },
      lcDisplayCheckout(), QStringLiteral("YorvEmailTextReceiptScreen"), QStringLiteral("send"));
}

QCoro::Task<> DravonReceiptSendDialog::run(QString email, QString phone, QString shown) {
  QPointer<DravonReceiptSendDialog> self(this);
  // Holds the form alive across the wait below, even if its page lets go of it. This needs a form
  // owned by a shared_ptr, as the page controller creates it.
  std::shared_ptr<DravonReceiptSendDialog> keep = shared_from_this();
  sending_ = true;
  emit sendingChanged();
  const bool sent = co_await services_.send(std::move(email), std::move(phone));
  if (!self) co_return;
  sending_ = false;
  emit sendingChanged();
  // The form stays open with its text, ready for another try.
  if (!sent) co_return;
  if (services_.confirmed) {
    // Names the text as typed: 5551234 may go out as +15551234, yet the message shows 5551234.
    services_.confirmed(
        AppLocalizations::instance().format(u"dravonReceiptSent", {{QStringLiteral("address"), shown}}));
  }
  // The page controller listens for this close and leaves the page, so it comes last.
  close();
}
