/*
 * Drives the terminal bloc through the steps around taking money: handing orders on, kitchen and
 * drawer calls, a cash void, fiscal reports, a refusing cash register and batch closes. A test
 * seeds the fake server or the settings, sends an event, and then compares the bloc's state with
 * what the fakes recorded. The recorders live as long as the fixture, so the table-driven tests
 * either clear what they count before sending the event or search it by an order id that no other
 * case uses. The settings right is static state outside the fixture, so it has to be set and reset
 * around each test.
 */
#include <gtest/gtest.h>

#include "app/rights/access_pin_utils.h"
#include "domain/payment/terminal_fixture.h"
#include "domain/rights/access_pin_dialog.h"
#include "domain/rights/pin_encoding.h"

namespace {

using S = TerminalBlocStatus;

// Types the PINs it is given in turn, then dismisses the dialog.
class BatchCloseRightPinDialog : public AccessPinDialog {
 public:
  // Answers still to be given, front first. An empty queue means the next prompt is dismissed, so
  // a test that queues nothing plays a user who closes the dialog.
  std::deque<QString> pins;
  std::vector<Prompt> prompts;

  // Never suspends. Once the queue has run dry each further prompt gets nullopt, so a caller that
  // repeats the question after a wrong PIN comes to an end instead of looping.
  QCoro::Task<std::optional<QString>> askPin(Prompt prompt) override {
    // Recorded before the queue is looked at, so a dismissed prompt counts as asked too.
    prompts.push_back(prompt);
    if (pins.empty()) co_return std::nullopt;
    // Copied out, because pop_front destroys the element that front refers to.
    const QString pin = pins.front();
    pins.pop_front();
    co_return pin;
  }
  void close() override {}
};

class TerminalOrderTailTest : public TerminalBlocTest {
 protected:
  // The signed-in employee may close batches unless a test says otherwise.
  void SetUp() override {
    // The base goes first, so the grant below has the last word on the rights when the test body
    // starts.
    TerminalBlocTest::SetUp();
    ApplicationRights::posInterfaceSettings.edit = true;
  }
  void TearDown() override {
    // The rights are static and outlive the fixture; without the reset, a test that ends with the
    // right withdrawn or granted would pass it on to the next one.
    ApplicationRights::resetRights();
    TerminalBlocTest::TearDown();
  }

  // Initialised while the fixture is constructed, after its base class but before SetUp, so it
  // cannot rely on anything that is prepared only in SetUp.
  SPaymentDevice virtualDevice =
      device(QStringLiteral("5"), AppTerminalTypeProvider::virtualTerminal, QStringLiteral("Counter"));
};

// Two things decide about the push: the payment must close the order, and a card payment must have
// no tip outstanding. Cash closes and pushes even with tips on; 4 of 10 by card leaves the order
// open and sends nothing.
TEST_F(TerminalOrderTailTest, AClosedOrderGoesToTheOrderOutChannelOnceItsTipIsKnown) {
  session->orderout = QStringLiteral("3");
  struct Case {
    const char* name;
    bool cash;
    bool tipAsk;
    double amount;  // of 10
    // True expects exactly one order on the channel, false none.
    bool pushed;
  };
  const std::vector<Case> cases = {
      {"cash closes it, tip asked later", true, true, 10, true},
      {"card closes it, no tip asked", false, false, 10, true},
      {"card closes it, the tip comes later", false, true, 10, false},
      {"card leaves it open", false, false, 4, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    session->ask = c.tipAsk;
    orderOut->sent.clear();
    // A new id for each case (901, 902 and so on), so no case pays an order that an earlier one
    // has already closed.
    const AOrder order = storeOrder(QStringLiteral("90") + QString::number(++n), 10);
    if (c.cash) {
      TerminalPaymentCash cash;
      cash.order = order;
      cash.amount = c.amount;
      cash.pricetypeid = QStringLiteral("1");
      // Failure is listed beside completion so that a refused payment ends the wait too, and the
      // assertion after the branches can print its error.
      drive(cash, {S::completed, S::failed});
    } else {
      TerminalPaymentCard card;
      card.order = order;
      card.amount = c.amount;
      card.pricetypeid = QStringLiteral("2");
      card.paymentDevice = virtualDevice;
      drive(card, {S::completed, S::failed});
    }
    ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
    // The way to the tips screen follows the setting in each row, including the cash row where the
    // order has already been pushed.
    EXPECT_EQ(bloc->state().withRouteToTips, c.tipAsk);
    EXPECT_EQ(orderOut->sent.size(), c.pushed ? 1u : 0u);
  }
}

// The checkout may hold its lines from before the kitchen's run marked them
// printed. The payment changes the kitchen state only of the lines it sends
// itself, so the kitchen run after it finds nothing of the sent lines due.
TEST_F(TerminalOrderTailTest, PayingLeavesTheKitchenStateOfLinesItDoesNotSend) {
  struct Case {
    const char* name;
    DOrderType kind;
    int onServer;
    int inCheckout;
    int afterPayment;
  };
  // Where the server's value and the checkout's differ, the server's survives: 3 against 2 stays
  // 3. Only the quick order at 0 changes, to 1, because the payment itself sends that line.
  const Case cases[] = {
      {"printed by Send, stale in the checkout", DOrderType::tableService, 2, 1, 2},
      {"fired again, stale in the checkout", DOrderType::tableService, 3, 2, 3},
      {"still due from Send", DOrderType::tableService, 1, 1, 1},
      {"a quick order's line the payment sends", DOrderType::quickOrder, 0, 0, 1},
      {"a quick order's line printed before the payment", DOrderType::quickOrder, 2, 1, 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("95") + QString::number(++n);
    AddOrderArgs args;
    args.dOrder = newHeader(id, c.kind);
    args.dOrder.totalsum = args.dOrder.subtotal = 10;
    TOrder line = newLine(id + QStringLiteral("1"), id);
    line.price = line.sum = line.salesum = 10;
    line.quantity = 1;
    line.parentid = QStringLiteral("0");
    line.printed = c.onServer;
    args.tOrders = {line};
    ASSERT_FALSE(run(sl<CreateRemoteOrder>()->handle(args)).isFailure());
    AOrder order;
    order.dOrder = args.dOrder;
    // The server already has its own copy of the line, so this change reaches only the order the
    // checkout pays with. Nothing but the printed value differs between the two.
    line.printed = c.inCheckout;
    order.tOrders = {line};
    TerminalPaymentCash cash;
    cash.order = order;
    cash.amount = 10;
    cash.pricetypeid = QStringLiteral("1");
    drive(cash, {S::completed, S::failed});
    ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
    const std::optional<AOrder> stored = run(sl<GetRemoteOrder>()->handle(id)).order;
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->tOrders.size(), 1u);
    EXPECT_EQ(stored->dOrder.closed, "1");
    EXPECT_EQ(stored->tOrders.front().printed, c.afterPayment);
    // The kitchen run is requested in each row, even where the payment sent no line. The calls are
    // not cleared between rows; the id in the text keeps an earlier row from satisfying the check.
    EXPECT_TRUE(printing->calls.contains(QStringLiteral("kitchen:") + id));
  }
}

// The payment screen closes while the payment waits on the back office. A
// payment closed before anything was stored stores nothing; one whose store
// was under way is stored once, marked stored and its drawer opens for the
// money on record; the closed screen's kitchen run does not follow.
TEST_F(TerminalOrderTailTest, AScreenClosedWhileThePaymentWaitsTouchesNothingAfter) {
  struct Case {
    const char* name;
    const char* pendingPath;  // answered late; the screen closes meanwhile
    bool stored;
  };
  const Case cases[] = {
      {"the order header read", "/api/v1.9/get", false},
      {"the order's store", "/api/v1.9/updateOrder", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case destroyed its bloc to play the closed screen, so each case has to build
    // one first.
    makeBloc();
    printing->calls.clear();
    const QString id = QStringLiteral("96") + QString::number(++n);
    const AOrder order = storeOrder(id, 10);
    const QString path = QString::fromLatin1(c.pendingPath);
    // The account handles the request at once and only the answer is held back for 150 ms. In the
    // store case the server therefore already has the payment while the bloc is still waiting to
    // hear of it.
    server.on(path, [this](const RecordedRequest& request) {
      ScriptedReply reply = server.account()->handle(request).value_or(ScriptedReply{});
      reply.delayMs = 150;
      return reply;
    });
    // Seeding the order may have used the same paths. Without the clear, those requests could end
    // the wait below before the payment has sent anything.
    server.clearRequests();
    TerminalPaymentCash cash;
    cash.order = order;
    cash.amount = 10;
    cash.pricetypeid = QStringLiteral("1");
    // Added without waiting for an end state, because the screen has to close while the payment is
    // still in progress.
    add(cash);
    spinUntil([&] { return !server.requestsTo(path).empty(); });
    ASSERT_FALSE(server.requestsTo(path).empty());
    // The listener is cancelled before the bloc goes, so the test's own subscription is not
    // attached to a bloc that is being destroyed.
    subscription.cancel();
    bloc.reset();
    // The bloc is gone, so the test opens its own journal over the request log to see which
    // approvals are still waiting to be stored.
    ApprovedPaymentJournal journal([](ApiRequest row) { return LoggingMethods::logApiRequest(std::move(row)); },
                                   sl<ApiRequestRepository>());
    // A store under way ends with the payment marked stored.
    if (c.stored) spinUntil([&] { return run(journal.pending()).empty(); });
    // Outlasts the 150 ms delay, so the late answer and whatever it sets off have had their time
    // before the checks. The unstored case has no other signal to wait for.
    QTest::qWait(400);
    // Removed before the order is read back, so neither that read nor the next case's set-up meets
    // the delayed answer.
    server.removeHandler(path);
    const std::optional<AOrder> stored = run(sl<GetRemoteOrder>()->handle(id)).order;
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->tOrderPriceTypes.size(), c.stored ? 1u : 0u);
    EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/updateOrder")).size(), c.stored ? 1 : 0);
    EXPECT_TRUE(run(journal.pending()).empty());
    EXPECT_EQ(printing->calls, c.stored ? QStringList{QStringLiteral("drawer")} : QStringList{});
  }
}

// Starts from a closed order of 12 with one cash payment, 9109, and voids it in full. One update
// has to carry both the reopened header and the payment rows.
TEST_F(TerminalOrderTailTest, ACashVoidFromTheCheckoutReopensTheOrderAndOpensTheDrawer) {
  const QString id = QStringLiteral("910");
  const AOrder order =
      storeOrder(id, 12, {payment(id + QStringLiteral("9"), 12, QStringLiteral("1"))}, QStringLiteral("1"));
  server.clearRequests();
  TerminalVoid v;
  v.order = order;
  v.amount = 12;
  v.pricetypeid = QStringLiteral("1");
  v.paymentId = id + QStringLiteral("9");
  v.isCash = true;
  v.reopenOrder = true;
  v.isDialogSuccess = true;
  drive(v, {S::completed, S::failed});
  ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  const auto requests = server.requestsTo(QStringLiteral("/api/v1.9/updateOrder"));
  ASSERT_EQ(requests.size(), 1);
  const Json body = requests.front().json();
  EXPECT_EQ(json::text(body["d_order"], "closed"), "0");
  EXPECT_EQ(json::text(body["d_order"], "dtclose"), "null");
  EXPECT_TRUE(body.value("t_order", Json::array()).empty()) << "a reopened order writes no lines again";
  // Device "0" is also what an ordinary cash payment is stored with, and the empty script below
  // confirms that no terminal took part.
  EXPECT_EQ(json::text(body["t_order_price_type"][1], "payment_device_id"), "0");
  EXPECT_TRUE(script->sent.empty());
  // Compares the whole list, so both the sequence and the absence of further calls are checked:
  // kitchen, receipt, drawer.
  EXPECT_EQ(printing->calls, (QStringList{"kitchen:910", "receipt", "drawer"}));
  ASSERT_GE(states.size(), 3u);
  // Looks through all recorded states, since the success state is passed on the way to completion.
  // The name is optional and an unset one does not match, so that state has to set it explicitly.
  bool namedNoDevice = false;
  for (const auto& s : states)
    namedNoDevice = namedNoDevice || (s.status == S::success && s.terminalName == "");
  EXPECT_TRUE(namedNoDevice);
}

TEST_F(TerminalOrderTailTest, FiscalReportsNeedAService) {
  drive(TerminalReportX{}, {S::failed, S::completed});
  EXPECT_EQ(bloc->state().error.value_or(QString()), "Fiscalization not found");
  // Written while the bloc is running: the second report finds the register without a new bloc
  // being made.
  setting("fiscal.settings", QStringLiteral(R"({"default":"webKassa"})"));
  drive(TerminalReportZ{}, {S::completed, S::failed});
  EXPECT_EQ(bloc->state().status, S::completed);
  // One call for two reports also shows that the X report failed before it reached a register.
  ASSERT_EQ(fiscalCalls.size(), 1u);
  EXPECT_EQ(fiscalCalls[0].operation, TFiscalOperation::zReport);
  EXPECT_EQ(reports->calls, QStringList{"fiscalReport:webKassa"});
}

// Every operation ends the same way when the cash register refuses: a
// failure naming the register (a cancel when it gives no reason), nothing
// stored, and the shift close alone offering to go on without it.
TEST_F(TerminalOrderTailTest, ARefusingCashRegisterEndsEachOperationAlike) {
  setting("fiscal.settings", QStringLiteral(R"({"default":"webKassa","afterPayment":"1"})"));
  struct Case {
    const char* name;
    const char* refusal;
    // A factory and not a ready event, because the void must name the id of a payment that exists
    // only once the case has stored its order.
    std::function<TerminalEvent(const AOrder&)> event;
    S end;
    bool skippable;
  };
  auto cash = [](const AOrder& order) -> TerminalEvent {
    TerminalPaymentCash e;
    e.order = order;
    // The order is 20 with 10 already paid, so 10 is exactly the open rest and the payment would
    // close the order if the register agreed.
    e.amount = 10;
    e.pricetypeid = QStringLiteral("1");
    return e;
  };
  auto cashVoid = [](const AOrder& order) -> TerminalEvent {
    TerminalVoid e;
    e.order = order;
    e.amount = 10;
    e.pricetypeid = QStringLiteral("1");
    e.paymentId = order.tOrderPriceTypes.front().id.value_or(QString());
    e.isCash = true;
    e.isDialogSuccess = true;
    return e;
  };
  const std::vector<Case> cases = {
      {"cash payment", "Register offline", cash, S::failed, false},
      {"cash payment without a reason", "", cash, S::cancel, false},
      {"cash void", "Register offline", cashVoid, S::failed, false},
      {"cash void without a reason", "", cashVoid, S::cancel, false},
      {"Z report", "Register offline", [](const AOrder&) -> TerminalEvent { return TerminalReportZ{}; }, S::failed,
       false},
      {"shift close", "Register offline", [](const AOrder&) -> TerminalEvent { return TerminalCloseShift{}; },
       S::failed, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("93") + QString::number(++n);
    // Half paid in cash: the cash payment settles it, the void reverses the half.
    const AOrder order = storeOrder(id, 20, {payment(id + QStringLiteral("9"), 10, QStringLiteral("1"))});
    server.clearRequests();
    reports->calls.clear();
    fiscalRefusal = QString::fromUtf8(c.refusal);
    // Takes the bloc back to its initial state, so an error left by the previous row cannot pass
    // for this row's result.
    add(TerminalInit{});
    // Completion is not expected in any row, but listing it lets an operation that wrongly goes
    // through end the wait and fail the status check.
    drive(c.event(order), {S::failed, S::cancel, S::completed});
    const TerminalState& state = bloc->state();
    EXPECT_EQ(state.status, c.end);
    if (c.end == S::failed) {
      EXPECT_EQ(state.error.value_or(QString()), "Register offline");
      EXPECT_EQ(state.terminalName.value_or(QString()), fiscalNameText(AppFiscalName::webKassa));
    }
    EXPECT_EQ(state.skipFiscal, c.skippable);
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/updateOrder")).isEmpty());
    EXPECT_FALSE(reports->calls.contains(QStringLiteral("fiscalReport:webKassa")));
    // These calls are not cleared per row, so the check covers the rows before this one as well.
    EXPECT_FALSE(printing->calls.contains(QStringLiteral("drawer")));
  }
}

TEST_F(TerminalOrderTailTest, ASingleBatchCloseOfAPinPadKeepsTheTransactionsOutOfItsAuditRow) {
  SPaymentDevice pad = device(QStringLiteral("8"), AppTerminalTypeProvider::kaspi, QStringLiteral("Pad"));
  pad.typeProvider = providerKey(AppTerminalTypeProvider::neteviaPinPad);
  // Puts a scripted source in place for this provider, so the answer queued below is what the
  // batch close receives.
  providers->sources[AppTerminalTypeProvider::neteviaPinPad] = [this](TerminalData& data) {
    return std::make_unique<ScriptedSource>(data, script, AppTerminalTypeProvider::neteviaPinPad);
  };
  Json report{{"transactions", Json::array({1, 2})}, {"total", "20"}};
  Json section{{"payload", Json{{"report", report}}}};
  Json data{{"neteviaPinPad", Json{{"closingBatch", section}}}};
  script->answers.push_back(ScriptedTerminal::approved(AppTerminalTypeProvider::neteviaPinPad, data));
  drive(TerminalCloseBatch{pad}, {S::completed, S::failed});
  ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  ASSERT_EQ(audit->requests.size(), 1u);
  // The audit row starts at the payload: the provider and closingBatch levels of the answer are
  // gone. at() throws when a key is missing, so a changed nesting fails here.
  const Json stored = audit->requests[0].batchData->at("payload").at("report");
  EXPECT_EQ(stored["transactions"], "removed, please check api_request");
  EXPECT_EQ(stored["total"], "20");
  EXPECT_EQ(audit->requests[0].rowId, "8");
  // Without a device the close ends in a failure with a localised hint.
  drive(TerminalCloseBatch{}, {S::failed});
  EXPECT_EQ(bloc->state().error.value_or(QString()),
            AppLocalizations::instance().text(u"terminalScreenHintsNoDevice"));
}

TEST_F(TerminalOrderTailTest, ABatchCloseReachesTheDeviceOnlyWithTheSettingsRight) {
  const SPaymentDevice gateway =
      device(QStringLiteral("6"), AppTerminalTypeProvider::netevia, QStringLiteral("Gateway"));
  // The test keeps its own pointer, so it can queue PINs and read the prompts between cases.
  auto dialog = std::make_shared<BatchCloseRightPinDialog>();
  accessPin.setDialog(dialog);
  // The account's settings password, which the settings right also accepts.
  run(LocalDB::instance().insertManyBatch(
      QStringLiteral("c_base_config"),
      {Json{{"id", "sp"},
            {"key_name", "settings_password"},
            {"key_value", json::utf8(PinEncoding::encodePin(QStringLiteral("4321")))},
            {"ap_id", "0"},
            {"wp_id", "0"},
            {"dtedit", "2026-01-01 10:00:00"},
            {"input_type", "text"},
            {"name", "settings_password"},
            {"mark_deleted", "0"}}}));
  struct Case {
    const char* name;
    bool held;                   // the signed-in employee's own right
    std::optional<QString> pin;  // typed into the access-PIN dialog; none dismisses it
    bool asked;
    bool reached;
  };
  const std::vector<Case> cases = {
      {"not held, the dialog dismissed", false, std::nullopt, true, false},
      {"not held, a wrong PIN then dismissed", false, QStringLiteral("0000"), true, false},
      {"not held, the settings password typed", false, QStringLiteral("4321"), true, true},
      {"held", true, std::nullopt, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Changed while the same bloc stays in use, so each close has to look at the right as it
    // stands at that moment.
    ApplicationRights::posInterfaceSettings.edit = c.held;
    dialog->prompts.clear();
    dialog->pins.clear();
    // With no PIN the queue stays empty and the first prompt is dismissed. With "0000" the PIN is
    // given once, and any further prompt is dismissed.
    if (c.pin) dialog->pins.push_back(*c.pin);
    script->sent.clear();
    audit->requests.clear();
    drive(TerminalCloseBatch{gateway}, {S::completed, S::failed, S::cancel});
    EXPECT_EQ(bloc->state().status, c.reached ? S::completed : S::cancel);
    EXPECT_EQ(!dialog->prompts.empty(), c.asked);
    if (!dialog->prompts.empty()) {
      EXPECT_EQ(dialog->prompts.front().title,
                AccessPinUtils::dialogTitle({&ApplicationRights::posInterfaceSettings}));
    }
    // A row that reaches the device gives 1 + 0 and a row that does not gives 0 + 1. A second
    // send, or one without the right, makes the sum 2.
    EXPECT_EQ(script->sent.size() + (c.reached ? 0u : 1u), 1u);
    EXPECT_EQ(audit->requests.size(), c.reached ? 1u : 0u);
  }
}

TEST_F(TerminalOrderTailTest, WithoutAnAccessCheckABatchCloseNeedsTheEmployeesOwnRight) {
  const SPaymentDevice gateway =
      device(QStringLiteral("6"), AppTerminalTypeProvider::netevia, QStringLiteral("Gateway"));
  TerminalBloc::Services unasked = services();
  // Leaves the bloc no way to ask for a PIN, so the employee's own right alone decides: a missing
  // right cancels the close and does not let it through unasked.
  unasked.askAccess = nullptr;
  makeBloc(std::move(unasked));
  // Both values run against one bloc, the refusal first, which also shows that a cancelled close
  // does not block the next one.
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "not held");
    ApplicationRights::posInterfaceSettings.edit = held;
    script->sent.clear();
    audit->requests.clear();
    drive(TerminalCloseBatch{gateway}, {S::completed, S::failed, S::cancel});
    EXPECT_EQ(bloc->state().status, held ? S::completed : S::cancel);
    EXPECT_EQ(script->sent.size(), held ? 1u : 0u);
    EXPECT_EQ(audit->requests.size(), held ? 1u : 0u);
  }
}

}  // namespace
