#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>

#include <functional>
#include <memory>

// A network printer on 127.0.0.1 at `port` (a random one for 0). It keeps
// the bytes of every connection; it can instead refuse connections (the port
// is closed), stall (accept and never read, so a large write cannot finish)
// or answer every connection with fixed status bytes.
class FakeNetworkPrinter {
 public:
  enum class Mode { accept, refuse, stall };

  explicit FakeNetworkPrinter(quint16 port = 0);
  ~FakeNetworkPrinter();

  bool isListening() const { return server_.isListening(); }
  quint16 port() const { return port_; }
  // Called with the bytes of each job once its connection has closed.
  void onJob(std::function<void(const QByteArray&)> handler) { onJob_ = std::move(handler); }
  void setMode(Mode mode);
  void setStatusAnswer(QByteArray bytes) { statusAnswer_ = std::move(bytes); }

  int connectionCount() const { return int(received_.size()); }
  // The bytes of connection `index` (in the order of acceptance).
  QByteArray received(int index) const { return *received_.at(index); }
  // Spins the event loop until `count` connections have been closed by the peer.
  bool waitForClosedConnections(int count, int timeoutMs = 5000);
  // The closed connections that carried bytes: the jobs, without the
  // terminal's probes, which connect and close without a word.
  bool waitForJobs(int count, int timeoutMs = 5000);
  QByteArray job(int index) const { return jobs_.at(index); }

 private:
  void listen();
  void accept();

  QTcpServer server_;
  quint16 port_ = 0;
  Mode mode_ = Mode::accept;
  QByteArray statusAnswer_;
  QList<std::shared_ptr<QByteArray>> received_;
  int closed_ = 0;
  QList<QByteArray> jobs_;
  std::function<void(const QByteArray&)> onJob_;
};
