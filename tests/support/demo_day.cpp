#include "support/demo_day.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <map>
#include <set>
#include <tuple>

#include "support/back_office_account.h"
#include "support/back_office_payments.h"

namespace {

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
  // One moment for every row, so that a row read a second later is not
  // dated after the order it belongs to closed.
  const std::string openedAt = BackOfficeAccount::now().toStdString();
  const QDir orders(QStringLiteral(":/support/fixtures/demo/orders"));
  for (const QString& file : orders.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
    QFile table(orders.filePath(file));
    if (!table.open(QIODevice::ReadOnly)) continue;
    Json rows = Json::parse(table.readAll().toStdString(), nullptr, false);
    if (!rows.is_array()) continue;
    // Opened a moment ago, whenever the day begins; a closed one was closed
    // then too, not on the day its rows were written.
    for (Json& row : rows) {
      for (const char* key : {"creationdt", "last_action_dt", "dt", "create_dt"}) {
        if (row.contains(key)) row[key] = openedAt;
      }
      if (row.contains("dtclose") && row["dtclose"].is_string() && !row["dtclose"].get<std::string>().empty())
        row["dtclose"] = openedAt;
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

// Rows of the demo's fixtures that an older edition switch wrote another
// setting into (it took their ids): a kept day gets them back as they were.
void putBackDemoSettingRows(BackOfficeAccount& account, const QString& folder) {
  QFile file(folder + QStringLiteral("/c_base_config.json"));
  if (!file.open(QIODevice::ReadOnly)) return;
  const Json fixtures = Json::parse(file.readAll().toStdString(), nullptr, false);
  if (!fixtures.is_array()) return;
  Json restored = Json::array();
  for (Json row : fixtures) {
    const std::string id = row.value("id", std::string());
    for (const Json& kept : account.rows(QStringLiteral("c_base_config"))) {
      if (kept.value("id", std::string()) != id) continue;
      if (kept.value("key_name", std::string()) == row.value("key_name", std::string())) break;
      row["dtedit"] = BackOfficeAccount::now().toStdString();
      restored.push_back(std::move(row));
      break;
    }
  }
  if (!restored.empty()) account.putRows(QStringLiteral("c_base_config"), restored);
}

// One live row per key and scope (sales point, workplace): the terminals
// read the first one they hold, so a second one makes which value is in
// force depend on the order rows arrived in. The first stored stays; the
// others are marked deleted, with a new edit time for the terminals' pulls.
void keepOneLiveSettingRowPerKey(BackOfficeAccount& account) {
  const auto text = [](const Json& row, const char* key) {
    const auto it = row.find(key);
    if (it == row.end() || it->is_null()) return std::string();
    return it->is_string() ? it->get<std::string>() : it->dump();
  };
  std::set<std::tuple<std::string, std::string, std::string>> seen;
  Json dropped = Json::array();
  for (Json row : account.rows(QStringLiteral("c_base_config"), QStringLiteral("mark_deleted = '0' ORDER BY rowid"))) {
    if (seen.insert({text(row, "key_name"), text(row, "ap_id"), text(row, "wp_id")}).second) continue;
    row["mark_deleted"] = "1";
    row["dtedit"] = BackOfficeAccount::now().toStdString();
    dropped.push_back(std::move(row));
  }
  if (!dropped.empty()) account.putRows(QStringLiteral("c_base_config"), dropped);
}

// "app.mode_interface" for every workplace of the demo. The Yorv receipt's
// text form shows a number typed without "+" taking the country code of a
// mask other than +1, so its sales point masks phones as +44; the venue's one
// mask row is put back for the other editions, so their roads stay as they
// were after a Yorv run. The Yorv register shows a percent preset among its
// order discounts, which the other editions do not offer. The venue's prices
// (its price increase and its cash discount) are the venue's whatever the
// edition: a switch writes none of them.
void putDemoEdition(BackOfficeAccount& account, const QString& code) {
  const auto text = [](const Json& row, const char* key) {
    const auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string("0");
  };
  const bool yorv = code == QLatin1String("3");
  Json rows = Json::array();
  for (const Json& workplace : account.rows(QStringLiteral("t_workplace"))) {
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
  rows.push_back({{"id", "12"},
                  {"key_name", "phone_format"},
                  {"name", "phone_format"},
                  {"key_value", yorv ? "+44 #### ######" : "+1 ### ### ####"},
                  {"ap_id", "1"},
                  {"wp_id", "0"},
                  {"input_type", ""},
                  {"dtedit", BackOfficeAccount::now().toStdString()},
                  {"mark_deleted", "0"}});
  account.putRows(QStringLiteral("c_base_config"), rows);
  // The percent preset's figure is a number in every edition, a day kept
  // from before included.
  account.putRows(QStringLiteral("s_discount"), Json::array({Json{{"id", "3"},
                                                                   {"idlink", ""},
                                                                   {"parentid", "0"},
                                                                   {"isgroup", "0"},
                                                                   {"name", "Happy hour"},
                                                                   {"dtedit", BackOfficeAccount::now().toStdString()},
                                                                   {"mark_deleted", "0"},
                                                                   {"percentvalue", "10"},
                                                                   {"usesumdiscount", "0"},
                                                                   {"sumvalue", "0"}}}));
  if (!yorv) {
    account.putRows(QStringLiteral("t_discount_ap"), Json::array({Json{{"id", "3"},
                                                                        {"idlink", ""},
                                                                        {"parentid", "0"},
                                                                        {"isgroup", "0"},
                                                                        {"dtedit", BackOfficeAccount::now().toStdString()},
                                                                        {"mark_deleted", "1"},
                                                                        {"discountid", "3"},
                                                                        {"apid", "1"}}}));
    return;
  }
  account.putRows(QStringLiteral("t_discount_ap"), Json::array({Json{{"id", "3"},
                                                                      {"idlink", ""},
                                                                      {"parentid", "0"},
                                                                      {"isgroup", "0"},
                                                                      {"dtedit", BackOfficeAccount::now().toStdString()},
                                                                      {"mark_deleted", "0"},
                                                                      {"discountid", "3"},
                                                                      {"apid", "1"}}}));
}

}  // namespace

FakePinPad::Reply demoPinPadApproves(const Json& message) {
  static int sales = 0;
  // cardSystem 0 is the pin pad's Visa.
  Json tx = Json{{"pan", "**4242"},
                 {"cardSystem", 0},
                 {"platformReferenceNumber", "DEMO-" + std::to_string(++sales)}};
  // The figures of the sale asked for come back with it, as a pin pad
  // answers them: the order-math checker reads them off the stored payment.
  const auto asked = message.find("payload");
  const Json* sent = &message;
  if (asked != message.end() && asked->is_object()) {
    const auto inner = asked->find("tx");
    if (inner != asked->end() && inner->is_object()) sent = &*inner;
  }
  for (const char* key : {"amount", "subtotal", "svcAmount", "tax", "tips"}) {
    const auto it = sent->find(key);
    if (it != sent->end()) tx[key] = *it;
  }
  return FakePinPad::Reply{
      {QByteArray::fromStdString(Json{{"success", true}, {"payload", {{"tx", tx}}}}.dump())}, false};
}

bool startDemoDay(BackOfficeAccount& account, quint16 pinPadPort, const std::optional<QString>& edition,
                  const std::optional<QDateTime>& seededAt) {
  if (edition && (edition->size() != 1 || *edition < QLatin1String("0") || *edition > QLatin1String("3"))) {
    return false;
  }
  if (!account.resumed()) {
    putDemoOrders(account);
    putDemoKitchenOrders(account);
    putDemoGuestDisplays(account);
    // The delivery editor's clients with their addresses.
    putDemoFolderRows(account, QStringLiteral(":/support/fixtures/demo/delivery"));
    // A switched-off auto gratuity and a payment receipt page of the
    // venue's own, for the appearance settings to edit.
    putDemoFolderRows(account, QStringLiteral(":/support/fixtures/demo/appearance"));
    // A second sales point with a logo and two addresses, the newer shown,
    // for the sales point screens to list and edit.
    putDemoFolderRows(account, QStringLiteral(":/support/fixtures/demo/venue"));
    // The venue's charges on top of its prices: the city tax on drinks and
    // the service fee on food (the city tax is charged on that fee too).
    // The tests' venue keeps VAT alone on its items.
    putDemoFolderRows(account, QStringLiteral(":/support/fixtures/demo/charges"));
    // By the back office's own clock, as every other row of the day.
    const QDateTime layoutAt = seededAt.value_or(
        QDateTime::fromString(BackOfficeAccount::now(), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    BackOfficePayments::seedDemo(account, layoutAt);
    BackOfficePayments::seedDemoExtras(account, layoutAt);
    BackOfficePayments::seedDemoShifts(account, layoutAt);
    putDemoPinPad(account, pinPadPort);
    putDemoPaymentTypes(account);
    putDemoKioskTips(account);
    putDemoBatches(account);
  } else {
    putBackDemoSettingRows(account, QStringLiteral(":/support/fixtures/demo/guest"));
  }
  if (edition) putDemoEdition(account, *edition);
  keepOneLiveSettingRowPerKey(account);
  return true;
}
