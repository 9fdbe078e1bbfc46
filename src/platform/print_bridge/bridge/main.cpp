#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>
#include <QTimer>

#include <cerrno>
#include <csignal>

#include <memory>

#include "platform/print_bridge/bridge/qt_print_backend.h"
#include "platform/print_bridge/print_bridge_server.h"

// The terminal's local print bridge: serves the printers of this computer
// over HTTP on loopback, at the port the Windows printer rows name.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("velmar-print-bridge"));
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free one)."),
                                      QStringLiteral("port"), QString::number(PrintBridgeServer::kDefaultPort));
  parser.addOption(portOption);
  const QCommandLineOption terminalOption(QStringLiteral("terminal-pid"),
                                          QStringLiteral("Quit when the process of this id has ended."),
                                          QStringLiteral("pid"));
  parser.addOption(terminalOption);
  parser.process(app);
  bool ok = false;
  const uint port = parser.value(portOption).toUInt(&ok);
  if (!ok || port > 65535) {
    QTextStream(stderr) << "velmar-print-bridge: not a port: " << parser.value(portOption) << '\n';
    return 2;
  }
  const qint64 terminal = parser.value(terminalOption).toLongLong();
  QTimer watch;
  if (terminal > 0) {
    QObject::connect(&watch, &QTimer::timeout, &app, [terminal] {
      if (::kill(pid_t(terminal), 0) != 0 && errno == ESRCH) QCoreApplication::quit();
    });
    watch.start(2000);
  }
  PrintBridgeServer server(std::make_shared<QtPrintBackend>());
  const quint16 listening = server.listen(quint16(port));
  if (listening == 0) {
    QTextStream(stderr) << "velmar-print-bridge: cannot listen on port " << port << '\n';
    return 1;
  }
  QTextStream(stdout) << "velmar-print-bridge listening on 127.0.0.1:" << listening << Qt::endl;
  return app.exec();
}
