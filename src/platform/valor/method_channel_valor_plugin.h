#pragma once

#include <memory>

#include "platform/channels/method_channel.h"
#include "platform/valor/valor_plugin_platform.h"

class MethodChannelValorPlugin : public ValorPluginPlatform {
 public:
  static constexpr int kTimeoutMs = 60'000;

  explicit MethodChannelValorPlugin(std::shared_ptr<BinaryMessenger> messenger, int timeoutMs = kTimeoutMs)
      : channel_(QString::fromLatin1(kChannel), std::move(messenger), timeoutMs) {}

  QCoro::Task<> startSdkService() override;
  QCoro::Task<> loadConfig() override;
  QCoro::Task<> initializeSdk(int giftCardType) override;
  QCoro::Task<> initPrinter() override;
  QCoro::Task<> drawText(QString text, double textSize, bool bold) override;
  QCoro::Task<int> drawTwoText(QString leftText, QString rightText, double textSize, bool bold) override;
  QCoro::Task<int> drawThreeText(QString leftText, QString centerText, QString rightText, double textSize,
                                 bool bold) override;
  QCoro::Task<int> drawImage(QByteArray image) override;
  QCoro::Task<> startPrint() override;

 private:
  // Platform errors become "<failure>: '<message>'." failures.
  QCoro::Task<ChannelValue> invoke(QString method, ChannelValue arguments, QString failure);

  MethodChannel channel_;
};
