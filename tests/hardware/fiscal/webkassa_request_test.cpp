#include <gtest/gtest.h>

#include "hardware/fiscal/fiscal_fixture.h"
#include "hardware/fiscal/webkassa.h"

namespace {

QStringList keysIn(const Json& map) {
  QStringList keys;
  for (auto it = map.begin(); it != map.end(); ++it) keys << json::qs(it.key());
  return keys;
}

QStringList paths(const SimulatedBackOffice& server) {
  QStringList list;
  for (const RecordedRequest& r : server.requests()) list << r.path;
  return list;
}

constexpr qint64 kWebkassaRequestMinute = 60'000;

using WebkassaRequestTest = FiscalFixture;

TEST_F(WebkassaRequestTest, ASaleAuthorizesThenSendsTheCheckAndAddsItsFiscalBlock) {
  configureWebkassa();
  const Json cardPayment = Json::parse(R"({"kaspi":{"sale":{"paymentDeviceId":"4"}}})");
  const FiscalResult r = send(TFiscalOperation::sale, order(), cardPayment);

  ASSERT_EQ(r.result, TransactionKassaResult::success) << r.text.toStdString();
  EXPECT_EQ(r.fiscalName, AppFiscalName::webKassa);
  EXPECT_FALSE(r.notConfigured);
  EXPECT_EQ(paths(webkassa.server), (QStringList{"/api/Authorize", "/api/Check"}));
  for (const RecordedRequest& request : webkassa.server.requests()) {
    EXPECT_EQ(request.header("X-API-KEY"), defaults.webkassaKey);
    EXPECT_TRUE(request.header("content-type").startsWith("application/json"));
  }
  const Json check = webkassa.server.requests().last().json();
  EXPECT_EQ(keysIn(check), (QStringList{"Token", "CashboxUniqueNumber", "OperationType", "Positions",
                                        "Payments", "Change", "RoundType", "ExternalCheckNumber"}));
  EXPECT_EQ(check["Token"], "wk-token-1");
  EXPECT_EQ(check["CashboxUniqueNumber"], "SWK00012345");
  EXPECT_EQ(check["OperationType"], 2);
  EXPECT_EQ(check["ExternalCheckNumber"], "5b0e3c1e-8f0a-4d53-9a43-2f1f6f1d7a10");

  ASSERT_TRUE(r.data);
  EXPECT_EQ(keysIn(*r.data), (QStringList{"kaspi", "fiscal"}));
  const Json& answer = (*r.data)["fiscal"]["webKassa"]["sale"];
  EXPECT_EQ(answer["CheckNumber"], "CN-1");
  EXPECT_EQ(answer["Cashbox"]["Company"], "ТОО \"Бистро\"");
}

TEST_F(WebkassaRequestTest, TheCheckListsLinesWithTheirModifiersAndCardRowsByTheSalesPointsCardType) {
  AOrder o = order();
  TOrder refund;
  refund.id = QStringLiteral("3");
  refund.name = QStringLiteral("Чай");
  refund.quantity = -1;
  refund.price = -300;
  refund.sum = -300;
  o.tOrders.push_back(refund);
  TOrderPriceType cash;
  cash.pricetypeid = QStringLiteral("1");
  cash.sum = -300;
  TOrderPriceType card;
  card.pricetypeid = QStringLiteral("7");
  card.sum = 20;
  o.tOrderPriceTypes = {o.tOrderPriceTypes.front(), cash, card};

  const Json body =
      Webkassa(QStringLiteral("t"), Json{{"serial", "S1"}}, TFiscalOperation::returnSale, QStringLiteral("7"))
          .toJson(o);

  EXPECT_EQ(body["OperationType"], 3);
  const Json& positions = body["Positions"];
  ASSERT_EQ(positions.size(), 3u);
  EXPECT_EQ(keysIn(positions[0]), (QStringList{"Count", "Price", "TaxPercent", "Tax", "TaxType",
                                               "PositionName", "Discount", "Markup", "UnitCode", "Mark"}));
  EXPECT_EQ(positions[0]["TaxPercent"], 12);
  EXPECT_EQ(positions[0]["Tax"], "107.14");
  EXPECT_EQ(positions[0]["TaxType"], "100");
  EXPECT_EQ(positions[1]["PositionName"], "Острый соус");
  EXPECT_FALSE(positions[1].contains("Tax"));
  EXPECT_EQ(positions[2]["Count"], -1.0);
  EXPECT_EQ(positions[2]["Price"], 300.0);
  EXPECT_FALSE(positions[2].contains("TaxPercent"));
  EXPECT_EQ(positions[2]["Mark"], "340022");
  // The sales point's card type is "7" here: type "2" is not a card payment.
  const Json& payments = body["Payments"];
  EXPECT_EQ(payments[0]["PaymentType"], 0);
  EXPECT_EQ(payments[1]["Sum"], 300.0);
  EXPECT_EQ(payments[1]["PaymentType"], 0);
  EXPECT_EQ(payments[2]["PaymentType"], 1);
}

TEST_F(WebkassaRequestTest, PaymentTypeFollowsTheStoredCardPaymentType) {
  configureWebkassa();
  setPreference("slipid", "7");
  ASSERT_TRUE(send(TFiscalOperation::sale, order()).succeeded());
  const Json check = webkassa.server.requests().last().json();
  EXPECT_EQ(check["Payments"][0]["PaymentType"], 0);
}

TEST_F(WebkassaRequestTest, ATokenIsReusedUntilItIsSixWholeHoursOld) {
  configureWebkassa();
  ASSERT_TRUE(send(TFiscalOperation::sale, order()).succeeded());
  clock->advance(5 * 60 * kWebkassaRequestMinute + 59 * kWebkassaRequestMinute);
  ASSERT_TRUE(send(TFiscalOperation::sale, order()).succeeded());
  EXPECT_EQ(webkassa.authorizations(), 1);
  clock->advance(kWebkassaRequestMinute);
  ASSERT_TRUE(send(TFiscalOperation::sale, order()).succeeded());
  EXPECT_EQ(webkassa.authorizations(), 2);
  EXPECT_EQ(webkassa.server.requests().last().json()["Token"], "wk-token-2");
}

TEST_F(WebkassaRequestTest, AnExpiredSessionAuthorizesAgainAtOnceAndStillFailsTheCheck) {
  configureWebkassa();
  ASSERT_TRUE(send(TFiscalOperation::sale, order()).succeeded());
  webkassa.expireToken();
  const FiscalResult failed = send(TFiscalOperation::sale, order());
  EXPECT_EQ(failed.result, TransactionKassaResult::error);
  EXPECT_EQ(failed.text, "Срок действия сессии истек");
  EXPECT_EQ(failed.fiscalName, AppFiscalName::webKassa);
  EXPECT_EQ(paths(webkassa.server).last(), "/api/Authorize");

  webkassa.server.clearRequests();
  ASSERT_TRUE(send(TFiscalOperation::sale, order()).succeeded());
  EXPECT_EQ(paths(webkassa.server), QStringList{"/api/Check"});
}

TEST_F(WebkassaRequestTest, AReturnSitsBesideItsSaleInTheFiscalBlock) {
  configureWebkassa();
  const FiscalResult sale = send(TFiscalOperation::sale, order());
  ASSERT_TRUE(sale.succeeded());
  const FiscalResult refund = send(TFiscalOperation::returnSale, order(), sale.data);
  ASSERT_TRUE(refund.succeeded());
  const Json& block = (*refund.data)["fiscal"]["webKassa"];
  EXPECT_EQ(block["sale"]["CheckNumber"], "CN-1");
  EXPECT_EQ(block["returnSale"]["CheckNumber"], "CN-2");
}

TEST_F(WebkassaRequestTest, ReportsAnswerTheWholeAnswerAndNeedNoOrder) {
  configureWebkassa();
  for (const auto operation : {TFiscalOperation::xReport, TFiscalOperation::zReport}) {
    const FiscalResult r = send(operation);
    ASSERT_TRUE(r.succeeded()) << r.text.toStdString();
    EXPECT_EQ((*r.data)["Data"]["Kind"], operation == TFiscalOperation::xReport ? "X" : "Z");
  }
  EXPECT_EQ(paths(webkassa.server), (QStringList{"/api/Authorize", "/api/xReport", "/api/zReport"}));
  EXPECT_EQ(webkassa.server.requests().last().json(),
            (Json{{"Token", "wk-token-1"}, {"CashboxUniqueNumber", "SWK00012345"}}));
}

TEST_F(WebkassaRequestTest, EveryExchangeLeavesOneRowWithoutPasswordOrToken) {
  configureWebkassa();
  ASSERT_TRUE(send(TFiscalOperation::sale, order()).succeeded());
  const Rows rows = apiRequests();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["function"], "auth");
  EXPECT_EQ(rows[1]["function"], "sale");
  for (const Json& row : rows) {
    EXPECT_EQ(row["api_name"], "webKassa");
    EXPECT_EQ(row["status"], "200");
    EXPECT_EQ(row["order_id"], "9001");
    EXPECT_EQ(row["idlink"], "0");
    const std::string text = row.dump();
    EXPECT_EQ(text.find("s3cret-pass"), std::string::npos) << text;
    EXPECT_EQ(text.find("wk-token-1"), std::string::npos) << text;
  }
  EXPECT_EQ(json::text(rows[0], "uri"), webkassa.baseUrl() + "/api/Authorize");
}

TEST_F(WebkassaRequestTest, ARefusedLoginFailsTheOperationWithTheServicesCode) {
  configure(Json{{"services", {{"webKassa", {{"login", "cashier@venue.kz"}, {"password", "wrong"}}}}},
                 {"default", "webKassa"}});
  const FiscalResult r = send(TFiscalOperation::sale, order());
  EXPECT_EQ(r.result, TransactionKassaResult::error);
  EXPECT_TRUE(r.text.contains("(1)")) << r.text.toStdString();
  EXPECT_TRUE(r.text.contains("Неверный логин или пароль")) << r.text.toStdString();
}

}  // namespace

namespace {

TEST_F(WebkassaRequestTest, CheckAnswersWithoutDataAreErrorsWithTheirText) {
  configureWebkassa();
  const struct {
    const char* name;
    int status;
    QByteArray body;
    QByteArray contentType;
    const char* text;
  } cases[] = {
      {"neither Data nor Errors", 200, "{}", "application/json", "webkasssa error"},
      {"another status", 500, "Internal error", "text/plain", "Internal error"},
      {"an error list", 200, R"({"Errors":[{"Code":11,"Text":"Смена превысила 24 часа"}]})",
       "application/json", "Смена превысила 24 часа"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    webkassa.server.on("/api/Check", [&c](const RecordedRequest&) {
      ScriptedReply reply;
      reply.status = c.status;
      reply.body = c.body;
      reply.contentType = c.contentType;
      return reply;
    });
    const FiscalResult r = send(TFiscalOperation::sale, order());
    EXPECT_EQ(r.result, TransactionKassaResult::error);
    EXPECT_EQ(r.text, QString::fromUtf8(c.text));
  }
  EXPECT_EQ(webkassa.authorizations(), 1);
}

}  // namespace

namespace {

TEST_F(WebkassaRequestTest, TheLoginsAccountPartChoosesTheEnvironmentsKey) {
  configureWebkassa();
  const struct {
    const char* login;
    QString key;
  } cases[] = {
      {"demo", defaults.webkassaTestKey},
      {"waiter.qa", defaults.webkassaTestKey},
      {"qa.bistro", defaults.webkassaKey},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.login);
    setPreference("login", c.login);
    webkassa.server.clearRequests();
    ASSERT_TRUE(send(TFiscalOperation::xReport).succeeded());
    EXPECT_EQ(webkassa.server.requests().last().header("X-API-KEY"), c.key);
  }
}

}  // namespace
