#include <gtest/gtest.h>

#include "app/logging/logging_methods.h"
#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "data/db/local_db.h"
#include "data/models/api_request.h"
#include "data/models/s_notification.h"
#include "data/repositories/clients_repository_impl.h"
#include "data/repositories/devices_repository_impl.h"
#include "data/repositories/notifications_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/device_writes.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/notifications/notifications.h"
#include "support/back_office_fixture.h"

namespace {

class LogCounter : public ExceptionUtils::Sink {
 public:
  QStringList entries;
  QCoro::Task<> record(RuntimeException error, QString, LogOptions) override {
    entries << error.className() + QLatin1Char('/') + error.methodName();
    co_return;
  }
  void statusError(const QString&) override {}
};

// A signed-in terminal with the account's schema in its local database.
class LocalListsTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    openLocalDb();
    createLocalSchema();
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM s_clients")));
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM s_notifications")));
    ExceptionUtils::setSink(sink);
  }

  void put(const char* table, const Json& rows) {
    Rows list;
    for (const Json& row : rows) list.push_back(row);
    run(LocalDB::instance().insertManyBatch(QString::fromLatin1(table), list));
  }

  std::shared_ptr<DBLocalSourceImpl> local = std::make_shared<DBLocalSourceImpl>();
  std::shared_ptr<DBRemoteSource> remote = std::make_shared<DBRemoteSourceImpl>();
  std::shared_ptr<ClientsRepository> repo = std::make_shared<ClientsRepositoryImpl>(local, remote);
  std::shared_ptr<NotificationsRepository> notes = std::make_shared<NotificationsRepositoryImpl>(local, remote);
  std::shared_ptr<DevicesRepository> devices = std::make_shared<DevicesRepositoryImpl>(local, remote);
  std::shared_ptr<LogCounter> sink = std::make_shared<LogCounter>();
};

QStringList ids(const auto& list) {
  QStringList out;
  for (const auto& x : list) out << json::textForm(Json(json::utf8(x.id)));
  return out;
}

TEST_F(LocalListsTest, ClientReadsAndExactPhoneMatch) {
  put("s_clients", Json::array({Json{{"id", "1"}, {"name", "Ann"}, {"phone", "+7 700 1"}, {"email", "a@x"},
                                     {"isgroup", "0"}, {"mark_deleted", "0"}},
                                Json{{"id", "2"}, {"name", "Gone"}, {"phone", "+77001"}, {"isgroup", "0"},
                                     {"mark_deleted", "1"}},
                                Json{{"id", "3"}, {"name", "Regulars"}, {"isgroup", "1"}, {"mark_deleted", "0"}},
                                Json{{"id", "4"}, {"name", "Bob"}, {"phone", "+77001"}, {"email", "b@x"},
                                     {"isgroup", "0"}, {"mark_deleted", "0"}}}));
  GetLocalClients clients(repo);
  GetLocalClientsBy by(repo);
  EXPECT_EQ(ids(run(clients.handle())), (QStringList{"1", "2", "4"}));
  EXPECT_EQ(ids(run(clients.getClientsWithCondition())), (QStringList{"1", "4"}));
  EXPECT_EQ(ids(run(by.handle())), (QStringList{"1", "3", "4"}));
  EXPECT_EQ(ids(run(by.handle(QStringLiteral("+77001")))), QStringList{"4"});  // not "+7 700 1", not deleted 2
  EXPECT_EQ(ids(run(by.handle(QStringLiteral("+77001"), QStringLiteral("a@x")))), QStringList());
  EXPECT_EQ(ids(run(by.handle(std::nullopt, QStringLiteral("a@x")))), QStringList{"1"});
  // Text that looks like SQL is only ever a value.
  EXPECT_TRUE(run(by.handle(QStringLiteral("' OR '1'='1"))).empty());
  EXPECT_EQ(run(clients.getClientById(QStringLiteral("2")))->name, "Gone");
  EXPECT_FALSE(run(clients.getClientById(QStringLiteral("9"))).has_value());
  EXPECT_EQ(SClient::fromJson(Json{{"id", "5"}}).birthday, "null");

  run(LocalDB::instance().rawUpdate(QStringLiteral("DROP TABLE s_clients")));
  EXPECT_TRUE(run(by.handle()).empty());
}

TEST_F(LocalListsTest, ClientsAreCreatedAndChangedOnTheBackOffice) {
  Row client = Json::object();
  client["name"] = "Dana";
  client["phone"] = "+77005";
  const auto created = run(CreateRemoteClients(repo).handle(client));
  ASSERT_TRUE(created.has_value());
  Row change = Json::object();
  change["email"] = "d@x";
  run(UpdateRemoteClients(repo).handle(change, created->id));
  const Json stored = account->rows("s_clients", QStringLiteral("name = 'Dana'"));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["email"], "d@x");

  server.reply("/api/v1.9/create", Json{{"error", "500"}, {"message", "refused"}});
  EXPECT_FALSE(run(CreateRemoteClients(repo).handle(client)).has_value());
}

TEST_F(LocalListsTest, AddressesSendOnlyTheirGivenParts) {
  GetLocalAddresses addresses(repo);
  const Row row = GetLocalAddresses::newAddressRow(QStringLiteral("Almaty"), QString(), QString(), std::nullopt,
                                                   QStringLiteral("s_clients"), QStringLiteral("4"),
                                                   QStringLiteral("12"), QStringLiteral("050000"), NewAddressParts());
  QStringList keys;
  for (auto it = row.begin(); it != row.end(); ++it) keys << json::qs(it.key());
  EXPECT_EQ(keys, (QStringList{"id", "table_name", "table_row_id", "city", "postal_zip_code", "unit", "dtedit"}));
  EXPECT_EQ(row["dtedit"], "now()");

  const Row created = run(addresses.createClientAddress(QStringLiteral("Almaty"), QStringLiteral("4"),
                                                        QStringLiteral("Abai 1, Almaty"), QStringLiteral("Home"),
                                                        QString(), std::nullopt, QString()));
  EXPECT_EQ(created["table_name"], "s_clients");
  EXPECT_EQ(created["full_address"], "Abai 1, Almaty");
  Row change = Json::object();
  change["unit"] = "7";
  const Row updated = run(addresses.updateAddress(json::qs(created["id"].get<std::string>()), change));
  EXPECT_EQ(updated["unit"], "7");

  put("s_addresses", Json::array({Json{{"id", "a1"}, {"table_name", "s_automated_point"}, {"table_row_id", "1"},
                                       {"mark_deleted", "0"}, {"city", nullptr}},
                                  Json{{"id", "a2"}, {"table_name", "s_clients"}, {"table_row_id", "4"},
                                       {"mark_deleted", "1"}},
                                  Json{{"id", "a3"}, {"table_name", "s_clients"}, {"table_row_id", "4"},
                                       {"mark_deleted", "0"}}}));
  const auto all = run(addresses.handle());
  QStringList got = ids(all);
  got.sort();
  EXPECT_EQ(got, (QStringList{"a1", "a3"}));
  EXPECT_FALSE(all.front().city.has_value());
  EXPECT_EQ(ids(run(addresses.handle(QStringLiteral("table_name = 's_automated_point' AND mark_deleted = '0'"),
                                     QStringLiteral("table_row_id DESC, dtedit DESC")))),
            QStringList{"a1"});
}

Json notification(int n, const char* toWp, const char* read) {
  Json row = Json::object();
  row["id"] = std::to_string(n);
  row["name"] = "n" + std::to_string(n);
  row["to_ap_id"] = "1";
  row["to_wp_id"] = toWp;
  row["dt"] = QStringLiteral("2026-01-%1 10:00:00").arg(1 + n / 10, 2, 10, QLatin1Char('0')).toStdString() ;
  row["mark_deleted"] = read;
  return row;
}

TEST_F(LocalListsTest, NotificationsAreFilteredBeforeTheLimitNewestFirst) {
  Json rows = Json::array();
  for (int n = 0; n < 150; ++n) rows.push_back(notification(n, "2", "0"));  // for another workplace, older
  for (int n = 150; n < 160; ++n) rows.push_back(notification(n, n % 2 ? "1" : "", n == 159 ? "1" : "0"));
  put("s_notifications", rows);

  GetLocalNotifications notifications(notes);
  NotificationFilter mine;
  mine.apId = QStringLiteral("1");
  mine.wpId = QStringLiteral("1");
  const auto found = run(notifications.handle(mine));
  // The ten rows of this workplace (or of nobody in particular), newest first,
  // although 150 older rows of another workplace come first in the table.
  ASSERT_EQ(found.size(), 10u);
  EXPECT_EQ(found.front().id, "159");
  EXPECT_EQ(found.back().id, "150");

  mine.unreadOnly = true;
  EXPECT_EQ(run(notifications.handle(mine)).size(), 9u);
  EXPECT_EQ(run(notifications.handle()).size(), 100u);
  EXPECT_EQ(run(notifications.handle()).front().id, "159");

  run(LocalDB::instance().rawUpdate(QStringLiteral("DROP TABLE s_notifications")));
  EXPECT_TRUE(run(notifications.handle()).empty());
}

TEST_F(LocalListsTest, NotificationRecordsAndTheirWrites) {
  const SNotification read = SNotification::fromJson(Json{{"id", "1"}, {"msg", "Table 4 asks"}});
  EXPECT_EQ(read.tableName, "null");
  EXPECT_EQ(read.toJson()["table_name"], "null");
  EXPECT_TRUE(SNotification().toJson()["msg"].is_null());

  PrintQueue job;
  job.lastResult = QStringLiteral("Connection timeout");
  job.documentType = QStringLiteral("kitchenReceipt");
  job.startPrintDt = QStringLiteral("2026-01-15 11:00:00");
  const auto failed = SNotificationFailedPrintouts::fromPrintJob(job);
  EXPECT_EQ(failed.name, "Connection timeout");
  EXPECT_EQ(failed.msg, "kitchenReceipt");
  EXPECT_EQ(failed.dt, "2026-01-15 11:00:00");
  EXPECT_FALSE(failed.toWpId.has_value());

  SNotification note;
  note.name = QStringLiteral("Call the manager");
  note.toWpId = QStringLiteral("2");
  const SNotification created = run(NotificationWrites(notes).create(note.toJson()));
  ASSERT_TRUE(created.id.has_value());
  EXPECT_NE(*created.id, "null");
  Row readMark = Json::object();
  readMark["mark_deleted"] = "1";
  run(NotificationWrites(notes).update(readMark, *created.id));
  EXPECT_EQ(account->rows("s_notifications", QStringLiteral("name = 'Call the manager'"))[0]["mark_deleted"], "1");
  EXPECT_THROW(run(NotificationWrites(notes).update(readMark, QStringLiteral("missing"))), std::exception);
}

TEST_F(LocalListsTest, PaymentTypesNotesAndTips) {
  put("s_types_of_payment", Json::array({Json{{"id", "1"}, {"name", "Cash"}, {"mark_deleted", "0"}},
                                         Json{{"id", "2"}, {"name", "Old"}, {"mark_deleted", "1"}}}));
  TypesOfPaymentsOperations types(devices);
  EXPECT_EQ(run(types.getLocalTypesOfPayments()).size(), 2u);
  EXPECT_EQ(ids(run(types.getLocalTypesOfPayments(QStringLiteral("mark_deleted = 0")))), QStringList{"1"});
  EXPECT_EQ(run(types.getTypesById(QStringLiteral("2")))->name, "Old");
  EXPECT_FALSE(run(types.getTypesById(QStringLiteral("9"))).has_value());

  STypesPayment card;
  card.name = QStringLiteral("Card");
  card.id = QStringLiteral("0");
  const STypesPayment stored = run(types.createTypeOfPayment(card));
  EXPECT_NE(stored.id, "0");
  run(types.updateTypeOfPayment(stored.copyWith(QStringLiteral("Bank card"))));
  run(types.removeTypeOfPayment(stored));
  const Json remote = account->rows("s_types_of_payment", QStringLiteral("id = '") + stored.id + QLatin1Char('\''));
  EXPECT_EQ(remote[0]["name"], "Bank card");
  EXPECT_EQ(remote[0]["mark_deleted"], "1");
  EXPECT_LE(run(GetRemoteTypesOfPayments(devices).handle()).size(), 2u);
  EXPECT_EQ(server.requestsTo("/api/v1.9/get").last().json()["limit"], 2);

  run(LocalDB::instance().rawUpdate(QStringLiteral("DROP TABLE s_types_of_payment")));
  EXPECT_FALSE(run(types.getTypesById(QStringLiteral("1"))).has_value());

  EXPECT_NE(SNote::empty().id, SNote::empty().id);
  EXPECT_EQ(SNote::empty().name, "Your reason");
  EXPECT_EQ(SDiscount::fromJson(Json{{"id", "d"}, {"usesumdiscount", "1"}}).sumvalue, "null");

  STip tip(STip::fromJson(Json{{"id", "0"}, {"name", "Fifteen"}, {"percent", "15"}, {"mark_deleted", "0"}}));
  const STip created = run(NewTipRow(devices).handle(tip));
  EXPECT_NE(created.id, "0");
  EXPECT_EQ(created.percent, 15);
}

TEST_F(LocalListsTest, PaymentDeviceCredentialsNeverReachTheLogInClear) {
  const QString cipher = QStringLiteral("U2FsdGVkX19zZWNyZXQtY3JlZGVudGlhbHM=");
  Row device = Json::object();
  device["name"] = "Front";
  device["type_provider"] = "kaspi";
  device["extra"] = json::utf8(cipher);
  const auto stored = run(PaymentDeviceWrites(devices).create(device));
  ASSERT_TRUE(stored.has_value());

  // A call to the device records its request and answer.
  ApiRequest call;
  call.method = QStringLiteral("POST");
  call.apiName = QStringLiteral("kaspi");
  call.request = json::dump(stored->toJson());
  call.response = Json{{"device", stored->toJson()}, {"status", "ok"}};
  run(LoggingMethods::logApiRequest(call));

  const Rows calls = run(LocalDB::instance().rawQuery(QStringLiteral("SELECT * FROM api_request")));
  ASSERT_EQ(calls.size(), 1u);
  for (const char* column : {"request", "response"}) {
    const QString text = json::text(calls[0], column);
    EXPECT_FALSE(text.contains(cipher)) << column << ": " << text.toStdString();
  }
  EXPECT_TRUE(json::text(calls[0], "request").contains(QStringLiteral("\"name\":\"Front\"")));
}

}  // namespace
