/*
 * Follows the offer of an instant deposit from the closing of a batch to the amount stored with
 * it. The offer first posts to the verify address, then asks the dialog, and posts the transfer
 * after an accepting answer; the scripted server keeps these calls in their order. The first test
 * goes the whole way through NeteviaRequest, whose context is given a callback that leads to
 * NeteviaInstantFunding::offer. The other two call the offer directly, to look at a refusal by the
 * back office and at a missing dialog.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "hardware/terminal/gateway_fixture.h"
#include "hardware/terminal/netevia/netevia_instant_funding.h"
#include "hardware/terminal/netevia/netevia_request.h"

namespace {

using T = TransactionType;

constexpr const char* kVerify = "/api/v1.9/netevia/instant-funding/transfers/verify";
constexpr const char* kTransfer = "/api/v1.9/netevia/instant-funding/transfers/";

// The operator's answer, with what was asked kept.
class AnsweringDialog : public InstantFundingDialog {
 public:
  explicit AnsweringDialog(bool accept) : accept_(accept) {}
  // The question is recorded before the answer is given, so a test can tell a denied offer from
  // one that was not put to the operator at all.
  QCoro::Task<bool> ask(QString title, QString content, QString accept, QString deny) override {
    asked.push_back({title, content, accept, deny});
    co_return accept_;
  }
  // One entry for each question, in the order title, content, accept label, deny label.
  std::vector<std::vector<QString>> asked;

 private:
  bool accept_;
};

// A Netevia merchant closing its batch through the simulated back office,
// which offers and transfers the deposit.
class NeteviaInstantFundingTest : public GatewayFixture {
 protected:
  void SetUp() override {
    GatewayFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    server.reply(kVerify, Json{{"status", "Success"}, {"amount", 250}});
    server.reply(kTransfer, Json{{"status", "Success"}, {"amount", 250.0}});
    // CreditAmt is text in cents, so "25000" is a credit of 250 dollars.
    answerWith(Json{{"Status", "success"}, {"ErrorCode", "00"}, {"CreditAmt", "25000"}});
  }

  std::shared_ptr<InstantFundingContext> funding(std::optional<QString> mid, std::shared_ptr<AnsweringDialog> dialog) {
    auto made = std::make_shared<InstantFundingContext>();
    made->backOffice = context;
    // This lambda is a coroutine that reads mid through its closure, which is stored in the
    // context; the context therefore has to outlive the task.
    made->merchantId = [mid]() -> QCoro::Task<std::optional<QString>> { co_return mid; };
    // The dialog may be null, which stands for having no screen to ask on.
    made->dialog = std::move(dialog);
    return made;
  }

  // Closes a batch with the deposit offered through `offer`.
  TerminalResult closeBatch(std::shared_ptr<InstantFundingContext> offer) {
    context->instantFunding = [offer](double amount) { return NeteviaInstantFunding::offer(offer, amount); };
    TerminalData data = operation(T::closingBatch, "netevia");
    NeteviaRequest request(data, context);
    TerminalResult result = run(request.send());
    // The offer holds the context, which would otherwise hold the offer for ever.
    context->instantFunding = nullptr;
    return result;
  }

  // The batch closing is posted to the same server, so the funding calls are picked out by their
  // path.
  QList<RecordedRequest> fundingCalls() const {
    QList<RecordedRequest> calls;
    for (const RecordedRequest& r : server.requests()) {
      if (r.path.contains(QStringLiteral("instant-funding"))) calls.push_back(r);
    }
    return calls;
  }
};

TEST_F(NeteviaInstantFundingTest, TheOperatorsAnswerDecidesTheDepositStoredWithTheBatch) {
  struct Case {
    const char* name;
    std::optional<QString> mid;
    bool accept;
    std::vector<QString> paths;
    Json stored;
  };
  // The expected paths also give the number of log rows and tell whether the operator was asked: a
  // case with no path expects no question. The null in stored means that no money was moved, not
  // that the batch failed.
  const std::vector<Case> cases = {
      {"no merchant", std::nullopt, true, {}, nullptr},
      {"empty merchant", QString(), true, {}, nullptr},
      {"denied", QStringLiteral("M-1"), false, {kVerify}, nullptr},
      {"accepted", QStringLiteral("M-1"), true, {kVerify, kTransfer}, "250.0"},
  };
  for (const Case& c : cases) {
    server.clearRequests();
    loggedRows->clear();
    auto dialog = std::make_shared<AnsweringDialog>(c.accept);
    const TerminalResult result = closeBatch(funding(c.mid, dialog));
    EXPECT_TRUE(result.succeeded()) << c.name;
    ASSERT_TRUE(result.data.has_value()) << c.name;
    // The result is const, and the const lookup of the JSON library requires the key to exist, so
    // the batch has to carry instantFundingAmount even where its value is null.
    EXPECT_EQ((*result.data)["netevia"]["closingBatch"]["instantFundingAmount"], c.stored) << c.name;
    const QList<RecordedRequest> calls = fundingCalls();
    // A mismatch stops the test here, because the loop below uses the same index for both lists.
    ASSERT_EQ(calls.size(), qsizetype(c.paths.size())) << c.name;
    for (qsizetype i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].path, c.paths[size_t(i)]) << c.name;
      EXPECT_EQ(calls[i].method, "POST");
      EXPECT_TRUE(calls[i].header(QStringLiteral("authorization")).startsWith(QStringLiteral("Bearer ")));
      // The batch's credit in cents is offered in dollars, the verified amount is transferred.
      EXPECT_EQ(calls[i].body, QByteArray(R"({"amount":250.0,"test":false})")) << c.name;
    }
    int fundingRows = 0;
    // Each funding call writes a row under its own api name, apart from the row of the batch
    // closing.
    for (const ApiRequest& row : *loggedRows) fundingRows += row.apiName == QLatin1String("netevia_instant_funding");
    EXPECT_EQ(fundingRows, int(c.paths.size())) << c.name;
    if (c.paths.empty()) {
      EXPECT_TRUE(dialog->asked.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(dialog->asked.size(), 1u) << c.name;
    EXPECT_EQ(dialog->asked[0][0], "instant funding service");
    EXPECT_TRUE(dialog->asked[0][1].startsWith(QStringLiteral("$250.0 available for instant deposit.\n")))
        << dialog->asked[0][1].toStdString();
    EXPECT_EQ(dialog->asked[0][2], "Accept");
    EXPECT_EQ(dialog->asked[0][3], "Deny");
  }
}

TEST_F(NeteviaInstantFundingTest, ARefusedOfferFailsWithTheBackOfficesReason) {
  struct Case {
    Json answer;
    QString error;
  };
  // This answer holds no text to quote as the reason, so the whole answer, dumped, is expected as
  // the error.
  const Json bare = Json{{"status", "Failed"}, {"error", ""}};
  const std::vector<Case> cases = {
      {Json{{"status", "Failed"}, {"error", "limit"}}, "limit"},
      {Json{{"status", "Failed"}, {"message", "not enrolled"}}, "not enrolled"},
      {bare, json::dump(bare)},
  };
  for (const Case& c : cases) {
    // Replaces the successful verification scripted in SetUp.
    server.reply(kVerify, c.answer);
    // The dialog would accept, so an empty list of questions shows that the refusal came before
    // the operator was asked.
    auto dialog = std::make_shared<AnsweringDialog>(true);
    try {
      run(NeteviaInstantFunding::offer(funding(QStringLiteral("M-1"), dialog), 100));
      ADD_FAILURE() << "not refused: " << c.error.toStdString();
    } catch (const std::exception& e) {
      EXPECT_EQ(QString::fromUtf8(e.what()), c.error);
    }
    EXPECT_TRUE(dialog->asked.empty());
  }
}

TEST_F(NeteviaInstantFundingTest, WithoutAScreenToAskNothingIsTransferred) {
  // The amount goes to the offer in dollars. Verification is still posted without a dialog, but
  // the offer then ends with no value instead of an error.
  const std::optional<QString> moved = run(NeteviaInstantFunding::offer(funding(QStringLiteral("M-1"), nullptr), 80));
  EXPECT_FALSE(moved.has_value());
  ASSERT_EQ(fundingCalls().size(), 1);
  EXPECT_EQ(fundingCalls().front().path, kVerify);
}

}  // namespace
