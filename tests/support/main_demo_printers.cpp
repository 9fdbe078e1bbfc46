// The demo venue's network printers on 127.0.0.1: each receives ESC/POS jobs
// as a LAN printer would and keeps every job under the output folder as its
// bytes, its readable text and a picture of the paper. Used by scripts/run.
//   velmar-demo-printers --out <folder> [--printer name=port ...] [--paper 576]
// Without --printer it serves the demo venue's own printers (demo_printers.h).
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

#include <csignal>
#include <memory>
#include <vector>

#include "support/demo_printers.h"
#include "support/fake_network_printer.h"
#include "support/printout_folder.h"

int main(int argc, char** argv) {
  // It draws pages, never windows.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("velmar-demo-printers"));
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOption(
      {QStringLiteral("out"), QStringLiteral("Folder for the printouts."), QStringLiteral("folder")});
  parser.addOption({QStringLiteral("printer"), QStringLiteral("A printer as name=port (repeatable)."),
                    QStringLiteral("name=port")});
  parser.addOption({QStringLiteral("paper"),
                    QStringLiteral("Printable width in dots (576 for 80 mm, 384 for 58 mm)."),
                    QStringLiteral("dots"), QStringLiteral("576")});
  parser.process(app);
  const QString out = parser.value(QStringLiteral("out"));
  if (out.isEmpty()) {
    QTextStream(stderr) << "--out is required" << Qt::endl;
    return 1;
  }
  QStringList printers = parser.values(QStringLiteral("printer"));
  if (printers.isEmpty()) {
    for (const DemoPrinterPort& printer : kDemoPrinterPorts)
      printers << QString::fromLatin1(printer.name) + QLatin1Char('=') + QString::number(printer.port);
  }
  const int paper = parser.value(QStringLiteral("paper")).toInt();
  if (paper < 96 || paper > 2048) {
    QTextStream(stderr) << "--paper takes a width of 96 to 2048 dots" << Qt::endl;
    return 1;
  }

  std::vector<std::unique_ptr<FakeNetworkPrinter>> listening;
  std::vector<std::unique_ptr<PrintoutFolder>> folders;
  for (const QString& entry : printers) {
    const QString name = entry.section(QLatin1Char('='), 0, 0);
    bool ok = false;
    const uint port = entry.section(QLatin1Char('='), 1).toUInt(&ok);
    if (name.isEmpty() || !ok || port == 0 || port > 65535) {
      QTextStream(stderr) << "--printer takes name=port, not " << entry << Qt::endl;
      return 1;
    }
    auto printer = std::make_unique<FakeNetworkPrinter>(static_cast<quint16>(port));
    if (!printer->isListening()) {
      QTextStream(stderr) << "cannot listen on 127.0.0.1:" << port << " for the printer " << name << Qt::endl;
      return 1;
    }
    auto folder = std::make_unique<PrintoutFolder>(out, name, paper);
    PrintoutFolder* keeper = folder.get();
    printer->onJob([keeper, name](const QByteArray& job) {
      const QString kept = keeper->keep(job);
      QTextStream(stdout) << (kept.isEmpty() ? QStringLiteral("could not keep a job of ") + name
                                             : QStringLiteral("printed on ") + name + QStringLiteral(": ") +
                                                   kept + QStringLiteral(".txt"))
                          << Qt::endl;
    });
    QTextStream(stdout) << "Demo printer " << name << " at 127.0.0.1:" << port << Qt::endl;
    listening.push_back(std::move(printer));
    folders.push_back(std::move(folder));
  }
  QTextStream(stdout) << "Printouts go to " << out << Qt::endl;
  std::signal(SIGTERM, [](int) { std::_Exit(0); });
  return app.exec();
}
