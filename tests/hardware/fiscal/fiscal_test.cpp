#include <gtest/gtest.h>

#include "app/registry/service_registry.h"
#include "hardware/fiscal/fiscal_fixture.h"
#include "hardware/fiscal/fiscal_functions.h"

namespace {

TEST(FiscalFunctionsTest, AmountsBecomeBillsAndCoins) {
  const struct {
    double amount;
    const char* bills;
    int coins;
  } cases[] = {
      {12.5, "12", 50}, {0, "0", 0},       {-5.25, "-6", 75}, {0.29, "0", 29},
      {100, "100", 0},  {12.999, "13", 0}, {-0.001, "0", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(FiscalFunctions::convertToBillCoins(c.amount), (Json{{"bills", c.bills}, {"coins", c.coins}}));
  }
  EXPECT_EQ(FiscalFunctions::billsCoinsToString(Json{{"bills", "7"}, {"coins", 5}}), "7.05");
  EXPECT_EQ(FiscalFunctions::billsCoinsToString(Json{{"bills", "12"}, {"coins", 0}}), "12.0");
}

TEST(FiscalFunctionsTest, TheAccountPartFollowsTheLastDot) {
  EXPECT_EQ(FiscalFunctions::accountPart(QStringLiteral("waiter.cafe.demo")), "demo");
  EXPECT_EQ(FiscalFunctions::accountPart(QStringLiteral("demo")), "demo");
  EXPECT_EQ(FiscalFunctions::accountPart(std::nullopt), "");
}

TEST(FiscalFunctionsTest, TheFiscalBlockGoesBesideTheTerminalsAndEarlierReceipts) {
  std::optional<Json> none;
  EXPECT_EQ(FiscalFunctions::addPaymentData("reKassa", TFiscalOperation::sale, none, Json{{"id", 1}}),
            Json::parse(R"({"fiscal":{"reKassa":{"sale":{"id":1}}}})"));
  std::optional<Json> stored = Json::parse(R"({"kaspi":{"sale":{}},"fiscal":{"reKassa":{"sale":{"id":1}}}})");
  const Json map =
      FiscalFunctions::addPaymentData("reKassa", TFiscalOperation::returnSale, stored, Json{{"id", 2}});
  EXPECT_EQ(
      map,
      Json::parse(R"({"kaspi":{"sale":{}},"fiscal":{"reKassa":{"sale":{"id":1},"returnSale":{"id":2}}}})"));
  EXPECT_EQ(*stored, map);
}

using FiscalTest = FiscalFixture;

TEST_F(FiscalTest, WithoutAServiceEveryOperationIsNotConfiguredAndKeepsThePaymentData) {
  const char* settings[] = {
      nullptr,  // no row at all
      "",
      R"({"services":{"webKassa":{"login":"a","password":"b"}},"default":"none"})",
      R"({"services":{"webKassa":{"login":"a","password":"b"}},"default":""})",
      R"({"services":{},"default":"webKassa"})",
      R"({"default":"reKassa"})",
  };
  const Json cardPayment = Json::parse(R"({"kaspi":{"sale":{"paymentDeviceId":"4"}}})");
  for (const char* value : settings) {
    SCOPED_TRACE(value ? value : "no row");
    removeSettings();
    if (value) addSetting(QStringLiteral("fiscal.settings"), QString::fromUtf8(value));
    const FiscalResult sale = send(TFiscalOperation::sale, order(), cardPayment);
    EXPECT_TRUE(sale.succeeded());
    EXPECT_TRUE(sale.notConfigured);
    EXPECT_EQ(sale.fiscalName, AppFiscalName::none);
    EXPECT_EQ(sale.data, cardPayment);
    for (const auto report : {TFiscalOperation::xReport, TFiscalOperation::zReport}) {
      const FiscalResult r = send(report);
      EXPECT_TRUE(r.succeeded() && r.notConfigured);
      EXPECT_FALSE(r.data);
    }
  }
  EXPECT_TRUE(webkassa.server.requests().isEmpty());
  EXPECT_TRUE(rekassa->server.requests().isEmpty());
  EXPECT_EQ(count(QStringLiteral("api_request")), 0);
}

TEST_F(FiscalTest, TheDefaultServiceAnswersEvenWithBothConfiguredAndEscapedQuotes) {
  // Stored twice encoded, as some back-office screens leave it.
  addSetting(
      QStringLiteral("fiscal.settings"),
      QStringLiteral(R"({\"services\":{\"reKassa\":{\"password\":\"kkm-pass\",\"serial\":\"KKM-001\"},)"
                     R"(\"webKassa\":{\"login\":\"cashier@venue.kz\",\"password\":\"s3cret-pass\"}},)"
                     R"(\"default\":\"webKassa\"})"));
  const FiscalResult r = send(TFiscalOperation::sale, order());
  EXPECT_TRUE(r.succeeded()) << r.text.toStdString();
  EXPECT_EQ(r.fiscalName, AppFiscalName::webKassa);
  EXPECT_TRUE(rekassa->server.requests().isEmpty());
}

TEST_F(FiscalTest, ADefaultWithoutItsServiceEntryOrBrokenSettingsThrow) {
  for (const char* value : {R"({"services":{"reKassa":{}},"default":"webKassa"})", "{broken"}) {
    SCOPED_TRACE(value);
    removeSettings();
    addSetting(QStringLiteral("fiscal.settings"), QString::fromUtf8(value));
    Fiscal fiscal(context, TFiscalOperation::sale, order());
    EXPECT_ANY_THROW(run(fiscal.send()));
  }
}

}  // namespace

namespace {

TEST_F(FiscalTest, TheShellsOwnContextReachesTheServiceAndKeepsItsLogin) {
  configureRekassa();
  const auto shell = sl<FiscalContext>();
  EXPECT_EQ(shell, sl<FiscalContext>());
  for (int i = 0; i < 2; ++i) {
    Fiscal fiscal(shell, TFiscalOperation::sale, order());
    EXPECT_TRUE(run(fiscal.send()).succeeded());
  }
  EXPECT_EQ(rekassa->logins(), 1);
  EXPECT_EQ(count(QStringLiteral("api_request")), 4);
}

}  // namespace
