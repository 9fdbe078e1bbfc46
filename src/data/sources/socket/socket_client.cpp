#include "data/sources/socket/socket_client.h"

#include <QDebug>
#include <QFuture>
#include <QNetworkInformation>
#include <QNetworkRequest>
#include <QPromise>
#include <QScopeGuard>
#include <QUrl>
#include <QWebSocket>

#include <chrono>
#include <stdexcept>
#include <utility>

#include <qcoro/qcorofuture.h>

#include "core/async/guarded.h"
#include "core/async/off_loop.h"
#include "core/async/signal_wait.h"
#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "core/status/status_notifier.h"
#include "core/utils/employee_utils.h"
#include "data/db/local_db.h"
#include "data/db/server_pinger.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/socket/mes_socket.h"
#include "data/sources/socket/socket_failures.h"

namespace {

const QString kSocketClientClass = QStringLiteral("SocketClient");

// The end of the last message sent in turn: the next one waits for it.
QFuture<void> lastInTurn;

QString prefSocketClient(const char* key, const QString& fallback = QString()) {
  return SharedDB::instance().read(QString::fromLatin1(key)).value_or(fallback);
}

bool isServerOn() {
  return prefSocketClient("is_server_on", QStringLiteral("false")) == QLatin1String("true");
}

bool isClientMode() {
  if (prefSocketClient("is_client_on") != QLatin1String("true")) return false;
  // A host written with a scheme is an address of the back office, not of a
  // venue server.
  return QUrl(prefSocketClient("host")).scheme().isEmpty() || !QUrl(prefSocketClient("host")).isValid();
}

QString stateName(QAbstractSocket::SocketState state) {
  switch (state) {
    case QAbstractSocket::UnconnectedState: return QStringLiteral("closed");
    case QAbstractSocket::ConnectedState: return QStringLiteral("open");
    case QAbstractSocket::ClosingState: return QStringLiteral("disconnecting");
    default: return QStringLiteral("connecting");
  }
}

// The ids go in as they are stored, without quotation marks.
QString pingText() {
  return QStringLiteral("{\"accid\":") + prefSocketClient("accid") + QStringLiteral(", \"apid\": ") +
         prefSocketClient("apid") + QStringLiteral(", \"wpid\": ") + prefSocketClient("wpid") +
         QStringLiteral(", \"data\" : [\"Ping\"]}");
}

MesSocket envelope(const QStringList& data, const QString& status, Json details) {
  MesSocket message;
  message.accid = prefSocketClient("accid");
  message.apid = prefSocketClient("apid");
  message.wpid = prefSocketClient("wpid");
  message.employeeid = EmployeeUtils::instance().employeeId().value_or(QString());
  message.data = Json::array();
  for (const QString& item : data) message.data.push_back(json::utf8(item));
  message.details = std::move(details);
  message.status = status;
  return message;
}

}  // namespace

SocketClient& SocketClient::instance() {
  static SocketClient client;
  return client;
}

SocketClient::SocketClient() = default;
SocketClient::~SocketClient() { dropConnection(); }

bool SocketClient::isOpen() const {
  return connection_ && connection_->state() == QAbstractSocket::ConnectedState;
}

QCoro::Task<std::optional<QString>> SocketClient::websocketUrlSetting() {
  LocalDB& db = LocalDB::instance();
  if (!db.isOpen()) co_return std::nullopt;
  if (!co_await db.checkTableIsExist(QStringLiteral("c_base_config"))) co_return std::nullopt;
  Json args = Json::array();
  args.push_back("websocket.url");
  const Rows rows = co_await db.rawQuery(
      QStringLiteral("SELECT key_value FROM c_base_config WHERE key_name=? AND ap_id='0' AND wp_id='0' "
                     "AND mark_deleted=0"),
      args);
  if (rows.empty()) co_return std::nullopt;
  co_return json::text(rows.front(), "key_value");
}

QCoro::Task<QString> SocketClient::addressFor(QString accountId) {
  if (isClientMode()) {
    co_return QStringLiteral("ws://") + prefSocketClient("host") + QLatin1Char(':') +
        QString::number(kClientModePort);
  }
  const std::optional<QString> setting = co_await websocketUrlSetting();
  const QString base = setting && !setting->isEmpty() ? *setting : RemoteDBConstants::releaseSocketEndpoint();
  co_return base + QStringLiteral("/?accid=") + accountId;
}

QCoro::Task<> SocketClient::init(QString accountId) {
  try {
    closedOnRequest_ = false;
    wasOpen_ = false;
    accountId_ = accountId;
    co_await connectTo(accountId);
    if (connection_ && connection_->state() != QAbstractSocket::UnconnectedState) {
      qDebug().noquote() << "[WSS] - Connected";
    }
  } catch (...) {
    SocketFailures::count();
  }
}

QCoro::Task<> SocketClient::connectTo(QString accountId) {
  try {
    qDebug().noquote() << "[WSS] - accid:" << accountId;
    const QString address = co_await addressFor(accountId);
    startPingTimer();
    dropConnection();
    auto socket = std::make_unique<QWebSocket>();
    QWebSocket* raw = socket.get();
    QObject::connect(raw, &QWebSocket::stateChanged, this,
                     [this, raw](QAbstractSocket::SocketState state) { onStateChanged(raw, state); });
    QObject::connect(raw, &QWebSocket::textMessageReceived, this, [this](const QString& m) { onData(m); });
    QObject::connect(raw, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                     [this, raw](QAbstractSocket::SocketError error) {
                       lastError_ = error;
                       lastErrorText_ = raw->errorString();
                       StatusNotifier::instance().setError();
                     });
    QNetworkRequest request{QUrl(address)};
    // The venue's server keeps only the clients that show a token it issued.
    if (isClientMode()) request.setRawHeader("Authorization", "Bearer " + prefSocketClient("token").toUtf8());
    connection_ = std::move(socket);
    address_ = address;
    reconnecting_ = false;
    raw->open(request);
    SocketFailures::reportSuccess();
  } catch (...) {
    SocketFailures::count();
  }
}

void SocketClient::onStateChanged(QWebSocket* socket, int state) {
  // Only the current connection speaks; a replaced one closing is no news.
  if (!connection_ || socket != connection_.get()) return;
  const auto socketState = static_cast<QAbstractSocket::SocketState>(state);
  qDebug().noquote() << "[WSS] - State change:" << stateName(socketState);
  if (socketState == QAbstractSocket::UnconnectedState) {
    if (!closedOnRequest_) Q_EMIT lost(std::exchange(lastError_, -1), std::exchange(lastErrorText_, QString()));
    if (!reconnecting_ && !closedOnRequest_) {
      spawnGuarded([this]() { return reconnect(); }, kSocketClientClass, QStringLiteral("reconnect"));
    }
    return;
  }
  if (socketState == QAbstractSocket::ConnectedState) {
    reconnecting_ = false;
    startPingTimer();
    if (std::exchange(wasOpen_, true)) Q_EMIT reconnected();
  }
}

void SocketClient::onData(const QString& message) {
  try {
    lastMessage_ = message;
    qDebug().noquote() << "[WSS] - [Message]:" << message;
    if (handler_) handler_(message, address_.isEmpty() ? QStringLiteral("unknown") : address_);
  } catch (...) {
    SocketFailures::count();
  }
}

void SocketClient::startPingTimer() {
  stopPingTimer();
  armPing();
}

void SocketClient::stopPingTimer() {
  pingAlarm_.clear();
  answerAlarm_.clear();
}

void SocketClient::armPing() {
  pingAlarm_.set(Clock::instance(), kPingIntervalMs, [this] {
    armPing();
    pingTick();
  });
}

void SocketClient::pingTick() {
  try {
    lastMessage_.reset();
    qDebug().noquote() << "[WSS] - Sending Ping message";
    if (connection_) connection_->sendTextMessage(pingText());
  } catch (...) {
    StatusNotifier::instance().setError();
    return;
  }
  // A timer cancelled or started again meanwhile takes this wait along.
  answerAlarm_.set(Clock::instance(), kAnswerWindowMs, [this] { answerWindowEnded(); });
}

void SocketClient::answerWindowEnded() {
  if (lastMessage_ || reconnecting_) return;
  qDebug().noquote() << "[WSS] - [NO PING RESPONSE AFTER" << kAnswerWindowMs / 1000
                     << "SECONDS]: RECONNECTING";
  stopPingTimer();
  spawnGuarded([this]() { return reconnect(); }, kSocketClientClass, QStringLiteral("reconnect"));
}

QCoro::Task<> SocketClient::reconnect() {
  try {
    qDebug().noquote() << "[WSS] - Recconect";
    reconnecting_ = true;
    // A dead connection is not pinged; the new one starts its own timer.
    stopPingTimer();
    SocketFailures::reportSuccess();
    // The pause is an alarm the client holds: a reset or the client's end
    // lets it go, where a sleep would outlive both.
    const quint64 life = lifeGeneration_;
    reconnectAlarm_.set(Clock::instance(), kReconnectDelayMs, [this, life] {
      spawnGuarded([this, life]() { return reconnectAfterPause(life); }, kSocketClientClass,
                   QStringLiteral("reconnect"));
    });
  } catch (...) {
    SocketFailures::count();
  }
  co_return;
}

bool SocketClient::atVenueServer() {
  return isClientMode();
}

void SocketClient::reconnectNow() {
  if (!reconnecting_ || closedOnRequest_ || !reconnectAlarm_.pending()) return;
  reconnectAlarm_.clear();
  const quint64 life = lifeGeneration_;
  spawnGuarded([this, life]() { return reconnectAfterPause(life); }, kSocketClientClass, QStringLiteral("reconnect"));
}

QCoro::Task<> SocketClient::reconnectAfterPause(quint64 life) {
  try {
    if (life != lifeGeneration_) co_return;
    if (closedOnRequest_) {
      // Closed on request while waiting: the next sign-in connects again.
      reconnecting_ = false;
      co_return;
    }
    co_await connectTo(accountId_);
  } catch (...) {
    SocketFailures::count();
  }
}

QCoro::Task<> SocketClient::disconnect() {
  try {
    closedOnRequest_ = true;
    stopPingTimer();
    qDebug().noquote() << "[WSS] - Disconnected";
    if (connection_) {
      QWebSocket* raw = connection_.get();
      if (raw->state() != QAbstractSocket::UnconnectedState) {
        raw->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("NORMAL_CLOSURE"));
        if (raw->state() != QAbstractSocket::UnconnectedState) {
          co_await signalWait(raw, &QWebSocket::disconnected, std::chrono::milliseconds(5000));
        }
      }
    }
    dropConnection();
  } catch (...) {
    SocketFailures::count();
  }
}

void SocketClient::dropConnection() {
  if (!connection_) return;
  QWebSocket* raw = connection_.release();
  QObject::disconnect(raw, nullptr, this, nullptr);
  if (raw->state() != QAbstractSocket::UnconnectedState) raw->close();
  raw->deleteLater();
}

bool SocketClient::toVenueServer() {
  return isClientMode();
}

QCoro::Task<> SocketClient::sendMessageToSocket(QStringList data, QString status, Json details) {
  co_await deliver(envelope(data, status, std::move(details)), false);
}

QCoro::Task<> SocketClient::sendMessageInTurn(QStringList data, QString status, Json details, bool writeOffLoop) {
  const QFuture<void> before = lastInTurn;
  auto turn = std::make_shared<QPromise<void>>();
  turn->start();
  lastInTurn = turn->future();
  // The next message's turn comes however this one ends.
  const auto passOn = qScopeGuard([turn] { turn->finish(); });
  // The envelope reads who sends it when its turn comes, as a message sent
  // at that moment would.
  if (!before.isFinished()) co_await before;
  co_await deliver(envelope(data, status, std::move(details)), writeOffLoop);
}

QCoro::Task<> SocketClient::deliver(MesSocket message, bool writeOffLoop) {
  SocketClient& self = instance();
  try {
    if (isServerOn()) {
      if (self.serverRelay_) self.serverRelay_(std::move(message).toJson());
    } else if (self.connection_) {
      QString text;
      if (writeOffLoop) {
        // The tree goes to the worker whole and is freed there.
        auto written = std::make_shared<Json>(std::move(message).toJson());
        co_await runOffLoop([written, &text] {
          text = json::dump(*written);
          *written = Json();
        });
      } else {
        text = json::dump(std::move(message).toJson());
      }
      // The connection can have gone while the text was written.
      if (!self.connection_ || self.connection_->state() != QAbstractSocket::ConnectedState ||
          self.connection_->sendTextMessage(text) <= 0) {
        throw std::runtime_error("The socket channel is not open");
      }
    }
    SocketFailures::reportSuccess();
  } catch (...) {
    SocketFailures::count();
    throw;
  }
}

void SocketClient::startPingerStream() {
  try {
    spawnGuarded([]() { return ServerPinger::instance().init(); }, kSocketClientClass,
                 QStringLiteral("startPingerStream"));
  } catch (...) {
    SocketFailures::count();
  }
}

QCoro::Task<bool> SocketClient::checkNetworkHealth() {
  try {
    ServerPinger& pinger = ServerPinger::instance();
    const bool hadStream = pinger.hasStream();
    spawnGuarded([]() { return ServerPinger::instance().init(); }, kSocketClientClass,
                 QStringLiteral("checkNetworkHealth"));
    if (hadStream) {
      const PingerState state = co_await pinger.nextReading();
      if (state.bad) {
        StatusNotifier::instance().setError();
        co_return false;
      }
    }
    SocketFailures::reportSuccess();
    qDebug().noquote() << "[WSS] - Network is healthy";
    co_return true;
  } catch (const std::exception& e) {
    qDebug().noquote() << "[WSS] - Network check failed:" << e.what();
  } catch (...) {
  }
  SocketFailures::count();
  qDebug().noquote() << "[WSS] - Network is unstable";
  co_return false;
}

void SocketClient::showSnackBar(const char* key, int durationMs) {
  if (snackBar_) snackBar_(AppLocalizations::instance().text(QString::fromLatin1(key)), durationMs);
}

QStringList SocketClient::activeConnections() const {
  if (connectivity_) return connectivity_();
  if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) {
    return {QStringLiteral("other")};
  }
  const QNetworkInformation* info = QNetworkInformation::instance();
  if (info->reachability() == QNetworkInformation::Reachability::Disconnected) return {QStringLiteral("none")};
  switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi: return {QStringLiteral("wifi")};
    case QNetworkInformation::TransportMedium::Cellular: return {QStringLiteral("mobile")};
    case QNetworkInformation::TransportMedium::Ethernet: return {QStringLiteral("ethernet")};
    default: return {QStringLiteral("other")};
  }
}

QCoro::Task<> SocketClient::reconnectFromDiagnostics() {
  try {
    qDebug().noquote() << "[WSS] - Reconnect from diagnostics";
    const bool wasReconnecting = reconnecting_;
    reconnecting_ = true;
    const QStringList connections = activeConnections();
    bool any = false;
    for (const QString& kind : connections) any = any || kind != QLatin1String("none");
    if (!any) {
      showSnackBar("socketSnackNoNetwork");
      StatusNotifier::instance().setError();
      reconnecting_ = false;
      co_return;
    }
    if (connections.contains(QStringLiteral("wifi")) || connections.contains(QStringLiteral("mobile"))) {
      showSnackBar("socketSnackCheckingNetwork");
      const bool healthy = co_await checkNetworkHealth();
      StatusNotifier::instance().setError();
      showSnackBar(healthy ? "socketSnackReconnecting" : "socketSnackUnstable");
      co_await connectTo(accountId_);
      showSnackBar("socketSnackConnected");
    } else {
      // Nothing is done on a wired or other network; the flag must not stay
      // set, or no close and no silent ping would ever reconnect again.
      reconnecting_ = wasReconnecting;
    }
    SocketFailures::reportSuccess();
  } catch (...) {
    SocketFailures::count();
  }
}

void SocketClient::resetForTests() {
  ++lifeGeneration_;
  reconnectAlarm_.clear();
  stopPingTimer();
  dropConnection();
  address_.clear();
  accountId_.clear();
  reconnecting_ = false;
  closedOnRequest_ = false;
  wasOpen_ = false;
  lastMessage_.reset();
  handler_ = nullptr;
  snackBar_ = nullptr;
  connectivity_ = nullptr;
}
