/*
 * Runs the requests of three banks against JSON answers scripted on one shared method channel. A
 * sale or refund makes two calls in a fixed order: setPackageName picks the bank app, then the
 * operation's own method carries the arguments. The app's answer is parsed and becomes either a
 * block under provider and operation, or an error text. Tests script an answer with appAnswers(),
 * run a request through runBank() and read the calls back from the peer.
 */
#include <gtest/gtest.h>

#include "hardware/terminal/pax_bank_app/pax_bank_app_request.h"
#include "hardware/terminal/sdk_channel_fixture.h"
#include "hardware/terminal/terminal.h"
#include "platform/halyk_sdk/method_channel_halyk_sdk.h"

namespace {

using T = TransactionType;
using P = AppTerminalTypeProvider;

const QString kPaxBankChannel = QStringLiteral("halyk_sdk");

QString answerText(const Json& answer) {
  // The app's answer travels as one JSON text and not as a channel map, so the request has to
  // parse it.
  return json::dump(answer);
}

// The bank apps of a PAX device behind the scripted "halyk_sdk" channel.
class PaxBankAppRequestTest : public SdkChannelFixture {
 protected:
  void SetUp() override {
    // The base comes first because it makes the messenger that the SDK object is built on.
    SdkChannelFixture::SetUp();
    sdk = std::make_shared<MethodChannelHalykSdk>(messenger);
    // A null answer is enough for this call to succeed. Without it each request would stop here
    // with "No implementation found" and never reach its own method.
    peer.answer(kPaxBankChannel, QStringLiteral("setPackageName"), ChannelValue());
  }
  void appAnswers(const char* method, const Json& answer) {
    peer.answer(kPaxBankChannel, QString::fromLatin1(method), ChannelValue(answerText(answer)));
  }
  template <typename Request>
  TerminalResult runBank(TerminalData& data) {
    // The request works on the caller's data by reference and lives until run() has its result.
    Request request(data, sdk, context);
    return run(request);
  }
  std::shared_ptr<MethodChannelHalykSdk> sdk;
};

TEST_F(PaxBankAppRequestTest, ASaleNamesTheBankAppFirstAndOnlyAResultOfZeroIsApproved) {
  struct Case {
    Json result;
    bool approved;
  };
  // Zero counts as a number or as the text "0". The text "00" is declined although its numeric
  // value is zero, so the texts are compared as they stand.
  const std::vector<Case> cases = {{0, true}, {"0", true}, {"00", false}, {1, false}};
  for (const Case& c : cases) {
    appAnswers(
        "startSale",
        Json{{"data",
              {{"result", c.result}, {"msg", "Declined by issuer"}, {"tagRRN", "R1"}, {"amount", "99.0"}}}});
    TerminalData data = operation(T::sale, "HalykPaxTerminal", 100);
    const std::size_t before = peer.calls().size();
    const TerminalResult result = runBank<HalykRequest>(data);
    const auto& calls = peer.calls();
    // One sale adds exactly two calls. The ASSERT stops the test before the indexes below could
    // run past the end.
    ASSERT_EQ(calls.size(), before + 2);
    EXPECT_EQ(calls[before].method, QStringLiteral("setPackageName"));
    EXPECT_EQ(calls[before].arguments.at("packageName"), ChannelValue("com.pax.pspn"));
    EXPECT_EQ(calls[before + 1].method, QStringLiteral("startSale"));
    // The amount goes out as text with one decimal: 100 becomes "100.0".
    EXPECT_EQ(calls[before + 1].arguments.at("amount"), ChannelValue("100.0"));
    EXPECT_EQ(result.succeeded(), c.approved) << c.result.dump();
    if (c.approved) {
      const Json& block = result.data->at("HalykPaxTerminal").at("sale");
      // The bank's amount is what was charged.
      EXPECT_EQ(block.at("amount"), "99.0");
      // The block keeps both figures: the 100.0 asked for as subtotal, and the 99.0 from the
      // answer as amount.
      EXPECT_EQ(block.at("subtotal"), 100.0);
      EXPECT_EQ(block.at("tagRRN"), "R1");
    } else {
      EXPECT_EQ(result.error, QStringLiteral("Declined by issuer"));
    }
  }
  // Declined sales are logged as well, so four cases leave four rows.
  EXPECT_EQ(rows->size(), cases.size()) << "one request-log row per sale";
}

TEST_F(PaxBankAppRequestTest, TheBanksDifferInTheirPackageAndInHowTheyAnswer) {
  // This answer has no "data" object around its fields, unlike the ones used for Halyk sales.
  const Json flat{{"result", "0"}, {"msg", "OK"}};
  struct Case {
    const char* provider;
    const char* package;
    bool flatApproved;
  };
  // Only Freedom reads the result at the top level. For the other two the same approving answer is
  // an error, because their result is looked for elsewhere.
  const std::vector<Case> cases = {{"HalykPaxTerminal", "com.pax.pspn", false},
                                   {"FreedomPaxTerminal", "com.pax.pspn.fb", true},
                                   {"BankCenterPaxTerminal", "com.pax.pspn.bcc", false}};
  appAnswers("startSale", flat);
  for (const Case& c : cases) {
    TerminalData data = operation(T::sale, c.provider, 5);
    const std::size_t before = peer.calls().size();
    TerminalResult result;
    // The request class is a template argument and must be known at compile time, so the provider
    // name chooses among three fixed calls.
    if (QLatin1String(c.provider) == QLatin1String("HalykPaxTerminal")) result = runBank<HalykRequest>(data);
    if (QLatin1String(c.provider) == QLatin1String("FreedomPaxTerminal"))
      result = runBank<FreedomRequest>(data);
    if (QLatin1String(c.provider) == QLatin1String("BankCenterPaxTerminal"))
      result = runBank<BankCenterRequest>(data);
    EXPECT_EQ(peer.calls()[before].arguments.at("packageName"), ChannelValue(c.package));
    EXPECT_EQ(result.succeeded(), c.flatApproved) << c.provider;
    if (!c.flatApproved) EXPECT_FALSE(result.error.isEmpty()) << c.provider;
  }
}

TEST_F(PaxBankAppRequestTest, ARefundQuotesTheSaleAndKeepsOnlyItsOwnBlock) {
  appAnswers("startRefund", Json{{"data", {{"result", 0}, {"msg", "OK"}, {"tagRRN", "R2"}}}});
  TerminalData data = operation(T::refund, "HalykPaxTerminal", 12.5);
  // The stored sale is the source of the refund's reference: its tagRRN "R1" is sent as origRRN.
  data.paymentData = Json{{"HalykPaxTerminal", {{"sale", {{"tagRRN", "R1"}, {"result", 0}}}}}};
  const TerminalResult result = runBank<HalykRequest>(data);
  ASSERT_TRUE(result.succeeded()) << result.error.toStdString();
  const ChannelValue& arguments = peer.calls().back().arguments;
  EXPECT_EQ(arguments.at("amount"), ChannelValue("12.5"));
  EXPECT_EQ(arguments.at("origRRN"), ChannelValue("R1"));
  // The key must be there even though it has no value; leaving it out would fail this check.
  EXPECT_TRUE(arguments.contains("xlsId") && arguments.at("xlsId").isNull());
  const Json& map = *result.data;
  // The stored map also held a sale, but the result has one provider with one block, the refund.
  // Whoever stores it can't expect the sale to be in it.
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(map.at("HalykPaxTerminal").size(), 1u);
  EXPECT_TRUE(map.at("HalykPaxTerminal").contains("refund"));
}

TEST_F(PaxBankAppRequestTest, RefundsWithoutAUsableSaleFailBeforeTheRefundCall) {
  struct Case {
    std::optional<Json> paymentData;
    const char* error;
  };
  // From top to bottom: nothing stored, an empty map with the same text, a provider block without
  // a sale, and a sale without its tagRRN. Each text is compared in full, including the
  // "Exception: " prefix of the third.
  const std::vector<Case> cases = {
      {std::nullopt, "No payment data available for validation"},
      {Json::object(), "No payment data available for validation"},
      {Json{{"HalykPaxTerminal", {{"auth", Json::object()}}}}, "Exception: Invalid payment data"},
      {Json{{"HalykPaxTerminal", {{"sale", {{"result", 0}}}}}}, "tagRRN is not a text"}};
  for (const Case& c : cases) {
    TerminalData data = operation(T::refund, "HalykPaxTerminal", 1);
    data.paymentData = c.paymentData;
    const TerminalResult result = runBank<HalykRequest>(data);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.error, QString::fromLatin1(c.error));
  }
  // Looks for startRefund alone, so it leaves open whether setPackageName was already sent.
  for (const ScriptedChannelPeer::Call& call : peer.calls())
    EXPECT_NE(call.method, QStringLiteral("startRefund"));
}

TEST_F(PaxBankAppRequestTest, ABatchCloseTheAppReportsAsFailedIsAFailure) {
  struct Case {
    Json answer;
    bool closed;
  };
  // An answer without a "data" object counts as closed. With one, its result decides: "0" is
  // closed, while "12" fails with the app's msg as the error.
  const std::vector<Case> cases = {{Json{{"totals", 3}}, true},
                                   {Json{{"data", {{"result", "0"}, {"msg", "Closed"}}}}, true},
                                   {Json{{"data", {{"result", "12"}, {"msg", "No link to host"}}}}, false}};
  for (const Case& c : cases) {
    appAnswers("settle", c.answer);
    TerminalData data = operation(T::closingBatch, "HalykPaxTerminal");
    const TerminalResult result = runBank<HalykRequest>(data);
    EXPECT_EQ(result.succeeded(), c.closed) << c.answer.dump();
    if (c.closed)
      EXPECT_EQ(result.data->at("HalykPaxTerminal").at("closingBatch").at("operation"), "closingBatch");
    else
      EXPECT_EQ(result.error, QStringLiteral("No link to host"));
  }
}

TEST_F(PaxBankAppRequestTest, SilentOrMissingAppsGiveErrorsAndOtherOperationsCallNothing) {
  // A null answer is no JSON text, so the sale ends in a parse error and not in an approval.
  peer.answer(kPaxBankChannel, QStringLiteral("startSale"), ChannelValue());
  TerminalData sale = operation(T::sale, "BankCenterPaxTerminal", 1);
  const TerminalResult noAnswer = runBank<BankCenterRequest>(sale);
  EXPECT_FALSE(noAnswer.succeeded());
  EXPECT_TRUE(noAnswer.error.contains(QLatin1String("parse error"))) << noAnswer.error.toStdString();

  TerminalData refund = operation(T::refund, "FreedomPaxTerminal", 1);
  // A stored sale of this shape, without tagRRN, makes a Halyk refund fail before its call;
  // Freedom sends "0" as the reference and goes on.
  refund.paymentData = Json{{"FreedomPaxTerminal", {{"sale", {{"result", 0}}}}}};
  const TerminalResult noApp = runBank<FreedomRequest>(refund);
  // startRefund has no scripted answer here, which stands for a device without the app. The peer
  // still records the call, so its arguments can be checked.
  EXPECT_TRUE(noApp.error.contains(QLatin1String("No implementation found for method startRefund")));
  EXPECT_EQ(peer.calls().back().arguments.at("origRRN"), ChannelValue("0"))
      << "Freedom refunds a sale without reference";

  const std::size_t before = peer.calls().size();
  for (T type : {T::addTip, T::getBatch, T::closeDoc, T::closeAll}) {
    TerminalData data = operation(type, "HalykPaxTerminal", 1);
    const TerminalResult result = runBank<HalykRequest>(data);
    EXPECT_FALSE(result.succeeded());
    EXPECT_TRUE(result.error.isEmpty());
  }
  // The count is unchanged over all four operations, so not even setPackageName was sent.
  EXPECT_EQ(peer.calls().size(), before);
}

TEST_F(PaxBankAppRequestTest, OffAPaxDeviceNothingReachesTheChannel) {
  // These facts are the ones the request sees when it runs without a Terminal.
  context->facts.isPax = false;
  TerminalData halyk = operation(T::sale, "HalykPaxTerminal", 1);
  EXPECT_EQ(runBank<HalykRequest>(halyk).error,
            QStringLiteral("This device is not a Halyk Pax Terminal please change payment settings"));

  auto providers = std::make_shared<TerminalProviders>();
  // The providers carry facts of their own for the dispatch. The context's facts are still false
  // from above, so the two agree here.
  providers->facts.isPax = false;
  providers->sources[P::FreedomPaxTerminal] = [this](TerminalData& data) {
    return std::make_unique<FreedomRequest>(data, sdk, context);
  };
  Terminal terminal(operation(T::sale, "FreedomPaxTerminal", 1), providers);
  EXPECT_EQ(run(terminal).error,
            QStringLiteral("This device is not a Freedom Pax Terminal please change payment settings"));
  // Covers both routes: each must refuse before the package name is sent.
  EXPECT_TRUE(peer.calls().empty());
}

}  // namespace
