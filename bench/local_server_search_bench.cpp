// The LAN searches over a /24 of silent hosts, in a network namespace of the
// program's own (it needs root, as inside the build's sandbox): 10.99.0.1 and
// 10.99.0.5 are this host, on one end of a veth pair, and every other address
// of 10.99.0.0/24 has a fixed neighbour entry on the far end, where nothing
// answers, so that its connection attempts wait for their whole time-out as
// on a venue's network. A listener answers on 10.99.0.5.
//   bench/local_server_search_bench
// Measured, medians of five runs (the printers' search, of three) after one warm-up, each beside the floor
// that no code of the terminal runs: every host tried at once by plain
// non-blocking connects, waiting one connect time-out.
// - the local-server search sweep (1 s per attempt): goal under 3 s;
// - the printers' LAN search (5 s per attempt, every host at once): goal
//   within 1.1 times its floor.
// The program fails when a goal is missed; it stops itself after 180 s.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "display/settings/local_server/local_server_network.h"
#include "hardware/printing/printer_lan_services.h"

namespace {

constexpr int kRuns = 5;
const char* const kPrefix = "10.99.0.";

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

// The namespace and its silent network.
bool makeSilentNetwork() {
  if (unshare(CLONE_NEWNET) != 0) return false;
  if (!run("ip link set lo up && ip link add vh type veth peer name vs && ip link set vs up && ip link set vh up"))
    return false;
  if (!run(std::string("ip addr add ") + kPrefix + "1/24 dev vh && ip addr add " + kPrefix + "5/24 dev vh"))
    return false;
  // The far end's hardware address, as `ip` shows it ("link/ether aa:bb:...").
  std::string mac;
  if (FILE* out = popen("ip -o link show vs", "r")) {
    char line[512] = {};
    const std::string shown = fgets(line, sizeof line, out) ? line : "";
    pclose(out);
    const auto at = shown.find("link/ether ");
    if (at != std::string::npos) mac = shown.substr(at + 11, 17);
  }
  if (mac.size() != 17) return false;
  std::string neighbours;
  for (int n = 2; n <= 254; ++n) {
    if (n == 5) continue;
    neighbours += std::string("neigh replace ") + kPrefix + std::to_string(n) + " lladdr " + mac +
                  " dev vh nud permanent\n";
  }
  FILE* batch = popen("ip -batch -", "w");
  if (!batch) return false;
  std::fputs(neighbours.c_str(), batch);
  return pclose(batch) == 0;
}

// Every host of the /24 tried at once with plain non-blocking connects;
// answers when each has connected, failed, or the time-out passed.
qint64 floorMicros(int timeoutMs, quint16 port) {
  QElapsedTimer timer;
  timer.start();
  std::vector<pollfd> waiting;
  for (int n = 1; n <= 255; ++n) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, (std::string(kPrefix) + std::to_string(n)).c_str(), &address.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 || errno != EINPROGRESS) {
      close(fd);
      continue;
    }
    waiting.push_back({fd, POLLOUT, 0});
  }
  while (!waiting.empty()) {
    const qint64 left = timeoutMs - timer.elapsed();
    if (left <= 0) break;
    if (poll(waiting.data(), waiting.size(), static_cast<int>(left)) <= 0) continue;
    for (auto it = waiting.begin(); it != waiting.end();) {
      if (it->revents == 0) {
        ++it;
        continue;
      }
      close(it->fd);
      it = waiting.erase(it);
    }
  }
  for (const pollfd& p : waiting) close(p.fd);
  return timer.nsecsElapsed() / 1000;
}

qint64 median(std::vector<qint64> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Figure {
  const char* name;
  qint64 micros;
  qint64 floor;
  qsizetype found;
  bool met;
  const char* goal;
};

Figure measure(const char* name, const char* goal, int timeoutMs, quint16 port, int runs,
               const std::function<QStringList()>& search, const std::function<bool(qint64, qint64)>& met) {
  search();  // warm-up
  floorMicros(timeoutMs, port);
  std::vector<qint64> searches, floors;
  qsizetype found = 0;
  for (int r = 0; r < runs; ++r) {
    QElapsedTimer timer;
    timer.start();
    found = search().size();
    searches.push_back(timer.nsecsElapsed() / 1000);
    floors.push_back(floorMicros(timeoutMs, port));
  }
  const qint64 m = median(searches);
  const qint64 f = median(floors);
  return {name, m, f, found, met(m, f) && found == 1, goal};
}

}  // namespace

int main(int argc, char** argv) {
  alarm(180);  // bounded, whatever the network does
  if (!makeSilentNetwork()) {
    std::fprintf(stderr, "local_server_search_bench: needs root for a network namespace of its own\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  QTcpServer listener;
  if (!listener.listen(QHostAddress(QString::fromLatin1(kPrefix) + QLatin1Char('5')), 0)) {
    std::fprintf(stderr, "local_server_search_bench: no listener on %s5\n", kPrefix);
    return 2;
  }
  const quint16 port = listener.serverPort();
  const QString searchedFrom = QString::fromLatin1(kPrefix) + QStringLiteral("1");

  std::vector<Figure> figures;
  figures.push_back(measure(
      "local-server sweep", "under 3 s", LocalServerNetwork::kConnectTimeoutMs, port, kRuns,
      [&] {
        return QCoro::waitFor(LocalServerNetwork::sweep(searchedFrom, port, [](QString host, quint16 p) {
          return LocalServerNetwork::acceptsConnection(std::move(host), p);
        }));
      },
      [](qint64 micros, qint64) { return micros < 3'000'000; }));
  figures.push_back(measure(
      "printers' LAN search", "within 1.1x floor", PrinterLanServices::kConnectTimeoutMs, port, 3,
      [&] {
        return QCoro::waitFor(PrinterLanServices::probe(PrinterLanServices::networkHosts(searchedFrom), port))
            .filter(QString::fromLatin1(kPrefix));
      },
      [](qint64 micros, qint64 floor) { return micros <= floor * 1.1; }));

  std::printf("%-22s %12s %12s %7s %6s  %s (253 silent hosts; medians of %d runs, the printers' of 3)\n", "search",
              "time us", "floor us", "ratio", "found", "goal", kRuns);
  bool allMet = true;
  for (const Figure& f : figures) {
    std::printf("%-22s %12lld %12lld %7.2f %6lld  %s%s\n", f.name, static_cast<long long>(f.micros),
                static_cast<long long>(f.floor), static_cast<double>(f.micros) / f.floor,
                static_cast<long long>(f.found), f.goal, f.met ? "" : "  MISSED");
    allMet = allMet && f.met;
  }
  return allMet ? 0 : 1;
}
