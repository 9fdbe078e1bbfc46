#pragma once

#include <QHostAddress>

#include <memory>
#include <optional>

#include "platform/print_bridge/print_bridge_backend.h"

class QHttpServer;

// The local print bridge's HTTP side: "/getPrinterList" names the backend's
// printers, "/print" takes a job of text and picture blocks, and
// "/openCashDrawer" asks for a drawer pulse; the last two answer
// {"result": bool}. It listens on loopback only: whoever reaches it can print.
class PrintBridgeServer {
 public:
  static constexpr quint16 kDefaultPort = 8011;

  explicit PrintBridgeServer(std::shared_ptr<PrintBridgeBackend> backend);
  ~PrintBridgeServer();

  // The port listened on (a free one for 0), or 0 when it cannot listen.
  quint16 listen(quint16 port, const QHostAddress& address = QHostAddress::LocalHost);

  // The job of a "/print" body; none when the body is not one.
  static std::optional<PrintBridgeJob> parseJob(const QByteArray& body);
  // The lines of a text block's data "[a, b]".
  static QStringList textLines(const QString& data);

 private:
  std::shared_ptr<PrintBridgeBackend> backend_;
  std::unique_ptr<QHttpServer> server_;
};
