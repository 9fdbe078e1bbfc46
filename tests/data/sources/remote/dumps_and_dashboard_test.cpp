/*
 * Takes uploaded dumps, dashboard figures, registration and the AI assistant from the use case or
 * repository down to HTTP and back, against the simulated back office. Three fixtures build real
 * repositories over real remote sources; the tests then check the request that arrived, the parsed
 * result and what reached the recorded error logger. A reply scripted for a path takes the place
 * of the simulated account's own answer, so a test that needs both uses the account first. Much of
 * the checking is about which replies throw and which give an empty value.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "data/db/local_db.h"
#include "data/repositories/dashboard_repository.h"
#include "data/repositories/settings_repository_deprecated.h"
#include "data/sources/local/settings_local_source.h"
#include "data/sources/remote/dashboard_remote_source.h"
#include "data/sources/remote/settings_remote_source.h"
#include "devices_fixture.h"
#include "support/failure_text.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/wizard/make_registration.h"

namespace {

class DumpsTest : public DevicesBackOfficeTest {
 protected:
  std::shared_ptr<SettingsRepositoryDeprecatedImpl> repository = std::make_shared<SettingsRepositoryDeprecatedImpl>(
      std::make_shared<SettingsRemoteSource>(), std::make_shared<SettingsLocalSource>());
};

SDeviceData dump(const char* id, const char* type, const char* data) {
  SDeviceData d;
  d.id = QString::fromLatin1(id);
  d.dt = QStringLiteral("2026-01-15 12:00:00");
  d.deviceId = QStringLiteral("device-1");
  d.typeData = QString::fromLatin1(type);
  d.data = QString::fromLatin1(data);
  return d;
}

TEST_F(DumpsTest, UploadedDumpsAreListedAndDownloaded) {
  AddRemoteDump add(repository);
  run(add.handle(dump("d1", "SharedDB", "{\"token\":\"***\"}")));
  run(add.handle(dump("d2", "SQLite", "U1FMaXRl")));
  // The descriptor travels as its JSON text.
  const RecordedRequest sent = server.requestsTo("/api/v1.9/addDump").first();
  EXPECT_EQ(sent.json()["id"], "d1");
  EXPECT_EQ(account->dumps()[1]["typeData"], "SQLite");

  const std::vector<SDeviceData> list = run(GetRemoteDumpList(repository).handle());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, "d1");
  EXPECT_EQ(list[1].typeData, "SQLite");
  // In the list the data field no longer holds the uploaded content but the path to fetch it by.
  // The next step hands that path to GetRemoteDump, which sends it as "url" and gets the content
  // back.
  EXPECT_EQ(list[1].data, "dumps/d2");
  EXPECT_EQ(list[0].toString(),
            "SDeviceData(id: d1, dt: 2026-01-15 12:00:00, deviceId: device-1, typeData: SharedDB, data: dumps/d1)");

  EXPECT_EQ(run(GetRemoteDump(repository).handle(list[1].data)).data, "U1FMaXRl");
  EXPECT_EQ(server.requestsTo("/api/v1.9/getDump").last().json(), (Json{{"url", "dumps/d2"}}));
}

TEST_F(DumpsTest, ADumpReplyWithoutABodyIsAnEmptyObject) {
  // No dump was uploaded under this path. The result is the text {} and not a failure, so a caller
  // cannot tell an unknown dump from an empty one by an exception.
  EXPECT_EQ(run(GetRemoteDump(repository).handle(QStringLiteral("dumps/unknown"))).data, "{}");
  EXPECT_EQ(Dump{QStringLiteral("{}")}.toJson(), "{\"data\":\"{}\"}");
}

TEST_F(DumpsTest, ADumpListReplyWithoutAListFails) {
  server.reply("/api/v1.9/getDumpList", Json{{"message", "nothing"}});
  EXPECT_THROW(run(GetRemoteDumpList(repository).handle()), std::exception);
  server.reply("/api/v1.9/getDumpList", Json{{"data", Json::array({Json{{"id", "x"}}})}});
  const auto list = run(GetRemoteDumpList(repository).handle());
  ASSERT_EQ(list.size(), 1u);
  // A missing field does not fail the list: deviceId reads as the four letters null, as a text.
  EXPECT_EQ(list[0].deviceId, "null");
}

TEST_F(DumpsTest, TheLocalServerDatabaseGoesToTheBackOfficeWithTheSyncToken) {
  openLocalDb();
  createLocalSchema();
  // The back office's address comes from the account settings.
  run(LocalDB::instance().rawUpdate(
      QStringLiteral("INSERT INTO c_base_config (id, key_name, key_value, ap_id, wp_id, mark_deleted) "
                     "VALUES ('u', 'api.url', ?, '0', '0', '0')"),
      Json::array({server.apiBase().toStdString()})));
  // Two stored values shape the upload: this token goes into the authorization header, and the
  // account name below goes into the body.
  setPref(QStringLiteral("tokenSync"), account->issueToken());
  setPref(QStringLiteral("accountName"), QStringLiteral("bistro"));
  run(AddRemoteDump(repository).addLocalServerDump(QByteArray("SQLite format 3")));
  ASSERT_EQ(account->localDumps().size(), 1u);
  const Json body = account->localDumps()[0];
  EXPECT_EQ(body["account"], "bistro");
  // The date part takes underscores while the time keeps its colons, unlike the dt of the other
  // dumps.
  EXPECT_EQ(body["dt"], "2026_01_15 12:00:00");
  EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(body["data"].get<std::string>())), "SQLite format 3");
  EXPECT_EQ(server.requestsTo("/api/v1.9/addLocalDump").last().header("authorization"),
            QStringLiteral("Bearer ") + pref(QStringLiteral("tokenSync")));
}

TEST_F(DumpsTest, ErrorLogRowsAreReadUpToTheLimit) {
  openLocalDb();
  createLocalSchema();
  for (int i = 0; i < 3; ++i) {
    ZLog row;
    row.id = QString::number(i);
    row.desc = QStringLiteral("{}");
    run(LocalDB::instance().insert(QStringLiteral("z_logs"), row.toJson()));
  }
  const auto logs = run(GetLocalZLogs(repository).handle(2));
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0].idlink, "0");
  EXPECT_EQ(logs[0].date, "2026-01-15 12:00:00");
  // With the table gone the read throws instead of giving an empty list, so a broken database does
  // not look like a log without errors.
  run(LocalDB::instance().rawUpdate(QStringLiteral("DROP TABLE z_logs")));
  EXPECT_THROW(run(GetLocalZLogs(repository).handle(2)), std::exception);
}

TEST_F(DumpsTest, BackgroundImageIsSavedUnderItsBaseName) {
  SettingsRemoteSource source;
  QStringList failures;
  const auto onFailed = [&failures](QString message) { failures << message; };
  server.on("/img/bg.jpg", [](const RecordedRequest&) {
    ScriptedReply reply;
    reply.body = "JPEGDATA";
    reply.contentType = "image/jpeg";
    return reply;
  });
  run(source.saveImageToAppStorage(server.baseUrl() + QStringLiteral("/img/bg.jpg"), onFailed));
  QFile saved(appDataDir() + QStringLiteral("/bg.jpg"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "JPEGDATA");

  server.clearRequests();
  // The text null and an empty address both mean no picture: no request goes out and the callback
  // stays silent, which is why the later failure list holds one entry.
  run(source.saveImageToAppStorage(QStringLiteral("null"), onFailed));
  run(source.saveImageToAppStorage(QString(), onFailed));
  EXPECT_TRUE(server.requests().isEmpty());

  // Nothing is scripted for this path, so the download fails. That is told through the callback
  // alone: the error logger records nothing and no file is left behind.
  run(source.saveImageToAppStorage(server.baseUrl() + QStringLiteral("/img/missing.jpg"), onFailed));
  EXPECT_EQ(failures, QStringList{"Failed to load background image"});
  EXPECT_TRUE(sink->entries.isEmpty());
  EXPECT_FALSE(QFile::exists(appDataDir() + QStringLiteral("/missing.jpg")));
}

TEST_F(DumpsTest, AFailedImageDownloadKeepsTheEarlierCopy) {
  SettingsRemoteSource source;
  QStringList failures;
  const auto onFailed = [&failures](QString message) { failures << message; };
  const QString address = server.baseUrl() + QStringLiteral("/img/bg.jpg");
  // Calling this again replaces the handler for the same path. The handler outlives the call, so
  // it copies the status and the body.
  const auto serve = [this](int status, QByteArray body) {
    server.on("/img/bg.jpg", [status, body](const RecordedRequest&) {
      ScriptedReply reply;
      reply.status = status;
      reply.body = body;
      reply.contentType = "image/jpeg";
      return reply;
    });
  };
  serve(200, "FIRST");
  run(source.saveImageToAppStorage(address, onFailed));
  // Both error replies carry a body under an image content type. The status has to be judged
  // before the earlier copy is replaced, or the HTML would take the place of FIRST.
  for (const int status : {404, 500}) {
    serve(status, "<html>error page</html>");
    run(source.saveImageToAppStorage(address, onFailed));
  }
  QFile saved(appDataDir() + QStringLiteral("/bg.jpg"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "FIRST");
  // The same QFile is opened again below, and open() fails on a file that is already open.
  saved.close();
  EXPECT_EQ(failures.size(), 2);
  // Nothing but the image is left in the folder.
  EXPECT_EQ(QDir(appDataDir()).entryList(QStringList{"bg.jpg*"}, QDir::Files), QStringList{"bg.jpg"});

  serve(200, "SECOND");
  run(source.saveImageToAppStorage(address, onFailed));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "SECOND");
}

// --- dashboard ---

class DashboardTest : public DevicesBackOfficeTest {
 protected:
  // Stores one order whose service sum is 1 and discount 0.5 whatever the arguments, so those two
  // totals depend on the number of orders counted: two orders give 2 and 1.
  void order(const char* id, const char* type, const char* guests, const char* subtotal, const char* closed) {
    account->putRows("d_order", Json::array({Json{{"id", id},
                                                  {"order_type", type},
                                                  {"guestcount", guests},
                                                  {"subtotal", subtotal},
                                                  {"totalsum", subtotal},
                                                  {"servicesum", "1"},
                                                  {"discountsum", "0.5"},
                                                  {"dtclose", closed}}}));
  }
  DashboardRepositoryImpl repository{std::make_shared<DashboardRemoteSourceImpl>()};
};

TEST_F(DashboardTest, FiguresCountEachOrderOnce) {
  order("o1", "5", "2", "100", "2026-01-15 10:00:00");
  order("o2", "1", "2", "50", "2026-01-15 23:59:59");
  order("o3", "3", "0", "10", "2026-01-16 00:00:00");  // outside the day
  // Two payments and two tax rows of the first order.
  account->putRows("t_order_price_type", Json::array({Json{{"id", "p1"}, {"orderid", "o1"}, {"tip_amount", "3"}},
                                                      Json{{"id", "p2"}, {"orderid", "o1"}, {"tip_amount", "2"}}}));
  // Joining payments and taxes straight to the orders would repeat o1 two times two, that is four
  // times, and give net sales of 4 x 100 + 50 = 450 instead of 150. The expected taxes, 4 + 6, and
  // tips, 3 + 2, would double in the same way.
  account->putRows("t_order_tax",
                   Json::array({Json{{"id", "x1"}, {"d_order_id", "o1"}, {"t_order_id", "l1"}, {"tax_amount", "4"}},
                                Json{{"id", "x2"}, {"d_order_id", "o1"}, {"t_order_id", "l2"}, {"tax_amount", "6"}}}));
  const auto params = run(repository.getDashboardParams(QDate(2026, 1, 15), QDate(2026, 1, 15)));
  ASSERT_TRUE(params.has_value()) << sink->messages.join(',').toStdString();
  EXPECT_EQ(params->orders, "2");
  // Net sales are 100 + 50. The averages follow from it: 150 over 2 + 2 guests is 37.5, and 150
  // over two orders is 75. Comparing as numbers leaves the count of decimals in the text open.
  EXPECT_EQ(params->totalNetSales.toDouble(), 150);
  EXPECT_EQ(params->guests.toDouble(), 4);
  EXPECT_EQ(params->avgGuest.toDouble(), 37.5);
  EXPECT_EQ(params->avgOrder.toDouble(), 75);
  EXPECT_EQ(params->deliveries, "1");  // the delivery kind is 5
  EXPECT_EQ(params->gratuity.toDouble(), 2);
  EXPECT_EQ(params->discounts.toDouble(), 1);
  EXPECT_EQ(params->taxes.toDouble(), 10);
  EXPECT_EQ(params->tips.toDouble(), 5);

  // The closing bounds are part of the statement sent: one date given twice becomes a span from
  // its first to its last second.
  const QString query = json::qs(server.requestsTo("/api/v1.9/getReport").last().json()["query"].get<std::string>());
  EXPECT_TRUE(query.endsWith(QStringLiteral("BETWEEN '2026-01-15 00:00:00' AND '2026-01-15 23:59:59'")))
      << query.toStdString();
}

TEST_F(DashboardTest, NoGuestsAndNoTipsReadAsZero) {
  // One order without guests, payments or tax rows: the average per guest must not divide by zero,
  // and sums over no rows must read as 0 and not as null.
  order("o1", "1", "0", "20", "2026-01-15 10:00:00");
  const auto params = run(repository.getDashboardParams(QDate(2026, 1, 15), QDate(2026, 1, 15)));
  ASSERT_TRUE(params.has_value());
  EXPECT_EQ(params->avgGuest, "0");
  EXPECT_EQ(params->tips, "0");
  EXPECT_EQ(params->taxes, "0");
  QStringList labels;
  for (const auto& [label, value] : params->params()) labels << label;
  EXPECT_EQ(labels, (QStringList{"Guest", "Avg/geust", "Orders", "Avg/order", "Delivery", "Gratuity", "Taxes",
                                 "Discounts", "Tips"}));
}

TEST_F(DashboardTest, AnUnreadableReplyFailsAndOnlyFalseMeansNoFigures) {
  const Json row = Json{{"total_revenue", "1"}, {"total_net_sales", "1"}, {"total_guests", "1"}, {"avg_guest", "1"},
                        {"total_orders", 1},    {"avg_order", "1"},       {"total_deliveries", "0"},
                        {"gratuity", "0"},      {"total_taxes", "0"},     {"total_discounts", "0"},
                        {"total_tips", nullptr}};
  // A column that is no text, no row at all, and no list: each a failure
  // the dashboard shows, never a period without sales.
  for (const Json& reply : {Json::array({row}), Json::array(), Json("oops")}) {
    server.reply("/api/v1.9/getReport", reply);
    EXPECT_THROW(run(repository.getDashboardParams(QDate(2026, 1, 1), QDate(2026, 1, 31))), std::exception)
        << reply.dump();
  }
  // A list holding a bare false is the one reply here that gives an empty result; the 500 status
  // after it throws.
  server.reply("/api/v1.9/getReport", Json::array({false}));
  EXPECT_FALSE(run(repository.getDashboardParams(QDate(2026, 1, 1), QDate(2026, 1, 31))).has_value());
  server.reply("/api/v1.9/getReport", Json{{"message", "Server down"}}, 500);
  EXPECT_THROW(run(repository.getDashboardParams(QDate(2026, 1, 1), QDate(2026, 1, 31))), std::exception);
  // The caller logs the failure; the statement and the answer stay out of
  // the log.
  EXPECT_TRUE(sink->entries.empty()) << sink->entries.join(',').toStdString();
  for (const QString& message : sink->messages) EXPECT_FALSE(message.contains(QStringLiteral("SELECT")));
}

// --- registration and the assistant ---

class RegistrationTest : public DevicesBackOfficeTest {
 protected:
  std::shared_ptr<MasterWizardRepository> repository =
      std::make_shared<MasterWizardRepositoryImpl>(std::make_shared<MasterWizardRemoteSourceImpl>());
};

TEST_F(RegistrationTest, PreregistrationGivesTheHashKeyForTheRegistration) {
  PreregistrationModel business{QStringLiteral("Bistro"), QStringLiteral("+77000000000"), QStringLiteral("a@b.kz")};
  // The key comes back from the first call and goes into the second as hashKey, so the two must
  // run in this order; the next test shows a key that was not issued being refused.
  const QString key = run(MakePreregistration(repository).handle(business));
  EXPECT_EQ(key, "hk-1");
  const RecordedRequest sent = server.requestsTo("/api/v1.9/preregistration").last();
  EXPECT_TRUE(sent.header("authorization").isEmpty());
  EXPECT_EQ(sent.json(), (Json{{"name", "Bistro"}, {"phone", "+77000000000"}, {"email", "a@b.kz"}}));

  RegistrationModel registration;
  registration.hashKey = key;
  registration.cityId = 3;
  registration.login = QStringLiteral("bistro");
  registration.password = QStringLiteral("s3cret");
  registration.accountInfo = Json{{"currency", "KZT"}};
  run(MakeRegistration(repository).handle(registration));
  const Json body = server.requestsTo("/api/v1.9/registration").last().json();
  EXPECT_FALSE(body.contains("partnerid"));
  EXPECT_EQ(body["cityId"], 3);
  // Without a partner the key is absent from the body, not empty. Building the body directly shows
  // the other case without a second registration.
  registration.partnerId = QStringLiteral("9");
  EXPECT_EQ(MasterWizardRemoteSourceImpl::registrationBody(registration)["partnerid"], "9");
  EXPECT_TRUE(sink->entries.isEmpty());
}

TEST_F(RegistrationTest, FailuresCarryTheServersMessage) {
  PreregistrationModel nameless;
  EXPECT_EQ(failureOf(MakePreregistration(repository).handle(nameless)), "Name is required");
  // A reply with neither a key nor a message gets a general text. It replaces the simulated
  // server's answer, so it comes after the check that a name is required.
  server.reply("/api/v1.9/preregistration", Json::object());
  EXPECT_EQ(failureOf(MakePreregistration(repository).handle(nameless)), "Unexpected error");
  RegistrationModel unknown;
  unknown.hashKey = QStringLiteral("forged");
  EXPECT_EQ(failureOf(MakeRegistration(repository).handle(unknown)), "Invalid hash key");
  EXPECT_EQ(sink->entries, (QStringList{"MasterWizardRemoteSourceImpl/preregistration",
                                        "MasterWizardRemoteSourceImpl/preregistration",
                                        "MasterWizardRemoteSourceImpl/registration"}));
}

TEST_F(RegistrationTest, AssistantAnswersAndUploads) {
  AIChatRepositoryImpl chat(std::make_shared<AIChatRemoteSourceImpl>());
  // An account without an assistant: the upload says so, and is no failure.
  const AIUploadResult none = run(chat.uploadDataAI());
  EXPECT_TRUE(none.noService);
  EXPECT_FALSE(none.ok);
  // Gives the account an assistant from here on: the same upload that reported noService now
  // reports ok.
  account->setAssistant([](const QString& question) { return QStringLiteral("Pasta, for ") + question; });
  EXPECT_EQ(run(chat.sendMessage(QStringLiteral("Best seller?"))), "Pasta, for Best seller?");
  const AIUploadResult served = run(chat.uploadDataAI());
  EXPECT_TRUE(served.ok);
  EXPECT_FALSE(served.noService);
  // A back office that fails is not one without an assistant.
  server.reply("/api/v1.9/AIDataUpload", Json{{"message", "down"}}, 500);
  EXPECT_THROW(run(chat.uploadDataAI()), std::exception);
  server.reply("/api/v1.9/AIChat", Json::object());
  EXPECT_FALSE(run(chat.sendMessage(QStringLiteral("?"))).has_value());
  // A message without an error status is a refusal held in the result, whereas the 500 above
  // threw. An empty object is neither a success nor a refusal, so the last upload throws.
  server.reply("/api/v1.9/AIDataUpload", Json{{"message", "Quota exceeded"}});
  const AIUploadResult refused = run(chat.uploadDataAI());
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "Quota exceeded");
  server.reply("/api/v1.9/AIDataUpload", Json::object());
  EXPECT_THROW(run(chat.uploadDataAI()), std::exception);
}

}  // namespace
