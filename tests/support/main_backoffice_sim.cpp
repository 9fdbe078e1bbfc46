// The simulated back office on its own: serves the demo account on
// 127.0.0.1 until stopped. Used by scripts/run. Its port is not the terminal's
// own local server (36500) or push server (36501), so the demo can run beside
// them.
//   velmar-backoffice-sim [--port 36510] [--data <folder for its database>]
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "support/back_office_account.h"
#include "support/simulated_back_office.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("velmar-backoffice-sim"));
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOption({QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1."), QStringLiteral("port"),
                    QStringLiteral("36510")});
  parser.addOption({QStringLiteral("data"), QStringLiteral("Folder for the account's database."),
                    QStringLiteral("folder")});
  parser.process(app);

  SimulatedBackOffice server;
  try {
    server.serveAccount(std::make_shared<BackOfficeAccount>(QStringLiteral(":/support/fixtures/demo"),
                                                            parser.value(QStringLiteral("data"))));
  } catch (const std::exception& e) {
    QTextStream(stderr) << "cannot load the demo account: " << e.what() << Qt::endl;
    return 1;
  }
  if (!server.start(static_cast<quint16>(parser.value(QStringLiteral("port")).toUInt()))) {
    QTextStream(stderr) << "cannot listen on 127.0.0.1:" << parser.value(QStringLiteral("port")) << Qt::endl;
    return 1;
  }
  QTextStream(stdout) << "Simulated back office at " << server.apiBase() << " (demo login: demo.bistro / demo)"
                      << Qt::endl;
  return app.exec();
}
