/*
 * Sends orders through CheckMathOrder and follows a resulting error to both of its destinations,
 * the z_logs table and the crash-report request. The fixture connects the real sink and checkers
 * to the signed-in terminal and points the crash reporter at a local server. A test waits until
 * that server has received the envelope and only then reads the stored rows. The sink, the
 * checkers and the crash client are shared by the whole process, so the fixture sets them up and
 * puts them back around each test.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "app/logging/crash_report_client.h"
#include "app/logging/logging_methods.h"
#include "app/logging/logging_sink.h"
#include "app/registry/register_data_checkers.h"
#include "core/checks/system_data_checker.h"
#include "core/errors/exception_utils.h"
#include "core/storage/preference_store.h"
#include "data/models/check_math_order.h"
#include "support/signed_in_terminal.h"
#include "support/simulated_back_office.h"

namespace {

// The checker as installed at start-up, logging into the terminal's own
// error log and crash reports.
class MathOrderLogTest : public SignedInTerminal {
 protected:
  void SetUp() override {
    SignedInTerminal::SetUp();
    ExceptionUtils::setSink(std::make_shared<LoggingSink>());
    installDataCheckers();
    ASSERT_TRUE(crashReports.start());
    // The 42 in this path has to match the end of the DSN stored below, since the tests wait for
    // requests on exactly this path.
    crashReports.reply("/api/42/envelope/", Json{{"id", "x"}});
    // The port is known only once the server has started, so the DSN is built here, and it must be
    // stored before dsnFromSettings() is called.
    PreferenceStore::instance().set("sentry.dsn",
                                    json::utf8(QStringLiteral("http://%1@127.0.0.1:%2/42")
                                                   .arg(QString::fromLatin1(CrashReportClient::kDefaultKey))
                                                   .arg(crashReports.port())));
    CrashReportClient::instance().init(CrashReportClient::dsnFromSettings());
    addSetting("log.sentry.enabled", "1");
  }
  void TearDown() override {
    // First, so that a report still under way ends while the log it reports
    // to is still there.
    CrashReportClient::instance().init(QString());
    // These singletons outlive the fixture; left as they are, they would carry this test's
    // checkers and sink into the next one.
    SystemDataChecker::instance().resetForTests();
    ExceptionUtils::setSink(nullptr);
    LoggingMethods::resetForTests();
    SignedInTerminal::TearDown();
  }

  // Order 3001: one line of 10.0, totals of 10.0 unless changed.
  void checkOrder(double subtotal, const std::vector<TOrderPriceType>& payments = {},
                  const QString& reply = "{}") {
    DOrder header = DOrder::empty();
    header.id = QStringLiteral("3001");
    header.parentid = QStringLiteral("0");
    header.creationdt = QStringLiteral("2026-01-15 12:00:00");
    header.guestcount = 1;
    header.totalsum = 10.0;
    // The header figure that the tests vary: 10.0 agrees with the single line, while 12.0 makes
    // Test 1 fail.
    header.subtotal = subtotal;
    TOrder line;
    line.id = QStringLiteral("30011");
    line.orderid = header.id;
    line.name = QStringLiteral("Soup");
    line.itemid = QStringLiteral("11");
    line.price = 10.0;
    line.sum = 10.0;
    line.salesum = 10.0;
    line.dt = QStringLiteral("2026-01-15 12:01:00");
    CheckMathOrder::check(header, {line}, payments, {}, reply);
  }

  // The desc column holds JSON text with the message under "exception". If that member is not a
  // string, get() throws instead of giving an empty text.
  QString exceptionOf(const Row& row) {
    return json::qs(json::parseOrNull(json::text(row, "desc"))["exception"].get<std::string>());
  }

  SimulatedBackOffice crashReports;
};

TEST_F(MathOrderLogTest, AStoredOrderWithAWrongSubtotalLeavesOneLogRow) {
  checkOrder(10.0);
  checkOrder(12.0);
  // qWaitFor keeps the event loop running, so pending network work can go on, and it returns as
  // soon as the request is there.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !crashReports.requestsTo("/api/42/envelope/").isEmpty(); }, 10'000));
  const Rows stored = rows("z_logs");
  ASSERT_EQ(stored.size(), 1u);  // the clean order logged nothing
  EXPECT_TRUE(exceptionOf(stored[0]).contains(
      "ID 3001\nTest 1. Subtotal of d_order (12.0) is not equal to sum of t_order(s) (10.0)"))
      << exceptionOf(stored[0]).toStdString();
}

TEST_F(MathOrderLogTest, ACardNumberInThePaymentDataReachesTheLogsAsItsLastFourDigits) {
  TOrderPriceType payment;
  payment.sum = 10.0;
  payment.tip_id = QStringLiteral("0");
  payment.payment_data = QStringLiteral(R"({"kaspi":{"sale":{"account":"4111111111111111"}}})");
  // The card number can reach the log by two routes, the payment record and this reply. Here
  // payment_data is JSON text inside JSON, so dump() escapes its quotes and the masking has to
  // cope with that form too.
  Json reply = Json{
      {"t_order_price_type", Json::array({Json{{"payment_data", payment.payment_data->toStdString()}}})}};
  checkOrder(12.0, {payment}, json::qs(reply.dump(4)));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !crashReports.requestsTo("/api/42/envelope/").isEmpty(); }, 10'000));
  const Rows stored = rows("z_logs");
  ASSERT_EQ(stored.size(), 1u);
  const QString entry = json::text(stored[0], "desc");
  EXPECT_FALSE(entry.contains("4111111111111111")) << entry.toStdString();
  // Sixteen digits become twelve asterisks and the last four digits.
  EXPECT_TRUE(entry.contains("************1111")) << entry.toStdString();
  const QString sent = QString::fromUtf8(crashReports.requestsTo("/api/42/envelope/").first().body);
  EXPECT_FALSE(sent.contains("4111111111111111"));
  EXPECT_TRUE(sent.contains("1111"));
}

}  // namespace
