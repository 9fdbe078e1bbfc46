#include "platform/channels/method_channel.h"

#include "platform/channels/platform_exception.h"

namespace {

std::optional<QString> optionalText(const ChannelValue& value) {
  if (value.is<QString>()) return value.as<QString>();
  return std::nullopt;
}

}  // namespace

QByteArray StandardMethodCodec::encodeMethodCall(const QString& method, const ChannelValue& arguments) const {
  QByteArray buffer;
  codec_.writeValue(buffer, ChannelValue(method));
  codec_.writeValue(buffer, arguments);
  return buffer;
}

std::pair<QString, ChannelValue> StandardMethodCodec::decodeMethodCall(const QByteArray& bytes) const {
  ChannelReader reader(bytes);
  try {
    const ChannelValue method = codec_.readValue(reader);
    ChannelValue arguments = codec_.readValue(reader);
    if (!method.is<QString>() || !reader.atEnd()) throw std::invalid_argument("Invalid method call");
    return {method.as<QString>(), std::move(arguments)};
  } catch (const std::out_of_range&) {
    throw std::invalid_argument("Invalid method call");
  }
}

QByteArray StandardMethodCodec::encodeSuccessEnvelope(const ChannelValue& result) const {
  QByteArray buffer(1, '\0');
  codec_.writeValue(buffer, result);
  return buffer;
}

QByteArray StandardMethodCodec::encodeErrorEnvelope(const QString& code,
                                                    const std::optional<QString>& message,
                                                    const ChannelValue& details) const {
  QByteArray buffer(1, '\1');
  codec_.writeValue(buffer, ChannelValue(code));
  codec_.writeValue(buffer, message ? ChannelValue(*message) : ChannelValue());
  codec_.writeValue(buffer, details);
  return buffer;
}

ChannelValue StandardMethodCodec::decodeEnvelope(const QByteArray& bytes) const {
  if (bytes.isEmpty()) throw std::invalid_argument("Expected envelope, got nothing");
  ChannelReader reader(bytes);
  try {
    const quint8 kind = reader.byte();
    if (kind == 0) {
      ChannelValue result = codec_.readValue(reader);
      if (reader.atEnd()) return result;
    } else if (kind == 1) {
      const ChannelValue code = codec_.readValue(reader);
      const ChannelValue message = codec_.readValue(reader);
      ChannelValue details = codec_.readValue(reader);
      // A trailing stack trace is allowed and not kept.
      if (!reader.atEnd()) codec_.readValue(reader);
      if (code.is<QString>() && reader.atEnd())
        throw PlatformException(code.as<QString>(), optionalText(message), std::move(details));
    }
  } catch (const std::out_of_range&) {
  }
  throw std::invalid_argument("Invalid envelope");
}

MethodChannel::MethodChannel(QString name, std::shared_ptr<BinaryMessenger> messenger, int timeoutMs)
    : name_(std::move(name)), messenger_(std::move(messenger)), timeoutMs_(timeoutMs) {}

const StandardMessageCodec& MethodChannel::standardCodec() {
  static const StandardMessageCodec codec;
  return codec;
}

QCoro::Task<ChannelValue> MethodChannel::invokeMethod(QString method, ChannelValue arguments) {
  const StandardMethodCodec codec(standardCodec());
  const std::optional<QByteArray> reply =
      co_await messenger_->send(name_, codec.encodeMethodCall(method, arguments), timeoutMs_);
  if (!reply) {
    throw MissingPluginException(
        QStringLiteral("MissingPluginException(No implementation found for method %1 on channel %2)")
            .arg(method, name_));
  }
  co_return codec.decodeEnvelope(*reply);
}
