#include <gtest/gtest.h>

#include "hardware/terminal/halyk_http/halyk_http_request.h"
#include "hardware/terminal/lan_terminal_fixture.h"

namespace {

using T = TransactionType;

// The Halyk terminal on loopback: every task goes to its root address and
// is answered with `answer` unless a test says otherwise.
class HalykHttpRequestTest : public LanTerminalFixture {
 protected:
  void SetUp() override {
    LanTerminalFixture::SetUp();
    answer(Json{{"data", {{"result", "0"}, {"tagRRN", "RRN-1"}, {"msg", "OK"}}}});
  }

  void answer(const Json& body) { terminal.reply(QStringLiteral("/"), body); }

  TerminalData halykOperation(T type, double amount) { return lanOperation(type, "halykHttp", amount); }

  QCoro::Task<> sendInto(HalykHttpRequest& request, std::optional<TerminalResult>* out) {
    *out = co_await request.send();
  }

};

TEST_F(HalykHttpRequestTest, EachOperationPostsItsTaskAndKeepsTheApproval) {
  const Json sold = Json{{"halykHttp", {{"sale", {{"tagRRN", "RRN-9"}, {"result", "0"}}}}}};
  const Json tipped =
      Json{{"halykHttp", {{"sale", {{"tagRRN", "RRN-9"}}}, {"addTip", {{"tagRRN", "RRN-T"}}}}}};
  struct Case {
    T type;
    double amount;
    std::optional<Json> paymentData;
    QByteArray body;
  };
  const std::vector<Case> cases = {
      {T::sale, 1500, std::nullopt, R"({"task":"purchase","data":{"amount":1500.0}})"},
      {T::auth, 12.5, std::nullopt, R"({"task":"purchase","data":{"amount":12.5}})"},
      // The refund's own amount, not the sale's, with the sale's reference.
      {T::refund, 300, sold, R"({"task":"refund","data":{"amount":300.0,"tagRRN":"RRN-9"}})"},
      {T::voidt, 40, tipped, R"({"task":"refund","data":{"amount":40.0,"tagRRN":"RRN-T"}})"},
      {T::refund, 20, std::nullopt, R"({"task":"refund","data":{"amount":20.0,"tagRRN":null}})"},
      {T::closingBatch, 0, std::nullopt, R"({"task":"settle","data":{"printFirstReceipt":true}})"},
  };
  for (const Case& c : cases) {
    terminal.clearRequests();
    loggedRows->clear();
    TerminalData data = halykOperation(c.type, c.amount);
    data.paymentData = c.paymentData;
    HalykHttpRequest request(data, lan);
    const TerminalResult result = run(request.send());
    const std::string label = c.body.toStdString();
    ASSERT_EQ(terminal.requests().size(), 1) << label;
    EXPECT_EQ(terminal.requests().front().method, "POST");
    EXPECT_EQ(terminal.requests().front().path, "/");
    EXPECT_EQ(terminal.requests().front().body, c.body);
    EXPECT_TRUE(result.succeeded()) << label;
    EXPECT_EQ(result.status, "success");
    ASSERT_TRUE(result.data.has_value());
    const Json& stored = (*result.data)["halykHttp"][transactionTypeName(c.type).toStdString()];
    EXPECT_EQ(stored["tagRRN"], "RRN-1") << label;
    EXPECT_EQ(stored["paymentDeviceId"], "41");
    ASSERT_EQ(loggedRows->size(), 1u);
    EXPECT_EQ(loggedRows->front().apiName, "halykHttp");
    EXPECT_EQ(loggedRows->front().function, transactionTypeName(c.type));
    EXPECT_EQ(loggedRows->front().uri, terminal.baseUrl());
    EXPECT_EQ(loggedRows->front().status, "200");
  }
}

TEST_F(HalykHttpRequestTest, OnlyTheTextZeroApproves) {
  struct Case {
    const char* name;
    Json answer;
    QString error;
  };
  const std::vector<Case> cases = {
      {"number zero", Json{{"data", {{"result", 0}}}}, "Unknown error"},
      {"refusal with message", Json{{"data", {{"result", "5"}, {"msg", "Declined"}}}}, "Declined"},
      {"no data", Json{{"result", "0"}}, ""},
      {"data not an object", Json{{"data", "0"}}, ""},
  };
  for (const Case& c : cases) {
    loggedRows->clear();
    answer(c.answer);
    TerminalData data = halykOperation(T::sale, 10);
    HalykHttpRequest request(data, lan);
    const TerminalResult result = run(request.send());
    EXPECT_FALSE(result.succeeded()) << c.name;
    EXPECT_EQ(result.error, c.error) << c.name;
    EXPECT_FALSE(result.data.has_value()) << c.name;
    ASSERT_EQ(loggedRows->size(), 1u) << c.name;
    if (!c.error.isEmpty()) {
      EXPECT_EQ(loggedRows->front().response, json::utf8(c.error)) << c.name;
    }
  }
}

TEST_F(HalykHttpRequestTest, OperationsWithoutATaskSendNothingAndAreNotReportedDone) {
  struct Case {
    T type;
    std::optional<Json> paymentData;
    bool throws;
    QString error;
  };
  const Json sold = Json{{"halykHttp", {{"sale", {{"tagRRN", "R"}}}}}};
  const std::vector<Case> cases = {
      {T::addTip, sold, false, "This terminal cannot change the tip of a payment"},
      {T::getBatch, std::nullopt, false, ""},
      {T::closeDoc, std::nullopt, false, ""},
      {T::refund, Json{{"netevia", {{"sale", Json::object()}}}}, true, "error. incorrect payment data"},
      {T::refund, Json{{"halykHttp", {{"sale", "RRN"}}}}, true, "error. incorrect payment data"},
  };
  for (const Case& c : cases) {
    terminal.clearRequests();
    TerminalData data = halykOperation(c.type, 5);
    data.paymentData = c.paymentData;
    HalykHttpRequest request(data, lan);
    const std::string label = transactionTypeName(c.type).toStdString();
    if (c.throws) {
      try {
        run(request.send());
        ADD_FAILURE() << "not refused: " << label;
      } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), c.error) << label;
      }
    } else {
      const TerminalResult result = run(request.send());
      EXPECT_FALSE(result.succeeded()) << label;
      EXPECT_EQ(result.error, c.error) << label;
    }
    EXPECT_TRUE(terminal.requests().isEmpty()) << label;
  }
  EXPECT_TRUE(loggedRows->empty());
}

TEST_F(HalykHttpRequestTest, AnAbortCancelsThatPurchaseOnlyAndTellsTheTerminal) {
  terminal.on(QStringLiteral("/"), [](const RecordedRequest& request) {
    const Json body = request.json();
    if (body["task"] == "cancel") return ScriptedReply::ofJson(Json{{"data", {{"result", "0"}}}});
    ScriptedReply slow = ScriptedReply::ofJson(Json{{"data", {{"result", "0"}, {"tagRRN", "R"}}}});
    slow.delayMs = 1'500;
    return slow;
  });
  TerminalData aborted = halykOperation(T::sale, 10);
  TerminalData other = halykOperation(T::sale, 20);
  HalykHttpRequest first(aborted, lan);
  HalykHttpRequest second(other, lan);
  std::optional<TerminalResult> firstResult;
  std::optional<TerminalResult> secondResult;
  auto a = sendInto(first, &firstResult);
  auto b = sendInto(second, &secondResult);
  spinUntil([&] { return terminal.requests().size() == 2; });
  EXPECT_TRUE(run(first.disconnection()));
  spinUntil([&] { return firstResult.has_value() && secondResult.has_value(); });
  ASSERT_TRUE(firstResult && secondResult);
  EXPECT_FALSE(firstResult->succeeded());
  EXPECT_TRUE(firstResult->error.contains(QStringLiteral("cancelled"))) << firstResult->error.toStdString();
  EXPECT_TRUE(secondResult->succeeded());
  ASSERT_EQ(terminal.requests().size(), 3);
  EXPECT_EQ(terminal.requests().back().body, QByteArray(R"({"task":"cancel"})"));
}

}  // namespace
