#include "display/kiosk/screens/receipt/kiosk_receipt_options_rules.h"

#include <QRegularExpression>

#include <algorithm>

namespace KioskReceiptOptionsRules {

KioskChannelForm channelForm(bool sent, bool opened, const QString& entry) {
  if (sent) return KioskChannelForm::sent;
  if (!opened && entry.isEmpty()) return KioskChannelForm::button;
  return KioskChannelForm::field;
}

bool offersSms(const std::vector<int>& printOptions) {
  return std::find(printOptions.begin(), printOptions.end(), 0) != printOptions.end();
}

bool offersEmail(const std::vector<int>& printOptions) {
  return std::find(printOptions.begin(), printOptions.end(), 1) != printOptions.end();
}

bool phoneRefused(const QString& entry, const QString& mask) {
  if (entry.isEmpty()) return false;
  static const QRegularExpression letter(QStringLiteral("[a-zA-ZЁёА-я]"));
  return entry.contains(letter) || entry.size() < mask.size();
}

bool phoneSendable(const QString& entry, const QString& mask) {
  return !entry.isEmpty() && !phoneRefused(entry, mask);
}

namespace {

std::optional<QString> kioskDueContact(const QString& entry, bool served) {
  const QString trimmed = entry.trimmed();
  if (trimmed.isEmpty() || served) return std::nullopt;
  return trimmed;
}

}  // namespace

KioskReceiptRequest printRequest(const QString& phone, bool smsSent, const QString& email, bool emailSent) {
  return KioskReceiptRequest{kioskDueContact(phone, smsSent), kioskDueContact(email, emailSent), false};
}

std::optional<KioskReceiptRequest> closeRequest(const QString& phone, bool smsSent, const QString& email,
                                                bool emailSent) {
  if (phone.isEmpty() && email.isEmpty()) return std::nullopt;
  KioskReceiptRequest request = printRequest(phone, smsSent, email, emailSent);
  request.skipPrinting = true;
  return request;
}

}  // namespace KioskReceiptOptionsRules
