#include <QDirIterator>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "data/db/local_db.h"
#include "data/models/order_header.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/remote_target.h"
#include "domain/payment/payment_rows.h"
#include "domain/rights/application_rights.h"
#include "domain/rights/pin_encoding.h"
#include "hardware/terminal/netevia_pin_pad/netevia_pin_pad.h"
#include "support/back_office_account.h"
#include "support/back_office_orders.h"
#include "support/demo_printers.h"
#include "support/registered_terminal.h"
#include "support/simulated_back_office.h"
#include "support/simulated_socket_endpoint.h"

// The developer's back office over a data folder of its own, as the demo
// runs it: the day outlives a restart, and orders get the numbers that
// people read.

namespace {

Json orderBody(const std::string& id, const std::string& salesPoint, double paid = 0) {
  Json body = Json::object();
  body["d_order"] = {{"id", id},
                     {"idout", nullptr},
                     {"idautomated_point", salesPoint},
                     {"changeid", "7001"},
                     {"closed", "0"},
                     {"totalsum", 12.5},
                     {"mark_deleted", "0"},
                     {"order_type", 1}};
  body["t_order"] =
      Json::array({{{"id", id + "-1"}, {"name", "Flat white"}, {"quantity", 1}, {"price", 12.5}}});
  body["t_order_price_type"] = Json::array();
  if (paid > 0) {
    body["t_order_price_type"].push_back(
        {{"id", id + "-p"}, {"pricetypeid", "1"}, {"sum", paid}, {"mark_deleted", "0"}});
  }
  return body;
}

Json answered(BackOfficeAccount& account, const char* endpoint, const Json& body) {
  const auto reply = account.orders().handle(QString::fromLatin1(endpoint), body);
  if (!reply) return Json();
  return Json::parse(reply->body.constData(), nullptr, false);
}

std::string number(const Json& order) {
  const Json idout = order["d_order"].value("idout", Json());
  return idout.is_string() ? idout.get<std::string>() : idout.dump();
}

}  // namespace

namespace demo_fixture_rows {

// The rows of every table file `name` under the demo's fixtures, and those
// of the table of that name in the day's orders.
std::vector<Json> demoRows(const QString& name) {
  std::vector<Json> rows;
  const auto take = [&rows](const Json& table) {
    if (table.is_array()) rows.insert(rows.end(), table.begin(), table.end());
  };
  QDirIterator files(QStringLiteral(":/support/fixtures/demo"), {name + QStringLiteral(".json")}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    if (file.open(QIODevice::ReadOnly)) take(Json::parse(file.readAll().toStdString(), nullptr, false));
  }
  QFile day(QStringLiteral(":/support/fixtures/demo/demo_orders.json"));
  if (day.open(QIODevice::ReadOnly)) {
    const Json tables = Json::parse(day.readAll().toStdString(), nullptr, false);
    if (tables.is_object()) take(tables.value(name.toStdString(), Json()));
  }
  return rows;
}

}  // namespace demo_fixture_rows

// What the demo venue lists is there: each network printer has a name and
// is one the demo printers serve, and each line it seeds went to the kitchen
// before the day began, so nothing is due to print when no one acted: no
// line waits on a timed hold either, which the delay timer of a terminal of
// its workplace (the bar, a venue server's client) would fire by itself.
TEST(DemoFixturesTest, EveryListedPrinterIsServedAndNoSeededLineIsDueForTheKitchen) {
  const std::vector<Json> printers = demo_fixture_rows::demoRows(QStringLiteral("s_printers"));
  ASSERT_GE(printers.size(), 3u);
  for (const Json& printer : printers) {
    const std::string id = printer.value("id", "");
    EXPECT_NE(printer.value("name", Json("")), Json("")) << "printer " << id;
    if (printer.value("type", "") != "lan") continue;
    EXPECT_EQ(printer.value("ip", ""), "127.0.0.1") << "printer " << id;
    const int port = std::stoi(printer.value("port", std::string("0")));
    EXPECT_TRUE(std::any_of(std::begin(kDemoPrinterPorts), std::end(kDemoPrinterPorts),
                            [port](const DemoPrinterPort& served) { return served.port == port; }))
        << "printer " << id << " on port " << port << " is served by nothing";
  }
  const std::vector<Json> lines = demo_fixture_rows::demoRows(QStringLiteral("t_order"));
  ASSERT_GE(lines.size(), 30u);
  for (const Json& line : lines) {
    const std::string printed = line.value("printed", "0");
    EXPECT_TRUE(printed == "0" || printed == "2" || printed == "4")
        << "line " << line.value("id", "") << " is left due for the kitchen (" << printed << ")";
    const Json priority = line.value("print_priority", Json("0"));
    const int minutes = priority.is_string() ? std::stoi(priority.get<std::string>()) : priority.get<int>();
    EXPECT_LE(minutes, 0) << "line " << line.value("id", "") << " fires after " << minutes << " minutes";
  }
}

// Each seeded delivery order is of the kind its delivery record says: a
// courier's order a delivery, the others a pick-up, so that the delivery
// board and the order lists name it alike.
TEST(DemoFixturesTest, EachDeliveryOrderIsOfTheKindItsDeliveryRecordSays) {
  std::map<std::string, Json> headers;
  for (const Json& header : demo_fixture_rows::demoRows(QStringLiteral("d_order")))
    headers[header.value("id", "")] = header;
  const std::vector<Json> records = demo_fixture_rows::demoRows(QStringLiteral("d_order_delivery"));
  ASSERT_FALSE(records.empty());
  for (const Json& record : records) {
    const std::string id = record.value("d_order_id", "");
    ASSERT_TRUE(headers.count(id)) << id;
    const DOrderType kind = DOrderTypes::fromStored(headers[id]["order_type"]);
    const bool courier = record.value("use_delivery", Json("0")) == Json("1");
    EXPECT_EQ(kind, courier ? DOrderType::delivery : DOrderType::pickUp) << id;
  }
}

TEST(DemoBackOfficeDayTest, OrdersPaymentsAndTokensOutliveARestartOnTheSameFolder) {
  QTemporaryDir data;
  QString token;
  std::string firstNumber;
  {
    BackOfficeAccount account(QStringLiteral(":/support/fixtures/demo"), data.path());
    EXPECT_FALSE(account.resumed());
    firstNumber = number(answered(account, "addOrder", orderBody("5001", "1", 12.5)));
    token = account.issueToken();
  }
  // A clean stop leaves one file, the log folded into it.
  EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("backoffice.db-wal"))));

  BackOfficeAccount again(QStringLiteral(":/support/fixtures/demo"), data.path());
  EXPECT_TRUE(again.resumed());
  EXPECT_FALSE(again.fixturesChanged());
  const Json order = again.orders().order(QStringLiteral("5001"));
  ASSERT_TRUE(order.is_object());
  EXPECT_EQ(number(order), firstNumber);
  ASSERT_EQ(order["t_order"].size(), 1u);
  ASSERT_EQ(order["t_order_price_type"].size(), 1u);
  EXPECT_EQ(order["t_order_price_type"][0]["sum"], "12.5");
  EXPECT_TRUE(again.isValidToken(token));
  // The fixtures are not laid over the kept day a second time.
  EXPECT_EQ(again.count(QStringLiteral("backoffice_state")), 1);

  // Rows the back office numbers itself go on after the ones it gave before.
  Json withoutIds = orderBody("5002", "1");
  withoutIds["t_order"][0].erase("id");
  const Json second = answered(again, "addOrder", withoutIds);
  const Json first = answered(again, "getOrder", Json{{"id", "5001"}});
  EXPECT_NE(second["t_order"][0]["id"], first["t_order"][0]["id"]);
  EXPECT_EQ(number(second), std::to_string(std::stoi(firstNumber) + 1));
}

TEST(DemoBackOfficeDayTest, AnEmptiedFolderStartsAfreshFromTheFixtures) {
  QTemporaryDir data;
  {
    BackOfficeAccount account(QStringLiteral(":/support/fixtures/demo"), data.path());
    answered(account, "addOrder", orderBody("5001", "1"));
    account.issueToken();
  }
  BackOfficeAccount::removeDay(data.path());
  BackOfficeAccount fresh(QStringLiteral(":/support/fixtures/demo"), data.path());
  EXPECT_FALSE(fresh.resumed());
  EXPECT_EQ(fresh.orders().orderCount(), 0);
  EXPECT_GT(fresh.count(QStringLiteral("s_items")), 0);
  EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("tokens.txt"))));
}

TEST(DemoBackOfficeDayTest, AServerStoppedAndStartedOnTheFolderFindsThePayment) {
  QTemporaryDir data;
  auto start = [&](SimulatedBackOffice& server) {
    server.serveAccount(
        std::make_shared<BackOfficeAccount>(QStringLiteral(":/support/fixtures/demo"), data.path()));
    return server.start();
  };
  {
    SimulatedBackOffice server;
    ASSERT_TRUE(start(server));
    answered(*server.account(), "addOrder", orderBody("5001", "1", 4.0));
  }
  SimulatedBackOffice server;
  ASSERT_TRUE(start(server));
  EXPECT_EQ(server.account()->orders().order(QStringLiteral("5001"))["t_order_price_type"][0]["sum"], "4.0");
}

// The number shown on the checkout, the order list and the tickets: one
// running number per sales point, kept by the order for good.
TEST(DemoBackOfficeOrderNumberTest, EachSalesPointNumbersItsOwnOrdersOnce) {
  BackOfficeAccount account;
  const struct {
    const char* endpoint;
    const char* id;
    const char* salesPoint;
    const char* expected;
  } steps[] = {
      {"addOrder", "6001", "1", "1"},    {"addOrder", "6002", "1", "2"},
      {"addOrder", "6003", "2", "1"},     // another sales point counts from one
      {"updateOrder", "6001", "1", "1"},  // an update without a number keeps it
      {"addOrder", "6004", "1", "3"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.endpoint) + " " + step.id);
    const Json answer = answered(account, step.endpoint, orderBody(step.id, step.salesPoint));
    EXPECT_EQ(number(answer), step.expected);
    EXPECT_EQ(number(account.orders().order(QString::fromLatin1(step.id))), step.expected);
  }
  // A number the client already holds is not given again.
  Json numbered = orderBody("6005", "1");
  numbered["d_order"]["idout"] = "41";
  EXPECT_EQ(number(answered(account, "addOrder", numbered)), "41");
  EXPECT_EQ(number(answered(account, "addOrder", orderBody("6006", "1"))), "42");
}

// The store's applications open pages the back office serves on loopback:
// the demo's installed mini app loads without leaving the machine.
TEST(DemoBackOfficeStoreTest, EachApplicationOpensAPageThisServerServes) {
  SimulatedBackOffice server;
  ASSERT_TRUE(server.start());
  server.serveAccount();
  server.serveStoreApps();
  const Json offer = server.account()->storeOffer();
  ASSERT_FALSE(offer.empty());
  QNetworkAccessManager network;
  for (const Json& app : offer) {
    const QString domain = QString::fromStdString(app.value("domain", std::string()));
    SCOPED_TRACE(domain.toStdString());
    EXPECT_TRUE(domain.startsWith(server.baseUrl() + QStringLiteral("/apps/")));
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(domain)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_TRUE(
        reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QStringLiteral("text/html")));
    EXPECT_TRUE(reply->readAll().contains(QString::fromStdString(app.value("name", std::string())).toUtf8()));
    reply->deleteLater();
  }
}

// A demo terminal made the venue's server synchronises with the developer's
// back office, never with the built-in address: the account's settings name
// this server for the HTTP calls and for the socket channel.
class DemoVenueServerTest : public RegisteredTerminal {};

TEST_F(DemoVenueServerTest, AServingTerminalsOwnSynchronisationGoesToTheDemoBackOffice) {
  ASSERT_TRUE(server.openDemoChannel(0));
  // The account's settings as the terminal's first pull brings them home.
  Rows settings;
  for (const Json& row : account->rows(QStringLiteral("c_base_config"))) settings.push_back(row);
  run(LocalDB::instance().insertManyBatch(QStringLiteral("c_base_config"), settings));
  const QString syncToken = account->issueToken();
  setPref(QStringLiteral("is_server_on"), QStringLiteral("true"));
  setPref(QStringLiteral("tokenSync"), syncToken);

  const RemoteTarget target = run(RemoteTarget::select(true));
  EXPECT_EQ(target.base, QUrl(server.apiBase()));
  EXPECT_EQ(target.token, syncToken);
  server.clearRequests();
  EXPECT_TRUE(run(DBRemoteSourceImpl().checkConnection()));
  const auto probes = server.requestsTo(QStringLiteral("/api/v1.9/getStatus"));
  ASSERT_EQ(probes.size(), 1);
  EXPECT_EQ(probes[0].header(QStringLiteral("authorization")), QStringLiteral("Bearer ") + syncToken);
  const Json socket = account->rows(QStringLiteral("c_base_config"),
                                    QStringLiteral("key_name = 'websocket.url' AND ap_id = '0'"));
  ASSERT_EQ(socket.size(), 1u);
  EXPECT_EQ(socket[0]["key_value"], server.socketEndpoint().url().toStdString());
}

namespace {

// Whether the demo's employee of `pin` holds `right` with `flag` (edit, or
// view: the action is offered) through one of her live roles, as the
// terminal's rights query reads the same tables.
bool demoGrantsEdit(const BackOfficeAccount& account, const char* pin, const ApplicationRightModel& right,
                    const char* flag = "edit") {
  const Json staff =
      account.rows(QStringLiteral("s_employee"), QStringLiteral("password = '") +
                                                     PinEncoding::encodePin(QString::fromLatin1(pin)) +
                                                     QStringLiteral("' AND mark_deleted = '0'"));
  if (staff.size() != 1) {
    ADD_FAILURE() << "no single demo employee with PIN " << pin;
    return false;
  }
  const QString employee = QString::fromStdString(staff[0]["id"].get<std::string>());
  const Json grants = account.rows(
      QStringLiteral("z_rights"),
      QStringLiteral("mark_deleted = '0' AND \"%3\" = '1' AND rightid IN (SELECT id FROM z_rights_category "
                     "WHERE rightname = '%1' AND mark_deleted = '0') AND groupid IN (SELECT rollid FROM "
                     "t_employee_role WHERE employeeid = '%2' AND mark_deleted = '0')")
          .arg(right.rightname, employee, QString::fromLatin1(flag)));
  return !grants.empty();
}

}  // namespace

// The demo's rights are the ones the terminal asks for: every right it
// lists is a right the terminal knows by that name, and the manager opens
// the end of day and the clock time with her own PIN while the waiter may
// not close the day.
TEST(DemoBackOfficeRightsTest, TheDemoStaffHoldTheRightsTheTerminalAsksFor) {
  BackOfficeAccount account;
  QStringList known;
  for (const ApplicationRightModel* right : ApplicationRights::values()) known << right->rightname;
  for (const Json& row : account.rows(QStringLiteral("z_rights_category"))) {
    const QString name = QString::fromStdString(row["rightname"].get<std::string>());
    EXPECT_TRUE(known.contains(name)) << name.toStdString();
  }
  struct Case {
    const char* who;
    const char* pin;
    const ApplicationRightModel& right;
    bool edit;
  };
  for (const Case& c :
       std::vector<Case>{{"manager", "1111", ApplicationRights::posInterfaceReports, true},
                         {"manager", "1111", ApplicationRights::posInterfaceClocktime, true},
                         {"manager", "1111", ApplicationRights::sModifier, true},
                         {"manager", "1111", ApplicationRights::sMenu, true},
                         {"waiter", "2222", ApplicationRights::sMenu, false},
                         {"waiter", "2222", ApplicationRights::posInterfaceReports, false},
                         {"waiter", "2222", ApplicationRights::posInterfaceClocktime, true}}) {
    EXPECT_EQ(demoGrantsEdit(account, c.pin, c.right), c.edit)
        << c.who << " " << c.right.rightname.toStdString();
  }
  // The waiter is offered taking a payment back, and a manager's access PIN
  // grants it, as for the other sensitive order operations.
  for (const ApplicationRightModel* right :
       {&ApplicationRights::posOrderRefundPayment, &ApplicationRights::posOrderVoidPayment}) {
    SCOPED_TRACE(right->rightname.toStdString());
    EXPECT_TRUE(demoGrantsEdit(account, "2222", *right, "view"));
    EXPECT_FALSE(demoGrantsEdit(account, "2222", *right));
    EXPECT_TRUE(demoGrantsEdit(account, "1111", *right));
  }
}

namespace demo_back_office_payments {

// The payments of the demo's own orders, as the demo back office loads them.
std::vector<Json> demoPaymentRows() {
  std::vector<Json> rows;
  for (const char* path : {":/support/fixtures/demo/orders/t_order_price_type.json",
                           ":/support/fixtures/demo/kitchen/t_order_price_type.json",
                           ":/support/fixtures/demo/demo_orders.json"}) {
    QFile file(QString::fromLatin1(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    const Json read = Json::parse(file.readAll().toStdString(), nullptr, false);
    const Json& table = read.is_object() ? read["t_order_price_type"] : read;
    for (const Json& row : table) rows.push_back(row);
  }
  return rows;
}

std::string demoPaymentField(const Json& row, const char* key) {
  const auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace demo_back_office_payments

// A payment taken (not one reversing another) reads as a sale in the
// transactions list, and a card payment nobody has reversed yet carries
// what the demo's pin pad needs to void it.
TEST(DemoBackOfficePaymentsTest, SalesReadAsSalesAndCardSalesCanBeVoided) {
  using demo_back_office_payments::demoPaymentField;
  const std::vector<Json> rows = demo_back_office_payments::demoPaymentRows();
  ASSERT_FALSE(rows.empty());
  std::set<std::string> reversed;
  for (const Json& row : rows) {
    const std::string parent = demoPaymentField(row, "parentid");
    if (!parent.empty() && parent != "0") reversed.insert(parent);
  }
  SPaymentDevice pinPad;
  pinPad.id = QStringLiteral("9100");
  pinPad.typeProvider = QStringLiteral("neteviaPinPad");
  pinPad.resolveProvider();
  for (const Json& row : rows) {
    const std::string id = demoPaymentField(row, "id");
    const std::string parent = demoPaymentField(row, "parentid");
    if (!parent.empty() && parent != "0") continue;
    EXPECT_EQ(demoPaymentField(row, "operation_type"), "0") << id;
    if (demoPaymentField(row, "pricetypeid") != "2" || reversed.count(id)) continue;
    EXPECT_EQ(demoPaymentField(row, "payment_device_id"), "9100") << id;
    TerminalData voiding(pinPad, TransactionType::voidt);
    const Json stored = json::parseOrNull(QString::fromStdString(demoPaymentField(row, "payment_data")));
    if (stored.is_object()) voiding.paymentData = stored;
    EXPECT_NO_THROW(NeteviaPinPad(voiding).toJson()) << id;
  }
}

// Each seeded payment taken on the demo's pin pad, and each taking one back,
// names its card as the payment road stores a pin pad's answer: the reports
// list none of the demo's card payments without a card type.
TEST(DemoBackOfficePaymentsTest, PinPadPaymentsNameTheirCardAsTheRoadStoresIt) {
  using demo_back_office_payments::demoPaymentField;
  std::vector<Json> rows = demo_back_office_payments::demoPaymentRows();
  QFile reports(QStringLiteral(":/support/fixtures/demo/reports/t_order_price_type.json"));
  ASSERT_TRUE(reports.open(QIODevice::ReadOnly));
  for (const Json& row : Json::parse(reports.readAll().toStdString())) rows.push_back(row);
  int onPinPad = 0;
  for (const Json& row : rows) {
    if (demoPaymentField(row, "payment_device_id") != "9100") continue;
    const std::string id = demoPaymentField(row, "id");
    ++onPinPad;
    const Json data = json::parseOrNull(QString::fromStdString(demoPaymentField(row, "payment_data")));
    if (data.is_object()) {
      EXPECT_EQ(PaymentRows::cardBrand(data), std::optional<QString>(QStringLiteral("VISA"))) << id;
    }
    EXPECT_EQ(demoPaymentField(row, "type_card"), "VISA") << id;
  }
  EXPECT_GE(onPinPad, 9);
}
