/*
 * Follows a logged error through LoggingSink and LoggingMethods: it becomes a z_logs row with a
 * JSON entry, secrets are masked, the table is offered to an uploader, and a notice or crash
 * report may go out as well. A recording uploader replaces the back office, so the tests can make
 * it offline or make it fail and count what was asked of it. Storing and uploading are separate
 * steps, and a row must survive when the second cannot happen. The crash report tests extend the
 * same fixture with a local server, and a few others check API call rows and JSON formatting
 * directly.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "app/logging/crash_report_client.h"
#include "app/logging/log_uploader.h"
#include "app/logging/logging_methods.h"
#include "app/logging/logging_sink.h"
#include "core/build/build_utils.h"
#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/fake_clock.h"
#include "core/storage/preference_store.h"
#include "data/models/api_request.h"
#include "support/signed_in_terminal.h"
#include "support/simulated_back_office.h"

namespace {

// The back-office side of the log upload, recording what the logger asked.
class RecordingUploader : public LogUploader {
 public:
  QCoro::Task<bool> checkConnection() override {
    // Counted whatever the answer, so zero checks means that the logger gave up before asking
    // about the connection.
    ++checks;
    co_return online;
  }
  QCoro::Task<> syncTables(bool display, QString table) override {
    // Recorded before the failure below, so an upload that fails still counts as started.
    uploads << table;
    if (failWithLog) {
      // The table upload reports its own failure through the error log and
      // rethrows, as the upload use case does.
      co_await ExceptionUtils::logRuntime(QStringLiteral("upload refused"), QString(),
                                          QStringLiteral("SyncLocalServer"), QStringLiteral("syncTables"));
      throw std::runtime_error("upload refused");
    }
  }
  bool online = true;
  bool failWithLog = false;
  int checks = 0;
  QStringList uploads;
};

class ErrorLogTest : public SignedInTerminal {
 protected:
  void SetUp() override {
    SignedInTerminal::SetUp();
    clock = std::make_shared<FakeClock>();
    // The fake clock is installed before anything is logged, since rows, entries and notices take
    // their time from it. Its starting time is the 2026-01-15 12:00:00 expected throughout.
    Clock::install(clock);
    BuildUtils::initWith({QStringLiteral("2.4.1"), QStringLiteral("2024-06-10 15:02"), std::nullopt});
    sink = std::make_shared<LoggingSink>(uploader);
    ExceptionUtils::setSink(sink);
  }
  void TearDown() override {
    // Removed before the state it writes to is reset. The calls after it clear process-wide state
    // that would otherwise reach the next test.
    ExceptionUtils::setSink(nullptr);
    LoggingMethods::resetForTests();
    CrashReportClient::instance().init(QString());
    BuildUtils::resetForTests();
    SignedInTerminal::TearDown();
  }
  // Defaults to an error that passes every filter, so a test only names what differs. The task has
  // finished, upload included, when this returns.
  void logBoom(const char* message = "boom", LogOptions options = {}) {
    run(ExceptionUtils::logRuntime(std::make_exception_ptr(std::runtime_error(message)),
                                   QStringLiteral("#0 main"), QStringLiteral("A"), QStringLiteral("b"),
                                   options));
  }
  // The whole report sits as JSON text in the row's desc column, so it has to be parsed before
  // single keys can be compared.
  Json entryOf(const Row& row) { return json::parseOrNull(json::text(row, "desc")); }

  std::shared_ptr<FakeClock> clock;
  std::shared_ptr<RecordingUploader> uploader = std::make_shared<RecordingUploader>();
  std::shared_ptr<LoggingSink> sink;
};

TEST_F(ErrorLogTest, AReportBecomesOneRowInKeyOrderAndGoesUp) {
  logBoom();
  const Rows stored = rows("z_logs");
  ASSERT_EQ(stored.size(), 1u);
  const Row& row = stored.front();
  EXPECT_EQ(json::text(row, "idlink"), "0");
  EXPECT_EQ(json::text(row, "mark_deleted"), "0");
  EXPECT_EQ(json::text(row, "date"), "2026-01-15 12:00:00");

  const Json entry = entryOf(row);
  QStringList keys;
  // Iteration gives the keys in the order they were written, not sorted: "login" comes before
  // "apid". That order is part of what is stored.
  for (auto it = entry.begin(); it != entry.end(); ++it) keys << json::qs(it.key());
  EXPECT_EQ(keys,
            (QStringList{"app_build_version", "app_build_date", "login", "apid", "wpid", "wplogin", "wpname",
                         "exception", "details", "type", "request_data", "response_data", "stack_trace",
                         "platform", "platform_version", "sqlite_version", "catch_time", "need_to_notify"}));
  EXPECT_EQ(json::text(entry, "exception"), "Runtime Exception: boom. Class name: A. Method name: b");
  EXPECT_EQ(json::text(entry, "type"), "RuntimeException");
  // Only month, day, hour and minute are kept: 2024-06-10 15:02 becomes 06101502.
  EXPECT_EQ(json::text(entry, "app_build_date"), "06101502");
  EXPECT_EQ(json::text(entry, "login"), "bistro");
  // This value is used while no current workplace has been set; the second half of the test sets
  // one.
  EXPECT_EQ(json::text(entry, "wplogin"), "notAuthorized");
  EXPECT_EQ(json::text(entry, "stack_trace"), "#0 main");
  EXPECT_EQ(json::text(entry, "catch_time"), "2026-01-15 12:00:00");
  EXPECT_EQ(entry["need_to_notify"], 1);
  // Stored pretty-printed, four spaces a level.
  EXPECT_TRUE(json::text(row, "desc").startsWith("{\n    \"app_build_version\": \"2.4.1\","));
  EXPECT_EQ(uploader->uploads, QStringList{"z_logs"});

  // The workplace is read anew for each report, so the next row carries it without the sink being
  // rebuilt.
  LoggingMethods::setCurrentWorkplace(
      LoggingMethods::Workplace{QStringLiteral("bar1"), QStringLiteral("Bar")});
  logBoom();
  EXPECT_EQ(json::text(entryOf(rows("z_logs").back()), "wpname"), "Bar");
}

TEST_F(ErrorLogTest, OtherLayersReportsLeaveNothing) {
  run(ExceptionUtils::logRuntime(std::make_exception_ptr(LocalException("disk", "insert")), {}, "A", "b"));
  run(ExceptionUtils::logRuntime(std::make_exception_ptr(RemoteException("Connection error", "/get")), {},
                                 "A", "b"));
  EXPECT_EQ(count("z_logs"), 0);
  // Not even the connection was checked: these types are dropped before storing and uploading, as
  // the layers that throw them handle them.
  EXPECT_EQ(uploader->checks, 0);
}

TEST_F(ErrorLogTest, WithoutATokenTheRowWaitsForTheNextUpload) {
  removePreference("token");
  PreferenceStore::instance().remove("token");
  logBoom("first");
  EXPECT_EQ(count("z_logs"), 1);
  // A missing token holds back the upload only; the row has already been stored.
  EXPECT_TRUE(uploader->uploads.isEmpty());

  PreferenceStore::instance().set("token", "tkn");
  logBoom("second");
  EXPECT_EQ(count("z_logs"), 2);
  // One upload sends every row not uploaded yet, the first one included.
  EXPECT_EQ(uploader->uploads, QStringList{"z_logs"});

  uploader->online = false;
  logBoom("offline");
  // Still the one upload from before, so nothing is sent while the connection check says offline.
  EXPECT_EQ(uploader->uploads.size(), 1);
}

TEST_F(ErrorLogTest, RowsWaitInMemoryUntilTheTableExists) {
  // With the database closed a row cannot be inserted and is held in memory instead.
  LocalDB::instance().closeForTests();
  logBoom("before sign-in");
  EXPECT_EQ(LoggingMethods::pendingCount(), 1);
  run(LocalDB::instance().init(QStringLiteral("bistro")));
  logBoom("after sign-in");
  // The second report wrote out the waiting row as well as its own, and the waiting one first, as
  // stored[0] shows below.
  EXPECT_EQ(LoggingMethods::pendingCount(), 0);
  const Rows stored = rows("z_logs");
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_TRUE(json::text(stored[0], "desc").contains("before sign-in"));

  LocalDB::instance().closeForTests();
  // Five reports more than the queue holds. Its length stays at the limit, so memory use is
  // bounded when the database never opens; the excess is dropped.
  for (int i = 0; i < LoggingMethods::kPendingLimit + 5; ++i) logBoom("many");
  EXPECT_EQ(LoggingMethods::pendingCount(), LoggingMethods::kPendingLimit);
}

TEST_F(ErrorLogTest, TheUploadsOwnFailureDoesNotFeedTheLog) {
  uploader->failWithLog = true;
  // The uploader throws after reporting, and that exception must end inside the logger: a failed
  // upload may not break the code that was only logging an error.
  EXPECT_NO_THROW(logBoom());
  // The report and the upload's own report are stored; the second did not
  // start another upload.
  EXPECT_EQ(count("z_logs"), 2);
  EXPECT_EQ(uploader->uploads.size(), 1);
}

TEST_F(ErrorLogTest, NoticeOnlyWhenNotificationsAreOn) {
  QList<ErrorNotice> shown;
  // The handler refers to a local list and is safe to keep only while the test body runs; TearDown
  // uninstalls the sink first.
  sink->setSnackBarHandler([&shown](const ErrorNotice& notice) { shown << notice; });
  logBoom();
  // Without the setting the report is stored but nothing is shown.
  EXPECT_TRUE(shown.isEmpty());
  addSetting("app.notifications", "1");
  // The setting is looked up at each report, so it applies at once. The first option is the
  // details text, which the notice carries unchanged.
  logBoom("boom", LogOptions{QStringLiteral("more"), {}, {}, false, false, false});
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].text, "Runtime Exception: boom. Class name: A. Method name: b");
  EXPECT_EQ(shown[0].details, "more");
  EXPECT_EQ(shown[0].time, "2026-01-15 12:00:00");
  // The fourth option, true here, suppresses the notice for this one report, while the row is
  // still written: three rows in the end, one notice.
  logBoom("boom", LogOptions{{}, {}, {}, true, false, false});
  EXPECT_EQ(shown.size(), 1);
  EXPECT_EQ(count("z_logs"), 3);
}

TEST_F(ErrorLogTest, SecretsAreMaskedInRows) {
  // Each field carries its secrets in another form: JSON members in the request, a header in the
  // response and a query string in the details.
  LogOptions options;
  options.request =
      QStringLiteral("{\"login\":\"bistro\",\"password\":\"p@ss\",\"card_number\":\"4111 1111 1111 1111\"}");
  options.response = QStringLiteral("Authorization: Bearer eyJhbGciOi.abc");
  options.details = QStringLiteral("POST /getToken?login=bistro&password=hunter2");
  logBoom("boom", options);
  // The search covers the whole stored text, so a secret copied into some other key of the entry
  // would be found too.
  const QString desc = json::text(rows("z_logs").front(), "desc");
  for (const char* secret : {"p@ss", "4111 1111", "eyJhbGciOi", "hunter2"}) {
    EXPECT_FALSE(desc.contains(QString::fromLatin1(secret))) << secret;
  }
  const Json entry = json::parseOrNull(desc);
  // A card number in a named JSON member is masked entirely, unlike one in running text, checked
  // further down. The result is still valid JSON with its keys in place.
  EXPECT_EQ(json::text(entry, "request_data"),
            "{\"login\":\"***\",\"password\":\"***\",\"card_number\":\"***\"}");
  EXPECT_EQ(json::text(entry, "response_data"), "Authorization: Bearer ***");
  EXPECT_EQ(json::text(entry, "details"), "POST /getToken?login=***&password=***");
  // A card number in plain text keeps its last four digits.
  options.details = QStringLiteral("card 4111 1111 1111 1111 declined");
  // The spaces go as well: sixteen digits in four groups become twelve asterisks and 1111.
  logBoom("boom", options);
  EXPECT_EQ(json::text(json::parseOrNull(json::text(rows("z_logs").back(), "desc")), "details"),
            "card ************1111 declined");
}

TEST_F(ErrorLogTest, ApiRequestRows) {
  ApiRequest call;
  call.ipAddress = QStringLiteral("10.0.0.9");
  call.method = QStringLiteral("POST");
  call.uri = QStringLiteral("http://10.0.0.9/pay?token=t0k3n");
  call.function = QStringLiteral("sale");
  call.apiName = QStringLiteral("kaspi");
  call.request = QStringLiteral("{\"amount\":5,\"pin\":\"1234\"}");
  // Given as a JSON value, not as text. It is stored as compact text with the keys in this order
  // and masked like the request.
  call.response = Json{{"status", "ok"}, {"device_key", "k-123"}};
  call.status = QStringLiteral("200");
  call.orderId = QStringLiteral("77");
  run(LoggingMethods::logApiRequest(call));
  const Rows stored = rows("api_request");
  ASSERT_EQ(stored.size(), 1u);
  const Row& row = stored.front();
  // The call has no id of its own, so logApiRequest() must provide one.
  EXPECT_FALSE(json::text(row, "id").isEmpty());
  EXPECT_EQ(json::text(row, "ap_id"), "7");
  EXPECT_EQ(json::text(row, "create_dt"), "2026-01-15 12:00:00");
  EXPECT_EQ(json::text(row, "idlink"), "0");
  EXPECT_EQ(json::text(row, "order_id"), "77");
  EXPECT_EQ(json::text(row, "uri"), "http://10.0.0.9/pay?token=***");
  // Only the member with a sensitive name changes; the amount stays a number.
  EXPECT_EQ(json::text(row, "request"), "{\"amount\":5,\"pin\":\"***\"}");
  EXPECT_EQ(json::text(row, "response"), "{\"status\":\"ok\",\"device_key\":\"***\"}");

  // Without the table the call is not stored, and nothing throws.
  run(LocalDB::instance().rawUpdate(QStringLiteral("DROP TABLE api_request")));
  EXPECT_NO_THROW(run(LoggingMethods::logApiRequest(call)));
}

TEST(PrettyJsonTest, IndentsAndZeroesTotalsumInItsOwnCopy) {
  const Json order = {{"id", "5"}, {"totalsum", 12.5}, {"lines", Json::array({1, 2})}};
  EXPECT_EQ(LoggingMethods::prettyJson(order),
            "{\n    \"id\": \"5\",\n    \"totalsum\": 0,\n    \"lines\": [\n        1,\n        2\n    ]\n}");
  // The original still holds 12.5: the zero was written into a copy.
  EXPECT_EQ(order["totalsum"], 12.5);
  // Only a totalsum at the top level is zeroed. Here it belongs to an object inside an array and
  // keeps its 3.
  EXPECT_EQ(LoggingMethods::prettyJson(Json::array({Json{{"totalsum", 3}}})),
            "[\n    {\n        \"totalsum\": 3\n    }\n]");
}

class CrashReportTest : public ErrorLogTest {
 protected:
  void SetUp() override {
    ErrorLogTest::SetUp();
    // The server has to be started first, because its port is part of the address stored below and
    // the client is initialised from that address. If it cannot start, the fatal assertion keeps
    // the test body from running.
    ASSERT_TRUE(service.start());
    service.reply("/api/42/envelope/", Json{{"id", "x"}});
    PreferenceStore::instance().set("sentry.dsn",
                                    json::utf8(QStringLiteral("http://%1@127.0.0.1:%2/42")
                                                   .arg(QString::fromLatin1(CrashReportClient::kDefaultKey))
                                                   .arg(service.port())));
    CrashReportClient::instance().init(CrashReportClient::dsnFromSettings());
  }
  SimulatedBackOffice service;
};

TEST_F(CrashReportTest, SentOnlyWhenEnabled) {
  // The client has a usable address from the start, so the silence that follows is down to the
  // setting alone.
  ASSERT_TRUE(CrashReportClient::instance().isEnabled());
  // Not enabled: nothing goes out, even before the first synchronisation.
  logBoom();
  EXPECT_TRUE(service.requests().isEmpty());

  addSetting("log.sentry.enabled", "1");
  logBoom();
  const auto sent = service.requestsTo("/api/42/envelope/");
  // One, not two: the report made before the setting was on has not been kept back and sent later.
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_TRUE(sent[0]
                  .header("x-sentry-auth")
                  .contains(QStringLiteral("sentry_key=5d1e9c7a0b3f4e2d8c6a9b1f0e7d3c2a")));
  const QStringList lines = QString::fromUtf8(sent[0].body).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // An envelope is split by line breaks into its header, the item's header and the event itself,
  // so the event is the third line.
  ASSERT_EQ(lines.size(), 3);
  const Json event = json::parseOrNull(lines[2]);
  const QString message = json::qs(event["message"]["formatted"].get<std::string>());
  // The message is the stored row printed as "{key: value, ...}", which is not JSON, so only its
  // start, middle and end are compared.
  EXPECT_TRUE(message.startsWith(QStringLiteral("{id: ")));
  EXPECT_TRUE(message.contains(QStringLiteral("Runtime Exception: boom. Class name: A. Method name: b")));
  EXPECT_TRUE(message.endsWith(QStringLiteral(", idlink: 0, mark_deleted: 0, date: 2026-01-15 12:00:00}")));

  // The preference mirror alone enables it too; disableSentry stops it.
  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
  // The table that held log.sentry.enabled has just been emptied, so this preference is the only
  // switch left on.
  setPreference("is_logging", "true");
  logBoom();
  logBoom("boom", LogOptions{{}, {}, {}, false, true, false});
  // The first report sent above plus one of the last two: the fifth option, true in the final
  // call, kept that one back.
  EXPECT_EQ(service.requestsTo("/api/42/envelope/").size(), 2);
}

TEST_F(ErrorLogTest, CrashReportDsnFromTheSettings) {
  CrashReportClient& client = CrashReportClient::instance();
  EXPECT_EQ(CrashReportClient::dsnFromSettings(), "");
  // Only host and project are given; the scheme and the default key are filled in.
  PreferenceStore::instance().set("sentry.endpoint", "o1.ingest.example.io/4567");
  EXPECT_EQ(CrashReportClient::dsnFromSettings(),
            "https://5d1e9c7a0b3f4e2d8c6a9b1f0e7d3c2a@o1.ingest.example.io/4567");
  client.init(CrashReportClient::dsnFromSettings());
  EXPECT_TRUE(client.isEnabled());
  // The project number moves from the end of the address into the path: /4567 becomes
  // /api/4567/envelope/, and the key is left out of the URL.
  EXPECT_EQ(client.envelopeUrl().toString(), "https://o1.ingest.example.io/api/4567/envelope/");
  client.init(QStringLiteral("https://o1.ingest.example.io/4567"));
  // An address without a key turns the client off, even though it was enabled a moment ago: init()
  // replaces the earlier settings.
  EXPECT_FALSE(client.isEnabled());
}

}  // namespace
