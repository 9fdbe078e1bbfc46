#include "platform/halyk_tap2pay_sdk/method_channel_halyk_tap2pay_sdk.h"

#include "platform/channels/platform_exception.h"

namespace {

ChannelValue operationArguments(const QString& operationType, const QString& inputJson) {
  return channelMap({{"operationType", operationType},
                     {"inputJson", inputJson},
                     {"packageName", HalykTap2paySdkPlatform::kPackageName},
                     {"activityName", HalykTap2paySdkPlatform::kActivityName}});
}

}  // namespace

QCoro::Task<std::optional<QString>> MethodChannelHalykTap2paySdk::startOperation(QString inputJson,
                                                                                 QString operationType) {
  ChannelValue arguments = operationArguments(operationType, inputJson);
  ChannelValue reply;
  std::optional<QString> platformError;
  try {
    reply = co_await channel_.invokeMethod(QStringLiteral("startOperation"), std::move(arguments));
  } catch (const PlatformException& e) {
    platformError = QStringLiteral("Error: ") + e.message.value_or(QStringLiteral("null"));
  }
  if (platformError) co_return platformError;
  if (reply.is<QString>()) co_return reply.as<QString>();
  co_return std::nullopt;
}
