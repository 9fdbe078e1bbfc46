#pragma once

#include <QHostAddress>

#include <memory>

#include <qcoro/qcorotask.h>

class QHttpServer;

// The HTTP server by which this terminal serves the other terminals of its
// venue. It listens on all interfaces (the venue's terminals need it); its
// routes come with the local server's features, until then every request is
// answered "not found".
class AppLocalServer {
 public:
  static constexpr quint16 kDefaultPort = 36500;

  static AppLocalServer& instance();
  ~AppLocalServer();

  // True once listening; false after logging the failure (class
  // "AppLocalServer", method "init"). Port 0 takes a free port.
  QCoro::Task<bool> init(quint16 port = kDefaultPort, QHostAddress address = QHostAddress::Any);
  void stop();

  bool isListening() const { return port_ != 0; }
  // The port listened on; 0 when not listening.
  quint16 port() const { return port_; }

 private:
  AppLocalServer();

  std::unique_ptr<QHttpServer> server_;
  quint16 port_ = 0;
};
