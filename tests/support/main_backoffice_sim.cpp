// The simulated back office on its own: serves the demo account on
// 127.0.0.1 until stopped. Used by scripts/run. Its port is not the terminal's
// own local server (36500) or push server (36501), so the demo can run beside
// them.
//   velmar-backoffice-sim [--port 36510] [--socket-port 36511] [--data <folder>] [--reset] [--edition
//   0|1|2|3]
// The WebSocket channel listens on --socket-port (the HTTP port + 1 unless
// given) and answers the terminals' pings, as the back office's does; the
// account's "websocket.url" setting points the terminals at it.
// A card terminal that approves every sale listens on --pin-pad-port (the
// HTTP port + 3 unless given, its WebSocket side on the next port); a fresh
// day routes workplace 1's card payments to it.
// With --data the day (orders, payments, shifts, clock-ins, tokens) is kept in
// that folder across starts; it starts afresh from the demo fixtures when the
// folder holds none or --reset is given. A stop by SIGINT or SIGTERM leaves
// the database as one file.
// --edition stores "app.mode_interface" for every workplace of the demo, so the
// demo can be looked at as the Quenda (1), Tovel (2) or Yorv (3) edition; 0 goes
// back to Velmar. The Yorv edition's sales point masks phones as +44, the
// others' as +1; the venue's prices stay its own in every edition. A fresh
// day's orders are priced by the venue's price increase, as a terminal
// would have stored them.
// A business that signs up ("Sign up" on the sign-in) is an account of its
// own, kept in <folder>/signups; --reset forgets it.
// GET /demo/hold-writes?seconds=N (a developer's tool) makes the back office
// hang on every write from then on: each is stored as it comes and answered N
// seconds later; seconds=0 answers at once again. E.g.
//   curl '127.0.0.1:36510/demo/hold-writes?seconds=60'
// VELMAR_DEMO_SEED_HOUR=HH:MM (a developer's tool) lays a fresh day out as if
// it began at that hour of today, so that the terminal can be looked at
// before the day's clock events and payments, as a terminal whose clock lags
// its back office's would be.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QTextStream>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

#include "core/clock.h"
#include "support/back_office_account.h"
#include "support/demo_day.h"
#include "support/demo_order_prices.h"
#include "support/fake_pin_pad.h"
#include "support/simulated_back_office.h"
#include "support/simulated_socket_endpoint.h"

namespace {

int stopPipe[2] = {-1, -1};

void askToStop(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(stopPipe[1], &byte, 1);
}

// SIGINT and SIGTERM end the event loop, so that the account closes its
// database as a clean stop.
void stopOnSignals(QCoreApplication& app) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, stopPipe) != 0) return;
  auto* notifier = new QSocketNotifier(stopPipe[0], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
  struct sigaction action = {};
  action.sa_handler = askToStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// The kiosk's start picture, served here and named by the kiosk's settings
// unless the day names one of its own, so that the demo kiosk opens on a
// picture rather than a blank page. No words: it is the venue's picture in
// every language.
void serveDemoKioskPicture(SimulatedBackOffice& server) {
  static const QByteArray picture = QByteArrayLiteral(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" height=\"1920\" viewBox=\"0 0 1080 1920\">"
      "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
      "<stop offset=\"0\" stop-color=\"#4DB6AC\"/><stop offset=\"1\" stop-color=\"#00695C\"/>"
      "</linearGradient></defs>"
      "<rect width=\"1080\" height=\"1920\" fill=\"url(#g)\"/>"
      "<circle cx=\"540\" cy=\"860\" r=\"330\" fill=\"#FFFFFF\" opacity=\"0.95\"/>"
      "<circle cx=\"540\" cy=\"860\" r=\"250\" fill=\"none\" stroke=\"#B2DFDB\" stroke-width=\"18\"/>"
      "<rect x=\"130\" y=\"600\" width=\"26\" height=\"520\" rx=\"13\" fill=\"#FFFFFF\"/>"
      "<rect x=\"100\" y=\"600\" width=\"86\" height=\"170\" rx=\"20\" fill=\"#FFFFFF\"/>"
      "<rect x=\"924\" y=\"600\" width=\"30\" height=\"520\" rx=\"15\" fill=\"#FFFFFF\"/>"
      "<ellipse cx=\"939\" cy=\"700\" rx=\"46\" ry=\"110\" fill=\"#FFFFFF\"/>"
      "<circle cx=\"540\" cy=\"1540\" r=\"90\" fill=\"#FFFFFF\" opacity=\"0.35\"/>"
      "<circle cx=\"540\" cy=\"1540\" r=\"48\" fill=\"#FFFFFF\"/>"
      "</svg>");
  const QString path = QStringLiteral("/demo/kiosk-start.svg");
  server.on(path, [](const RecordedRequest&) {
    ScriptedReply reply;
    reply.body = picture;
    reply.contentType = "image/svg+xml";
    return reply;
  });
  BackOfficeAccount* account = server.account();
  if (!account) return;
  const std::string address = (server.baseUrl() + path).toStdString();
  Json rows = account->rows(QStringLiteral("c_base_config"), QStringLiteral("key_name = 'interface.kiosk'"));
  Json changed = Json::array();
  for (Json& row : rows) {
    Json options = Json::parse(row.value("key_value", std::string()), nullptr, false);
    if (!options.is_object()) continue;
    const std::string named = options.value("main_image_url", std::string());
    // A kept day may name this picture on another port.
    if (!named.empty() && named.find(path.toStdString()) == std::string::npos) continue;
    if (named == address) continue;
    options["main_image_url"] = address;
    row["key_value"] = options.dump();
    row["dtedit"] = BackOfficeAccount::now().toStdString();
    changed.push_back(row);
  }
  if (!changed.empty()) account->putRows(QStringLiteral("c_base_config"), changed);
}

// The developer's switch that makes the back office hang on writes.
void serveWriteHold(SimulatedBackOffice& server) {
  server.on(QStringLiteral("/demo/hold-writes"), [&server](const RecordedRequest& request) {
    bool number = false;
    const int seconds = request.query.queryItemValue(QStringLiteral("seconds")).toInt(&number);
    if (!number || seconds < 0 || seconds > 3600) {
      return ScriptedReply::ofJson(Json{{"error", "seconds takes 0 to 3600"}}, 400);
    }
    server.holdWrites(seconds * 1000);
    QTextStream(stdout) << (seconds ? QStringLiteral("Writes are answered %1 s late").arg(seconds)
                                    : QStringLiteral("Writes are answered at once"))
                        << Qt::endl;
    return ScriptedReply::ofJson(Json{{"held_seconds", seconds}});
  });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("velmar-backoffice-sim"));
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOption({QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1."), QStringLiteral("port"),
                    QStringLiteral("36510")});
  parser.addOption({QStringLiteral("data"), QStringLiteral("Folder for the account's database."),
                    QStringLiteral("folder")});
  parser.addOption({QStringLiteral("socket-port"),
                    QStringLiteral("Port of the WebSocket channel on 127.0.0.1."), QStringLiteral("port")});
  parser.addOption(
      {QStringLiteral("pin-pad-port"),
       QStringLiteral("TCP port of the demo's card terminal on 127.0.0.1 (the HTTP port + 3 unless "
                      "given; its WebSocket one follows it)."),
       QStringLiteral("port")});
  parser.addOption({QStringLiteral("reset"), QStringLiteral("Start the day afresh from the demo fixtures.")});
  parser.addOption({QStringLiteral("edition"), QStringLiteral("The demo workplaces' edition (0 to 3)."),
                    QStringLiteral("code")});
  parser.process(app);
  stopOnSignals(app);

  SimulatedBackOffice server;
  const quint16 httpPort = static_cast<quint16>(parser.value(QStringLiteral("port")).toUInt());
  const quint16 pinPadPort = parser.isSet(QStringLiteral("pin-pad-port"))
                                 ? static_cast<quint16>(parser.value(QStringLiteral("pin-pad-port")).toUInt())
                                 : static_cast<quint16>(httpPort + 3);
  FakePinPad pinPad;
  pinPad.answer(demoPinPadApproves);
  if (!pinPad.start(pinPadPort, static_cast<quint16>(pinPadPort + 1))) {
    QTextStream(stderr) << "cannot listen on 127.0.0.1:" << pinPadPort << " for the demo's card terminal"
                        << Qt::endl;
    return 1;
  }
  const QString data = parser.value(QStringLiteral("data"));
  // The businesses that signed up in the demo, each in a folder of its own.
  const QString signUps = data.isEmpty() ? QString() : data + QStringLiteral("/signups");
  if (parser.isSet(QStringLiteral("reset")) && !data.isEmpty()) {
    BackOfficeAccount::removeDay(data);
    QDir(signUps).removeRecursively();
  }
  try {
    auto account = std::make_shared<BackOfficeAccount>(QStringLiteral(":/support/fixtures/demo"), data);
    if (data.isEmpty()) {
      QTextStream(stdout) << "The back office's day is not kept (no --data folder)" << Qt::endl;
    } else if (account->resumed()) {
      QTextStream(stdout) << "The back office goes on with the day kept in " << data
                          << " (--reset starts afresh)" << Qt::endl;
      if (account->fixturesChanged()) {
        QTextStream(stdout) << "The demo's fixtures changed since that day began; --reset takes the new ones"
                            << Qt::endl;
      }
    } else {
      QTextStream(stdout) << "The back office starts a fresh day in " << data << Qt::endl;
    }
    std::optional<QString> edition;
    if (parser.isSet(QStringLiteral("edition"))) edition = parser.value(QStringLiteral("edition"));
    std::optional<QDateTime> seededAt;
    const QString seedHour = qEnvironmentVariable("VELMAR_DEMO_SEED_HOUR");
    if (!seedHour.isEmpty()) {
      const QTime hour = QTime::fromString(seedHour, QStringLiteral("HH:mm"));
      if (!hour.isValid()) {
        QTextStream(stderr) << "VELMAR_DEMO_SEED_HOUR takes HH:MM" << Qt::endl;
        return 1;
      }
      seededAt = QDateTime(Clock::instance().now().date(), hour);
      QTextStream(stdout) << "A fresh day is laid out as if it began at " << seedHour << Qt::endl;
    }
    if (!startDemoDay(*account, pinPadPort, edition, seededAt)) {
      QTextStream(stderr) << "--edition takes 0, 1, 2 or 3" << Qt::endl;
      return 1;
    }
    // A fresh day's orders at the prices a terminal under the venue's price
    // rule would have stored.
    if (!account->resumed()) priceDemoOrdersByRule(*account);
    server.serveAccount(std::move(account));
    if (!signUps.isEmpty()) server.keepSignUpsIn(signUps);
  } catch (const std::exception& e) {
    QTextStream(stderr) << "cannot load the demo account: " << e.what() << Qt::endl;
    return 1;
  }
  if (!server.start(httpPort)) {
    QTextStream(stderr) << "cannot listen on 127.0.0.1:" << parser.value(QStringLiteral("port")) << Qt::endl;
    return 1;
  }
  const quint16 socketPort = parser.isSet(QStringLiteral("socket-port"))
                                 ? static_cast<quint16>(parser.value(QStringLiteral("socket-port")).toUInt())
                                 : static_cast<quint16>(server.port() + 1);
  if (!server.openDemoChannel(socketPort)) {
    QTextStream(stderr) << "cannot listen on 127.0.0.1:" << socketPort << " for the WebSocket channel"
                        << Qt::endl;
    return 1;
  }
  server.serveStoreApps();
  serveDemoKioskPicture(server);
  serveWriteHold(server);
  QTextStream(stdout) << "Simulated back office at " << server.apiBase() << ", its WebSocket channel at "
                      << server.socketEndpoint().url() << ", its card terminal at 127.0.0.1:" << pinPadPort
                      << " (demo login: demo.bistro / demo)" << Qt::endl;
  return app.exec();
}
