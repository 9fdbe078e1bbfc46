#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/alarm_slot.h"
#include "core/json/json.h"

class QWebSocket;
struct MesSocket;

// The terminal's one WebSocket connection: to the back office's socket
// service ("websocket.url" + "/?accid=" + account id), or, on a client
// terminal of a venue's local server, to its push server
// ("ws://<host>:36501"). Every 30 s it sends a ping and expects some message
// within 5 s; a silent ping or an unexpected close leads to a new connection
// 30 s later. Waits run on Clock, so tests drive them with a FakeClock.
class SocketClient : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kPingIntervalMs = 30'000;
  static constexpr qint64 kAnswerWindowMs = 5'000;
  static constexpr qint64 kReconnectDelayMs = 30'000;
  static constexpr quint16 kClientModePort = 36501;

  using MessageHandler = std::function<void(QString message, QString source)>;
  using SnackBar = std::function<void(QString text, int durationMs)>;
  // The active connection kinds: "none", "wifi", "mobile", "ethernet", ...
  using Connectivity = std::function<QStringList()>;
  // Hands a message to the venue's push server, which sends it to the
  // client terminals.
  using ServerRelay = std::function<void(Json message)>;

  static SocketClient& instance();
  ~SocketClient() override;

  // Clears the closed-on-request flag, stores the account id and connects.
  QCoro::Task<> init(QString accountId);
  // Marks the close as wanted, stops the pings and closes the connection.
  QCoro::Task<> disconnect();
  // Waits 30 s, then connects again with the stored account id.
  QCoro::Task<> reconnect();
  // Wraps the data in an envelope and sends it: on the local server to its
  // client terminals only, otherwise on this connection (nothing without
  // one). A failure is counted and passed on.
  static QCoro::Task<> sendMessageToSocket(QStringList data, QString status, Json details = Json::object());
  // The same for the messages of one channel that must arrive in the order
  // of these calls: each waits for the one before it to be sent. With
  // `writeOffLoop` (a message holding a whole order) the envelope's text is
  // written, and its values freed, on a worker thread while the event loop
  // goes on; on the local server the relay gets the envelope as it is.
  static QCoro::Task<> sendMessageInTurn(QStringList data, QString status, Json details, bool writeOffLoop);
  // Starts the server pinger without waiting for it.
  void startPingerStream();
  QCoro::Task<bool> checkNetworkHealth();
  QCoro::Task<> reconnectFromDiagnostics();

  // The address for an account: the "websocket.url" setting (or the built-in
  // address) + "/?accid=" + id; in client mode "ws://<host>:36501" unless
  // the host carries a scheme.
  static QCoro::Task<QString> addressFor(QString accountId);
  // The account-level setting "websocket.url" (sales point "0", workplace
  // "0"), none without one or without a local database.
  static QCoro::Task<std::optional<QString>> websocketUrlSetting();

  // Whether this terminal is a client of a venue's local server, whose push
  // server says who sent each message ("sender").
  static bool toVenueServer();

  QString address() const { return address_; }
  // A client terminal's channel to its venue server's push server.
  static bool atVenueServer();
  // Ends the pause before the next connection when one is waiting: the
  // server answers again.
  void reconnectNow();
  bool isOpen() const;
  bool isReconnecting() const { return reconnecting_; }
  bool isClosedOnRequest() const { return closedOnRequest_; }

  void setMessageHandler(MessageHandler handler) { handler_ = std::move(handler); }
  void setSnackBar(SnackBar snackBar) { snackBar_ = std::move(snackBar); }
  void setConnectivity(Connectivity connectivity) { connectivity_ = std::move(connectivity); }
  // The shell wires the push server in here; without it a message on the
  // local server goes nowhere.
  void setServerRelay(ServerRelay relay) { serverRelay_ = std::move(relay); }

  // Drops the connection and every timer without a reconnect (tests).
  void resetForTests();

 Q_SIGNALS:
  // Open again after the connection was lost since the last init: the
  // notices sent meanwhile never came.
  void reconnected();
  // The connection closed, or could not be made, without a close on
  // request; `error` is the QAbstractSocket::SocketError it met.
  void lost(int error, const QString& detail);

 private:
  SocketClient();
  // Sends the envelope on this connection or hands it to the relay; with
  // `writeOffLoop` its text is written on a worker thread.
  static QCoro::Task<> deliver(MesSocket message, bool writeOffLoop);
  QCoro::Task<> connectTo(QString accountId);
  void startPingTimer();
  void stopPingTimer();
  void armPing();
  void pingTick();
  void answerWindowEnded();
  QCoro::Task<> reconnectAfterPause(quint64 life);
  void onStateChanged(QWebSocket* socket, int state);
  void onData(const QString& message);
  void dropConnection();
  void showSnackBar(const char* key, int durationMs = 4000);
  QStringList activeConnections() const;

  std::unique_ptr<QWebSocket> connection_;
  QString address_;
  QString accountId_;
  bool reconnecting_ = false;
  bool closedOnRequest_ = false;
  // A connection was open since the last init.
  bool wasOpen_ = false;
  int lastError_ = -1;  // QAbstractSocket::UnknownSocketError
  QString lastErrorText_;
  std::optional<QString> lastMessage_;
  // The next ping and the wait for its answer go with the client.
  AlarmSlot pingAlarm_;
  AlarmSlot answerAlarm_;
  AlarmSlot reconnectAlarm_;
  quint64 lifeGeneration_ = 0;
  MessageHandler handler_;
  SnackBar snackBar_;
  ServerRelay serverRelay_;
  Connectivity connectivity_;
};
