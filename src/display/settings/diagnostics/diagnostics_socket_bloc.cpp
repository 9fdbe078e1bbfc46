/*
 * Runs a test web socket through events: a connect event builds the address and opens a client,
 * whose signals come back as events that set the status, while a send event starts a loop that
 * sends one test message per interval. Two counters keep late work out: connection_ numbers the
 * clients, so a signal of a replaced one is ignored, and timer_ numbers the message loops, so a
 * loop that wakes with an old number ends. A loop that finds its client no longer open asks for a
 * new connection and ends; messages start again only with another send event.
 */
#include "display/settings/diagnostics/diagnostics_socket_bloc.h"

#include <QNetworkRequest>
#include <QUrl>
#include <QWebSocket>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "display/settings/diagnostics/diagnostics_logging.h"

namespace {

const QString kDiagnosticsClass = QStringLiteral("DiagnosticsSocketBloc");
// Failures of connecting and of sending are both logged under this name, so the name alone does
// not tell them apart.
const QString kDiagnosticsMethod = QStringLiteral("_load");

// An empty id would leave a bare "accid=" in the address and invalid JSON in the unquoted test
// message.
QString idOrZero(const QString& value) {
  return value.isEmpty() ? QStringLiteral("0") : value;
}

}  // namespace

DiagnosticsSocketBloc::DiagnosticsSocketBloc(Services services, QObject* parent)
    : Bloc(DiagnosticsSocketState{}, parent), services_(std::move(services)) {
  on<DiagnosticsSocketConnectionEvent>(&DiagnosticsSocketBloc::connectClient);
  on<DiagnosticsSocketMsgSendEvent>(&DiagnosticsSocketBloc::sendMessage);
  on<DiagnosticsSocketCloseEvent>(&DiagnosticsSocketBloc::closeClient);
  on<DiagnosticsSocketOpened>(&DiagnosticsSocketBloc::opened);
  on<DiagnosticsSocketDropped>(&DiagnosticsSocketBloc::dropped);
}

DiagnosticsSocketBloc::~DiagnosticsSocketBloc() {
  *alive_ = false;
  dropClient();
}

// With accid 12, an empty apid and wpid 3, the base is followed by "/?accid=12&apid=0&wpid=3". The
// slash is added here, so the base comes without one.
QString DiagnosticsSocketBloc::addressOf(const QString& base, const QString& accid, const QString& apid,
                                         const QString& wpid) {
  return base + QStringLiteral("/?accid=") + idOrZero(accid) + QStringLiteral("&apid=") + idOrZero(apid) +
         QStringLiteral("&wpid=") + idOrZero(wpid);
}

// The four-value arg fills the places in one pass, so a "%2" inside an id is not taken for a
// place.
QString DiagnosticsSocketBloc::testMessage(const QString& accid, const QString& apid, const QString& wpid,
                                           const QString& employeeId) {
  return QStringLiteral("{\"accid\":%1,\"apid\":%2,\"wpid\":%3,\"employeeid\":%4,\"data\":\"test_socket\"}")
      .arg(idOrZero(accid), idOrZero(apid), idOrZero(wpid), idOrZero(employeeId));
}

// " 250 " gives 250, while "12.5" and an empty text give 1000. There is no range check: "-5" gives
// -5.
int DiagnosticsSocketBloc::syncLevelOf(const std::optional<QString>& serverPing) {
  if (!serverPing) return 1000;
  bool whole = false;
  const int value = serverPing->trimmed().toInt(&whole);
  return whole ? value : 1000;
}

bool DiagnosticsSocketBloc::hasOpenClient() const {
  return client_ && client_->state() == QAbstractSocket::ConnectedState;
}

QString DiagnosticsSocketBloc::id(const QString& key) const {
  return services_.preference ? idOrZero(services_.preference(key)) : QStringLiteral("0");
}

// The signals are disconnected before the abort, which would otherwise report the deliberate end
// as a dropped connection. deleteLater is used because this may run while the socket is still
// delivering a signal.
void DiagnosticsSocketBloc::dropClient() {
  if (!client_) return;
  QWebSocket* old = client_.release();
  QObject::disconnect(old, nullptr, this, nullptr);
  old->abort();
  old->deleteLater();
}

QCoro::Task<> DiagnosticsSocketBloc::connectClient(const DiagnosticsSocketConnectionEvent&, Emit& emitter) {
  emitter(DiagnosticsSocketState{DiagnosticsSocketStatus::loading, emitter.state().sendMessageStatus});
  std::exception_ptr error;
  try {
    const std::optional<QString> url = services_.websocketUrl ? co_await services_.websocketUrl() : std::nullopt;
    // The bloc may have closed during the lookup, and then no client must be created.
    if (!emitter.isActive()) co_return;
    const QString base = url && !url->isEmpty() ? *url : services_.fallbackAddress;
    address_ = addressOf(base, id(QStringLiteral("accid")), id(QStringLiteral("apid")), id(QStringLiteral("wpid")));
    // A connect finds the old client gone first: one test connection at a time.
    ++timer_;
    dropClient();
    // The signal handlers capture this number, not the member, so each event names the client that
    // raised it.
    const std::uint64_t mine = ++connection_;
    client_ = std::make_unique<QWebSocket>();
    QWebSocket* raw = client_.get();
    QObject::connect(raw, &QWebSocket::connected, this, [this, mine] { add(DiagnosticsSocketOpened{mine}); });
    QObject::connect(raw, &QWebSocket::disconnected, this, [this, mine] { add(DiagnosticsSocketDropped{mine}); });
    QObject::connect(raw, &QWebSocket::textMessageReceived, this,
                     [](const QString& message) { qCDebug(lcDisplayDiagnostics).noquote() << "socket res ::" << message; });
    const QUrl target(address_);
    // Thrown here, a wrong scheme takes the same failure path as any other error, before anything
    // is opened.
    if (!target.isValid() || (target.scheme() != QLatin1String("ws") && target.scheme() != QLatin1String("wss"))) {
      throw std::runtime_error(("not a socket address: " + address_).toStdString());
    }
    raw->open(QNetworkRequest(target));
    // Green comes only once the server took the connection (DiagnosticsSocketOpened).
  } catch (...) {
    error = std::current_exception();
  }
  // co_await is not allowed inside a catch block, so the error is kept and logged down here.
  if (!error) co_return;
  if (emitter.isActive()) {
    dropClient();
    emitter(DiagnosticsSocketState{DiagnosticsSocketStatus::failure, emitter.state().sendMessageStatus});
  }
  co_await ExceptionUtils::logRuntime(error, QString(), kDiagnosticsClass, kDiagnosticsMethod);
}

QCoro::Task<> DiagnosticsSocketBloc::opened(const DiagnosticsSocketOpened& event, Emit& emitter) {
  // The socket may have closed again before this event is handled, so its present state is checked
  // besides the number.
  if (event.connection != connection_ || !hasOpenClient()) co_return;
  qCInfo(lcDisplayDiagnostics).noquote() << "The diagnostics test connection is open:" << address_;
  emitter(DiagnosticsSocketState{DiagnosticsSocketStatus::completed, emitter.state().sendMessageStatus});
}

QCoro::Task<> DiagnosticsSocketBloc::dropped(const DiagnosticsSocketDropped& event, Emit& emitter) {
  if (event.connection != connection_) co_return;
  qCInfo(lcDisplayDiagnostics).noquote() << "The diagnostics test connection closed:" << address_;
  // The client is kept after a drop: its error text is read here, and a later send event needs it
  // to ask for a reconnect.
  if (client_) qCInfo(lcDisplayDiagnostics).noquote() << client_->errorString();
  emitter(DiagnosticsSocketState{DiagnosticsSocketStatus::failure, emitter.state().sendMessageStatus});
}

QCoro::Task<> DiagnosticsSocketBloc::closeClient(const DiagnosticsSocketCloseEvent&, Emit& emitter) {
  // Raising both counters ends a sleeping message loop at its next wake and makes events still
  // under way from the old client stale.
  ++timer_;
  ++connection_;
  dropClient();
  emitter(DiagnosticsSocketState{});
  co_return;
}

QCoro::Task<> DiagnosticsSocketBloc::sendMessage(const DiagnosticsSocketMsgSendEvent&, Emit& emitter) {
  // Without an earlier connect there is nothing to send on, and the event is ignored.
  if (!client_) co_return;
  const std::uint64_t mine = ++timer_;
  std::exception_ptr error;
  try {
    // A client that is still connecting counts as not open too, and the new connect event replaces
    // it.
    if (!hasOpenClient()) {
      add(DiagnosticsSocketConnectionEvent{});
      co_return;
    }
    // The first message goes out one interval after the event, then one each interval.
    for (;;) {
      co_await Clock::instance().sleep(kMessageIntervalMs);
      // A minute has passed: a close, a reconnect or a newer send event may have taken over, and
      // two loops would double the messages.
      if (!emitter.isActive() || mine != timer_) co_return;
      if (!hasOpenClient()) {
        ++timer_;
        add(DiagnosticsSocketConnectionEvent{});
        co_return;
      }
      emitter(DiagnosticsSocketState{emitter.state().status, DiagnosticsSocketSendMessageStatus::sending});
      const QString message = testMessage(id(QStringLiteral("accid")), id(QStringLiteral("apid")),
                                          id(QStringLiteral("wpid")),
                                          services_.employeeId ? services_.employeeId() : QString());
      client_->sendTextMessage(message);
      // "sent" means handed to the socket; no answer is awaited.
      emitter(DiagnosticsSocketState{emitter.state().status, DiagnosticsSocketSendMessageStatus::sent});
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  if (emitter.isActive())
    emitter(DiagnosticsSocketState{emitter.state().status, DiagnosticsSocketSendMessageStatus::failure});
  co_await ExceptionUtils::logRuntime(error, QString(), kDiagnosticsClass, kDiagnosticsMethod);
}
