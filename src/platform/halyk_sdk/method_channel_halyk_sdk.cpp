#include "platform/halyk_sdk/method_channel_halyk_sdk.h"

namespace {

// Built outside the coroutines: g++ 12 cannot keep an initializer list
// alive across a co_await.
ChannelValue packageArguments(const QString& packageName) {
  return channelMap({{"packageName", packageName}});
}

ChannelValue saleArguments(const QString& amount) {
  return channelMap({{"amount", amount}});
}

ChannelValue refundArguments(const QString& amount, const QString& origRRN) {
  return channelMap({{"amount", amount},
                     {"origRRN", origRRN},
                     {"xlsId", nullptr},
                     {"bonusAmount", nullptr},
                     {"method", nullptr}});
}

}  // namespace

QCoro::Task<> MethodChannelHalykSdk::setPackageName(QString packageName) {
  co_await channel_.invokeMethod(QStringLiteral("setPackageName"), packageArguments(packageName));
}

QCoro::Task<QString> MethodChannelHalykSdk::answerText(QString method, ChannelValue arguments) {
  const ChannelValue reply = co_await channel_.invokeMethod(method, std::move(arguments));
  if (reply.is<QString>()) co_return QString(reply.as<QString>());
  if (reply.isNull()) co_return QString::fromLatin1(kNoResponse);
  // Anything else is handed on as JSON text for the request to judge.
  co_return json::dump(reply.toJson());
}

QCoro::Task<QString> MethodChannelHalykSdk::startSale(QString amount) {
  co_return co_await answerText(QStringLiteral("startSale"), saleArguments(amount));
}

QCoro::Task<QString> MethodChannelHalykSdk::startRefund(QString amount, QString origRRN) {
  co_return co_await answerText(QStringLiteral("startRefund"), refundArguments(amount, origRRN));
}

QCoro::Task<QString> MethodChannelHalykSdk::startSettle() {
  co_return co_await answerText(QStringLiteral("settle"), ChannelValue());
}
