/*
 * Runs credit requests against a scripted POSLink host and checks both directions: the record and
 * bytes the host receives, and the TerminalResult and request-log rows that come back. A test
 * scripts the reply first, builds its data with operation(), runs the request and then reads the
 * recorded calls from the peer. Recorded calls add up over a whole test, so tests with several
 * cases work with differences or clear what they count. Most tests run the request directly; the
 * channel failures go through a Terminal, which turns them into results.
 */
#include <gtest/gtest.h>

#include "hardware/terminal/pax/pax_request.h"
#include "hardware/terminal/sdk_channel_fixture.h"
#include "hardware/terminal/terminal.h"
#include "platform/poslink/poslink_channel.h"

namespace {

using T = TransactionType;

// Used both to script the reply and to find the recorded calls, so it must be the very name the
// request sends on; otherwise callsOn() would come back empty.
const QString kCredit =
    PosLinkChannel::channelName(QStringLiteral("POSLinkTransactionApi"), QStringLiteral("doCredit"));

ChannelValue creditResponse(std::optional<QString> code, std::optional<QString> message) {
  auto response = std::make_shared<PosLinkRecord>(PosLinkApiSchema::transaction(),
                                                  QStringLiteral("TransactionDoCreditResponse"));
  response->setText(QStringLiteral("responseCode"), code).setText(QStringLiteral("responseMessage"), message);
  return ChannelValue(ChannelValue::Custom(response));
}

// The POSLink host of a PAX device, answering each credit command from the script.
class PaxRequestTest : public SdkChannelFixture {
 protected:
  // The handler holds its own copy of the reply, so it outlives this call. Tests register again on
  // the same channel and rely on the later handler replacing the earlier one.
  void hostAnswers(ChannelValue reply) {
    peer.onMessage(kCredit, PosLinkCodec::transaction(),
                   [reply](const ScriptedChannelPeer::Call&) { return reply; });
  }
  // The reply has two keys. A null "error" means that the call itself went through; a decline also
  // arrives this way, as a "result" with another code.
  void hostApproves(const char* code = PaxRequst::kApproved, const char* message = "APPROVED") {
    hostAnswers(
        channelMap({{"result", creditResponse(QString::fromLatin1(code), QString::fromLatin1(message))},
                    {"error", nullptr}}));
  }
  // The credit request the host received.
  PosLinkRecordPtr sent(std::size_t index = 0) {
    const auto calls = peer.callsOn(kCredit);
    EXPECT_GT(calls.size(), index);
    // EXPECT_GT records a failure but lets the function go on, so this return keeps the index
    // below within range.
    if (calls.size() <= index) return nullptr;
    return asPosLinkRecord(calls[index].arguments.as<ChannelList>().at(0));
  }
};

TEST_F(PaxRequestTest, ASaleTravelsAsTheCreditCommandAndAnApprovalIsAPayment) {
  hostApproves();
  TerminalData data = operation(T::sale, "pax", 10);
  PaxRequst request(data, context);
  const TerminalResult result = run(request);

  ASSERT_EQ(peer.callsOn(kCredit).size(), 1u);
  const QByteArray bytes = peer.callsOn(kCredit)[0].bytes;
  EXPECT_EQ(bytes.toHex(), golden("poslink_credit_sale_request.bin", bytes).toHex());
  // A list of one: type byte 147, then a map of 19 keys.
  EXPECT_EQ(bytes.left(4).toHex(), QByteArray("0c01930d"));
  // The fifth byte is the number of map entries, which fits in one byte.
  EXPECT_EQ(quint8(bytes[4]), 19);
  const PosLinkRecordPtr credit = sent();
  int unset = 0;
  // Unset fields are still sent, as nulls. Of the 19 entries 16 are null, which leaves the three
  // read below: transaction type, amount information and trace information.
  for (const auto& entry : credit->encode()) unset += entry.second.isNull();
  EXPECT_EQ(unset, 16);
  EXPECT_EQ(credit->encode()[0].second, ChannelValue(2)) << "Sale is position 2";
  EXPECT_EQ(credit->record("amountInformation")->text("transactionAmount"), QStringLiteral("10.0"));
  EXPECT_EQ(credit->record("traceInformation")->text("ecrReferenceNumber"), QStringLiteral("77"));

  EXPECT_TRUE(result.succeeded());
  EXPECT_EQ(result.status, QStringLiteral("APPROVED"));
  // Result data is nested by provider name, then by operation name.
  EXPECT_EQ(result.data->at("pax").at("sale").at("responseCode"), "000000");
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(rows->at(0).apiName, QStringLiteral("pax"));
  EXPECT_EQ(rows->at(0).status, QStringLiteral("success"));
}

TEST_F(PaxRequestTest, EachOperationSendsItsCommandOrNothing) {
  struct Case {
    T type;
    std::optional<qint64> transactionType;  // none: nothing is sent
  };
  // Authorisation and sale share position 2, and a refund is 3. The other five operations have no
  // credit command.
  const std::vector<Case> cases = {{T::auth, 2},      {T::sale, 2},     {T::refund, 3},
                                   {T::voidt, {}},    {T::addTip, {}},  {T::closingBatch, {}},
                                   {T::getBatch, {}}, {T::closeDoc, {}}};
  hostApproves();
  std::size_t sentSoFar = 0;
  for (const Case& c : cases) {
    TerminalData data = operation(c.type, "pax", 10);
    PaxRequst request(data, context);
    const TerminalResult result = run(request);
    // The peer keeps the calls of earlier cases, so the difference is what this case sent. After
    // auth the total is 1, so sale reads its own request at index 1; after refund it stays at 3.
    const std::size_t now = peer.callsOn(kCredit).size();
    EXPECT_EQ(now - sentSoFar, c.transactionType ? 1u : 0u) << transactionTypeName(c.type).toStdString();
    if (c.transactionType) {
      EXPECT_EQ(sent(sentSoFar)->encode()[0].second, ChannelValue(*c.transactionType));
    } else {
      // An operation without a command is no success, yet carries no error text, which tells it
      // apart from a decline.
      EXPECT_FALSE(result.succeeded());
      EXPECT_TRUE(result.error.isEmpty());
    }
    sentSoFar = now;
  }
}

TEST_F(PaxRequestTest, ADeclineIsAnErrorWithTheHostsMessageAndTheTipTravelsBesideTheAmount) {
  hostApproves("100001", "DECLINED");
  TerminalData data = operation(T::sale, "pax", 12.5);
  // The tip is part of the 12.5 and not on top of it, so the request has to split the amount into
  // 10.0 and 2.5.
  data.tipAmt = 2.5;
  PaxRequst request(data, context);
  const TerminalResult result = run(request);
  EXPECT_FALSE(result.succeeded());
  EXPECT_EQ(result.error, QStringLiteral("DECLINED"));
  EXPECT_FALSE(result.data);
  const PosLinkRecordPtr amounts = sent()->record("amountInformation");
  // The host adds the tip: together they are the main amount.
  EXPECT_EQ(amounts->text("transactionAmount"), QStringLiteral("10.0"));
  EXPECT_EQ(amounts->text("tipAmount"), QStringLiteral("2.5"));
  ASSERT_EQ(rows->size(), 1u);
  // The row is written for a decline too, with the outcome as its status.
  EXPECT_EQ(rows->at(0).status, QStringLiteral("error"));
}

TEST_F(PaxRequestTest, APaymentWithoutItsOrderSendsNothing) {
  hostApproves();
  TerminalData data = operation(T::sale, "pax", 10);
  data.order.reset();
  PaxRequst request(data, context);
  // The request runs without a Terminal here, so the exception comes straight out of run(). The
  // missing order must be noticed before the channel is used, as the next check shows.
  EXPECT_THROW(run(request), std::runtime_error);
  EXPECT_TRUE(peer.calls().empty());
}

TEST_F(PaxRequestTest, ChannelFailuresReachTheDispatchAsErrorResultsWithTheirText) {
  struct Case {
    const char* what;
    // Kept as a function so that it runs inside the loop, after the default handler is set; an
    // empty one leaves the host absent.
    std::function<void()> script;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"no host", [] {}, "Unable to establish connection on channel."},
      {"host error",
       [&] {
         // Both keys are filled on purpose: an error must win over a result that is present.
         hostAnswers(channelMap({{"error", channelMap({{"code", "E7"}, {"message", "busy"}})},
                                 {"result", creditResponse("0", "x")}}));
       },
       "E7"},
      {"null result",
       [&] {
         // With neither an error nor a result, the reply must not pass for an approval.
         hostAnswers(channelMap({{"error", nullptr}, {"result", nullptr}}));
       },
       "null-error"},
  };
  auto providers = std::make_shared<TerminalProviders>();
  // The Terminal builds its request through this factory, so the failure takes the path of a
  // dispatched operation.
  providers->sources[AppTerminalTypeProvider::pax] = [this](TerminalData& data) {
    return std::make_unique<PaxRequst>(data, context);
  };
  for (const Case& c : cases) {
    // Without a script the channel has no handler: the host is absent.
    peer.onMessage(kCredit, PosLinkCodec::transaction(),
                   [](const ScriptedChannelPeer::Call&) { return std::nullopt; });
    c.script();
    // Each case expects exactly one row, so those of the case before must go.
    rows->clear();
    Terminal terminal(operation(T::sale, "pax", 5), providers);
    const TerminalResult result = run(terminal);
    EXPECT_FALSE(result.succeeded()) << c.what;
    EXPECT_TRUE(result.error.contains(QLatin1String(c.text))) << c.what << ": " << result.error.toStdString();
    ASSERT_EQ(rows->size(), 1u) << c.what;
    EXPECT_EQ(rows->at(0).status, QStringLiteral("error"));
  }
}

}  // namespace
