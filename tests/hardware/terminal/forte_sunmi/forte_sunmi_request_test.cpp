#include <gtest/gtest.h>

#include "hardware/terminal/forte_sunmi/forte_sunmi_request.h"
#include "hardware/terminal/sdk_channel_fixture.h"

namespace {

using T = TransactionType;

const QString kChannel = QStringLiteral("sunmi_sdk_channel");

Json saleAnswer(const char* state) {
  return Json{{"operationId", "op-1"}, {"cryptogram", "9F26AB"},
              {"documentNr", "D-1"},   {"amountAuthorized", 1029},
              {"amountAdditional", 0}, {"RRN", "R1"},
              {"STAN", "S1"},          {"state", state},
              {"CVMApplied", {"PIN"}}, {"cardPAN", "4400123412341234"},
              {"cardName", "VISA"},    {"amountAdditionalField", Json::array()},
              {"DCCStatus", "none"}};
}

// The Forte app of a Sunmi terminal behind the scripted "sunmi_sdk_channel".
class ForteSunmiRequestTest : public SdkChannelFixture {
 protected:
  void SetUp() override {
    SdkChannelFixture::SetUp();
    forte = std::make_shared<ForteContext>();
    forte->sdk = context;
    forte->apiKey = QStringLiteral("3b9c41a7-62de-4f08-9a1c-57e2d0b6c4f9");
    forte->deviceSettings = [this](QString) -> QCoro::Task<std::optional<Json>> { co_return std::optional<Json>(settings); };
    forte->employeeId = [this]() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(employee); };
    forte->readPreference = [](const QString&) { return std::optional<QString>(QStringLiteral("anna")); };
    forte->uniqueId = [] { return QStringLiteral("DOC-9"); };
    for (const char* method : {"closeDocument", "closeDay", "setApplicationMode"})
      peer.answer(kChannel, QString::fromLatin1(method), ChannelValue());
  }
  void sdkAnswers(const char* method, const Json& answer) {
    peer.answer(kChannel, QString::fromLatin1(method), ChannelValue(json::dump(answer)));
  }
  TerminalResult runForte(TerminalData& data) {
    ForteSunmiRequest request(data, forte);
    return run(request);
  }
  std::vector<ScriptedChannelPeer::Call> callsOf(const char* method) const {
    std::vector<ScriptedChannelPeer::Call> out;
    for (const auto& call : peer.calls())
      if (call.method == QLatin1String(method)) out.push_back(call);
    return out;
  }
  static Json storedSale(const Json& extra = Json::object()) {
    Json sale = SunmiSdk::saleAnswer(saleAnswer("APPROVED"), false);
    sale["date"] = "2026-12-01T10:20:30.123";
    for (auto it = extra.begin(); it != extra.end(); ++it) sale[it.key()] = it.value();
    return Json{{"forteSunmiTerminal", {{"sale", sale}}}};
  }

  std::shared_ptr<ForteContext> forte;
  std::optional<Json> settings;
  std::optional<QString> employee = QStringLiteral("12");
};

TEST_F(ForteSunmiRequestTest, ASaleSendsMinorUnitsInTengeAndStoresTheAnswerWithoutTheCryptogram) {
  sdkAnswers("startCardPayment", saleAnswer("APPROVED"));
  TerminalData data = operation(T::sale, "forteSunmiTerminal", 10.29);
  const TerminalResult result = runForte(data);
  ASSERT_TRUE(result.succeeded()) << result.error.toStdString();
  const ChannelValue arguments = callsOf("startCardPayment").at(0).arguments;
  EXPECT_EQ(arguments.at("amount"), ChannelValue(1029));
  EXPECT_EQ(arguments.at("currencyCode"), ChannelValue("398"));
  EXPECT_EQ(arguments.at("documentNr"), ChannelValue("DOC-9"));
  // No receipt setting: the SDK prints nothing.
  EXPECT_EQ(arguments.at("skipReceiptPrint"), ChannelValue(true));
  const Json& sale = result.data->at("forteSunmiTerminal").at("sale");
  EXPECT_EQ(sale.at("cvmApplied"), Json::array({"PIN"}));
  EXPECT_FALSE(sale.contains("CVMApplied"));
  EXPECT_TRUE(sale.at("cryptogram").is_null());
  EXPECT_EQ(sale.at("cardPAN"), "************1234");
  EXPECT_EQ(sale.at("printReceipt"), false);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(rows->at(0).status, QStringLiteral("APPROVED"));
  EXPECT_FALSE(rows->at(0).storedResponse().dump().find("9F26AB") != std::string::npos);
  EXPECT_EQ(ForteSunmiRequest::minorUnits(0.57), 57);
}

TEST_F(ForteSunmiRequestTest, ADeclinedSaleClosesItsDocumentEmptyAndKeepsItsBlock) {
  settings = Json{{"print_sales_receipt", true}};
  sdkAnswers("startCardPayment", saleAnswer("DECLINED"));
  TerminalData data = operation(T::sale, "forteSunmiTerminal", 5);
  const TerminalResult result = runForte(data);
  EXPECT_FALSE(result.succeeded());
  EXPECT_EQ(result.error, QStringLiteral("Payment declined"));
  EXPECT_TRUE(result.data->at("forteSunmiTerminal").contains("sale"));
  EXPECT_EQ(callsOf("startCardPayment").at(0).arguments.at("skipReceiptPrint"), ChannelValue(false));
  const ChannelValue close = callsOf("closeDocument").at(0).arguments;
  EXPECT_EQ(close.at("documentNr"), ChannelValue("D-1"));
  EXPECT_EQ(close.at("operationIdList"), ChannelValue(ChannelList{}));
  EXPECT_EQ(close.at("skipReceiptPrint"), ChannelValue(false));
}

TEST_F(ForteSunmiRequestTest, ARefundWaitsForTheClosedShiftWhileAVoidRunsInIt) {
  sdkAnswers("voidTransaction", Json{{"operationId", "op-2"}, {"voidStatus", "APPROVED"}});
  TerminalData refund = operation(T::refund, "forteSunmiTerminal", 5);
  refund.isBatchOpened = true;
  refund.paymentData = storedSale();
  EXPECT_EQ(runForte(refund).error,
            QStringLiteral("Refund is available only after the current shift is closed"));
  EXPECT_TRUE(peer.calls().empty());

  TerminalData voidt = operation(T::voidt, "forteSunmiTerminal", 5);
  voidt.isBatchOpened = true;
  voidt.paymentData = storedSale();
  const TerminalResult result = runForte(voidt);
  ASSERT_TRUE(result.succeeded()) << result.error.toStdString();
  EXPECT_EQ(callsOf("voidTransaction").at(0).arguments.at("operationId"), ChannelValue("op-1"));
  EXPECT_EQ(result.data->at("forteSunmiTerminal").at("voidt").at("voidedAmount"), 0);
}

TEST_F(ForteSunmiRequestTest, RefundsAndVoidsTheBankRefusesAreFailuresInAnyLanguage) {
  AppLocalizations::instance().load(QStringLiteral("ru"));
  sdkAnswers("refundTransaction", Json{{"operationId", "op-3"}, {"refundStatus", "DECLINED"}});
  sdkAnswers("voidTransaction", Json{{"operationId", "op-4"}, {"voidStatus", "DECLINED"}});
  for (T type : {T::refund, T::voidt}) {
    TerminalData data = operation(type, "forteSunmiTerminal", 5);
    data.isBatchOpened = type == T::voidt;
    data.paymentData = storedSale(Json{{"RRN", nullptr}, {"STAN", nullptr}});
    const TerminalResult result = runForte(data);
    EXPECT_FALSE(result.succeeded()) << transactionTypeName(type).toStdString();
    EXPECT_FALSE(result.data);
  }
  const ChannelValue refund = callsOf("refundTransaction").at(0).arguments;
  EXPECT_EQ(refund.at("rrn"), ChannelValue(""));
  EXPECT_EQ(refund.at("stan"), ChannelValue(""));
  EXPECT_EQ(refund.at("transactionDate"), ChannelValue("2026-12-01 10:20:30.123"));
  EXPECT_TRUE(callsOf("closeDocument").empty()) << "a declined refund leaves its document open";
}

TEST_F(ForteSunmiRequestTest, ARefundWithoutAnswerFailsAndAnApprovedOneClosesItsDocumentWithItsOperation) {
  peer.answer(kChannel, QStringLiteral("refundTransaction"), ChannelValue());
  TerminalData data = operation(T::refund, "forteSunmiTerminal", 5);
  data.paymentData = storedSale();
  EXPECT_EQ(runForte(data).error, QStringLiteral("Refund failed"));
  EXPECT_EQ(rows->at(0).status, QStringLiteral("failed"));
  EXPECT_EQ(rows->at(0).response, "null");

  sdkAnswers("refundTransaction", Json{{"operationId", "op-5"}, {"refundStatus", "APPROVED"}});
  const TerminalResult result = runForte(data);
  ASSERT_TRUE(result.succeeded()) << result.error.toStdString();
  EXPECT_EQ(callsOf("closeDocument").back().arguments.at("operationIdList"),
            ChannelValue(ChannelList{"op-5"}));
  EXPECT_EQ(result.data->at("forteSunmiTerminal").size(), 1u);
}

TEST_F(ForteSunmiRequestTest, ClosingADocumentKeepsTheStoredOperationOfTheSaleOrElseTheRefund) {
  TerminalData data = operation(T::closeDoc, "forteSunmiTerminal");
  data.paymentData =
      Json{{"forteSunmiTerminal", {{"refund", {{"operationId", "op-7"}, {"documentNr", "D-7"}}}}}};
  EXPECT_TRUE(runForte(data).succeeded());
  const ChannelValue close = callsOf("closeDocument").at(0).arguments;
  EXPECT_EQ(close.at("documentNr"), ChannelValue("D-7"));
  EXPECT_EQ(close.at("operationIdList"), ChannelValue(ChannelList{"op-7"}));

  TerminalData empty = operation(T::closeDoc, "forteSunmiTerminal");
  empty.paymentData = Json::object();
  EXPECT_THROW(runForte(empty), std::runtime_error) << "the dispatch turns it into its error result";
  EXPECT_EQ(callsOf("closeDocument").size(), 1u);
}

TEST_F(ForteSunmiRequestTest, CloseDayNeedsTheSignedInEmployeeAndTheModeChangeLogsNoKey) {
  employee.reset();
  TerminalData day = operation(T::closingBatch, "forteSunmiTerminal");
  const TerminalResult none = runForte(day);
  EXPECT_FALSE(none.succeeded());
  EXPECT_TRUE(none.error.isEmpty());
  EXPECT_TRUE(peer.calls().empty());

  employee = QStringLiteral("12");
  EXPECT_TRUE(runForte(day).succeeded());
  EXPECT_EQ(callsOf("closeDay").at(0).arguments.at("operatorName"), ChannelValue("anna"));

  SunmiSdk sdk(messenger, context->log, forte->apiKey);
  bool done = false;
  auto task = [](SunmiSdk& s, bool* out) -> QCoro::Task<> {
    co_await s.setApplicationMode(QStringLiteral("ECR"));
    *out = true;
  }(sdk, &done);
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
  EXPECT_EQ(callsOf("setApplicationMode").at(0).arguments.at("apiKey"), ChannelValue(forte->apiKey));
  for (const ApiRequest& row : *rows) {
    EXPECT_FALSE(row.request->contains(forte->apiKey));
    EXPECT_FALSE(row.storedResponse().dump().find(forte->apiKey.toStdString()) != std::string::npos);
  }
  EXPECT_EQ(rows->back().request, QStringLiteral("{mode: ECR}"));
}

}  // namespace
