#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "data/db/dio_client_errors.h"
#include "hardware/fiscal/fiscal_fixture.h"
#include "hardware/fiscal/rekassa.h"
#include "hardware/fiscal/rekassa_request.h"

namespace {

QStringList calls(const SimulatedBackOffice& server) {
  QStringList list;
  for (const RecordedRequest& r : server.requests()) list << r.method + QLatin1Char(' ') + r.path;
  return list;
}

constexpr qint64 kMinute = 60'000;

using RekassaRequestTest = FiscalFixture;

TEST_F(RekassaRequestTest, ASaleLogsInFindsTheRegisterAndPostsTheTicket) {
  configureRekassa();
  const FiscalResult r = send(TFiscalOperation::sale, order());

  ASSERT_EQ(r.result, TransactionKassaResult::success) << r.text.toStdString();
  EXPECT_EQ(r.fiscalName, AppFiscalName::reKassa);
  EXPECT_EQ(calls(rekassa->server), (QStringList{"POST /partner/api/auth/login", "GET /partner/api/crs",
                                                 "POST /partner/api/crs/42/tickets"}));
  const auto& requests = rekassa->server.requests();
  EXPECT_EQ(requests[0].query.queryItemValue("apiKey"), defaults.rekassaKey);
  EXPECT_EQ(requests[0].json(), (Json{{"number", "KKM-001"}, {"password", "kkm-pass"}}));
  EXPECT_EQ(requests[2].header("X-Request-ID"), "5b0e3c1e-8f0a-4d53-9a43-2f1f6f1d7a10");
  for (const RecordedRequest& request : requests) {
    // The back office's account parameters and stored token stay with it.
    EXPECT_FALSE(request.query.hasQueryItem("acc_id"));
    EXPECT_FALSE(request.query.hasQueryItem("wp_id"));
    EXPECT_NE(request.header("authorization"), "Bearer tkn");
  }
  EXPECT_EQ(requests[2].header("authorization"), "Bearer rk-token-1");

  const Json& answer = (*r.data)["fiscal"]["reKassa"]["sale"];
  EXPECT_EQ(answer["ticketNumber"], "T-1");
  EXPECT_EQ(answer["cashRegister"]["id"], 42);
  EXPECT_EQ(answer["roles"], Json::array({"CASHIER"}));
}

TEST_F(RekassaRequestTest, ALoginServesTheOperationsOfTheNextTenMinutes) {
  configureRekassa();
  ASSERT_TRUE(send(TFiscalOperation::sale, order()).succeeded());
  clock->advance(9 * kMinute + 59'000);
  ASSERT_TRUE(send(TFiscalOperation::returnSale, order()).succeeded());
  EXPECT_EQ(rekassa->logins(), 1);
  clock->advance(1000);
  ASSERT_TRUE(send(TFiscalOperation::sale, order()).succeeded());
  EXPECT_EQ(rekassa->logins(), 2);
}

TEST_F(RekassaRequestTest, AnotherAccountsLoginStartsAfresh) {
  configureRekassa();
  ASSERT_TRUE(send(TFiscalOperation::sale, order()).succeeded());
  setPreference("login", "cafe.other");
  rekassa->server.clearRequests();
  ASSERT_TRUE(send(TFiscalOperation::sale, order()).succeeded());
  EXPECT_EQ(calls(rekassa->server).first(), "POST /partner/api/auth/login");
  EXPECT_EQ(rekassa->logins(), 2);
}

TEST_F(RekassaRequestTest, TheXReportSendsTheCashRegisterPasswordToTheServiceOnly) {
  configureRekassa();
  const FiscalResult r = send(TFiscalOperation::xReport);
  ASSERT_TRUE(r.succeeded()) << r.text.toStdString();
  EXPECT_EQ((*r.data)["kind"], "X");
  EXPECT_EQ((*r.data)["cashRegister"]["id"], 42);
  const RecordedRequest& report = rekassa->server.requests().last();
  EXPECT_EQ(report.method + " " + report.path, "GET /partner/api/crs/42/shifts/3/reports/x");
  EXPECT_EQ(report.header("cash-register-password"), "2468");
  EXPECT_FALSE(report.header("X-Request-ID").isEmpty());
}

TEST_F(RekassaRequestTest, AZReportOfAClosedShiftSendsNothingMore) {
  configureRekassa();
  rekassa->closeShift();
  const FiscalResult r = send(TFiscalOperation::zReport);
  EXPECT_EQ(r.result, TransactionKassaResult::error);
  EXPECT_EQ(r.text, QStringLiteral("Cмена закрыта"));
  EXPECT_EQ(r.text.front(), QLatin1Char('C'));
  EXPECT_EQ(calls(rekassa->server).last(), "GET /partner/api/crs/42/shifts");
}

TEST_F(RekassaRequestTest, AReportLinkToAnotherHostIsNotFollowed) {
  configureRekassa();
  SimulatedBackOffice elsewhere;
  ASSERT_TRUE(elsewhere.start());
  rekassa->linkReportsTo(elsewhere.baseUrl());
  const FiscalResult r = send(TFiscalOperation::zReport);
  EXPECT_EQ(r.result, TransactionKassaResult::error);
  EXPECT_EQ(r.text, "The shift report address does not belong to the cash-register service");
  EXPECT_TRUE(elsewhere.requests().isEmpty());
}

TEST_F(RekassaRequestTest, TheServicesRefusalIsTheResultsText) {
  configure(Json{{"services", {{"reKassa", {{"password", "wrong"}, {"serial", "KKM-001"}}}}},
                 {"default", "reKassa"}});
  const FiscalResult r = send(TFiscalOperation::sale, order());
  EXPECT_EQ(r.result, TransactionKassaResult::error);
  EXPECT_EQ(r.fiscalName, AppFiscalName::reKassa);
  EXPECT_EQ(r.text, "Неверный номер или пароль кассы");
  EXPECT_EQ(calls(rekassa->server), QStringList{"POST /partner/api/auth/login"});
}

TEST_F(RekassaRequestTest, RowsKeepNeitherThePartnerKeyNorThePassword) {
  configureRekassa();
  ASSERT_TRUE(send(TFiscalOperation::sale, order()).succeeded());
  ASSERT_TRUE(send(TFiscalOperation::xReport).succeeded());
  const Rows rows = apiRequests();
  QStringList functions;
  for (const Json& row : rows) functions << json::text(row, "function");
  EXPECT_EQ(functions, (QStringList{"auth", "CashRegisterlist", "sale", "getShift", "xReport"}));
  EXPECT_EQ(json::text(rows[0], "uri"), rekassa->baseUrl() + "/auth/login?apiKey=");
  EXPECT_EQ(json::text(rows[0], "request"), R"({"number":"KKM-001"})");
  EXPECT_EQ(json::text(rows[2], "order_id"), "9001");
  EXPECT_EQ(json::text(rows[3], "order_id"), "null");
  for (const Json& row : rows) {
    const std::string text = row.dump();
    EXPECT_EQ(row["api_name"], "reKassa");
    EXPECT_EQ(row["status"], "200");
    for (const QString& secret :
         {defaults.rekassaKey, QStringLiteral("kkm-pass"), QStringLiteral("rk-token-1")}) {
      EXPECT_EQ(text.find(json::utf8(secret)), std::string::npos) << text;
    }
  }
}

TEST_F(RekassaRequestTest, ATestAccountUsesTheTestPartnerKey) {
  configureRekassa();
  setPreference("login", "waiter.demo");
  send(TFiscalOperation::sale, order());
  EXPECT_EQ(rekassa->server.requests().first().query.queryItemValue("apiKey"), defaults.rekassaTestKey);
}

struct TicketCase {
  const char* name;
  double cash;
  double card;
  TFiscalOperation operation;
  QStringList paymentTypes;
  const char* taken;
};

TEST(RekassaTicketTest, PaymentsListTheCardTotalFirstAndTakenIsTheCash) {
  const TicketCase cases[] = {
      {"half and half", 500, 500, TFiscalOperation::sale, {"PAYMENT_CARD", "PAYMENT_CASH"}, "500"},
      {"cash only", 1000, 0, TFiscalOperation::sale, {"PAYMENT_CASH"}, "1000"},
      {"return by card", 0, 1000, TFiscalOperation::returnSale, {"PAYMENT_CARD"}, "0"},
  };
  for (const TicketCase& c : cases) {
    SCOPED_TRACE(c.name);
    AOrder o;
    for (const auto& [type, sum] : {std::pair{"1", c.cash}, std::pair{"2", c.card}}) {
      if (sum == 0) continue;
      TOrderPriceType payment;
      payment.pricetypeid = QString::fromLatin1(type);
      payment.sum = sum;
      o.tOrderPriceTypes.push_back(payment);
    }
    const Json body =
        Rekassa(o, c.operation, QStringLiteral("1"), QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)))
            .toJsonSale();
    QStringList types;
    for (const Json& payment : body["payments"]) types << json::text(payment, "type");
    EXPECT_EQ(types, c.paymentTypes);
    EXPECT_EQ(body["amounts"]["taken"]["bills"], c.taken);
    EXPECT_EQ(
        body["dateTime"],
        Json::parse(
            R"({"date":{"year":"2026","month":"3","day":"2"},"time":{"hour":9,"minute":5,"second":7}})"));
  }
}

TEST(RekassaTicketTest, ItemsFollowTheLinesTheirDiscountsAndModifiers) {
  AOrder o;
  TOrder refund;
  refund.id = QStringLiteral("1");
  refund.name = QStringLiteral("Плов");
  refund.quantity = -1.5;
  refund.price = -800;
  refund.sum = -1200;
  refund.discountpercent = 10;
  refund.discountsum = 120;
  TOrderTax tax;
  tax.tax_percent = 12;
  refund.t_order_tax.push_back(tax);
  TOrder free;
  free.id = QStringLiteral("2");
  free.name = QStringLiteral("Хлеб");
  TOrder sauce;
  sauce.id = QStringLiteral("3");
  sauce.parentid = QStringLiteral("2");
  sauce.name = QStringLiteral("Соус");
  sauce.quantity = 2;
  sauce.price = 50;
  sauce.sum = 100;
  o.tOrders = {refund, free, sauce};

  const Json items =
      Rekassa(o, TFiscalOperation::returnSale, "1", QDateTime::currentDateTime()).toJsonSale()["items"];

  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(
      items[0],
      Json::parse(
          R"({"type":"ITEM_TYPE_DISCOUNT","discount":{"name":"Плов","sum":{"bills":"120","coins":0}}})"));
  const Json& line = items[1]["commodity"];
  EXPECT_EQ(line["quantity"], 1500);
  EXPECT_EQ(line["price"], Json::parse(R"({"bills":"800","coins":0})"));
  EXPECT_EQ(line["sum"], Json::parse(R"({"bills":"-1200","coins":0})"));
  EXPECT_EQ(line["auxiliary"][1], Json::parse(R"({"key":"DISCOUNT","value":120.0})"));
  EXPECT_EQ(line["taxes"][0]["sum"], Json::parse(R"({"bills":"128","coins":57})"));
  EXPECT_EQ(line["taxes"][0]["percent"], 12000);
  // The zero-sum line gives no item, its modifier does.
  EXPECT_EQ(items[2]["commodity"]["name"], "Соус");
  EXPECT_EQ(items[2]["commodity"]["quantity"], 2000);
  EXPECT_FALSE(items[2]["commodity"].contains("taxes"));
}

}  // namespace

namespace {

TEST_F(RekassaRequestTest, ACallWithoutAnAnswerGivesUpAfterTenSeconds) {
  configureRekassa();
  const QString tickets = rekassa->baseUrl().mid(rekassa->server.baseUrl().size()) + "/crs/42/tickets";
  rekassa->server.on(tickets, [](const RecordedRequest&) {
    ScriptedReply stalled = ScriptedReply::ofJson(Json::object());
    stalled.delayMs = 600'000;
    return stalled;
  });
  Fiscal fiscal(context, TFiscalOperation::sale, order());
  auto task = fiscal.send();
  ASSERT_TRUE(QTest::qWaitFor([&] { return rekassa->server.requestsTo(tickets).size() == 1; }, 10'000));
  clock->advance(RekassaRequest::kTimeoutMs - 1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(task.isReady());
  clock->advance(1);
  const FiscalResult r = run(std::move(task));
  EXPECT_EQ(r.result, TransactionKassaResult::error);
  EXPECT_EQ(r.text, RequestTimeoutException::text());
}

}  // namespace
