/*
 * Checks what the request class posts for sales, clears and batch closes, and how it turns
 * scripted answers into results. A sale with a tip takes two posts, an authorisation and, after a
 * pause on the test clock, a tip addition, so those tests go through sendPastPauses(). Without a
 * tip there is one post and run() is enough. Answers end up in the result under the payment
 * system's name and then the operation's.
 */
#include <gtest/gtest.h>

#include "hardware/terminal/chargeanywhere/chargeanywhere_request.h"
#include "hardware/terminal/gateway_fixture.h"

namespace {

using T = TransactionType;

// The status code is a number on purpose, as the same code in quotes is refused. "GR-7" is the
// reference that a tip addition must point back to.
Json approvedAuth() {
  return Json{{"StatusCode", 200},          {"TransactionResult", "APPROVED"}, {"GatewayReferenceNumber", "GR-7"},
              {"AuthorizedAmount", "22.5"}, {"ApprovalCode", "A1"},            {"TerminalId", "T9"},
              {"Identification", "ID3"}};
}

class ChargeAnyWhereRequestTest : public GatewayFixture {
 protected:
  // The parts add up to the total of 25: 20 + 1.6 + 0.9 + 2.5. Tests that want a single post set
  // the tip to 0.
  TerminalData saleData() {
    TerminalData data = operation(T::sale, "chargeanywhere", 25);
    data.subTotal = 20;
    data.taxAmt = 1.6;
    data.svcAmt = 0.9;
    data.svcLabel = QStringLiteral("Service");
    data.tipAmt = 2.5;
    return data;
  }

  // Runs the operation, moving the clock past the pause before a tip addition.
  TerminalResult sendPastPauses(ChargeAnyWhereRequest& request) {
    std::optional<TerminalResult> result;
    // The lambda captures nothing and takes its arguments as parameters, because the closure is
    // gone after this statement while the coroutine still runs. The task is held in a local for
    // the same length of time.
    auto task = [](ChargeAnyWhereRequest& r, std::optional<TerminalResult>* out) -> QCoro::Task<> {
      *out = co_await r.send();
    }(request, &result);
    // The authorisation's row is written just before the pause starts.
    spinUntil([&] { return result.has_value() || !loggedRows->empty(); });
    // A refused sale already has its result here and needs no move of the clock.
    if (!result) clock->advance(ChargeAnyWhereRequest::kTipDelayMs);
    spinUntil([&] { return result.has_value(); });
    return *result;
  }
};

TEST_F(ChargeAnyWhereRequestTest, ASaleIsAnAuthorisationAndThenItsTipAddition) {
  Json tipAnswer = approvedAuth();
  tipAnswer["TipAmount"] = "2.5";
  // The replies are used in order, the first for the authorisation and the second for the tip.
  answerWith({ScriptedReply::ofJson(approvedAuth()), ScriptedReply::ofJson(tipAnswer)});
  TerminalData data = saleData();
  ChargeAnyWhereRequest request(data, context);
  const TerminalResult result = sendPastPauses(request);
  const std::vector<Json> bodies = postedBodies();
  ASSERT_EQ(bodies.size(), 2u);
  const Json& auth = bodies[0]["payload"];
  EXPECT_EQ(bodies[0]["paymentSystem"], "chargeanywhere");
  EXPECT_EQ(bodies[0]["url"], "process");
  EXPECT_EQ(auth["TransactionType"], 6);
  // The subtotal, not the total of 25: tax and fee have their own fields, and the tip waits for
  // the second post.
  EXPECT_EQ(auth["SaleAmount"], 20);
  EXPECT_EQ(auth["TaxAmount"], 1.6);
  EXPECT_EQ(auth["ServiceFeeType"], 1);
  EXPECT_EQ(auth["ServiceFeeAmount"], 0.9);
  EXPECT_EQ(auth["ServiceFeeLabel"], "Service");
  const Json& tip = bodies[1]["payload"];
  EXPECT_EQ(tip["TransactionType"], 4);
  EXPECT_EQ(tip["TipAmount"], 2.5);
  EXPECT_EQ(tip["OriginalGatewayReferenceNumber"], "GR-7");
  EXPECT_EQ(tip["OriginalTransactionType"], 6);
  // Each post has its own id; the two are tied together by the gateway's reference instead.
  EXPECT_NE(tip["UniqueId"], auth["UniqueId"]);
  ASSERT_TRUE(result.succeeded());
  // The text "2.5" comes from the tip's answer, while the number 2.5 was sent.
  EXPECT_EQ((*result.data)["chargeanywhere"]["sale"]["TipAmount"], "2.5");
  EXPECT_EQ(server.requests().front().header("authorization"), "Bearer " + pref("token"));
}

TEST_F(ChargeAnyWhereRequestTest, AnswersDecideTheOutcomeAndARefusalPostsNoTip) {
  struct Case {
    Json answer;
    bool success;
    QString status;
    QString error;
  };
  // Approval takes a numeric 200 and an accepting text. With the code in quotes even "OK" becomes
  // the error. The two spellings of "unknown error" differ by case and are compared exactly.
  const std::vector<Case> cases = {
      {Json{{"StatusCode", 200}, {"StatusText", "OK"}}, true, "complete", ""},
      {Json{{"StatusCode", "200"}, {"StatusText", "OK"}}, false, "", "OK"},
      {Json{{"StatusCode", 200}, {"TransactionResult", "DECLINED"}}, false, "", "DECLINED"},
      {Json{{"StatusCode", 200}}, false, "", "Unknown error"},
      {Json{{"StatusCode", 500}}, false, "", "unknown error"},
  };
  for (const Case& c : cases) {
    answerWith(c.answer);
    TerminalData data = saleData();
    data.tipAmt = 0;
    ChargeAnyWhereRequest request(data, context);
    const TerminalResult result = run(request.send());
    EXPECT_EQ(result.succeeded(), c.success) << json::dump(c.answer).toStdString();
    EXPECT_EQ(result.status, c.status) << json::dump(c.answer).toStdString();
    EXPECT_EQ(result.error, c.error) << json::dump(c.answer).toStdString();
  }
  server.clearRequests();
  answerWith(Json{{"StatusCode", 200}, {"TransactionResult", "DECLINED"}});
  TerminalData data = saleData();
  ChargeAnyWhereRequest request(data, context);
  // Uses the helper although no tip should follow: a tip that did start would get past its pause
  // and show up as a second post.
  EXPECT_FALSE(sendPastPauses(request).succeeded());
  EXPECT_EQ(postedBodies().size(), 1u);
}

TEST_F(ChargeAnyWhereRequestTest, AFailedTipKeepsTheApprovedSaleAndSaysSo) {
  answerWith({ScriptedReply::ofJson(approvedAuth()),
              ScriptedReply::ofJson(Json{{"StatusCode", 200}, {"TransactionResult", "DECLINED"}})});
  TerminalData data = saleData();
  ChargeAnyWhereRequest request(data, context);
  const TerminalResult result = sendPastPauses(request);
  // The authorisation stands, so the result stays a success and the tip's refusal is only reported
  // in the message.
  ASSERT_TRUE(result.succeeded());
  EXPECT_EQ(result.errorMessage, QStringLiteral("tip: DECLINED"));
  EXPECT_EQ((*result.data)["chargeanywhere"]["sale"]["GatewayReferenceNumber"], "GR-7");
  EXPECT_FALSE((*result.data)["chargeanywhere"]["sale"].contains("TipAmount"));
}

TEST_F(ChargeAnyWhereRequestTest, AClearIsRefusedDuringTheFirstCallAndNamesTheRequestsOwnTransaction) {
  ScriptedReply slow = ScriptedReply::ofJson(approvedAuth());
  // Holds the first answer back long enough for a clear to be tried while the call is open.
  slow.delayMs = 500;
  answerWith({slow});
  TerminalData data = saleData();
  data.tipAmt = 0;
  ChargeAnyWhereRequest request(data, context);
  std::optional<TerminalResult> result;
  auto task = [](ChargeAnyWhereRequest& r, std::optional<TerminalResult>* out) -> QCoro::Task<> {
    *out = co_await r.send();
  }(request, &result);
  spinUntil([&] { return server.requests().size() == 1; });
  EXPECT_FALSE(run(request.clearTransaction()));
  spinUntil([&] { return result.has_value(); });
  // Saved now, because the request log is cleared before the clears are checked.
  const QString authId = json::qs(postedBodies()[0]["payload"]["UniqueId"].get<std::string>());

  // Another request's transaction made meanwhile is not the one cleared.
  TerminalData other = saleData();
  other.tipAmt = 0;
  // Shares the context with the first request, so a clear that took the latest transaction from
  // there would send the wrong id.
  ChargeAnyWhereRequest otherRequest(other, context);
  answerWith(approvedAuth());
  run(otherRequest.send());

  struct Case {
    Json answer;
    bool cleared;
  };
  // Both answers carry 200, so the text alone decides whether the clear counts.
  for (const Case& c : {Case{Json{{"StatusCode", 200}, {"StatusText", "OK"}}, true},
                        Case{Json{{"StatusCode", 200}, {"StatusText", "Not found"}}, false}}) {
    server.clearRequests();
    answerWith(c.answer);
    EXPECT_EQ(run(request.clearTransaction()), c.cleared);
    const std::vector<Json> bodies = postedBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["url"], "clear");
    EXPECT_EQ(bodies[0]["payload"]["UniqueId"], json::utf8(authId));
  }
}

TEST_F(ChargeAnyWhereRequestTest, ABatchCloseOffersItsRealTotalForInstantDeposit) {
  answerWith(Json{{"StatusCode", 200},
                  {"StatusText", "OK"},
                  {"Details", {{"Totals", {{"TotalCount", "3"}, {"TotalAmount", "412.75"}}}}}});
  std::vector<double> offered;
  context->instantFunding = [&offered](double amount) -> QCoro::Task<std::optional<QString>> {
    offered.push_back(amount);
    throw std::runtime_error("limit");
    // Never reached, but it makes the lambda a coroutine, so the exception comes out when the task
    // is awaited and not at the call.
    co_return std::nullopt;
  };
  TerminalData data = operation(T::closingBatch, "chargeanywhere");
  ChargeAnyWhereRequest request(data, context);
  const TerminalResult result = run(request.send());
  // Offered once, with the total from the answer turned from text into a number.
  EXPECT_EQ(offered, std::vector<double>{412.75});
  EXPECT_TRUE(result.succeeded());
  EXPECT_EQ(result.errorMessage, QStringLiteral("instant funding: limit"));
  EXPECT_TRUE((*result.data)["chargeanywhere"]["closingBatch"].contains("Details"));
  // Compares the whole body, which shows that a batch close is posted without a payload.
  EXPECT_EQ(postedBodies()[0], (Json{{"paymentSystem", "chargeanywhere"}, {"paymentId", "41"}, {"url", "closeBatch"}}));
}

}  // namespace
