#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// Carries encoded messages to the native side of the platform channels and
// back. Messages on one messenger reach the native side in the order sent.
class BinaryMessenger {
 public:
  virtual ~BinaryMessenger() = default;

  // The reply, or none when nothing answers on `channel` (no native side,
  // no handler, or the connection dropped). Throws PlatformException
  // "timeout" when no reply comes within `timeoutMs`.
  virtual QCoro::Task<std::optional<QByteArray>> send(QString channel, QByteArray message, int timeoutMs) = 0;
};

// The native side of this machine: no vendor SDK answers on any channel.
class AbsentBinaryMessenger : public BinaryMessenger {
 public:
  QCoro::Task<std::optional<QByteArray>> send(QString, QByteArray, int) override { co_return std::nullopt; }
};
