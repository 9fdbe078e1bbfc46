#pragma once

#include <memory>

#include "platform/channels/method_channel.h"
#include "platform/halyk_tap2pay_sdk/halyk_tap2pay_sdk_platform.h"

class MethodChannelHalykTap2paySdk : public HalykTap2paySdkPlatform {
 public:
  // The customer taps the card on the device while the app waits.
  static constexpr int kTimeoutMs = 300'000;

  explicit MethodChannelHalykTap2paySdk(std::shared_ptr<BinaryMessenger> messenger,
                                        int timeoutMs = kTimeoutMs)
      : channel_(QString::fromLatin1(kChannel), std::move(messenger), timeoutMs) {}

  QCoro::Task<std::optional<QString>> startOperation(QString inputJson, QString operationType) override;

 private:
  MethodChannel channel_;
};
