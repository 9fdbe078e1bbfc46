#include "hardware/printing/printer_lan_services.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>

#include <qcoro/qcorotimer.h>

#include "core/async/guarded.h"
#include "core/errors/logged.h"

namespace {

const QString kLanServicesClass = QStringLiteral("HardwareSettingsUtils");
constexpr int kPollMs = 20;

std::optional<QString> firstIPv4(const QNetworkInterface& interface) {
  for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
    if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) return entry.ip().toString();
  }
  return std::nullopt;
}

}  // namespace

// One round of attempts; over when every attempt has ended or the time-out passed.
struct ProbeRound {
  QStringList open;
  int pending = 0;
  bool over = false;
  QObject sockets;

  void attemptEnded() {
    if (--pending == 0) over = true;
  }
};

QStringList PrinterLanServices::getInterfaceIPAddress(const QList<QNetworkInterface>& interfaces,
                                                      const QStringList& names) {
  QStringList addresses;
  for (const QString& name : names) {
    for (const QNetworkInterface& interface : interfaces) {
      if (interface.name() != name && interface.humanReadableName() != name) continue;
      if (const auto address = firstIPv4(interface)) addresses << *address;
      break;
    }
  }
  return addresses;
}

QStringList PrinterLanServices::activeIPv4Addresses(const QList<QNetworkInterface>& interfaces) {
  QStringList addresses;
  for (const QNetworkInterface& interface : interfaces) {
    const auto flags = interface.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
        flags.testFlag(QNetworkInterface::IsLoopBack)) {
      continue;
    }
    if (const auto address = firstIPv4(interface)) addresses << *address;
  }
  return addresses;
}

QStringList PrinterLanServices::networkHosts(const QString& address) {
  const int dot = address.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return {};
  const QString prefix = address.left(dot + 1);
  QStringList hosts;
  for (int n = 1; n <= 255; ++n) hosts << prefix + QString::number(n);
  return hosts;
}

QCoro::Task<QStringList> PrinterLanServices::probe(QStringList hosts, quint16 port, Options options) {
  if (hosts.isEmpty()) co_return QStringList{};
  std::shared_ptr<Clock> clock =
      options.clock ? options.clock : Clock::shared();
  auto round = std::make_shared<ProbeRound>();
  round->pending = int(hosts.size());
  std::vector<QPointer<QTcpSocket>> sockets;
  for (const QString& host : hosts) {
    auto* socket = new QTcpSocket(&round->sockets);
    sockets.emplace_back(socket);
    ProbeRound* r = round.get();
    QObject::connect(socket, &QTcpSocket::connected, socket, [r, socket, host] {
      socket->setProperty("ended", true);
      if (!r->over) r->open << host;
      socket->abort();
      r->attemptEnded();
    });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [r, socket] {
      // An abort after connecting reports an error too; count each attempt once.
      if (socket->property("ended").toBool()) return;
      socket->setProperty("ended", true);
      r->attemptEnded();
    });
    socket->connectToHost(host, port);
  }
  // The time limit ends with the round: a scan whose hosts all answered
  // early leaves no timer running.
  std::unique_ptr<Clock::Alarm> deadline = clock->alarm(options.timeoutMs, [weak = std::weak_ptr<ProbeRound>(round)] {
    if (auto r = weak.lock()) r->over = true;
  });
  // The attempts report through the event loop; looking every few
  // milliseconds costs nothing beside the seconds a network takes.
  while (!round->over) co_await QCoro::sleepFor(std::chrono::milliseconds(kPollMs));
  for (const auto& socket : sockets) {
    if (socket) socket->abort();
  }
  co_return QStringList(round->open);
}

std::vector<LanInterface> PrinterLanServices::systemInterfaces() {
  std::vector<LanInterface> found;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    const std::optional<QString> address = firstIPv4(interface);
    if (!address) continue;
    const auto flags = interface.flags();
    const bool usable = flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
                        !flags.testFlag(QNetworkInterface::IsLoopBack);
    found.push_back({interface.name(), *address, usable});
  }
  return found;
}

std::optional<QString> PrinterLanServices::preferredAddress(const std::vector<LanInterface>& interfaces) {
  for (const char* name : {"tun0", "wlan0"}) {
    for (const LanInterface& i : interfaces) {
      if (i.usable && i.name == QLatin1String(name)) return i.address;
    }
  }
  for (const LanInterface& i : interfaces) {
    if (i.usable) return i.address;
  }
  return std::nullopt;
}

namespace {

std::optional<QString> searchedAddress(const LanProbeOptions& options) {
  return PrinterLanServices::preferredAddress(options.interfaces ? options.interfaces()
                                                                 : PrinterLanServices::systemInterfaces());
}

}  // namespace

QCoro::Task<std::optional<QStringList>> PrinterLanServices::getServersStream(std::optional<QStringList> hosts,
                                                                             quint16 port, Options options) {
  std::vector<QStringList> rounds;
  if (hosts) {
    rounds.push_back(*hosts);
  } else if (const std::optional<QString> address = searchedAddress(options)) {
    rounds.push_back(networkHosts(*address));
  }
  co_return co_await logged(QString(kLanServicesClass), QStringLiteral("onSearchServerSecondTry"),
                            std::optional<QStringList>(), [&]() -> QCoro::Task<std::optional<QStringList>> {
                              QStringList found;
                              for (const QStringList& round : rounds) found << co_await probe(round, port, options);
                              co_return found;
                            });
}

QCoro::Task<QStringList> PrinterLanServices::onSearchServer(quint16 port, Options options) {
  const std::optional<QString> address = searchedAddress(options);
  if (!address) co_return QStringList{};
  co_return co_await probe(networkHosts(*address), port, options);
}
