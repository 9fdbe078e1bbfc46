#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

// How a client terminal finds and checks the venue's local server: the
// address its search starts from, the sweep of that address's /24 network
// and the status probe. The network is reached only through these functions,
// so that tests sweep loopback addresses alone.
namespace LocalServerNetwork {

inline constexpr quint16 kHttpPort = 36500;
inline constexpr int kConnectTimeoutMs = 1000;
// Hosts probed one after another in one group. Groups of two keep a /24
// of silent hosts to two connect time-outs (about 2 s) where groups of ten
// took ten.
inline constexpr int kGroupSize = 2;

// One network interface as the search sees it: its name, its IPv4 addresses
// in the system's order, and whether it is the loopback interface.
struct InterfaceAddresses {
  QString name;
  QStringList ipv4;
  bool loopback = false;
};

// The device's interfaces, read from the system.
std::vector<InterfaceAddresses> systemInterfaces();

// The address the search starts from: the first of "tun0", else of "wlan0",
// else of the first other interface; an interface that matches but has no
// address ends the choice without one. The loopback interface never counts.
std::optional<QString> searchAddress(const std::vector<InterfaceAddresses>& interfaces);

// The host numbers 1 to 255 in ascending groups of kGroupSize (the last one
// shorter), probed one group beside the other.
std::vector<std::vector<int>> hostGroups();

// Whether `host` accepts a TCP connection on `port` within `timeoutMs`; the
// connection is closed at once.
using Probe = std::function<QCoro::Task<bool>(QString host, quint16 port)>;
QCoro::Task<bool> acceptsConnection(QString host, quint16 port, int timeoutMs = kConnectTimeoutMs);

// Sweeps the /24 network of `address` on `port`: the addresses that
// accepted, in the order they answered.
QCoro::Task<QStringList> sweep(QString address, quint16 port, Probe probe);

// A host the operator may connect to: a dotted IPv4 address, or an "https"
// address with a host of its own. Anything else would make the terminal
// talk to a place nobody chose.
bool acceptableHost(const QString& host);

// Where the status of the server at `host` is asked: "http://" + host +
// ":" + port for an IPv4 address, the "https" address itself otherwise,
// followed by "/api/v1.9/getStatus".
QString statusAddress(const QString& host, quint16 port = kHttpPort);

// The "dbtype" that a status answer names when it is one the terminal can
// talk to ("sqlite" or "mysql"); none otherwise.
std::optional<QString> databaseType(const QByteArray& body);

// GETs `url` with a receive time-out of one second; the body of a 2xx
// answer, and throws on anything else.
QCoro::Task<QByteArray> fetchStatus(QString url, int timeoutMs = kConnectTimeoutMs);

}  // namespace LocalServerNetwork
