#pragma once

#include <memory>

#include "platform/channels/method_channel.h"

// The Sunmi TSYS SDK of a Sunmi terminal, through the channel "sunmi_tsys".
class MethodChannelSunmiTsys {
 public:
  static constexpr const char* kChannel = "sunmi_tsys";
  static constexpr int kTimeoutMs = 30'000;

  explicit MethodChannelSunmiTsys(std::shared_ptr<BinaryMessenger> messenger, int timeoutMs = kTimeoutMs)
      : channel_(QString::fromLatin1(kChannel), std::move(messenger), timeoutMs) {}
  virtual ~MethodChannelSunmiTsys() = default;

  // The SDK's answer with every key as text. Every failure, a missing answer
  // included, is a std::runtime_error "Failed to connect: <failure>".
  virtual QCoro::Task<Json> connectToLocal();

 private:
  MethodChannel channel_;
};
