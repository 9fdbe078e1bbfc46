#pragma once

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>

#include "platform/channels/binary_messenger.h"

class QLocalSocket;

// The channels over one local socket to the process that hosts the vendor
// SDKs. Frames are a little-endian u32 length and then, from us, a u32 call
// id, a u16 channel-name length, the name in UTF-8 and the message; back, the
// call id, one byte (1: a handler answered, 0: none) and the reply. One
// connection carries every call, so calls arrive in the order made. Where no
// host listens, every call answers none.
class LocalSocketMessenger : public QObject, public BinaryMessenger {
  Q_OBJECT
 public:
  explicit LocalSocketMessenger(QString serverName, QObject* parent = nullptr);
  ~LocalSocketMessenger() override;

  QCoro::Task<std::optional<QByteArray>> send(QString channel, QByteArray message, int timeoutMs) override;

  static QByteArray frame(const QByteArray& body);
  // The body of the first complete frame, taken off `buffer`; none while incomplete.
  static std::optional<QByteArray> takeFrame(QByteArray& buffer);

 private:
  struct Pending;
  bool ensureConnected();
  void readFrames();
  void dropAll();

  QString serverName_;
  QPointer<QLocalSocket> socket_;
  QByteArray incoming_;
  quint32 nextId_ = 1;
  std::map<quint32, std::shared_ptr<Pending>> pending_;
};
