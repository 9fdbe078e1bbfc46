#pragma once

#include <memory>

#include "platform/channels/method_channel.h"
#include "platform/halyk_sdk/halyk_sdk_platform.h"

class MethodChannelHalykSdk : public HalykSdkPlatform {
 public:
  // A bank app waits for the customer's card and PIN.
  static constexpr int kTimeoutMs = 300'000;

  explicit MethodChannelHalykSdk(std::shared_ptr<BinaryMessenger> messenger, int timeoutMs = kTimeoutMs)
      : channel_(QString::fromLatin1(kChannel), std::move(messenger), timeoutMs) {}

  QCoro::Task<> setPackageName(QString packageName) override;
  QCoro::Task<QString> startSale(QString amount) override;
  QCoro::Task<QString> startRefund(QString amount, QString origRRN) override;
  QCoro::Task<QString> startSettle() override;

 private:
  QCoro::Task<QString> answerText(QString method, ChannelValue arguments);

  MethodChannel channel_;
};
