/*
 * Sends errors through the real logging path, from ExceptionUtils through LoggingSink into the
 * local z_logs table and on to a simulated back office over HTTP. What is checked is the outcome
 * at each end: the stored row, the request received, the crash report and the status texts. The
 * type of the error decides how far it travels, as a runtime error goes all the way while local
 * and remote exceptions stop before a row is written. The sink, the crash client and the build
 * data are process-wide, so the fixture sets and clears them around each test.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "app/logging/crash_report_client.h"
#include "app/logging/log_uploader.h"
#include "app/logging/logging_methods.h"
#include "app/logging/logging_sink.h"
#include "app/registry/service_registry.h"
#include "core/build/build_utils.h"
#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/status/bottom_status_bar_stream.h"
#include "core/status/status_notifier.h"
#include "data/db/local_db.h"
#include "data/repositories/db_repository.h"
#include "support/registered_terminal.h"

namespace {

// The table upload as the error log's hook sees it, over the real
// back-office client: the rows not uploaded yet go up and are marked.
class BackOfficeLogUploader : public LogUploader {
 public:
  QCoro::Task<bool> checkConnection() override { co_return co_await sl<DBRepository>()->checkConnection(); }
  QCoro::Task<> syncTables(bool, QString table) override {
    // An idlink of '0' marks a row that has not been uploaded, so a row left by an earlier failure
    // is picked up again here.
    const Rows rows = co_await LocalDB::instance().rawQuery(QStringLiteral("SELECT * FROM ") + table +
                                                            QStringLiteral(" WHERE idlink = '0'"));
    // With nothing to send, no request is made.
    if (rows.empty()) co_return;
    // Sending comes before marking: if this throws, the update is not reached and the rows keep
    // '0' for the next attempt.
    co_await sl<DBRepository>()->createRemoteRows(rows, table);
    co_await LocalDB::instance().rawUpdate(QStringLiteral("UPDATE ") + table +
                                           QStringLiteral(" SET idlink = id WHERE idlink = '0'"));
  }
};

class ErrorLogBackOfficeTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    // The base comes first, as the preference and the sink's uploads work on the terminal it sets
    // up. The sink is installed last, once all it reads is in place.
    RegisteredTerminal::SetUp();
    setPref(QStringLiteral("login"), QStringLiteral("demo.bistro"));
    BuildUtils::initWith({QStringLiteral("2.4.1"), QStringLiteral("2024-06-10 15:02"), std::nullopt});
    sink = std::make_shared<LoggingSink>(std::make_shared<BackOfficeLogUploader>());
    ExceptionUtils::setSink(sink);
  }
  void TearDown() override {
    // Taken out first, so nothing reported while the rest is torn down is logged by a sink whose
    // surroundings are going away.
    ExceptionUtils::setSink(nullptr);
    LoggingMethods::resetForTests();
    CrashReportClient::instance().init(QString());
    BuildUtils::resetForTests();
    RegisteredTerminal::TearDown();
  }
  void logRuntime(std::exception_ptr error) {
    // run() drives the task to its end, so the tests can look at the row and the upload straight
    // after this returns.
    run(ExceptionUtils::logRuntime(error, QStringLiteral("#0 main"), QStringLiteral("A"), QStringLiteral("b")));
  }
  Rows localRows() { return run(LocalDB::instance().rawQuery(QStringLiteral("SELECT * FROM z_logs"))); }

  std::shared_ptr<LoggingSink> sink;
};

TEST_F(ErrorLogBackOfficeTest, ARuntimeErrorIsStoredAndReachesTheBackOffice) {
  logRuntime(std::make_exception_ptr(std::runtime_error("boom")));
  const Rows local = localRows();
  ASSERT_EQ(local.size(), 1u);
  // The entry's keys and their order are checked by the error log's own tests.
  const Json entry = json::parseOrNull(json::text(local[0], "desc"));
  // Put together from the message and the class and method names passed by logRuntime() above:
  // "boom", "A" and "b".
  EXPECT_EQ(json::text(entry, "exception"), "Runtime Exception: boom. Class name: A. Method name: b");
  EXPECT_EQ(json::text(entry, "login"), "demo.bistro");
  EXPECT_EQ(json::text(entry, "apid"), "1");

  const auto uploads = server.requestsTo("/api/v1.9/create");
  ASSERT_EQ(uploads.size(), 1);
  EXPECT_EQ(uploads[0].json()["table"], "z_logs");
  const Json received = account->rows(QStringLiteral("z_logs"));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(json::text(received[0], "id"), json::text(local[0], "id"));
  EXPECT_EQ(json::text(received[0], "desc"), json::text(local[0], "desc"));
  // The uploader has replaced '0' with the row's own id; a row still at '0' would be sent again
  // with the next upload.
  EXPECT_EQ(json::text(localRows()[0], "idlink"), json::text(local[0], "id"));
}

TEST_F(ErrorLogBackOfficeTest, DatabaseAndApiFailuresLeaveNoRowAndNoReport) {
  // A second server plays the crash service, so its requests are counted apart from the back
  // office's. The 42 ending the address below is the project and returns in the envelope path.
  SimulatedBackOffice crashService;
  ASSERT_TRUE(crashService.start());
  CrashReportClient::instance().init(QStringLiteral("http://%1@127.0.0.1:%2/42")
                                         .arg(QString::fromLatin1(CrashReportClient::kDefaultKey))
                                         .arg(crashService.port()));
  // Crash reports are switched on here, so the silence checked below is due to the type of the
  // errors and not to the switch.
  setPref(QStringLiteral("is_logging"), QStringLiteral("true"));
  // Forgets earlier traffic, so the check for no requests covers just the two errors that follow.
  server.clearRequests();
  logRuntime(std::make_exception_ptr(LocalException(QStringLiteral("disk I/O error"), QStringLiteral("insert"))));
  logRuntime(std::make_exception_ptr(RemoteException(QStringLiteral("Connection error"), QStringLiteral("/get"))));
  EXPECT_TRUE(localRows().empty());
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_TRUE(crashService.requests().isEmpty());

  // The same switch lets a runtime error through to the stand-in.
  logRuntime(std::make_exception_ptr(std::runtime_error("boom")));
  EXPECT_EQ(crashService.requestsTo(QStringLiteral("/api/42/envelope/")).size(), 1);
}

TEST_F(ErrorLogBackOfficeTest, StatusTextsReachTheBottomBarWithoutAHandler) {
  // Called without run(): the text has to be on the bar by the time the call returns, as the next
  // line reads it.
  ExceptionUtils::logRemoteOrLocal(RemoteException(QStringLiteral("Connection error"), QStringLiteral("/get")),
                                   QString(), QString(), QString());
  EXPECT_EQ(BottomStatusBarStream::instance().text(), "Remote Exception: Connection error. HTTP: /get");
  QStringList handled;
  // The handler refers to a local list although the sink outlives the test body. TearDown
  // uninstalls the sink before anything else, so no report reaches the handler after the list is
  // gone.
  sink->setStatusHandler([&handled](const QString& text) { handled << text; });
  run(ExceptionUtils::logRuntime(QStringLiteral("WebSocket closed"), QString(), QStringLiteral("A"),
                                 QStringLiteral("b")));
  EXPECT_TRUE(handled.isEmpty());
  // A closed WebSocket, given as plain text, raises the notifier's error flag instead of calling
  // the status handler, and leaves no row in the log.
  EXPECT_TRUE(StatusNotifier::instance().isError());
  StatusNotifier::instance().resetForTests();
  EXPECT_TRUE(localRows().empty());
}

}  // namespace
