/*
 * Plays a Kaspi terminal with a scripted loopback server and checks what KaspiRequest sends to it,
 * returns and logs. Each test builds an operation, sends it and compares the result with the
 * requests the server recorded and the rows in loggedRows. A started payment or refund is polled
 * at "/status" with pauses measured on the test's clock, so such a test has to advance that clock
 * while the send is still suspended, which sendPolling does. Refused operations and the batch
 * operation make no request, so they are simply run to their end.
 */
#include <gtest/gtest.h>

#include "hardware/terminal/kaspi/kaspi_request.h"
#include "hardware/terminal/lan_terminal_fixture.h"

namespace {

using T = TransactionType;

// The Kaspi terminal on loopback: "/payment" and "/refund" start process
// "p-1"; "/status" answers the scripted statuses in turn.
class KaspiRequestTest : public LanTerminalFixture {
 protected:
  void SetUp() override {
    LanTerminalFixture::SetUp();
    for (const char* path : {"/payment", "/refund"}) terminal.reply(QString::fromLatin1(path), Json{{"processId", "p-1"}});
    answerStatuses({"success"});
  }

  // A test calls this again to put its own script in place of the single "success" from SetUp. The
  // list must hold at least one status, because size() - 1 wraps round on an empty one.
  void answerStatuses(std::vector<QString> statuses) {
    // The counter is shared so that it outlives this method and can be advanced from a handler
    // whose own captures are const.
    auto index = std::make_shared<size_t>(0);
    terminal.on(QStringLiteral("/status"), [statuses, index](const RecordedRequest&) {
      // Once the script is used up its last status repeats: {"wait", "wait", "fail"} answers a
      // fourth poll with "fail" again.
      const QString status = statuses[std::min(*index, statuses.size() - 1)];
      ++*index;
      Json answer{{"status", json::utf8(status)}};
      if (status == QLatin1String("success")) {
        answer["transactionId"] = "88";
        answer["chequeInfo"] = {{"method", "card"}, {"cardMask", "4***1"}};
      }
      return ScriptedReply::ofJson(answer);
    });
  }

  TerminalData kaspiOperation(T type, double amount) { return lanOperation(type, "kaspi", amount); }

  int statusPolls() const { return static_cast<int>(terminal.requestsTo(QStringLiteral("/status")).size()); }

  // Counts the log rows of the polls alone; the operation's own row carries a function such as
  // "sale" and is left out.
  int pollRows() const {
    int n = 0;
    for (const ApiRequest& row : *loggedRows) n += row.function == QLatin1String("getStatus");
    return n;
  }

  // Runs the operation, moving the clock over each pause between polls;
  // `during` runs in the pause after the first poll.
  TerminalResult sendPolling(KaspiRequest& request, std::function<void()> during = {}) {
    std::optional<TerminalResult> result;
    // The request and the output pointer are parameters, not captures: parameters live in the
    // coroutine's frame, while the lambda object itself is gone at the end of this statement.
    auto task = [](KaspiRequest& r, std::optional<TerminalResult>* out) -> QCoro::Task<> {
      *out = co_await r.send();
    }(request, &result);
    // With {"wait", "wait", "fail"} the first two rounds each see a new row and advance the clock,
    // and the third ends on the result. The bound of ten keeps a request that polls without end
    // from looping here for ever.
    for (int polls = 1; !result && polls <= 10; ++polls) {
      // An unfinished poll's row is written just before its pause starts.
      spinUntil([&] { return result.has_value() || pollRows() >= polls; });
      if (during && polls == 1) during();
      // The clock stays put once there is a result, which `during` may have brought about by
      // cancelling.
      if (!result) clock->advance(KaspiRequest::kPollPauseMs);
    }
    spinUntil([&] { return result.has_value(); });
    return *result;
  }

};

TEST_F(KaspiRequestTest, OperationsStartAtTheirAddressesOrAreRefusedUnsent) {
  const Json qrSale = Json{{"kaspi", {{"sale", {{"transactionId", "77"}, {"chequeInfo", {{"method", "qr"}}}}}}}};
  // This id contains "&" and "=", so pasting it unescaped into the address would turn it into a
  // second amount parameter.
  const Json oddSale =
      Json{{"kaspi", {{"sale", {{"transactionId", "7&amount=1"}, {"chequeInfo", {{"method", "qr"}}}}}}}};
  struct Case {
    T type;
    double amount;
    std::optional<Json> paymentData;
    QString port;  // empty: the terminal's
    QString path;  // empty: refused before any request
    QList<QPair<QString, QString>> query;
    QString error;
  };
  // Both refunds without usable data are refused, but with different texts: an empty object gives
  // the one with the "Exception: " prefix, data of another provider the one without it.
  const std::vector<Case> cases = {
      {T::sale, 2000, std::nullopt, "", "/payment", {{"amount", "2000"}}, ""},
      {T::sale, 1999.5, std::nullopt, "", "", {}, "Exception: This terminal takes whole amounts only"},
      {T::refund, 500, qrSale, "", "/refund", {{"method", "qr"}, {"amount", "500"}, {"transactionId", "77"}}, ""},
      {T::voidt, 500, oddSale, "", "/refund",
       {{"method", "qr"}, {"amount", "500"}, {"transactionId", "7&amount=1"}}, ""},
      {T::refund, 500, Json::object(), "", "", {}, "Exception: No payment data available for validation"},
      {T::refund, 500, Json{{"netevia", Json::object()}}, "", "", {}, "No payment data available for validation"},
      {T::addTip, 5, qrSale, "", "", {}, "Exception: payment not available"},
      {T::getBatch, 0, std::nullopt, "", "", {}, "Exception: payment not available"},
      {T::sale, 10, std::nullopt, "x", "", {}, "Invalid argument(s): Invalid host or port"},
  };
  for (const Case& c : cases) {
    terminal.clearRequests();
    TerminalData data = kaspiOperation(c.type, c.amount);
    data.paymentData = c.paymentData;
    if (!c.port.isEmpty()) data.paymentDevice->port = c.port;
    KaspiRequest request(data, lan);
    const std::string label = transactionTypeName(c.type).toStdString() + " " + std::to_string(c.amount);
    if (c.path.isEmpty()) {
      try {
        run(request.send());
        ADD_FAILURE() << "not refused: " << label;
      } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), c.error) << label;
      }
      EXPECT_TRUE(terminal.requests().isEmpty()) << label;
      continue;
    }
    const TerminalResult result = sendPolling(request);
    EXPECT_TRUE(result.succeeded()) << label;
    ASSERT_FALSE(terminal.requests().isEmpty());
    // The start comes before any status poll, so it is the first request recorded.
    const RecordedRequest& start = terminal.requests().front();
    EXPECT_EQ(start.method, "POST");
    EXPECT_EQ(start.path, c.path) << label;
    // The comparison covers the order of the parameters as well as their decoded values, and
    // "7&amount=1" has to come back as one value.
    EXPECT_EQ(start.query.queryItems(QUrl::FullyDecoded), c.query) << label;
  }
}

TEST_F(KaspiRequestTest, AFailedProcessEndsAfterItsUnfinishedPollsAreLogged) {
  answerStatuses({"wait", "wait", "fail"});
  TerminalData data = kaspiOperation(T::sale, 2000);
  KaspiRequest request(data, lan);
  const TerminalResult result = sendPolling(request);
  EXPECT_EQ(result.error, "payment fail");
  EXPECT_EQ(statusPolls(), 3);
  // Three polls leave two "getStatus" rows, since the one answered "fail" ends the process and the
  // last row is the sale's own.
  EXPECT_EQ(pollRows(), 2);
  EXPECT_EQ(loggedRows->back().function, "sale");
}

TEST_F(KaspiRequestTest, ACancelDuringAPauseStopsThePolling) {
  answerStatuses({"wait"});
  TerminalData data = kaspiOperation(T::sale, 2000);
  KaspiRequest request(data, lan);
  // The cancel runs while send is suspended in its pause. The clock may then move on, yet the
  // count of polls has to stay at one.
  const TerminalResult result = sendPolling(request, [&] { EXPECT_TRUE(run(request.disconnection())); });
  EXPECT_FALSE(result.succeeded());
  EXPECT_EQ(result.error, "payment error");
  EXPECT_EQ(statusPolls(), 1);
}

TEST_F(KaspiRequestTest, BatchOperationsAreAnsweredWithoutTheTerminal) {
  TerminalData data = kaspiOperation(T::closingBatch, 0);
  KaspiRequest request(data, lan);
  const TerminalResult result = run(request.send());
  EXPECT_TRUE(result.succeeded());
  EXPECT_EQ((*result.data)["kaspi"]["closingBatch"]["data"], "no batch data");
  EXPECT_TRUE(terminal.requests().isEmpty());
}

}  // namespace
