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
// others' as +1.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

#include "support/back_office_account.h"
#include "support/back_office_payments.h"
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

// The demo's own orders, which a fresh day starts with: an open one at T3
// (2.5 portions of one dish, one of its two taxes taken off by exemption, and
// an order discount) in a shift open since the day began, and two closed,
// paid ones (one with voided lines), an open one at T2 on two guests, and a
// closed one of the day before whose card payment was voided; the tests'
// account starts without orders or shifts.
void putDemoOrders(BackOfficeAccount& account) {
  // The tables show the open orders of the open shift: the day starts with
  // the shift those orders belong to.
  account.putRows(QStringLiteral("d_changes"),
                  Json::array({Json{{"id", "9000"},
                                    {"idautomated_point", "1"},
                                    {"idworkplace", "1"},
                                    {"dtopen", BackOfficeAccount::now().toStdString()},
                                    {"dtclosed", nullptr},
                                    {"closed", "0"},
                                    {"mark_deleted", "0"}}}));
  const QDir orders(QStringLiteral(":/support/fixtures/demo/orders"));
  for (const QString& file : orders.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
    QFile table(orders.filePath(file));
    if (!table.open(QIODevice::ReadOnly)) continue;
    Json rows = Json::parse(table.readAll().toStdString(), nullptr, false);
    if (!rows.is_array()) continue;
    // Opened a moment ago, whenever the day begins.
    for (Json& row : rows) {
      for (const char* key : {"creationdt", "last_action_dt", "dt", "create_dt"}) {
        if (row.contains(key)) row[key] = BackOfficeAccount::now().toStdString();
      }
    }
    account.putRows(file.chopped(5), rows);
  }
  // The orders of the day before, for people to look at (a closed order
  // whose card payment was voided).
  const QDir day(QStringLiteral(":/support/fixtures/demo_day"));
  for (const QString& name : day.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
    QFile dayFile(day.filePath(name));
    if (!dayFile.open(QIODevice::ReadOnly)) continue;
    const QByteArray dayBytes = dayFile.readAll();
    const Json rows =
        Json::parse(dayBytes.constData(), dayBytes.constData() + dayBytes.size(), nullptr, false);
    if (rows.is_array()) account.putRows(name.chopped(5), rows);
  }
  // The closed and paid orders of the day (one with voided lines), the
  // closed order view and the reopen start from.
  QFile file(QStringLiteral(":/support/fixtures/demo/demo_orders.json"));
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.readAll();
  Json tables = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
  if (!tables.is_object()) return;
  const std::string now = BackOfficeAccount::now().toStdString();
  for (auto table = tables.begin(); table != tables.end(); ++table) {
    for (Json& row : *table) {
      for (auto value = row.begin(); value != row.end(); ++value) {
        if (*value == "now()") *value = now;
      }
    }
    account.putRows(QString::fromStdString(table.key()), *table);
  }
}

// The kitchen display's tickets, sent to the kitchen a while ago: a time
// "now-<seconds>" is that many seconds before the day begins.
void putDemoKitchenOrders(BackOfficeAccount& account) {
  const QDir kitchen(QStringLiteral(":/support/fixtures/demo/kitchen"));
  const QDateTime now = QDateTime::fromString(BackOfficeAccount::now(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  for (const QString& file : kitchen.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
    QFile table(kitchen.filePath(file));
    if (!table.open(QIODevice::ReadOnly)) continue;
    Json rows = Json::parse(table.readAll().toStdString(), nullptr, false);
    if (!rows.is_array()) continue;
    for (Json& row : rows) {
      for (auto value = row.begin(); value != row.end(); ++value) {
        if (!value->is_string()) continue;
        const QString text = QString::fromStdString(value->get<std::string>());
        if (!text.startsWith(QLatin1String("now-"))) continue;
        *value = now.addSecs(-text.mid(4).toLongLong()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
      }
    }
    account.putRows(file.chopped(5), rows);
  }
}

// More payment types for the demo's checkouts, beside cash, card and gift
// card (the tests' venue keeps those three).
void putDemoPaymentTypes(BackOfficeAccount& account) {
  Json rows = Json::array();
  const char* names[] = {"Voucher", "Bank transfer", "Check", "Loyalty points", "Mobile wallet"};
  for (int i = 0; i < 5; ++i) {
    rows.push_back(Json{{"id", std::to_string(33001 + i)},
                        {"guid", nullptr},
                        {"idout", nullptr},
                        {"idlink", ""},
                        {"parentid", "0"},
                        {"isgroup", "0"},
                        {"name", names[i]},
                        {"dtedit", "2026-01-10 09:00:00"},
                        {"mark_deleted", "0"}});
  }
  account.putRows(QStringLiteral("s_types_of_payment"), rows);
}

// The rows of one of the demo's own folders, a file per table.
void putDemoFolderRows(BackOfficeAccount& account, const QString& folder) {
  const QDir rowsFolder(folder);
  for (const QString& file : rowsFolder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
    QFile table(rowsFolder.filePath(file));
    if (!table.open(QIODevice::ReadOnly)) continue;
    const Json rows = Json::parse(table.readAll().toStdString(), nullptr, false);
    if (rows.is_array()) account.putRows(file.chopped(5), rows);
  }
}

// The reports' demo rows: the first pin pad closed its batch a day ago, a
// closed card check of the day still waits for its tip and had a part
// refunded, and Lena Novak's clock rows run out, in, out, in.
void putDemoBatches(BackOfficeAccount& account) {
  const QDir folder(QStringLiteral(":/support/fixtures/demo/reports"));
  const std::string now = BackOfficeAccount::now().toStdString();
  const QDateTime startsAt = QDateTime::fromString(BackOfficeAccount::now(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  const std::string closedAt =
      startsAt
          .addDays(-1)
          .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
          .toStdString();
  for (const QString& file : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
    QFile table(folder.filePath(file));
    if (!table.open(QIODevice::ReadOnly)) continue;
    Json rows = Json::parse(table.readAll().toStdString(), nullptr, false);
    if (!rows.is_array()) continue;
    for (Json& row : rows) {
      for (const char* key : {"creationdt", "dtclose", "last_action_dt", "dt", "dtedit"}) {
        if (!row.contains(key)) continue;
        // "now-<seconds>" is that many seconds before the day begins (the
        // clock rows of a shift).
        const QString text = row[key].is_string() ? QString::fromStdString(row[key].get<std::string>()) : QString();
        row[key] = text.startsWith(QLatin1String("now-")) ? startsAt.addSecs(-text.mid(4).toLongLong())
                                                               .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                               .toStdString()
                                                         : now;
      }
      if (row.contains("dtcreate")) row["dtcreate"] = closedAt;
    }
    account.putRows(file.chopped(5), rows);
  }
}

// The kiosk's own demo rows: modifier groups with minimums and maximums,
// products offered with others at zero and negative prices, tips in use and
// taken of the subtotal with its taxes, and the presets beside the venue's
// percentages (none, one that comes to less than 0.1 on a small order, the
// customer's own).
void putDemoKioskTips(BackOfficeAccount& account) {
  putDemoFolderRows(account, QStringLiteral(":/support/fixtures/demo/kiosk"));
}

// The guest-facing displays' settings: the customer display in the side
// menu and the welcome picture, kept apart from the venue's shared tables.
void putDemoGuestDisplays(BackOfficeAccount& account) {
  putDemoFolderRows(account, QStringLiteral(":/support/fixtures/demo/guest"));
}

// The demo's card terminal: a pin pad on loopback that approves every sale
// it is asked for, and the workplace's card payments routed to it.
void putDemoPinPad(BackOfficeAccount& account, quint16 tcpPort) {
  account.putRows(QStringLiteral("s_payment_devices"),
                  Json::array({Json{{"id", "9100"},
                                    {"guid", ""},
                                    {"idout", ""},
                                    {"idlink", ""},
                                    {"parentid", "0"},
                                    {"isgroup", "0"},
                                    {"name", "Demo pin pad"},
                                    {"dtedit", BackOfficeAccount::now().toStdString()},
                                    {"mark_deleted", "0"},
                                    {"ip", "127.0.0.1"},
                                    {"mac", ""},
                                    {"type_provider", "neteviaPinPad"},
                                    {"type_of_payment_device", ""},
                                    {"port", QString::number(tcpPort).toStdString()},
                                    {"extra", ""}}}));
  // A second card device on the same pin pad, so that a card payment asks
  // which one to use.
  Json second = account.rows(QStringLiteral("s_payment_devices"), QStringLiteral("id = 9100")).at(0);
  second["id"] = "35100";
  second["name"] = "Demo pin pad 2";
  account.putRows(QStringLiteral("s_payment_devices"), Json::array({second}));
  const Json settings = Json{
      {"paymentSettings", Json::array({Json{{"type_of_payment_id", "2"}, {"payment_device_id", "9100"}},
                                       Json{{"type_of_payment_id", "2"}, {"payment_device_id", "35100"}}})}};
  account.putRows(QStringLiteral("c_base_config"),
                  Json::array({Json{{"id", "9"},
                                    {"key_name", "payment.settings"},
                                    {"name", "payment.settings"},
                                    {"key_value", settings.dump()},
                                    {"ap_id", "1"},
                                    {"wp_id", "1"},
                                    {"input_type", ""},
                                    {"dtedit", BackOfficeAccount::now().toStdString()},
                                    {"mark_deleted", "0"}}}));
}

FakePinPad::Reply demoPinPadApproves(const Json& message) {
  static int sales = 0;
  Json tx = Json{{"pan", "**4242"}, {"platformReferenceNumber", "DEMO-" + std::to_string(++sales)}};
  for (const char* key : {"amount", "tips"}) {
    const auto it = message.find(key);
    if (it != message.end()) tx[key] = *it;
  }
  return FakePinPad::Reply{
      {QByteArray::fromStdString(Json{{"success", true}, {"payload", {{"tx", tx}}}}.dump())}, false};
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
  if (parser.isSet(QStringLiteral("reset")) && !data.isEmpty()) BackOfficeAccount::removeDay(data);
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
    if (!account->resumed()) {
      putDemoOrders(*account);
      putDemoKitchenOrders(*account);
      putDemoGuestDisplays(*account);
      // The delivery editor's clients with their addresses.
      putDemoFolderRows(*account, QStringLiteral(":/support/fixtures/demo/delivery"));
      // A switched-off auto gratuity and a payment receipt page of the
      // venue's own, for the appearance settings to edit.
      putDemoFolderRows(*account, QStringLiteral(":/support/fixtures/demo/appearance"));
      // A second sales point with a logo and two addresses, the newer shown,
      // for the sales point screens to list and edit.
      putDemoFolderRows(*account, QStringLiteral(":/support/fixtures/demo/venue"));
      // By the back office's own clock, as every other row of the day.
      const QDateTime seededAt =
          QDateTime::fromString(BackOfficeAccount::now(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      BackOfficePayments::seedDemo(*account, seededAt);
      BackOfficePayments::seedDemoExtras(*account, seededAt);
      BackOfficePayments::seedDemoShifts(*account, seededAt);
      putDemoPinPad(*account, pinPadPort);
      putDemoPaymentTypes(*account);
      putDemoKioskTips(*account);
      putDemoBatches(*account);
    }
    if (parser.isSet(QStringLiteral("edition"))) {
      const QString code = parser.value(QStringLiteral("edition"));
      if (code.size() != 1 || code < QLatin1String("0") || code > QLatin1String("3")) {
        QTextStream(stderr) << "--edition takes 0, 1, 2 or 3" << Qt::endl;
        return 1;
      }
      const auto text = [](const Json& row, const char* key) {
        const auto it = row.find(key);
        return it != row.end() && it->is_string() ? it->get<std::string>() : std::string("0");
      };
      Json rows = Json::array();
      for (const Json& workplace : account->rows(QStringLiteral("t_workplace"))) {
        const std::string wp = text(workplace, "id");
        rows.push_back({{"id", "9" + wp + "0"},
                        {"key_name", "app.mode_interface"},
                        {"name", "app.mode_interface"},
                        {"key_value", code.toStdString()},
                        {"ap_id", text(workplace, "apid")},
                        {"wp_id", wp},
                        {"input_type", ""},
                        {"dtedit", BackOfficeAccount::now().toStdString()},
                        {"mark_deleted", "0"}});
      }
      // The Yorv receipt's text form shows a number typed without "+"
      // taking the country code of a mask other than +1; the venue's one
      // mask row is put back for the other editions, so their roads stay
      // as they were after a Yorv run.
      rows.push_back({{"id", "12"},
                      {"key_name", "phone_format"},
                      {"name", "phone_format"},
                      {"key_value", code == QLatin1String("3") ? "+44 #### ######" : "+1 ### ### ####"},
                      {"ap_id", "1"},
                      {"wp_id", "0"},
                      {"input_type", ""},
                      {"dtedit", BackOfficeAccount::now().toStdString()},
                      {"mark_deleted", "0"}});
      // The Yorv register shows a card price and a percent preset among
      // its order discounts. A kept day runs the editions one after another,
      // so the other editions get the sales point's own 3.5 (which offers
      // the dual pricing report) and no preset back rather than what the
      // last Yorv run left.
      const bool yorv = code == QLatin1String("3");
      // The cash discount stays 0: the price increase alone offers the
      // dual pricing report, and the checkouts keep their cash prices.
      rows.push_back({{"id", "62"},
                      {"key_name", "cash_discount_percent"},
                      {"name", "cash_discount_percent"},
                      {"key_value", "0"},
                      {"ap_id", "1"},
                      {"wp_id", "0"},
                      {"input_type", ""},
                      {"dtedit", BackOfficeAccount::now().toStdString()},
                      {"mark_deleted", "0"}});
      rows.push_back({{"id", "8"},
                      {"key_name", "increase_price_percent"},
                      {"name", "increase_price_percent"},
                      {"key_value", yorv ? "4" : "3.5"},
                      {"ap_id", "1"},
                      {"wp_id", "0"},
                      {"input_type", ""},
                      {"dtedit", BackOfficeAccount::now().toStdString()},
                      {"mark_deleted", "0"}});
      if (!yorv) {
        account->putRows(QStringLiteral("t_discount_ap"),
                         Json::array({Json{{"id", "3"},
                                           {"idlink", ""},
                                           {"parentid", "0"},
                                           {"isgroup", "0"},
                                           {"dtedit", BackOfficeAccount::now().toStdString()},
                                           {"mark_deleted", "1"},
                                           {"discountid", "3"},
                                           {"apid", "1"}}}));
      }
      if (yorv) {
        account->putRows(QStringLiteral("s_discount"),
                         Json::array({Json{{"id", "3"},
                                           {"idlink", ""},
                                           {"parentid", "0"},
                                           {"isgroup", "0"},
                                           {"name", "Happy hour"},
                                           {"dtedit", BackOfficeAccount::now().toStdString()},
                                           {"mark_deleted", "0"},
                                           {"percentvalue", "10"},
                                           {"usesumdiscount", "0"},
                                           {"sumvalue", "0"}}}));
        account->putRows(QStringLiteral("t_discount_ap"),
                         Json::array({Json{{"id", "3"},
                                           {"idlink", ""},
                                           {"parentid", "0"},
                                           {"isgroup", "0"},
                                           {"dtedit", BackOfficeAccount::now().toStdString()},
                                           {"mark_deleted", "0"},
                                           {"discountid", "3"},
                                           {"apid", "1"}}}));
      }
      account->putRows(QStringLiteral("c_base_config"), rows);
    }
    server.serveAccount(std::move(account));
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
  QTextStream(stdout) << "Simulated back office at " << server.apiBase() << ", its WebSocket channel at "
                      << server.socketEndpoint().url() << ", its card terminal at 127.0.0.1:" << pinPadPort
                      << " (demo login: demo.bistro / demo)" << Qt::endl;
  return app.exec();
}
