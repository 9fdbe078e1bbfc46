#pragma once

#include <QString>

#include <memory>
#include <stdexcept>
#include <utility>

#include <qcoro/qcorotask.h>

#include "platform/channels/binary_messenger.h"
#include "platform/channels/standard_message_codec.h"

// Nothing on the native side handles the method: the SDK is absent.
class MissingPluginException : public std::runtime_error {
 public:
  explicit MissingPluginException(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// The method-call form of the standard codec: a call is the method name and
// then its argument; a reply is 0 and the value, or 1 and the error's code,
// message and details.
class StandardMethodCodec {
 public:
  explicit StandardMethodCodec(const StandardMessageCodec& codec) : codec_(codec) {}

  QByteArray encodeMethodCall(const QString& method, const ChannelValue& arguments) const;
  // Throws std::invalid_argument when the bytes are not a call.
  std::pair<QString, ChannelValue> decodeMethodCall(const QByteArray& bytes) const;
  QByteArray encodeSuccessEnvelope(const ChannelValue& result) const;
  QByteArray encodeErrorEnvelope(const QString& code, const std::optional<QString>& message,
                                 const ChannelValue& details = {}) const;
  // The result; throws PlatformException for an error reply and
  // std::invalid_argument for bytes that are neither.
  ChannelValue decodeEnvelope(const QByteArray& bytes) const;

 private:
  const StandardMessageCodec& codec_;
};

// A named channel of method calls to one vendor SDK. Every call is bounded
// by the channel's time-out: an SDK that never answers must not hold a
// payment screen for ever.
class MethodChannel {
 public:
  MethodChannel(QString name, std::shared_ptr<BinaryMessenger> messenger, int timeoutMs);

  // Throws PlatformException (the SDK's error or "timeout") and
  // MissingPluginException when nothing answers.
  QCoro::Task<ChannelValue> invokeMethod(QString method, ChannelValue arguments = {});

  const QString& name() const { return name_; }
  static const StandardMessageCodec& standardCodec();

 private:
  QString name_;
  std::shared_ptr<BinaryMessenger> messenger_;
  int timeoutMs_;
};
