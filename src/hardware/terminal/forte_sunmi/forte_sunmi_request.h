#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "hardware/terminal/sdk_channel_context.h"
#include "hardware/terminal/sunmi_sdk.h"
#include "hardware/terminal/terminal_source.h"

// What the Forte provider reads besides the SDK: the device's receipt
// settings, the signed-in employee and login, fresh document numbers.
struct ForteContext {
  std::shared_ptr<const SdkChannelContext> sdk;
  // The SDK API key, a setting whose default is the vendor's key.
  QString apiKey;
  std::function<QCoro::Task<std::optional<Json>>(QString deviceId)> deviceSettings;
  std::function<QCoro::Task<std::optional<QString>>()> employeeId;
  std::function<std::optional<QString>(const QString& key)> readPreference;
  std::function<QString()> uniqueId;
};

// One operation of the Forte payment application on a Sunmi terminal. Each
// sale and refund belongs to a document numbered here; a failed or declined
// one is closed with no operations kept.
class ForteSunmiRequest : public TerminalSource {
 public:
  static constexpr const char* kProviderKey = "forteSunmiTerminal";
  // The codes the SDK answers for an operation the bank refused.
  static constexpr const char* kDeclined = "DECLINED";
  static constexpr int kAbandonTimeoutMs = 30'000;

  ForteSunmiRequest(TerminalData& data, std::shared_ptr<const ForteContext> context);

  QCoro::Task<TerminalResult> send() override;

  static qint64 minorUnits(double amount);
  // The stored sale block; none when the provider's block has no sale.
  // Throws "Error: Incorrect payment data" without the provider's block.
  std::optional<Json> validate() const;
  // Throws "Error: No sales response" without a stored refund.
  Json validateRefund() const;

 private:
  QCoro::Task<TerminalResult> sale();
  QCoro::Task<TerminalResult> refund();
  QCoro::Task<TerminalResult> voidTransaction();
  QCoro::Task<TerminalResult> closeDocument();
  QCoro::Task<TerminalResult> closeAll();
  QCoro::Task<TerminalResult> closeDay();
  QCoro::Task<bool> receiptSetting(QString key);
  void requirePaymentData() const;
  Json requireSale() const;
  Json withExtras(Json answer, bool printReceipt, const QString& date) const;
  // A document given up is closed keeping no operation; its own failure
  // reaches the request log only.
  QCoro::Task<> abandonDocument(QString documentNr);
  QCoro::Task<> logFailure(std::exception_ptr error, const char* method);
  // Runs one close; its failure is logged and becomes the error text.
  QCoro::Task<TerminalResult> closing(const char* method, std::function<QCoro::Task<>()> call);

  TerminalData& data_;
  std::shared_ptr<const ForteContext> context_;
  SunmiSdk sdk_;
  // Gives up a document without holding the operation's answer for long.
  SunmiSdk closer_;
};
