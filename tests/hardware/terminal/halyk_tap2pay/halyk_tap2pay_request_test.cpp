#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "core/l10n/app_localizations.h"
#include "hardware/terminal/gateway_fixture.h"
#include "hardware/terminal/halyk_tap2pay/halyk_tap2pay_request.h"
#include "platform/channels/local_socket_messenger.h"
#include "platform/halyk_tap2pay_sdk/method_channel_halyk_tap2pay_sdk.h"
#include "support/scripted_channel_peer.h"

namespace {

using T = TransactionType;

const QString kTap2PayChannel = QStringLiteral("halyk_tap2pay_sdk");
constexpr const char* kTokenPath = "/api/v1.9/halykGetToken";
const QString kSalt = QStringLiteral("Tq7MzKw2PbLd9VsNx4HgRc8JfYe3UaWo");

Json approved() {
  return Json{
      {"result",
       {{"code", 0}, {"description", "OK"}, {"hostResponse", {{"code", 0}, {"description", "Approved"}}}}},
      {"transaction", {{"terminalId", "T1"}, {"operationDay", "5"}, {"transactionNumber", "77"}}}};
}

// The tap-to-pay app behind the scripted channel, its token from the
// simulated back office.
class HalykTap2PayRequestTest : public GatewayFixture {
 protected:
  void SetUp() override {
    GatewayFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    tap2pay = std::make_shared<Tap2PayContext>();
    tap2pay->gateway = context;
    tap2pay->writePreference = [](QString key, QString value) {
      return SharedDB::instance().write(std::move(key), std::move(value));
    };
    tap2pay->decrypt = [](const QString& plain, const QString&) { return plain; };
    tap2pay->salt = kSalt;
    sdk = std::make_shared<MethodChannelHalykTap2paySdk>(
        std::make_shared<LocalSocketMessenger>(peer.serverName()));
    server.on(kTokenPath, [](const RecordedRequest&) {
      return ScriptedReply::ofJson(Json{{"Token", "tk-new"}});
    });
    appAnswers(approved());
  }
  void appAnswers(const Json& answer) {
    peer.answer(kTap2PayChannel, QStringLiteral("startOperation"), ChannelValue(json::dump(answer)));
  }
  TerminalData tapOperation(T type, double amount) {
    TerminalData data = operation(type, "halykTap2Pay", amount);
    data.paymentDevice->extra = QStringLiteral(R"({"login":"op","sysLogin":"sys","sysPassword":"pw"})");
    return data;
  }
  TerminalResult runTap(TerminalData& data) {
    HalykTap2PayRequest request(data, sdk, tap2pay);
    std::optional<TerminalResult> result;
    auto task = [](HalykTap2PayRequest& r, std::optional<TerminalResult>* out) -> QCoro::Task<> {
      *out = co_await r.send();
    }(request, &result);
    spinUntil([&] { return result.has_value(); });
    return result.value_or(TerminalResult{});
  }
  std::size_t tokenRequests() const { return server.requestsTo(QString::fromLatin1(kTokenPath)).size(); }
  Json sentBody() const {
    return Json::parse(json::utf8(peer.calls().back().arguments.at("inputJson").as<QString>()));
  }
  void storeToken(qint64 minutesAgo) {
    const QDateTime then = clock->now().toLocalTime().addSecs(-minutesAgo * 60);
    QCoro::waitFor(SharedDB::instance().write(QStringLiteral("halykTap2PayToken"), QStringLiteral("tk-old")));
    QCoro::waitFor(SharedDB::instance().write(QStringLiteral("halykTap2PayTokenExp"),
                                              then.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))));
  }

  ScriptedChannelPeer peer;
  std::shared_ptr<MethodChannelHalykTap2paySdk> sdk;
  std::shared_ptr<Tap2PayContext> tap2pay;
};

TEST_F(HalykTap2PayRequestTest, APaymentFetchesATokenAndSendsHundredthsToTheApp) {
  TerminalData data = tapOperation(T::auth, 0.29);
  AOrder order;
  TOrder line;
  line.name = QStringLiteral("Tea");
  line.price = 10.99;
  order.tOrders.push_back(line);
  data.order = order;
  const TerminalResult result = runTap(data);
  ASSERT_TRUE(result.succeeded()) << result.error.toStdString();
  EXPECT_EQ(result.status, QStringLiteral("Approved"));
  EXPECT_TRUE(result.data->at("halykTap2Pay").contains("auth"));

  const Json token = server.requestsTo(QString::fromLatin1(kTokenPath)).at(0).json();
  const QByteArray hash =
      QCryptographicHash::hash((kSalt + QStringLiteral("pw")).toUtf8(), QCryptographicHash::Sha256).toHex();
  EXPECT_EQ(token.at("SysPwd"), hash.toStdString());
  EXPECT_EQ(token.at("OpLogin"), "op");
  EXPECT_EQ(token.at("Lang"), "eng");
  EXPECT_EQ(token.at("@MsgNum").get<std::string>().size(), 36u);

  const ChannelValue& arguments = peer.calls().back().arguments;
  EXPECT_EQ(arguments.at("operationType"), ChannelValue("PAYMENT"));
  EXPECT_EQ(arguments.at("packageName"), ChannelValue("ru.m4bank.softpos.halyk"));
  const Json body = sentBody();
  EXPECT_EQ(body.at("credentials").at("authorizationToken"), "tk-new");
  EXPECT_EQ(body.at("operationData").at("amountData").at("amount"), 29);
  EXPECT_EQ(body.at("operationData").at("amountData").at("currencyCode"), "643");
  const Json& product = body.at("operationData").at("goods").at("product").at(0);
  EXPECT_EQ(product.at("price"), 1099);
  EXPECT_TRUE(product.at("quantity").is_number_float());
  EXPECT_EQ(SharedDB::instance().read(QStringLiteral("halykTap2PayToken")), QStringLiteral("tk-new"));

  // One row for the token, one for the operation; neither keeps a secret.
  ASSERT_EQ(loggedRows->size(), 2u);
  EXPECT_EQ(loggedRows->at(0).function, QStringLiteral("getToken"));
  EXPECT_EQ(loggedRows->at(1).function, QStringLiteral("PAYMENT"));
  for (const ApiRequest& row : *loggedRows) {
    const QString stored = row.request.value_or(QString()) + json::dump(row.storedResponse());
    EXPECT_FALSE(stored.contains(QLatin1String("tk-new"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QString::fromLatin1(hash))) << stored.toStdString();
  }
}

TEST_F(HalykTap2PayRequestTest, ATokenIsKeptForThirtyMinutes) {
  struct Case {
    qint64 minutesAgo;
    bool renewed;
  };
  for (const Case c : {Case{29, false}, Case{30, true}, Case{-5, false}}) {
    storeToken(c.minutesAgo);
    const std::size_t before = tokenRequests();
    TerminalData data = tapOperation(T::sale, 1);
    ASSERT_TRUE(runTap(data).succeeded());
    EXPECT_EQ(tokenRequests() - before, c.renewed ? 1u : 0u) << c.minutesAgo;
    EXPECT_EQ(sentBody().at("credentials").at("authorizationToken"), c.renewed ? "tk-new" : "tk-old");
  }
}

TEST_F(HalykTap2PayRequestTest, OnlyTheNumberZeroApprovesAndADayCloseMayAnswerWithoutHost) {
  struct Case {
    T type;
    Json result;
    bool succeeds;
    const char* text;
  };
  const std::vector<Case> cases = {
      {T::sale,
       {{"code", 0},
        {"description", "OK"},
        {"hostResponse", {{"code", "0"}, {"description", "Host said no"}}}},
       false,
       "Host said no"},
      {T::sale, {{"code", 0}, {"description", "Only the app"}}, false, "Only the app"},
      {T::closingBatch, {{"code", 0}, {"description", "Day closed"}}, true, "Day closed"},
      {T::closingBatch, {{"code", "0"}, {"description", "Text code"}}, false, "Text code"},
  };
  storeToken(1);
  for (const Case& c : cases) {
    appAnswers(Json{{"result", c.result}});
    TerminalData data = tapOperation(c.type, 3);
    const TerminalResult result = runTap(data);
    EXPECT_EQ(result.succeeded(), c.succeeds) << c.text;
    EXPECT_EQ(c.succeeds ? result.status : result.error, QString::fromLatin1(c.text));
  }
}

TEST_F(HalykTap2PayRequestTest, RefundsQuoteTheStoredPaymentAndATipChangeCallsNothing) {
  storeToken(1);
  TerminalData refund = tapOperation(T::refund, 2);
  refund.paymentData = Json{{"halykTap2Pay", {{"auth", approved()}}}};
  ASSERT_TRUE(runTap(refund).succeeded());
  EXPECT_EQ(sentBody().at("operationData").at("parentTransaction").at("transactionNumber"), "77");

  TerminalData sold = tapOperation(T::refund, 2);
  sold.paymentData = Json{{"halykTap2Pay", {{"sale", approved()}}}};
  EXPECT_FALSE(runTap(sold).succeeded());

  const std::size_t calls = peer.calls().size();
  const std::size_t tokens = tokenRequests();
  TerminalData tip = tapOperation(T::addTip, 1);
  const TerminalResult result = runTap(tip);
  EXPECT_FALSE(result.succeeded());
  EXPECT_TRUE(result.error.isEmpty());
  EXPECT_EQ(peer.calls().size(), calls);
  EXPECT_EQ(tokenRequests(), tokens);
}

}  // namespace
