/*
 * Runs NeteviaPinPadRequest against a fake pin pad on loopback, over TCP and over WebSocket. A
 * test scripts the pad's writes, starts the operation as a coroutine, acts on it while it is
 * pending and collects the outcome with finish; then it compares the messages the pad received,
 * the result and the logged rows. The pad has to be scripted before the start, and tests that move
 * the clock or cancel first wait until the message has arrived. The later tests cover refused
 * operations, address parsing, stopping, and the deposit offered after a batch.
 */
#include <gtest/gtest.h>

#include <QTcpServer>

#include "hardware/terminal/gateway_fixture.h"
#include "hardware/terminal/netevia_pin_pad/netevia_pin_pad_request.h"
#include "hardware/terminal/netevia_pin_pad/terminal_socket_connect.h"
#include "domain/checks/payment_data.h"
#include "domain/payment/payment_rows.h"
#include "support/demo_day.h"
#include "support/fake_pin_pad.h"

namespace {

using T = TransactionType;

enum class Transport { tcp, webSocket };

// The pad writes raw bytes and the sent messages are compared as bytes, so both go through this
// one conversion.
QByteArray dumped(const Json& value) { return json::dump(value).toUtf8(); }

const Json kSaleTx = Json{{"amount", 12.5}, {"tips", 2.5}, {"pan", "**1111"}, {"platformReferenceNumber", "P-1"}};

Json approvedSale() { return Json{{"success", true}, {"payload", {{"tx", kSaleTx}}}}; }

// A pin pad on loopback reached as its device address says: a plain host
// over TCP, a "ws://" address over WebSocket.
class PinPadFixture : public GatewayFixture {
 protected:
  void SetUp() override {
    GatewayFixture::SetUp();
    ASSERT_TRUE(pad.start());
    // Just the log is filled in here; the deposit test puts its own instantFunding on a copy.
    lan = std::make_shared<LanDeviceContext>();
    lan->log = context->log;
  }

  TerminalData pinPadOperation(T type, Transport transport, double amount = 0) {
    TerminalData data = operation(type, "neteviaPinPad", amount);
    const bool ws = transport == Transport::webSocket;
    data.paymentDevice->ip = ws ? QStringLiteral("ws://127.0.0.1") : QStringLiteral("127.0.0.1");
    // The pad listens on a separate port for each transport, so the port has to be chosen together
    // with the scheme.
    data.paymentDevice->port = QString::number(ws ? pad.webSocketPort() : pad.tcpPort());
    return data;
  }

  // Answers every message with `writes`, then closes when told to.
  void replyWith(std::vector<QByteArray> writes, bool close = false) {
    // The writes are captured by value because the pad calls the handler after this method has
    // returned. An empty list without close makes a pad that stays silent.
    pad.answer([writes, close](const Json&) { return FakePinPad::Reply{writes, close}; });
  }

  // An operation in flight. The request is on the heap so that the pointer given to drive stays
  // valid when Running is moved, and the result is shared so that the coroutine and the test can
  // both hold it.
  struct Running {
    std::unique_ptr<NeteviaPinPadRequest> request;
    std::shared_ptr<std::optional<TerminalResult>> result = std::make_shared<std::optional<TerminalResult>>();
    QCoro::Task<> task;
  };

  // The shared pointer is copied into the coroutine's frame, but the request is a bare pointer, so
  // the Running that owns it has to live until send has ended.
  static QCoro::Task<> drive(NeteviaPinPadRequest* request, std::shared_ptr<std::optional<TerminalResult>> out) {
    *out = co_await request->send();
  }

  Running start(TerminalData& data) {
    Running running;
    running.request = std::make_unique<NeteviaPinPadRequest>(data, lan);
    // QCoro tasks run at once up to their first suspension, so the operation is already under way
    // when start returns.
    running.task = drive(running.request.get(), running.result);
    return running;
  }

  TerminalResult finish(Running& running) {
    spinUntil([&] { return running.result->has_value(); });
    // Should the wait end without a result, a default one is returned, so no empty optional is
    // read.
    return running.result->value_or(TerminalResult());
  }

  FakePinPad pad;
  std::shared_ptr<LanDeviceContext> lan;
};

// Runs its tests once for each transport; GetParam() decides which address the operation gets.
class PinPadExchangeTest : public PinPadFixture, public ::testing::WithParamInterface<Transport> {};

TEST_P(PinPadExchangeTest, AnswersAreReassembledAndSettleTheSale) {
  const QByteArray sale = dumped(approvedSale());
  // A message with success false but no errorMsg is progress, not a failure, and the request has
  // to go on reading after it.
  const QByteArray progress = dumped(Json{{"success", false}, {"payload", {{"state", 2}}}});
  struct Case {
    const char* name;
    std::vector<QByteArray> writes;
    bool close;
    bool silent;  // the wait runs out
    bool succeeds;
    QString error;
  };
  // The sale cut at byte 17 has to be joined again before it is read, and progress followed by the
  // sale in one write has to be taken as two messages. A connection closed after mere progress
  // ends in "Unknown error", whereas a silent pad ends in the timeout text.
  const std::vector<Case> cases = {
      {"one write", {sale}, false, false, true, ""},
      {"split over two writes", {sale.left(17), sale.mid(17)}, false, false, true, ""},
      {"progress and result in one write", {progress + "\n" + sale}, false, false, true, ""},
      {"device error", {dumped(Json{{"success", false}, {"errorMsg", "Declined"}})}, false, false, false, "Declined"},
      {"progress then closed", {progress}, true, false, false, "Unknown error"},
      {"silence", {}, false, true, false, "waiting time is up"},
  };
  for (const Case& c : cases) {
    // Cleared so that the counts of messages and rows below belong to this case alone.
    pad.clear();
    loggedRows->clear();
    replyWith(c.writes, c.close);
    TerminalData data = pinPadOperation(T::sale, GetParam(), 12.5);
    Running running = start(data);
    // The message has to be at the pad before the clock moves; otherwise the time could pass
    // before the wait for an answer has begun.
    spinUntil([&] { return pad.received().size() == 1; });
    if (c.silent) clock->advance(NeteviaPinPadRequest::kAnswerLimitMs);
    const TerminalResult result = finish(running);
    EXPECT_EQ(result.succeeded(), c.succeeds) << c.name;
    EXPECT_EQ(result.error, c.error) << c.name;
    ASSERT_FALSE(pad.received().empty());
    EXPECT_EQ(pad.received().front()["type"], 10) << c.name;
    ASSERT_EQ(loggedRows->size(), 1u) << c.name;
    EXPECT_EQ(loggedRows->front().apiName, "neteviaPinPad");
    if (!c.succeeds) continue;
    // The result's amount is the tip of 2.5 from the answer, not the 12.5 that was charged.
    EXPECT_EQ(result.amount, 2.5) << c.name;
    ASSERT_TRUE(result.data.has_value());
    const Json& stored = (*result.data)["neteviaPinPad"]["sale"];
    EXPECT_EQ(stored["platformReferenceNumber"], "P-1") << c.name;
    // The pad's answer holds no such field: the request adds the id of the device that took the
    // payment.
    EXPECT_EQ(stored["paymentDeviceId"], "41");
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, PinPadExchangeTest, ::testing::Values(Transport::tcp, Transport::webSocket),
                         [](const auto& info) { return info.param == Transport::tcp ? "tcp" : "webSocket"; });

using PinPadTest = PinPadFixture;

// The demo's card terminal answers as a real pin pad does: the sale row the
// payment road makes of its answer names the card, so the reports list the
// demo's card payments under a card type rather than none.
TEST_F(PinPadTest, TheDemoPinPadsSaleIsStoredWithItsCardType) {
  pad.answer(demoPinPadApproves);
  TerminalData data = pinPadOperation(T::sale, Transport::tcp, 12.5);
  Running running = start(data);
  const TerminalResult result = finish(running);
  ASSERT_TRUE(result.succeeded()) << result.error.toStdString();
  // The row is built from the data the request returned, not from a prepared example, so the pad's
  // answer has to survive both steps.
  SaleRowArgs sale;
  sale.id = QStringLiteral("1");
  sale.pricetypeid = QStringLiteral("2");
  sale.amount = 12.5;
  sale.paymentData = result.data;
  sale.deviceId = QStringLiteral("41");
  const TOrderPriceType row = PaymentRows::saleRow(QStringLiteral("7"), sale, 2);
  EXPECT_EQ(row.type_card, std::optional<QString>(QStringLiteral("VISA")));
  // The order-math checker reads the sale's figures off the stored payment
  // (it logged an internal error for every demo card payment without them).
  ASSERT_TRUE(row.payment_data);
  // Optional, so that a throwing parse leaves it empty and the check below stops the test before
  // it is read.
  std::optional<PaymentData> read;
  EXPECT_NO_THROW(read = PaymentData::parse(*row.payment_data, 2)) << row.payment_data->toStdString();
  ASSERT_TRUE(read);
  EXPECT_DOUBLE_EQ(read->amount, 12.5);
  EXPECT_DOUBLE_EQ(read->tips, 0);
}

TEST_F(PinPadTest, EachOperationSendsItsMessage) {
  // The stored sale has more fields than a follow-up needs; just the amount and the reference
  // number are expected in originalTx.
  const Json stored = Json{{"neteviaPinPad",
                            {{"sale", {{"amount", 10.13}, {"platformReferenceNumber", "P-1"}, {"paymentDeviceId", "41"},
                                       {"date", "2026-01-15T12:00:00.000"}, {"operation", "sale"}}}}}};
  Json tipped = stored;
  // After a tip the void has to name the tip's record, 12.13 and "P-2", in place of the sale's.
  tipped["neteviaPinPad"]["addTip"] = {{"amount", 12.13}, {"platformReferenceNumber", "P-2"}, {"operation", "addTip"}};
  struct Case {
    T type;
    std::optional<Json> paymentData;
    QByteArray message;
  };
  // A sale and an auth differ in one place, the transaction's type, 0 against 4. The refund sends
  // the amount twice: once as part of the original transaction and once as the sum to give back.
  const std::vector<Case> cases = {
      {T::sale, std::nullopt,
       R"({"type":10,"payload":{"tx":{"amount":10.13,"platform":0,"subtotal":9.0,"svcAmount":0.5,"svcPercent":0.0,)"
       R"("tax":0.63,"taxSvc":0,"tenderType":0,"tips":1.0,"tipsSvc":0,"type":0},"customerCashOption":false,)"
       R"("customerCancelOption":true,"customerTips":false,"transientResponses":true}})"},
      {T::auth, std::nullopt,
       R"({"type":10,"payload":{"tx":{"amount":10.13,"platform":0,"subtotal":9.0,"svcAmount":0.5,"svcPercent":0.0,)"
       R"("tax":0.63,"taxSvc":0,"tenderType":0,"tips":1.0,"tipsSvc":0,"type":4},"customerCashOption":false,)"
       R"("customerCancelOption":true,"customerTips":false,"transientResponses":true}})"},
      {T::refund, stored,
       R"({"type":21,"payload":{"originalTx":{"amount":10.13,"platformReferenceNumber":"P-1"},"refundAmount":10.13}})"},
      {T::voidt, tipped, R"({"type":20,"payload":{"originalTx":{"amount":12.13,"platformReferenceNumber":"P-2"}}})"},
      {T::addTip, stored,
       R"({"type":23,"payload":{"originalTx":{"amount":10.13,"platformReferenceNumber":"P-1"},"tips":1.0,)"
       R"("tipsSvc":0.0}})"},
      {T::closingBatch, std::nullopt, R"({"type":80,"payload":{"capture":true,"print":true}})"},
      {T::getBatch, std::nullopt, R"({"type":50,"payload":{"includeAuthTxs":true}})"},
      {T::closeDoc, std::nullopt, "{}"},
  };
  replyWith({dumped(Json{{"success", true}, {"payload", {{"tx", kSaleTx}}}})}, true);
  for (const Case& c : cases) {
    pad.clear();
    // The amounts have more digits than cents so that rounding shows in the messages: 10.126 is
    // sent as 10.13, 9.001 as 9.0 and 0.625 as 0.63.
    TerminalData data = pinPadOperation(c.type, Transport::tcp, 10.126);
    data.subTotal = 9.001;
    data.svcAmt = 0.5;
    data.taxAmt = 0.625;
    data.tipAmt = 1;
    data.paymentData = c.paymentData;
    Running running = start(data);
    const TerminalResult result = finish(running);
    ASSERT_EQ(pad.received().size(), 1u) << c.message.toStdString();
    // Bytes are compared, so the order of the keys and the form of the numbers count too: 0.0 and
    // 0 are not the same here.
    EXPECT_EQ(dumped(pad.received().front()), c.message);
    // closeDoc sends an empty object and does not succeed, although the pad answers it with
    // success like the others.
    EXPECT_EQ(result.succeeded(), c.type != T::closeDoc) << c.message.toStdString();
  }
}

TEST_F(PinPadTest, OperationsThatCannotRunSendNothing) {
  // Listening on port 0 lets the system pick a free port, and closing the server leaves that port
  // with nobody behind it.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const QString closedPort = QString::number(closed.serverPort());
  closed.close();
  const Json sold = Json{{"neteviaPinPad", {{"sale", {{"amount", 5}}}}}};
  Json tipped = sold;
  tipped["neteviaPinPad"]["addTip"] = {{"amount", 6}};
  struct Case {
    const char* name;
    T type;
    QString ip;
    QString port;  // empty: the pad's
    std::optional<Json> paymentData;
    QString thrown;  // empty: an error result
    QString error;
  };
  // Failures come in two forms. Unusable payment data makes send throw and leaves no log row,
  // while an address that cannot be reached gives an error result and one row.
  const std::vector<Case> cases = {
      {"second tip", T::addTip, "127.0.0.1", "", tipped, "Failed to change tip. This operation is not a violation", ""},
      {"tip without sale", T::addTip, "127.0.0.1", "", Json{{"neteviaPinPad", Json::object()}},
       "Incorrect payment data, no auth or sale parameter", ""},
      {"refund without data", T::refund, "127.0.0.1", "", std::nullopt, "Error: No payment data", ""},
      {"refund of another provider", T::refund, "127.0.0.1", "", Json{{"netevia", Json::object()}},
       "Error: Incorrect payment data", ""},
      {"closed port", T::sale, "127.0.0.1", closedPort, std::nullopt, "", "is not reachable"},
      {"closed WebSocket port", T::sale, "ws://127.0.0.1", closedPort, std::nullopt, "", "is not reachable"},
      {"no address", T::sale, "", "", std::nullopt, "", "is not reachable"},
  };
  for (const Case& c : cases) {
    loggedRows->clear();
    // The transport given here does not matter, as the address is overwritten below and its scheme
    // decides between TCP and WebSocket.
    TerminalData data = pinPadOperation(c.type, Transport::tcp, 5);
    data.paymentDevice->ip = c.ip;
    if (!c.port.isEmpty()) data.paymentDevice->port = c.port;
    data.paymentData = c.paymentData;
    NeteviaPinPadRequest request(data, lan);
    if (!c.thrown.isEmpty()) {
      try {
        run(request.send());
        ADD_FAILURE() << "not refused: " << c.name;
      } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), c.thrown) << c.name;
      }
      EXPECT_TRUE(loggedRows->empty()) << c.name;
    } else {
      const TerminalResult result = run(request.send());
      EXPECT_EQ(result.error, c.error) << c.name;
      ASSERT_EQ(loggedRows->size(), 1u) << c.name;
      // The row names the provider in front of the text, which the result's error does not.
      EXPECT_EQ(loggedRows->front().response, "neteviaPinPad is not reachable") << c.name;
    }
  }
  // The pad is not cleared between the cases, so this one check covers them all.
  EXPECT_TRUE(pad.received().empty());
}

TEST_F(PinPadTest, OnlyAWebSocketSchemeMakesAWebSocketAndABadPortIsTheDefault) {
  const std::vector<std::pair<QString, bool>> addresses = {
      {"ws://192.168.1.9", true}, {"WSS://pad.local", true}, {"newsroom.local", false},
      {"ws.local", false},        {"192.168.1.9", false},   {"http://ws", false},
  };
  for (const auto& [address, webSocket] : addresses) {
    EXPECT_EQ(TerminalSocketConnect::isWebSocketAddress(address), webSocket) << address.toStdString();
  }
  TerminalData data = pinPadOperation(T::sale, Transport::tcp);
  data.paymentDevice->port = QStringLiteral("pad");
  NeteviaPinPadRequest request(data, lan);
  // What counts here is the port and kind of socket chosen; the test does not ask whether the
  // connection came up.
  const std::shared_ptr<TerminalSocketConnect> connection = run(request.connectSocket());
  EXPECT_EQ(connection->port(), TerminalSocketConnect::kDefaultPort);
  EXPECT_FALSE(connection->isWebSocket());
}

TEST_F(PinPadTest, ARefundWaitsPastAnEmptyDeviceErrorAndKeepsTheWholeAnswer) {
  // The first answer says success false with an empty errorMsg. Unlike "Declined" in the sale test
  // it must not end the operation, so the second answer decides.
  replyWith({dumped(Json{{"success", false}, {"errorMsg", ""}}),
             dumped(Json{{"success", true}, {"payload", {{"refunded", 4}}}})});
  TerminalData data = pinPadOperation(T::refund, Transport::tcp, 4);
  // The refund of 4 is smaller than the sale of 5, so a part of a payment can be given back.
  data.paymentData = Json{{"neteviaPinPad", {{"sale", {{"amount", 5}}}}}};
  Running running = start(data);
  const TerminalResult result = finish(running);
  EXPECT_TRUE(result.succeeded());
  ASSERT_TRUE(result.data.has_value());
  // The refund's answer is stored whole, with its payload level, and is added beside the earlier
  // sale, which must not be lost.
  EXPECT_EQ((*result.data)["neteviaPinPad"]["refund"]["payload"]["refunded"], 4);
  EXPECT_TRUE((*result.data)["neteviaPinPad"].contains("sale"));
}

TEST_F(PinPadTest, ATipAdjustmentCannotBeStoppedInItsFirstMinuteASaleAtOnce) {
  // The pad takes the messages but does not answer, so both operations stay pending until they are
  // stopped.
  replyWith({});
  TerminalData tip = pinPadOperation(T::addTip, Transport::tcp, 0);
  tip.tipAmt = 2;
  tip.paymentData = Json{{"neteviaPinPad", {{"sale", {{"amount", 5}}}}}};
  Running tipping = start(tip);
  spinUntil([&] { return pad.received().size() == 1; });
  // Ten seconds in, a stop is refused. Adding the whole of kTipGuardMs then puts the waiting time
  // past the guard.
  clock->advance(10'000);
  EXPECT_FALSE(run(tipping.request->disconnection()));
  clock->advance(NeteviaPinPadRequest::kTipGuardMs);
  // The end of the guard does not finish the tip by itself: it still waits for the pad and now
  // merely allows a stop.
  EXPECT_FALSE(tipping.result->has_value());
  EXPECT_TRUE(run(tipping.request->disconnection()));
  EXPECT_FALSE(finish(tipping).succeeded());

  TerminalData sale = pinPadOperation(T::sale, Transport::tcp, 5);
  Running selling = start(sale);
  // The tip's message is still in the pad's record, so the sale's is the second.
  spinUntil([&] { return pad.received().size() == 2; });
  EXPECT_TRUE(run(selling.request->disconnection()));
  const TerminalResult stopped = finish(selling);
  EXPECT_FALSE(stopped.succeeded());
  // A stop asked for by the operator leaves the error empty, unlike a timeout or a lost
  // connection.
  EXPECT_TRUE(stopped.error.isEmpty()) << stopped.error.toStdString();
  // Both stopped operations have to close their connection to the pad as well, not just return.
  spinUntil([&] { return pad.closedConnections() == 2; });
}

TEST_F(PinPadTest, AClosedBatchStaysStoredWhateverBecomesOfItsDepositOffer) {
  // The report's amount is text in dollars, so "120.5" is offered as 120.5 with no conversion from
  // cents.
  replyWith({dumped(Json{{"success", true}, {"payload", {{"report", {{"recordCount", 2}, {"amount", "120.5"}}}}}})});
  struct Case {
    bool fails;
    Json stored;
    std::optional<QString> errorMessage;
  };
  std::vector<double> offered;
  for (const Case& c : {Case{false, "120.5", std::nullopt},
                        Case{true, nullptr, QStringLiteral("instant funding: limit")}}) {
    // The callback is set on a copy of the context, which then replaces lan so that start hands it
    // to the request.
    auto context = std::make_shared<LanDeviceContext>(*lan);
    // offered is held by reference and collects the amounts of both cases. The exception is thrown
    // inside the coroutine, so it appears where the request awaits the offer.
    context->instantFunding = [&offered, fails = c.fails](double amount) -> QCoro::Task<std::optional<QString>> {
      offered.push_back(amount);
      if (fails) throw std::runtime_error("limit");
      co_return QStringLiteral("120.5");
    };
    lan = context;
    TerminalData data = pinPadOperation(T::closingBatch, Transport::webSocket);
    Running running = start(data);
    const TerminalResult result = finish(running);
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.errorMessage, c.errorMessage);
    ASSERT_TRUE(result.data.has_value());
    // The amount is stored inside the report of the kept answer, and it is null when the offer
    // failed.
    EXPECT_EQ((*result.data)["neteviaPinPad"]["closingBatch"]["payload"]["report"]["instantFundingAmount"], c.stored);
  }
  // The offer has to be made once for each closed batch, in the failing case too.
  EXPECT_EQ(offered, (std::vector<double>{120.5, 120.5}));
}

}  // namespace
