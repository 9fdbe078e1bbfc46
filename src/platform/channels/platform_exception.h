#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

#include "platform/channels/channel_value.h"

// A failure that the native side of a channel reported, or the channel's own
// ("channel-error" when nothing answers, "timeout" when the answer is late).
class PlatformException : public std::runtime_error {
 public:
  PlatformException(QString code, std::optional<QString> message, ChannelValue details = {})
      : std::runtime_error(form(code, message).toStdString()),
        code(std::move(code)),
        message(std::move(message)),
        details(std::move(details)) {}

  QString code;
  std::optional<QString> message;
  ChannelValue details;

 private:
  static QString form(const QString& code, const std::optional<QString>& message) {
    return QStringLiteral("PlatformException(%1, %2)").arg(code, message.value_or(QStringLiteral("null")));
  }
};
