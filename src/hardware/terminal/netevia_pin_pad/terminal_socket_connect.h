#pragma once

#include <QAbstractSocket>
#include <QObject>
#include <QString>

#include <coroutine>
#include <deque>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "hardware/terminal/netevia_pin_pad/json_stream_framer.h"

class QTcpSocket;
class QWebSocket;

// The connection of one pin-pad operation: a WebSocket when the device
// address is written as one ("ws://" or "wss://"), a TCP connection
// otherwise. What the device writes is cut into whole JSON messages however
// its writes are split or merged.
class TerminalSocketConnect {
 public:
  static constexpr int kDefaultPort = 13000;
  static constexpr qint64 kConnectTimeoutMs = 3'000;

  TerminalSocketConnect(QString host, int port);
  ~TerminalSocketConnect();
  TerminalSocketConnect(const TerminalSocketConnect&) = delete;
  TerminalSocketConnect& operator=(const TerminalSocketConnect&) = delete;

  static bool isWebSocketAddress(const QString& host);

  // Opens the connection within the connect time-out; false when the device
  // cannot be reached (the reason in failure()).
  QCoro::Task<bool> open();
  void write(const QByteArray& text);
  // The next whole message, or none once the connection is closed here or
  // the device's stream has ended and every message it sent was taken.
  QCoro::Task<std::optional<Json>> next();
  void close();

  bool connected() const { return connected_; }
  bool isWebSocket() const { return isWebSocket_; }
  bool isClosed() const { return closed_; }
  const QString& host() const { return host_; }
  int port() const { return port_; }
  // Why the connection failed while it was open or opening; empty when it did not.
  const QString& failure() const { return failure_; }

 private:
  struct Wake;
  void received(const QByteArray& bytes);
  void ended(const QString& failure);
  void wake();

  QString host_;
  int port_;
  bool isWebSocket_ = false;
  bool connected_ = false;
  bool opening_ = false;
  bool closed_ = false;  // by this side
  bool ended_ = false;   // by the device or a failure
  QString failure_;
  JsonStreamFramer framer_;
  std::deque<Json> inbox_;
  std::coroutine_handle<> waiter_;
  std::unique_ptr<QTcpSocket> socket_;
  std::unique_ptr<QWebSocket> webSocketClient_;
  // Declared last so that it goes first: no signal reaches a half-destroyed
  // connection, and wake-ups queued for it are dropped.
  std::unique_ptr<QObject> guard_;
};
