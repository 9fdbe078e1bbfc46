/*
 * Forwards SDK, drawing and print calls to the Valor plug-in over a method channel. Small helpers
 * build the argument maps, and invoke() sends a call and rewords a PlatformException as a
 * std::runtime_error that names the failed operation. The two calls that draw several texts in a
 * row use the channel directly, so their PlatformException reaches the caller unchanged. The
 * drawing calls with a result return the plug-in's integer, read by integerOrZero().
 */
#include "platform/valor/method_channel_valor_plugin.h"

#include "platform/channels/platform_exception.h"

namespace {

// A null reply or one of another type also gives 0, so callers cannot tell it from a real zero.
// The 64-bit value is narrowed to int without a range check.
int integerOrZero(const ChannelValue& reply) {
  return reply.is<qint64>() ? static_cast<int>(reply.as<qint64>()) : 0;
}

// The alignment is fixed to the center and is not a choice of the caller; the helpers for two and
// three texts send no alignment, as their keys name the positions.
ChannelValue textArguments(const QString& text, double textSize, bool bold) {
  return channelMap({{"text", text}, {"textSize", textSize}, {"bold", bold}, {"align", "CENTER"}});
}

ChannelValue twoTextArguments(const QString& left, const QString& right, double textSize, bool bold) {
  return channelMap({{"leftText", left}, {"rightText", right}, {"textSize", textSize}, {"bold", bold}});
}

ChannelValue threeTextArguments(const QString& left, const QString& center, const QString& right,
                                double textSize, bool bold) {
  return channelMap({{"leftText", left},
                     {"centerText", center},
                     {"rightText", right},
                     {"textSize", textSize},
                     {"bold", bold}});
}

// The number is passed on unchecked, so its meaning and valid range are up to the plug-in.
ChannelValue giftArguments(int giftCardType) {
  return channelMap({{"giftCardType", giftCardType}});
}

// The bytes go out as they are, with no check of the picture's format or size.
ChannelValue imageArguments(const QByteArray& image) {
  return channelMap({{"image", image}});
}

}  // namespace

// `failure` is the opening of the error text. With "Failed to draw text" and the message "no
// paper" the result reads: Failed to draw text: 'no paper'. An exception without a message shows
// null between the quotes.
QCoro::Task<ChannelValue> MethodChannelValorPlugin::invoke(QString method, ChannelValue arguments,
                                                           QString failure) {
  std::optional<QString> message;
  bool failed = false;
  ChannelValue reply;
  // Only PlatformException is reworded. Anything else the channel throws passes through as it is,
  // so callers should not count on std::runtime_error alone.
  try {
    reply = co_await channel_.invokeMethod(method, std::move(arguments));
  } catch (const PlatformException& e) {
    failed = true;
    message = e.message;
  }
  if (failed) {
    throw std::runtime_error(
        (failure + QStringLiteral(": '") + message.value_or(QStringLiteral("null")) + QStringLiteral("'."))
            .toStdString());
  }
  co_return reply;
}

// The reply is dropped here, as in the other calls without a result: returning without an
// exception is the only sign of success.
QCoro::Task<> MethodChannelValorPlugin::startSdkService() {
  co_await invoke(QStringLiteral("startSdkService"), ChannelValue(),
                  QStringLiteral("Failed to start SDK service"));
}

QCoro::Task<> MethodChannelValorPlugin::loadConfig() {
  co_await invoke(QStringLiteral("loadConfig"), ChannelValue(),
                  QStringLiteral("Failed to load configuration"));
}

QCoro::Task<> MethodChannelValorPlugin::initializeSdk(int giftCardType) {
  ChannelValue arguments = giftArguments(giftCardType);
  co_await invoke(QStringLiteral("initializeSdk"), std::move(arguments),
                  QStringLiteral("Failed to initialize SDK"));
}

QCoro::Task<> MethodChannelValorPlugin::initPrinter() {
  co_await invoke(QStringLiteral("initPrinter"), ChannelValue(),
                  QStringLiteral("Failed to initialize printer"));
}

QCoro::Task<> MethodChannelValorPlugin::drawText(QString text, double textSize, bool bold) {
  ChannelValue arguments = textArguments(text, textSize, bold);
  co_await invoke(QStringLiteral("drawText"), std::move(arguments), QStringLiteral("Failed to draw text"));
}

QCoro::Task<int> MethodChannelValorPlugin::drawTwoText(QString leftText, QString rightText, double textSize,
                                                       bool bold) {
  ChannelValue arguments = twoTextArguments(leftText, rightText, textSize, bold);
  // Bypasses invoke(), so a failure carries the plug-in's own code and message and no "Failed to"
  // text. Code that handles drawing errors has to expect both kinds.
  const ChannelValue reply =
      co_await channel_.invokeMethod(QStringLiteral("drawTwoText"), std::move(arguments));
  co_return integerOrZero(reply);
}

QCoro::Task<int> MethodChannelValorPlugin::drawThreeText(QString leftText, QString centerText,
                                                         QString rightText, double textSize, bool bold) {
  ChannelValue arguments = threeTextArguments(leftText, centerText, rightText, textSize, bold);
  const ChannelValue reply =
      co_await channel_.invokeMethod(QStringLiteral("drawThreeText"), std::move(arguments));
  co_return integerOrZero(reply);
}

QCoro::Task<int> MethodChannelValorPlugin::drawImage(QByteArray image) {
  ChannelValue arguments = imageArguments(image);
  // Unlike the rows of texts, a picture goes through invoke(), so a plug-in failure arrives as
  // std::runtime_error, while a reply that is not an integer still counts as 0.
  const ChannelValue reply = co_await invoke(QStringLiteral("drawImage"), std::move(arguments),
                                             QStringLiteral("Failed to draw image"));
  co_return integerOrZero(reply);
}

// Takes no content of its own: what to print has to reach the plug-in through the drawing calls
// beforehand.
QCoro::Task<> MethodChannelValorPlugin::startPrint() {
  co_await invoke(QStringLiteral("startPrint"), ChannelValue(), QStringLiteral("Failed to print"));
}
