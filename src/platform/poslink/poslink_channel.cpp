#include "platform/poslink/poslink_channel.h"

#include <stdexcept>

#include "platform/channels/platform_exception.h"

QString PosLinkChannel::channelName(const QString& interfaceName, const QString& operation) {
  return QString::fromLatin1(kPrefix) + interfaceName + QStringLiteral(".") + operation;
}

QCoro::Task<PosLinkRecordPtr> PosLinkChannel::call(QString operation, PosLinkRecordPtr request,
                                                   QString responseClass) {
  const QString name = channelName(request->schema().interfaceName(), operation);
  const QByteArray message =
      codec_.encodeMessage(ChannelValue(ChannelList{ChannelValue(ChannelValue::Custom(request))}));
  const std::optional<QByteArray> reply = co_await messenger_->send(name, message, timeoutMs_);
  if (!reply) {
    throw PlatformException(QStringLiteral("channel-error"),
                            QStringLiteral("Unable to establish connection on channel."));
  }
  const ChannelValue answer = codec_.decodeMessage(*reply);
  if (!answer.is<ChannelMap>()) throw std::invalid_argument("the POSLink reply is not a map");
  const ChannelValue& error = answer.at(QStringLiteral("error"));
  if (!error.isNull()) {
    const ChannelValue& code = error.at(QStringLiteral("code"));
    if (!error.is<ChannelMap>() || !code.is<QString>())
      throw std::invalid_argument("the POSLink error has no code");
    const ChannelValue& text = error.at(QStringLiteral("message"));
    throw PlatformException(code.as<QString>(),
                            text.is<QString>() ? std::optional<QString>(text.as<QString>()) : std::nullopt,
                            error.at(QStringLiteral("details")));
  }
  const ChannelValue& result = answer.at(QStringLiteral("result"));
  if (result.isNull()) {
    throw PlatformException(QStringLiteral("null-error"),
                            QStringLiteral("Host platform returned null value for non-null return value."));
  }
  PosLinkRecordPtr response = asPosLinkRecord(result);
  if (!response || response->className() != responseClass)
    throw std::invalid_argument(("the POSLink result is not a " + responseClass).toStdString());
  co_return response;
}

QCoro::Task<PosLinkRecordPtr> POSLinkTransactionApi::doCredit(PosLinkRecordPtr request) {
  co_return co_await channel_.call(QStringLiteral("doCredit"), std::move(request),
                                   QStringLiteral("TransactionDoCreditResponse"));
}

QCoro::Task<PosLinkRecordPtr> POSLinkBatchApi::batchClose(PosLinkRecordPtr request) {
  co_return co_await channel_.call(QStringLiteral("batchClose"), std::move(request),
                                   QStringLiteral("BatchBatchCloseResponse"));
}
