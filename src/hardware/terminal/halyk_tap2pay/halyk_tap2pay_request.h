#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "data/models/api_request.h"
#include "hardware/terminal/payment_gateway.h"
#include "hardware/terminal/terminal_source.h"

class HalykTap2paySdkPlatform;

// What tap-to-pay needs besides the SDK: the back office for the app's
// token, the preference store that keeps it, and the password salt (a
// setting whose default is the bank's salt).
struct Tap2PayContext {
  std::shared_ptr<const PaymentGatewayContext> gateway;
  std::function<QCoro::Task<>(QString key, QString value)> writePreference;
  // The payment device's "extra" decrypted; throws when it cannot be.
  std::function<QString(const QString& encrypted, const QString& label)> decrypt;
  QString salt;
};

// Builds the SoftPOS app's JSON bodies; amounts in hundredths.
class HalykTap2Pay {
 public:
  explicit HalykTap2Pay(const TerminalData& data) : data_(data) {}

  // Throws std::runtime_error "no payment device", "no authorization data",
  // or for a system password that is not a text.
  Json toJsonGetToken(const std::function<QString(const QString&, const QString&)>& decrypt,
                      const QString& salt, const QString& language) const;
  // Throws for a refund without its stored "auth" payment.
  Json toJson(const QString& operationType, const QString& token) const;
  static QString hashPassword(const QString& salt, const QString& password);
  static qint64 hundredths(double amount);

 private:
  const TerminalData& data_;
};

// One operation of the Halyk tap-to-pay app: a token from the back office,
// kept for 30 minutes, then the app's operation through its channel.
class HalykTap2PayRequest : public TerminalSource {
 public:
  static constexpr int kTokenMinutes = 30;

  HalykTap2PayRequest(TerminalData& data, std::shared_ptr<HalykTap2paySdkPlatform> sdk,
                      std::shared_ptr<const Tap2PayContext> context);

  QCoro::Task<TerminalResult> send() override;
  QCoro::Task<QString> getToken();

 private:
  QCoro::Task<TerminalResult> sendRequest(QString operationType);
  QCoro::Task<std::optional<QString>> auth();
  QCoro::Task<> writeRow();

  TerminalData& data_;
  std::shared_ptr<HalykTap2paySdkPlatform> sdk_;
  std::shared_ptr<const Tap2PayContext> context_;
  ApiRequest row_;
};
