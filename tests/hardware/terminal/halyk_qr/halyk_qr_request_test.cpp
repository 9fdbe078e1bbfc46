#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "hardware/terminal/gateway_fixture.h"
#include "hardware/terminal/halyk_qr/halyk_qr_request.h"

namespace {

using T = TransactionType;

// Opens, runs the polling to its end and closes, as the screen's dialog does.
struct ClosingDialog : QrPaymentDialog {
  int shown = 0;
  QCoro::Task<> show(PrintImage qr, std::function<QCoro::Task<>()> status, std::function<void()>,
                     const TerminalData&) override {
    ++shown;
    EXPECT_GT(qr.width, 0);
    try {
      co_await status();
    } catch (...) {
    }
  }
};

class HalykQrRequestTest : public GatewayFixture {
 protected:
  void SetUp() override {
    GatewayFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    server.reply(QStringLiteral("/api/v1.9/halykQRGetQR"), Json{{"result", "success"}, {"qr", "https://qr.test/p/1"}});
  }

  TerminalData qrOperation(T type = T::sale) {
    TerminalData data = operation(type, "halykQr", 1500);
    data.order = AOrder();
    data.order->dOrder.id = QStringLiteral("5001");
    return data;
  }

  int statusPolls() const { return static_cast<int>(server.requestsTo(QStringLiteral("/api/v1.9/halykQRGetStatus")).size()); }

  // Runs the payment, moving the clock over each pause after a poll;
  // `inPause` runs in the first pause.
  TerminalResult pay(HalykQrRequest& request, std::function<void()> inPause = {}) {
    std::optional<TerminalResult> result;
    auto task = [](HalykQrRequest& r, std::optional<TerminalResult>* out) -> QCoro::Task<> {
      *out = co_await r.send();
    }(request, &result);
    for (int polls = 1; !result && polls <= 30; ++polls) {
      // An answered request leaves nothing on the clock: its one sleeper is the pause.
      spinUntil([&] { return result.has_value() || (statusPolls() >= polls && clock->sleepers() >= 1); });
      if (inPause && polls == 1) inPause();
      if (!result) clock->advance(HalykQrRequest::kPollPauseMs);
    }
    spinUntil([&] { return result.has_value(); });
    return *result;
  }

  std::shared_ptr<ClosingDialog> dialog = std::make_shared<ClosingDialog>();
};

TEST_F(HalykQrRequestTest, APaidQrIsASuccessAfterOnePollAndKeepsItsPaymentData) {
  server.reply(QStringLiteral("/api/v1.9/halykQRGetStatus"), Json{{"status", "PAID"}});
  TerminalData data = qrOperation();
  HalykQrRequest request(data, context, dialog);
  const TerminalResult result = pay(request);
  EXPECT_TRUE(result.succeeded());
  EXPECT_EQ(result.status, "success");
  EXPECT_EQ(statusPolls(), 1);
  EXPECT_EQ(dialog->shown, 1);
  ASSERT_TRUE(result.data.has_value());
  EXPECT_EQ((*result.data)["halykQr"]["sale"]["d_order_id"], "5001");
  const RecordedRequest poll = server.requestsTo(QStringLiteral("/api/v1.9/halykQRGetStatus")).front();
  EXPECT_EQ(poll.json(), (Json{{"d_order_id", "5001"}}));
  EXPECT_EQ(poll.header("authorization"), "Bearer " + pref("token"));
  EXPECT_EQ(loggedRows->size(), 1u);
}

TEST_F(HalykQrRequestTest, QrAnswersWithoutACodeShowNoDialog) {
  struct Case {
    Json answer;
    QString error;
  };
  for (const Case& c : {Case{Json{{"result", "error"}, {"message", "merchant blocked"}}, "merchant blocked"},
                        Case{Json{{"result", "pending"}}, ""}}) {
    server.reply(QStringLiteral("/api/v1.9/halykQRGetQR"), c.answer);
    TerminalData data = qrOperation();
    HalykQrRequest request(data, context, dialog);
    const TerminalResult result = run(request.send());
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.error, c.error);
  }
  EXPECT_EQ(dialog->shown, 0);
  EXPECT_EQ(statusPolls(), 0);
}

TEST_F(HalykQrRequestTest, PollingEndsOnAnErrorAnswerOrACancelInAPause) {
  server.reply(QStringLiteral("/api/v1.9/halykQRGetStatus"), Json{{"error", "expired"}});
  TerminalData data = qrOperation();
  HalykQrRequest failing(data, context, dialog);
  const TerminalResult failed = pay(failing);
  EXPECT_EQ(failed.error, "expired");
  EXPECT_EQ(loggedRows->size(), 2u);

  server.clearRequests();
  server.reply(QStringLiteral("/api/v1.9/halykQRGetStatus"), Json{{"status", "WAITING"}});
  TerminalData other = qrOperation();
  HalykQrRequest cancelled(other, context, dialog);
  const TerminalResult result = pay(cancelled, [&] { cancelled.cancelRequest(); });
  EXPECT_FALSE(result.succeeded());
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(statusPolls(), 1);
}

TEST_F(HalykQrRequestTest, ARefundOrBatchCloseNeverChargesANewQr) {
  for (T type : {T::refund, T::closingBatch, T::voidt}) {
    TerminalData data = qrOperation(type);
    HalykQrRequest request(data, context, dialog);
    EXPECT_THROW(run(request.send()), std::runtime_error);
  }
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_EQ(dialog->shown, 0);
}

}  // namespace
