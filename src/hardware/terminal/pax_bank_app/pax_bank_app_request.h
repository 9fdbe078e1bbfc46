#pragma once

#include <functional>
#include <memory>

#include "hardware/terminal/sdk_channel_context.h"
#include "hardware/terminal/terminal_source.h"

class HalykSdkPlatform;

// One operation through a Kazakh bank's payment app on a PAX device: the
// app is chosen by its package name, then a sale, refund or batch close runs
// in it. The three banks differ only in the points of their Bank record.
class PaxBankAppRequest : public TerminalSource {
 public:
  struct Bank {
    AppTerminalTypeProvider provider;
    const char* packageName;
    const char* className;
    const char* saleMethod;
    const char* refundMethod;
    const char* settleMethod;
    bool checksPaxItself;
    // The app may answer its transaction flat, without the "data" object.
    bool acceptsFlatAnswer;
    // A stored sale without a reference refunds against "0".
    bool refundsWithoutReference;
    bool localizedNoDataText;
  };

  PaxBankAppRequest(const Bank& bank, TerminalData& data, std::shared_ptr<HalykSdkPlatform> sdk,
                    std::shared_ptr<const SdkChannelContext> context);

  QCoro::Task<TerminalResult> send() override;

  // The amount as the app takes it: shortest decimal text, always with a point.
  static QString amountText(double amount);

 private:
  QCoro::Task<TerminalResult> sale();
  QCoro::Task<TerminalResult> refund();
  QCoro::Task<TerminalResult> settle();
  Json transaction(const QString& answer) const;
  Json block(const Json& transaction) const;
  Json validate() const;
  // Runs one SDK call and leaves its request-log row, failed or not.
  QCoro::Task<QString> call(QString function, Json request, std::function<QCoro::Task<QString>()> invoke);
  QCoro::Task<> log(QString function, Json request, Json response, bool succeeded);
  QCoro::Task<> logFailure(std::exception_ptr error, const char* method);

  const Bank& bank_;
  TerminalData& data_;
  std::shared_ptr<HalykSdkPlatform> sdk_;
  std::shared_ptr<const SdkChannelContext> context_;
};

class HalykRequest : public PaxBankAppRequest {
 public:
  static const Bank kBank;
  HalykRequest(TerminalData& data, std::shared_ptr<HalykSdkPlatform> sdk,
               std::shared_ptr<const SdkChannelContext> context)
      : PaxBankAppRequest(kBank, data, std::move(sdk), std::move(context)) {}
};

class FreedomRequest : public PaxBankAppRequest {
 public:
  static const Bank kBank;
  FreedomRequest(TerminalData& data, std::shared_ptr<HalykSdkPlatform> sdk,
                 std::shared_ptr<const SdkChannelContext> context)
      : PaxBankAppRequest(kBank, data, std::move(sdk), std::move(context)) {}
};

class BankCenterRequest : public PaxBankAppRequest {
 public:
  static const Bank kBank;
  BankCenterRequest(TerminalData& data, std::shared_ptr<HalykSdkPlatform> sdk,
                    std::shared_ptr<const SdkChannelContext> context)
      : PaxBankAppRequest(kBank, data, std::move(sdk), std::move(context)) {}
};
