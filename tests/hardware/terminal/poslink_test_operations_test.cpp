/*
 * Drives PosLinkTestOperations against a scripted host with two channels, one for credit commands
 * and one for closing the batch. Refund and settlement first ask the callback for the refund right
 * and return false without it. An answer from the host opens a dialog with its message, while a
 * failed call throws to the caller and opens none. SetUp() scripts approvals on both channels, and
 * a test that needs another answer scripts it again before its operation.
 */
#include <gtest/gtest.h>

#include "hardware/terminal/poslink_test_operations.h"
#include "hardware/terminal/sdk_channel_fixture.h"
#include "platform/poslink/poslink_channel.h"

namespace {

const QString kPoslinkTestOperationsCredit =
    PosLinkChannel::channelName(QStringLiteral("POSLinkTransactionApi"), QStringLiteral("doCredit"));
const QString kBatch =
    PosLinkChannel::channelName(QStringLiteral("POSLinkBatchApi"), QStringLiteral("batchClose"));

// Code and message are optional so that a test can leave either unset and see what the dialog
// falls back to.
ChannelValue reply(const PosLinkApiSchema& schema, const char* className, std::optional<QString> code,
                   std::optional<QString> message) {
  auto response = std::make_shared<PosLinkRecord>(schema, QString::fromLatin1(className));
  response->setText(QStringLiteral("responseCode"), code).setText(QStringLiteral("responseMessage"), message);
  return channelMap({{"result", ChannelValue(ChannelValue::Custom(response))}, {"error", nullptr}});
}

class PosLinkTestOperationsTest : public SdkChannelFixture {
 protected:
  void SetUp() override {
    SdkChannelFixture::SetUp();
    hostAnswers("000000", "APPROVED");
  }
  // Scripts both channels at once with the same code and message. Each reply uses a record class
  // from the schema that its channel's codec handles, so the pairs must stay matched.
  void hostAnswers(std::optional<QString> code, std::optional<QString> message) {
    const ChannelValue credit =
        reply(PosLinkApiSchema::transaction(), "TransactionDoCreditResponse", code, message);
    const ChannelValue batch = reply(PosLinkApiSchema::batch(), "BatchBatchCloseResponse", code, message);
    peer.onMessage(kPoslinkTestOperationsCredit, PosLinkCodec::transaction(),
                   [credit](const auto&) { return credit; });
    peer.onMessage(kBatch, PosLinkCodec::batch(), [batch](const auto&) { return batch; });
  }
  template <typename Task>
  auto await(Task task) {
    // Blocks the test until the coroutine has finished, then hands on its result or its exception.
    return QCoro::waitFor(std::move(task));
  }
  PosLinkRecordPtr sentOn(const QString& channel, std::size_t index = 0) {
    return asPosLinkRecord(peer.callsOn(channel).at(index).arguments.as<ChannelList>().at(0));
  }

  // Read each time the callback runs and not when it is made, so a test can change it after the
  // fixture is built.
  bool refundAllowed = true;
  int rightChecks = 0;
  // A default member initialiser, so it runs before SetUp(). That works because peer belongs to
  // the base class and is constructed earlier.
  PosLinkTestOperations operations{messenger_(), [this]() -> QCoro::Task<bool> {
                                     ++rightChecks;
                                     co_return refundAllowed;
                                   }};

 private:
  std::shared_ptr<BinaryMessenger> messenger_() {
    // The fixture's messenger is made in SetUp; this one reaches the same peer.
    return std::make_shared<LocalSocketMessenger>(peer.serverName());
  }
};

TEST_F(PosLinkTestOperationsTest, UntouchedFormsSendTheirStartingTexts) {
  const PosLinkSaleForm sale;
  await(operations.sale(sale.amount, sale.tips));
  const PosLinkRecordPtr credit = sentOn(kPoslinkTestOperationsCredit);
  EXPECT_EQ(credit->record("amountInformation")->text("transactionAmount"), QStringLiteral("1"));
  EXPECT_EQ(credit->record("amountInformation")->text("tipAmount"), QStringLiteral("1"));
  EXPECT_EQ(credit->record("traceInformation")->text("ecrReferenceNumber"), QStringLiteral("1"));

  const PosLinkRefundForm refund;
  EXPECT_TRUE(await(operations.refund(refund.amount, refund.reference)));
  // The sale above was call 0 on this channel, so the refund is call 1.
  const PosLinkRecordPtr ret = sentOn(kPoslinkTestOperationsCredit, 1);
  EXPECT_EQ(ret->enumName("transactionType"), QStringLiteral("Return"));
  // An untouched refund amount is sent as an empty text, whereas the tip is not set at all; the
  // two are different on the wire.
  EXPECT_EQ(ret->record("amountInformation")->text("transactionAmount"), QString(""));
  EXPECT_FALSE(ret->record("amountInformation")->isSet("tipAmount"));
  EXPECT_EQ(ret->record("traceInformation")->text("ecrReferenceNumber"), QStringLiteral("1"));
  // Each answer opens its own dialog.
  ASSERT_EQ(operations.dialogs().size(), 2u);
  EXPECT_EQ(operations.dialogs()[1].title, QStringLiteral("Response from DerurORO:"));
  EXPECT_EQ(operations.dialogs()[1].content, QStringLiteral("APPROVED"));
  operations.closeDialog();
  EXPECT_EQ(operations.dialogs().size(), 1u);
}

TEST_F(PosLinkTestOperationsTest, SettlementSendsTheEmptyBatchCloseOnceTheRefundRightIsConfirmed) {
  // With no message the dialog falls back to the code; further down, with neither, it says "no
  // code".
  hostAnswers(QStringLiteral("000000"), std::nullopt);
  EXPECT_TRUE(await(operations.settlement()));
  const QByteArray bytes = peer.callsOn(kBatch).at(0).bytes;
  EXPECT_EQ(bytes.toHex(), golden("poslink_batch_close_request.bin", bytes).toHex());
  // A list of one: type byte 130 and {"timeStamp": null, "multiMerchant": null}.
  EXPECT_EQ(bytes.toHex(), QByteArray("0c01820d02070974696d655374616d7000070d6d756c74694d65726368616e7400"));
  EXPECT_EQ(operations.dialogs().back().content, QStringLiteral("Empty response message 000000"));
  hostAnswers(std::nullopt, std::nullopt);
  await(operations.sale(QStringLiteral("2"), QStringLiteral("0")));
  EXPECT_EQ(operations.dialogs().back().content, QStringLiteral("Empty response message no code"));
}

TEST_F(PosLinkTestOperationsTest, WithoutTheRefundRightNeitherRefundNorSettlementReachesTheHost) {
  refundAllowed = false;
  EXPECT_FALSE(await(operations.refund(QStringLiteral("5"), QStringLiteral("9"))));
  EXPECT_FALSE(await(operations.settlement()));
  // One check for each of the two operations: a refusal is not remembered for the next one.
  EXPECT_EQ(rightChecks, 2);
  EXPECT_TRUE(peer.calls().empty());
  EXPECT_TRUE(operations.dialogs().empty());
}

TEST_F(PosLinkTestOperationsTest, AFailedCallOpensNoDialog) {
  // Replaces the approval from SetUp() with no answer at all.
  peer.onMessage(kPoslinkTestOperationsCredit, PosLinkCodec::transaction(),
                 [](const auto&) { return std::nullopt; });
  bool failed = false;
  // The exception is caught inside the coroutine and reported through the pointer. Both values are
  // passed as parameters, which the coroutine keeps in its own frame, so the body doesn't depend
  // on the lambda object staying alive.
  await([](PosLinkTestOperations& o, bool* out) -> QCoro::Task<> {
    try {
      co_await o.sale(QStringLiteral("1"), QStringLiteral("1"));
    } catch (const std::runtime_error&) {
      *out = true;
    }
  }(operations, &failed));
  EXPECT_TRUE(failed);
  EXPECT_TRUE(operations.dialogs().empty());
}

}  // namespace
