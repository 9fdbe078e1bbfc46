#include "display/settings/local_server/local_server_network.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>

#include <chrono>
#include <memory>
#include <stdexcept>

#include <qcoro/qcoronetworkreply.h>

#include "core/async/later_deleted.h"
#include "core/async/signal_wait.h"
#include "core/json/json.h"

namespace LocalServerNetwork {

std::vector<InterfaceAddresses> systemInterfaces() {
  std::vector<InterfaceAddresses> found;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    InterfaceAddresses entry;
    entry.name = interface.name();
    entry.loopback = interface.flags().testFlag(QNetworkInterface::IsLoopBack);
    for (const QNetworkAddressEntry& address : interface.addressEntries()) {
      if (address.ip().protocol() == QAbstractSocket::IPv4Protocol) entry.ipv4 << address.ip().toString();
    }
    found.push_back(std::move(entry));
  }
  return found;
}

std::optional<QString> searchAddress(const std::vector<InterfaceAddresses>& interfaces) {
  const auto named = [&](const QString& name) -> const InterfaceAddresses* {
    for (const InterfaceAddresses& interface : interfaces) {
      if (!interface.loopback && interface.name == name) return &interface;
    }
    return nullptr;
  };
  const InterfaceAddresses* chosen = named(QStringLiteral("tun0"));
  if (!chosen) chosen = named(QStringLiteral("wlan0"));
  if (!chosen) {
    for (const InterfaceAddresses& interface : interfaces) {
      if (interface.loopback || interface.ipv4.isEmpty()) continue;
      chosen = &interface;
      break;
    }
  }
  if (!chosen || chosen->ipv4.isEmpty()) return std::nullopt;
  return chosen->ipv4.first();
}

std::vector<std::vector<int>> hostGroups() {
  std::vector<std::vector<int>> groups;
  for (int first = 1; first <= 255; first += kGroupSize) {
    std::vector<int> group;
    for (int host = first; host < first + kGroupSize && host <= 255; ++host) group.push_back(host);
    groups.push_back(std::move(group));
  }
  return groups;
}

QCoro::Task<bool> acceptsConnection(QString host, quint16 port, int timeoutMs) {
  QTcpSocket socket;
  socket.connectToHost(host, port);
  QDeadlineTimer deadline(timeoutMs);
  // A refusal ends the wait at once, as a connection does.
  while (socket.state() != QAbstractSocket::ConnectedState && socket.state() != QAbstractSocket::UnconnectedState) {
    const qint64 left = deadline.remainingTime();
    if (left <= 0) break;
    if (!co_await signalWait(&socket, &QAbstractSocket::stateChanged, std::chrono::milliseconds(left))) break;
  }
  const bool connected = socket.state() == QAbstractSocket::ConnectedState;
  socket.abort();
  co_return connected;
}

namespace {

QCoro::Task<> sweepGroup(QString prefix, std::vector<int> hosts, quint16 port, Probe probe,
                         std::shared_ptr<QStringList> found) {
  for (const int host : hosts) {
    const QString address = prefix + QString::number(host);
    bool opened = false;
    try {
      opened = co_await probe(address, port);
    } catch (...) {
      opened = false;  // an address that cannot be reached is simply not listed
    }
    if (opened) found->append(address);
  }
}

}  // namespace

QCoro::Task<QStringList> sweep(QString address, quint16 port, Probe probe) {
  const QString prefix = address.left(address.lastIndexOf(QLatin1Char('.')) + 1);
  auto found = std::make_shared<QStringList>();
  // Every group starts at once (a task runs until it first waits) and is
  // awaited afterwards, so the groups probe side by side.
  std::vector<QCoro::Task<>> groups;
  for (std::vector<int>& hosts : hostGroups()) groups.push_back(sweepGroup(prefix, std::move(hosts), port, probe, found));
  for (QCoro::Task<>& group : groups) co_await group;
  co_return *found;
}

bool acceptableHost(const QString& host) {
  static const QRegularExpression dotted(QStringLiteral("^\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
  if (dotted.match(host).hasMatch()) {
    QHostAddress address;
    return address.setAddress(host) && address.protocol() == QAbstractSocket::IPv4Protocol;
  }
  const QUrl url(host, QUrl::StrictMode);
  return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
         url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment();
}

QString statusAddress(const QString& host, quint16 port) {
  QString base = host;
  if (!host.contains(QLatin1String("https"))) base = QStringLiteral("http://%1:%2").arg(host).arg(port);
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base + QStringLiteral("/api/") + QStringLiteral("v1.9") + QStringLiteral("/getStatus");
}

std::optional<QString> databaseType(const QByteArray& body) {
  const Json answer = json::parseOrNull(QString::fromUtf8(body));
  if (!answer.is_object()) return std::nullopt;
  const auto type = answer.find("dbtype");
  if (type == answer.end() || !type->is_string()) return std::nullopt;
  const QString name = json::qs(type->get<std::string>());
  if (name != QLatin1String("sqlite") && name != QLatin1String("mysql")) return std::nullopt;
  return name;
}

QCoro::Task<QByteArray> fetchStatus(QString url, int timeoutMs) {
  static QNetworkAccessManager* network = new QNetworkAccessManager();
  QNetworkRequest request{QUrl(url)};
  request.setTransferTimeout(timeoutMs);
  // This resumes inside the reply's finished signal, and an aborted reply
  // (the time-out) is still written to once that returns.
  const LaterDeleted<QNetworkReply> reply(co_await network->get(request));
  if (reply->error() != QNetworkReply::NoError) throw std::runtime_error(reply->errorString().toStdString());
  co_return reply->readAll();
}

}  // namespace LocalServerNetwork
