#pragma once

#include <QList>
#include <QNetworkInterface>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/clock.h"

// One network interface as the searches see it.
struct LanInterface {
  QString name;
  QString address;  // its first IPv4 address
  bool usable = true;  // up, running and not the loopback
};

struct LanProbeOptions {
  std::shared_ptr<Clock> clock;  // the process clock when null
  int timeoutMs = 5000;          // per connection attempt
  // The interfaces to search; this machine's when unset.
  std::function<std::vector<LanInterface>()> interfaces;
};

// Finds devices on the terminal's local networks by trying a TCP connection
// to every host of each /24 network; reports bare IPv4 addresses.
class PrinterLanServices {
 public:
  static constexpr quint16 kPrinterPort = 9100;
  static constexpr int kConnectTimeoutMs = 5000;

  using Options = LanProbeOptions;

  // The addresses with the port open, in the order their connections
  // succeed: given hosts are tried at once; without hosts, the /24 network
  // of the preferred interface. None when the probing failed (logged).
  static QCoro::Task<std::optional<QStringList>> getServersStream(std::optional<QStringList> hosts = std::nullopt,
                                                                  quint16 port = kPrinterPort, Options options = {});
  // Payment devices on the /24 network of the preferred interface.
  static QCoro::Task<QStringList> onSearchServer(quint16 port, Options options = {});

  // This machine's interfaces that have an IPv4 address.
  static std::vector<LanInterface> systemInterfaces();
  // The address whose network the searches cover: that of "tun0", else of
  // "wlan0", else of the first other usable interface; none without one.
  static std::optional<QString> preferredAddress(const std::vector<LanInterface>& interfaces);

  // Tries every host at the same time, each with the time-out; an attempt
  // that connects is closed at once without sending anything.
  static QCoro::Task<QStringList> probe(QStringList hosts, quint16 port, Options options = {});

  // The first IPv4 address of each adapter named exactly so, in name order.
  static QStringList getInterfaceIPAddress(const QList<QNetworkInterface>& interfaces, const QStringList& names);
  // The first IPv4 address of every adapter that is up and not the loopback.
  static QStringList activeIPv4Addresses(const QList<QNetworkInterface>& interfaces);
  // Hosts 1 to 255 of the /24 network of an address.
  static QStringList networkHosts(const QString& address);
};
