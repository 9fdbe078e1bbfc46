/*
 * Sends operations through NeteviaRequest to a scripted back office and compares the posted
 * envelope, the returned result and the logged row. The first two tests go through tables of
 * operations and answers. The others cover a follow-up refused before sending, the deposit offered
 * after a batch is closed, and a call abandoned while it is in flight. That last test depends on
 * the order of its steps: the sale has to reach the server before the clock moves, and a second
 * call has to be under way before the sale is cancelled.
 */
#include <gtest/gtest.h>

#include "data/db/dio_client.h"
#include "hardware/terminal/gateway_fixture.h"
#include "hardware/terminal/netevia/netevia_request.h"

namespace {

using T = TransactionType;

// The code is a parameter because its meaning depends on the operation: in these tests a batch
// closing succeeds with "00" and fails with "000", while a sale succeeds with "100".
Json approvedNeteviaRequest(const char* code = "000") {
  return Json{{"Status", "success"}, {"ErrorCode", code}, {"ResultText", "APPROVED"}, {"GTRC", "G-9"}};
}

class NeteviaRequestTest : public GatewayFixture {
 protected:
  TerminalResult send(TerminalData& data) {
    NeteviaRequest request(data, context);
    return run(request.send());
  }
};

TEST_F(NeteviaRequestTest, OperationsPostTheirEnvelopesWithTheBearerToken) {
  // Both a sale and a later tip are stored. The follow-ups below have to quote the tip's "T-2",
  // not the sale's "S-1".
  const Json stored = Json{{"netevia", {{"sale", {{"GTRC", "S-1"}}}, {"addTip", {{"GTRC", "T-2"}}}}}};
  struct Case {
    T type;
    double mainAmt, tipAmt, taxAmt;
    CardType card;
    bool withStored;
    Json payload;  // null: the whole body is an empty object
  };
  // Amounts are posted as whole cents, 12.34 becoming 1234 and 0.45 becoming 45, and a zero amount
  // is left out: the first sale has no IncTaxAmt and the void no MainAmt. Medium appears when a
  // card type is set. An auth goes out with the TransType "Sale", the same as a sale.
  const std::vector<Case> cases = {
      {T::sale, 12.34, 1.5, 0, CardType::none, false,
       Json{{"TerminalType", "WinPDC"}, {"NeedSwipeCard", "Y"}, {"TransType", "Sale"}, {"MainAmt", 1234},
            {"TipAmt", 150}}},
      {T::auth, 5, 0, 0.45, CardType::credit, false,
       Json{{"TerminalType", "WinPDC"}, {"NeedSwipeCard", "Y"}, {"TransType", "Sale"}, {"Medium", "Credit"},
            {"MainAmt", 500}, {"IncTaxAmt", 45}}},
      // The charged amount holds the tip already: it is refunded once.
      {T::refund, 12, 2, 0, CardType::none, true,
       Json{{"GTRC", "T-2"}, {"TerminalType", "WinPDC"}, {"NeedSwipeCard", "Y"}, {"TransType", "Refund"},
            {"MainAmt", 1200}}},
      {T::voidt, 0, 0, 0, CardType::none, true,
       Json{{"GTRC", "T-2"}, {"TerminalType", "WinPDC"}, {"NeedSwipeCard", "N"}, {"TransType", "Void"}}},
      {T::getBatch, 0, 0, 0, CardType::none, false, Json()},
  };
  answerWith(approvedNeteviaRequest());
  for (const Case& c : cases) {
    TerminalData data = operation(c.type, "netevia", c.mainAmt);
    data.tipAmt = c.tipAmt;
    data.taxAmt = c.taxAmt;
    data.cardType = c.card;
    if (c.withStored) data.paymentData = stored;
    send(data);
    // One request per case is expected, which holds because the server's record is cleared at the
    // end of each round.
    ASSERT_EQ(server.requests().size(), 1u) << transactionTypeName(c.type).toStdString();
    const RecordedRequest& request = server.requests().front();
    EXPECT_EQ(request.header("authorization"), "Bearer " + pref("token"));
    if (c.payload.is_null()) {
      EXPECT_EQ(request.json(), Json::object());
    } else {
      // The extra parentheses keep the commas inside the braces from being taken as further macro
      // arguments.
      EXPECT_EQ(request.json(), (Json{{"paymentSystem", "netevia"}, {"paymentId", "41"}, {"url", "process"},
                                      {"payload", c.payload}}))
          << transactionTypeName(c.type).toStdString();
    }
    server.clearRequests();
  }
}

TEST_F(NeteviaRequestTest, GatewayAnswersDecideSuccessAndTheErrorTexts) {
  struct Case {
    T type;
    ScriptedReply reply;
    bool success;
    QString error;
    std::optional<QString> errorMessage;
  };
  // Everything but the ResultText says success, so the failing tip below shows that a tip also
  // needs the text "APPROVED".
  Json tipNotApproved = approvedNeteviaRequest();
  tipNotApproved["ResultText"] = "PARTIAL";
  // The error is the answer's ErrorText or its message, and "Unknown error" when it has neither;
  // an empty body has a text of its own. The errorMessage is a second, explaining text found from
  // the ErrorCode: "A23" gives "No transactions" and "220" gives "Terminal offline".
  const std::vector<Case> cases = {
      {T::sale, ScriptedReply::ofJson(approvedNeteviaRequest("100")), true, "", std::nullopt},
      {T::closingBatch, ScriptedReply::ofJson(approvedNeteviaRequest("000")), false, "Unknown error",
       std::nullopt},
      {T::addTip, ScriptedReply::ofJson(tipNotApproved), false, "Unknown error", std::nullopt},
      {T::sale,
       ScriptedReply::ofJson(Json{{"Status", "fail"}, {"ErrorText", "Declined"}, {"ErrorCode", "A23"}}),
       false, "Declined", QStringLiteral("No transactions")},
      {T::sale,
       ScriptedReply::ofJson(Json{{"Status", "fail"}, {"ErrorText", "Offline"}, {"ErrorCode", "220"}}), false,
       "Offline", QStringLiteral("Terminal offline")},
      {T::sale, ScriptedReply::ofJson(Json{{"message", "no device"}}), false, "no device", std::nullopt},
      {T::sale, ScriptedReply{200, QByteArray(), "application/json"}, false, "Empty response from terminal",
       std::nullopt},
  };
  for (const Case& c : cases) {
    answerWith({c.reply});
    TerminalData data = operation(c.type, "netevia", 10);
    // A tip without a stored sale to refer to would not test the answer, since follow-ups need
    // payment data of this provider.
    if (c.type == T::addTip) data.paymentData = Json{{"netevia", {{"sale", {{"GTRC", "S-1"}}}}}};
    const TerminalResult result = send(data);
    const std::string label = transactionTypeName(c.type).toStdString() + " " + c.reply.body.toStdString();
    EXPECT_EQ(result.succeeded(), c.success) << label;
    EXPECT_EQ(result.error, c.error) << label;
    EXPECT_EQ(result.errorMessage, c.errorMessage) << label;
    EXPECT_EQ(result.provider, AppTerminalTypeProvider::netevia);
    if (c.success) {
      EXPECT_EQ(result.status, "success");
      // The one successful case is a sale, so the key can be fixed here.
      EXPECT_EQ((*result.data)["netevia"]["sale"]["GTRC"], "G-9");
    } else {
      EXPECT_FALSE(result.data.has_value()) << label;
    }
    ASSERT_FALSE(loggedRows->empty());
    const ApiRequest& row = loggedRows->back();
    EXPECT_EQ(row.apiName, "netevia");
    EXPECT_EQ(row.function, transactionTypeName(c.type));
    // The row keeps the HTTP status, which is 200 for a declined payment too; the failure shows in
    // the response column.
    EXPECT_EQ(row.status, "200");
    if (!c.success) {
      EXPECT_EQ(row.response, json::utf8(c.error)) << label;
    }
  }
}

TEST_F(NeteviaRequestTest, AFollowUpWithoutNeteviaPaymentDataIsRefusedUnsent) {
  answerWith(approvedNeteviaRequest());
  TerminalData data = operation(T::voidt, "netevia");
  // There is payment data, but of another provider, and that has to be refused like missing data.
  // The server would approve, so the throw cannot come from its answer.
  data.paymentData = Json{{"kaspi", {{"sale", Json::object()}}}};
  NeteviaRequest request(data, context);
  EXPECT_THROW(run(request.send()), std::runtime_error);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(NeteviaRequestTest, AClosedBatchStaysStoredWhenInstantFundingFails) {
  Json batch = approvedNeteviaRequest("00");
  // Given in cents, and expected to reach the callback as 250.0 dollars.
  batch["CreditAmt"] = "25000";
  answerWith(batch);
  std::vector<double> offered;
  struct Case {
    bool fails;
    Json stored;
    std::optional<QString> errorMessage;
  };
  for (const Case& c : {Case{false, "250.0", std::nullopt},
                        Case{true, nullptr, QStringLiteral("instant funding: limit")}}) {
    // The callback stays in the context and holds offered by reference, so the vector is declared
    // outside the loop. As this is a coroutine, the exception appears where the task is awaited
    // and not at the call itself.
    context->instantFunding = [&offered, fails = c.fails](double amount) -> QCoro::Task<std::optional<QString>> {
      offered.push_back(amount);
      if (fails) throw std::runtime_error("limit");
      co_return QStringLiteral("250.0");
    };
    TerminalData data = operation(T::closingBatch, "netevia");
    const TerminalResult result = send(data);
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.errorMessage, c.errorMessage);
    ASSERT_TRUE(result.data.has_value());
    // A failed deposit leaves a null amount and an errorMessage, while the batch itself still
    // counts as succeeded.
    EXPECT_EQ((*result.data)["netevia"]["closingBatch"]["instantFundingAmount"], c.stored);
  }
  EXPECT_EQ(offered, (std::vector<double>{250.0, 250.0}));
}

TEST_F(NeteviaRequestTest, ACallCanBeAbandonedOnlyAfterTwoMinutesAndOnlyItIsCancelled) {
  ScriptedReply slow = ScriptedReply::ofJson(approvedNeteviaRequest());
  // The sale has to stay unanswered through all the steps up to its cancelling.
  slow.delayMs = 3'000;
  answerWith({slow});
  server.on("/api/v1.9/orderSave", [](const RecordedRequest&) {
    ScriptedReply reply = ScriptedReply::ofJson(Json{{"data", "saved"}});
    // Shorter than the sale's delay, but long enough for the save to be still in flight when the
    // sale is cancelled.
    reply.delayMs = 1'500;
    return reply;
  });
  TerminalData data = operation(T::sale, "netevia", 10);
  NeteviaRequest request(data, context);
  std::optional<TerminalResult> result;
  // Passed as parameters, the request and the pointer are kept in the coroutine's frame; captures
  // would be lost with the temporary lambda.
  auto sale = [](NeteviaRequest& r, std::optional<TerminalResult>* out) -> QCoro::Task<> {
    *out = co_await r.send();
  }(request, &result);
  // The clock may move only after the sale has reached the server, so that the waiting time is
  // counted from a call already sent.
  spinUntil([&] { return server.requests().size() == 1; });
  clock->advance(30'000);
  EXPECT_FALSE(run(request.disconnection()));
  // 30 seconds were refused; with 90 more the total is 120 seconds, exactly the point from which
  // the call may be abandoned.
  clock->advance(90'000);
  // An order save in flight on the same client when the sale is abandoned.
  bool saved = false;
  auto save = [](bool* saved) -> QCoro::Task<> {
    co_await RemoteDB::instance().post(QStringLiteral("/orderSave"), Json::object());
    *saved = true;
  }(&saved);
  spinUntil([&] { return server.requests().size() == 2; });
  EXPECT_TRUE(run(request.disconnection()));
  // Cancelling has to end send with an ordinary error result. An exception would leave the result
  // empty.
  spinUntil([&] { return result.has_value(); });
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->succeeded());
  EXPECT_FALSE(result->error.isEmpty());
  // The save shares the client with the sale, so its completion shows that the cancel did not
  // reach beyond the sale's own call.
  spinUntil([&] { return saved; });
  EXPECT_TRUE(saved);
}

}  // namespace
