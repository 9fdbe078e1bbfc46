/*
 * Drives the kiosk's checkout and payment through KioskMenuSelectedBloc, with a fake back office,
 * card terminal, fiscal service, stop list and kitchen printer around it. A typical case sends a
 * checkout event, takes the priced order from the ready state, sends that order back as a cash or
 * card payment, then checks the recorded states and the requests the server received. After a
 * failed card the cases go on with RepayOrder or PayAtCounter, and bloc->networkRequestType holds
 * the step reached, from which a retry resumes. The doubles read fixture members when they are
 * called, so a test steers the next step by changing a member. Waits look for an outcome among the
 * recorded states, so the states of an earlier attempt must be cleared before the next one.
 */
#include <gtest/gtest.h>

#include "domain/order/order_operation_ports.h"
#include "domain/payment/terminal_data.h"
#include "domain/payment/terminal_result.h"
#include "kiosk_engine_fixture.h"

namespace {

// salesum starts as the price of one unit and sum as the whole line: a price of 10 and quantity 2
// give 10 and 20. The selection flags and the label "3" are set on purpose to values a sold line
// must not keep, so a test can see checkoutLines reset them.
TOrder kioskLine(const char* id, const char* item, const char* name, double price, double quantity) {
  TOrder line;
  line.id = QLatin1String(id);
  line.itemid = QLatin1String(item);
  line.name = QLatin1String(name);
  line.price = price;
  line.quantity = quantity;
  line.salesum = price;
  line.sum = price * quantity;
  line.isSelected = true;
  line.showModifiers = true;
  line.label = QStringLiteral("3");
  return line;
}

// One id serves as line id, item id and modifierId. units is the count per portion and quantity
// the count sold; a zero in either means the modifier is not sold.
TOrder kioskModifier(const char* id, const char* name, double price, double units, double quantity) {
  TOrder modifier = kioskLine(id, id, name, price, quantity);
  modifier.unit_quantity = units;
  modifier.modifierId = QLatin1String(id);
  return modifier;
}

// Modifiers taken off in the card are not sold; every sale sum is the
// line's quantity of it; the copies are fresh lines of the first seat.
TEST(KioskCheckoutLines, KeepTheChoiceAndDropWhatWasTakenOff) {
  TOrder burger = kioskLine("L1", "2001", "Burger", 10, 2);
  burger.printerid = QStringLiteral("7");
  // Each modifier covers one outcome: Cheese has units and quantity and stays, Bacon has quantity
  // 0, Brioche has 0 units although its quantity is 2.
  burger.modifiers = {kioskModifier("521", "Cheese", 2, 1, 2), kioskModifier("522", "Bacon", 1, 1, 0),
                      kioskModifier("531", "Brioche", 0, 0, 2)};
  const std::vector<TOrder> lines = KioskMenuSelectedBloc::checkoutLines({burger});
  // Fatal on purpose: front() on an empty vector is undefined behaviour, so the test must stop
  // here if the line was dropped.
  ASSERT_EQ(lines.size(), 1u);
  const TOrder& line = lines.front();
  EXPECT_EQ(line.id, QStringLiteral("L1"));
  EXPECT_EQ(line.label, QStringLiteral("1"));
  // 10 for one burger times quantity 2; the input line carried 10 here, so the value has to be
  // computed again.
  EXPECT_DOUBLE_EQ(line.salesum, 20);
  EXPECT_EQ(line.parentid, QStringLiteral("0"));
  EXPECT_FALSE(line.isSelected);
  EXPECT_FALSE(line.showModifiers);
  ASSERT_EQ(line.modifiers.size(), 1u) << "Bacon (quantity 0) and Brioche (no units) are not sold";
  const TOrder& cheese = line.modifiers.front();
  EXPECT_EQ(cheese.name, QStringLiteral("Cheese"));
  // The modifier points at its burger by the line id L1, while the burger itself has parent "0",
  // the mark of a top-level line.
  EXPECT_EQ(cheese.parentid, QStringLiteral("L1"));
  EXPECT_EQ(cheese.modifierId, QStringLiteral("521"));
  // The modifier was built without a printer, so the 7 can come only from its burger; it follows
  // the parent to the same printer.
  EXPECT_EQ(cheese.printerid, QStringLiteral("7"));
  // Price 2 times 1 unit times quantity 2.
  EXPECT_DOUBLE_EQ(cheese.salesum, 4);
}

// The arguments are the tip, whether it is an amount, and the subtotal. 10 percent of 25 is 2.5;
// an amount of 3 stays 3 even on a subtotal of 0; no tip at all gives 0.
TEST(KioskCheckoutTips, APercentIsOfTheSubtotalAndAnAmountStands) {
  EXPECT_DOUBLE_EQ(KioskMenuSelectedBloc::tipOf(10, false, 25), 2.5);
  EXPECT_DOUBLE_EQ(KioskMenuSelectedBloc::tipOf(3, true, 25), 3);
  EXPECT_DOUBLE_EQ(KioskMenuSelectedBloc::tipOf(3, true, 0), 3);
  EXPECT_DOUBLE_EQ(KioskMenuSelectedBloc::tipOf(std::nullopt, false, 25), 0);
}

// The stop list as the counter payment sees it: the lines it was told of.
class RecordingKioskStopList : public OrderStopList {
 public:
  // Records how many lines came with each call, so the size of told is the number of calls and its
  // values are the line counts. The answer is one fixed row, whatever the lines are.
  QCoro::Task<std::vector<SStopList>> onUpdateStopList(std::vector<TOrder> lines) override {
    told.push_back(lines.size());
    SStopList row;
    row.id = QStringLiteral("1");
    row.menu_item_id = QStringLiteral("2004");
    co_return std::vector<SStopList>{row};
  }
  QCoro::Task<> onSetStopList(std::optional<QString>, SItem, std::optional<int>, QString) override {
    co_return;
  }
  std::vector<size_t> told;
};

// A card terminal that answers as the case says, recording what it was
// asked to charge.
class ScriptedKioskTerminal : public TerminalOperation {
 public:
  // The answer is copied in when the terminal is made. Changing the fixture's cardAnswer later
  // affects the terminals made after that, not this one.
  ScriptedKioskTerminal(TerminalData asked, TerminalResult answer)
      : asked(std::move(asked)), answer(std::move(answer)) {}
  QCoro::Task<TerminalResult> send() override { co_return answer; }
  QCoro::Task<bool> disconnection() override { co_return true; }
  TerminalData asked;
  TerminalResult answer;
};

class KioskCheckoutTest : public KioskEngineTest {
 protected:
  // The base fixture has already built a bloc with its own services. It is dropped here, its
  // subscription first, and a new one is built with the checkout doubles in place.
  void SetUp() override {
    KioskEngineTest::SetUp();
    watching.cancel();
    bloc.reset();
    // Each override must be set before the services are moved into the new bloc. After that a test
    // can change behaviour only through the members that the lambdas read.
    KioskMenuSelectedBloc::Services s = services();
    s.stopList = stopList;
    // Notes the number of states seen at the moment of printing, such as "501 after 3 states",
    // which lets a test prove that the ticket came before or after a given state.
    s.printKitchenTicket = [this](QString orderId) -> QCoro::Task<> {
      kitchen << orderId + QStringLiteral(" after ") + QString::number(states.size()) +
                     QStringLiteral(" states");
      co_return;
    };
    // Read at each call, so a test may set printFirst after SetUp has run.
    s.printKitchenBeforePay = [this] { return printFirst; };
    // The fixture keeps a shared pointer to each terminal, so the data it was asked to charge can
    // still be read once the bloc has let go of it.
    s.terminals = [this](TerminalData data) -> std::shared_ptr<TerminalOperation> {
      auto made = std::make_shared<ScriptedKioskTerminal>(std::move(data), cardAnswer);
      charged.push_back(made);
      return made;
    };
    s.fiscal = [this](TFiscalOperation, std::optional<AOrder>, std::optional<Json> data,
                      double amount) -> QCoro::Task<FiscalResult> {
      // Recorded before the refusal check, so a refused receipt counts as a call too.
      fiscalAmounts.push_back(amount);
      if (!fiscalApproves)
        co_return FiscalResult::failure(AppFiscalName::none, QStringLiteral("Fiscal printer offline"));
      FiscalResult result;
      result.result = TransactionKassaResult::success;
      // The receipt is added to the data handed in, not put in its place. A stored payment can
      // therefore hold both the terminal's "pp-1" and the receipt "F-1".
      Json withFiscal = data.value_or(Json::object());
      withFiscal["fiscal"] = Json{{"receipt", "F-1"}};
      result.data = withFiscal;
      co_return result;
    };
    s.orderOutId = [this] { return orderOutChannel; };
    bloc = std::make_unique<KioskMenuSelectedBloc>(std::move(s));
    watching = bloc->onState([this](const KioskMenuState& state) { states.push_back(state); });
  }

  // The checkout of a burger with cheese (and a bacon taken off), then the
  // counter payment of the order it priced.
  void checkoutAndPayAtCounter() {
    TOrder burger = kioskLine("L1", "2001", "Burger", 10, 1);
    burger.modifiers = {kioskModifier("521", "Cheese", 2, 1, 1), kioskModifier("522", "Bacon", 1, 1, 0)};
    send(checkout({burger}));
    const auto* ready = last<KioskCheckoutScreenReadyState>();
    // A fatal assertion in a helper leaves the helper, not the test, so callers still have to
    // check the outcome state themselves.
    ASSERT_NE(ready, nullptr);
    KioskOrderSubmittedEvent pay = checkout({burger});
    pay.type = OrderSubmitType::payCash;
    // Payment needs the order priced by the checkout; the same lines sent without it end in a
    // failure state.
    pay.order = ready->order;
    // Forgets what the checkout may have sent, so sentOrder and the request counts see the payment
    // alone.
    server.clearRequests();
    send(pay);
  }
  // Gives the body of the first addOrder request, or a null Json when there was none, which the
  // tests tell apart with is_object() or is_array().
  Json sentOrder() const {
    for (const RecordedRequest& request : server.requests()) {
      if (request.path.endsWith(QLatin1String("/addOrder"))) return request.json();
    }
    return Json();
  }

  // The salad makes a total of 25 (5 times 5), and the tip is an amount, not a percent. Use it for
  // the first payment of a case: it does not clear the states, so an outcome left from an earlier
  // payment would end the wait at once.
  void checkoutAndPayByCard(double tip = 0, std::optional<SPaymentDevice> device = std::nullopt) {
    send(checkout({kioskLine("L1", "2005", "Salad", 5, 5)}));
    const auto* ready = last<KioskCheckoutScreenReadyState>();
    ASSERT_NE(ready, nullptr);
    KioskOrderSubmittedEvent pay = checkout({kioskLine("L1", "2005", "Salad", 5, 5)}, tip, true);
    pay.type = OrderSubmitType::payCard;
    pay.order = ready->order;
    pay.paymentDevice = std::move(device);
    server.clearRequests();
    bloc->add(pay);
    spinUntil([&] {
      return last<KioskOrderPaymentSuccessState>() || last<KioskPaymentFailureByCardState>() ||
             last<KioskPaymentFailureState>();
    });
  }
  // A fresh machine, back office and doubles for the next case of a table.
  void restartKioskCheckoutCase() {
    TearDown();
    charged.clear();
    kitchen.clear();
    fiscalAmounts.clear();
    states.clear();
    posted.clear();
    cardAnswer = TerminalResult{};
    cardAnswer.result = TransactionResult::success;
    cardAnswer.data = Json{{"sale", Json{{"deviceid", "pp-1"}}}};
    fiscalApproves = true;
    orderOutChannel.clear();
    server.removeHandler(QStringLiteral("/api/v1.9/updateOrder"));
    server.removeHandler(QStringLiteral("/api/v1.9/orderOutChannelPushOrder"));
    SetUp();
  }

  // The retry of the last card failure, as the retry view sends it.
  void retryLastCardFailure(double tip) {
    const auto* failed = last<KioskPaymentFailureByCardState>();
    ASSERT_NE(failed, nullptr);
    RepayOrder retry;
    // Copied before the states are cleared, because failed points into the recorded states.
    retry.order = failed->order;
    retry.tip = tip;
    // The failure being retried is itself one of the awaited outcomes; left in place it would end
    // the wait before the retry had done anything.
    states.clear();
    server.clearRequests();
    bloc->add(retry);
    spinUntil(
        [&] { return last<KioskOrderPaymentSuccessState>() || last<KioskPaymentFailureByCardState>(); });
  }
  void payLastCardFailureAtCounter() {
    const auto* failed = last<KioskPaymentFailureByCardState>();
    ASSERT_NE(failed, nullptr);
    // The event takes its own copy of the order, which must happen before the clear below.
    PayAtCounter counter{failed->order};
    states.clear();
    server.clearRequests();
    bloc->add(counter);
    // Paying at the counter may end as submitted, as paid when the card was already charged, or as
    // one of the failures, so all of these end the wait.
    spinUntil([&] {
      return last<KioskOrderSubmittedState>() || last<KioskOrderPaymentSuccessState>() ||
             last<KioskMenuFailureState>() || last<KioskPaymentFailureState>() ||
             last<KioskPaymentFailureByCardState>();
    });
  }
  // The item added straight to the selection, as a tile does where the sales
  // point adds without the card.
  bool addedDirectly(const char* itemId) {
    const std::optional<SItem> found = item(itemId);
    if (!found) return false;
    KioskItemSelectEvent select;
    select.item = *found;
    select.addDirectly = true;
    send(select);
    return true;
  }
  // Matches the end of the path, so the API version in front of it does not matter. It counts
  // requests received, including those the server refused.
  int requestsEndingWith(const char* endpoint) const {
    int count = 0;
    for (const RecordedRequest& request : server.requests())
      count += request.path.endsWith(QLatin1String(endpoint)) ? 1 : 0;
    return count;
  }
  // Gives the first updateOrder body since the requests were last cleared, or a null Json when
  // nothing was stored.
  Json updatedOrder() const {
    for (const RecordedRequest& request : server.requests()) {
      if (request.path.endsWith(QLatin1String("/updateOrder"))) return request.json();
    }
    return Json();
  }

  // Approved by default, so only the cases about a refusal need to change it. The "pp-1" is a mark
  // to look for later in the stored payment data.
  TerminalResult cardAnswer = [] {
    TerminalResult approved;
    approved.result = TransactionResult::success;
    approved.data = Json{{"sale", Json{{"deviceid", "pp-1"}}}};
    return approved;
  }();
  // One entry for each terminal the bloc asked for, added when it is made and not when send()
  // runs. The tests read its size as the number of sales tried.
  std::vector<std::shared_ptr<ScriptedKioskTerminal>> charged;
  std::vector<double> fiscalAmounts;
  bool fiscalApproves = true;
  QString orderOutChannel;
  std::shared_ptr<RecordingKioskStopList> stopList = std::make_shared<RecordingKioskStopList>();
  QStringList kitchen;
  bool printFirst = false;
  // Without further arguments this is a checkout with no tip. A tip counts as a percent unless
  // isAmount is set, and the payment helpers change the type of the returned event.
  KioskOrderSubmittedEvent checkout(std::vector<TOrder> lines, std::optional<double> tip = std::nullopt,
                                    bool isAmount = false) {
    KioskOrderSubmittedEvent event;
    event.tOrders = std::move(lines);
    event.type = OrderSubmitType::checkout;
    event.tip = tip;
    event.isTipAmount = isAmount;
    return event;
  }
};

TEST_F(KioskCheckoutTest, TheCheckoutPricesTheSelectionAsANewKioskOrderWithoutTheServer) {
  // The two preferences identify the sales point and the workplace; they must come out in the
  // header as idautomated_point 1 and wpid 4.
  setPref(QStringLiteral("apid"), QStringLiteral("1"));
  setPref(QStringLiteral("wpid"), QStringLiteral("4"));
  // Recommended at the checkout: the rows for no item in particular, only
  // items without modifiers (Lemonade, the Teas' items; not Burger).
  put("s_items_recommends",
      {recommend("9", "0", "1201"), recommend("10", "0", "2001"), recommend("11", "0", "111")});
  // Drops the requests made so far, so the later check for no requests speaks of the checkout
  // alone.
  server.clearRequests();
  // Five salads at 5 make a subtotal of 25, and a tip of 10 percent of it is 2.5.
  send(checkout({kioskLine("L1", "2005", "Salad", 5, 5)}, 10));
  const auto* ready = last<KioskCheckoutScreenReadyState>();
  ASSERT_NE(ready, nullptr);
  const DOrder& header = ready->order.dOrder;
  EXPECT_EQ(header.clientid, QStringLiteral("1"));
  EXPECT_EQ(header.employeeid, QStringLiteral("0"));
  EXPECT_EQ(header.discountid, QStringLiteral("0"));
  EXPECT_EQ(header.order_type, DOrderType::kiosk);
  EXPECT_EQ(header.idautomated_point, QStringLiteral("1"));
  EXPECT_EQ(header.wpid, QStringLiteral("4"));
  EXPECT_FALSE(header.id.isEmpty());
  EXPECT_DOUBLE_EQ(header.subtotal, 25);
  EXPECT_DOUBLE_EQ(bloc->tipAmount, 2.5);
  ASSERT_EQ(ready->order.tOrders.size(), 1u);
  // Nothing has been paid yet, so the priced order carries no payment rows.
  EXPECT_TRUE(ready->order.tOrderPriceTypes.empty());
  QStringList recommended;
  for (const SItem& item : ready->recommendedItems) recommended << item.name;
  // Row 2001 is the Burger and drops out for its modifiers. Row 111 is a group, which is replaced
  // by the two teas in it, so three rows still give three names.
  EXPECT_EQ(recommended, (QStringList{"Lemonade", "Green tea", "Black tea"}));
  ASSERT_TRUE(ready->allItems);
  EXPECT_EQ(ready->tips.size(), 1u);
  EXPECT_TRUE(server.requests().empty()) << "the checkout asks the back office nothing";
  ASSERT_TRUE(bloc->order);
  // The bloc keeps the same order it showed, so the payment that follows refers to the same id.
  EXPECT_EQ(bloc->order->dOrder.id, header.id);

  // An amount tip stands whatever the subtotal.
  send(checkout({kioskLine("L1", "2005", "Salad", 5, 5)}, 3, true));
  EXPECT_DOUBLE_EQ(bloc->tipAmount, 3);
}

TEST_F(KioskCheckoutTest, ATaxedLineShowsItsTaxAndFeeSeparately) {
  // Fries carry VAT 12 % (added) and a 5 % line fee.
  ASSERT_TRUE(addedDirectly("2002"));
  send(checkout(bloc->tOrders));
  const auto* ready = last<KioskCheckoutScreenReadyState>();
  ASSERT_NE(ready, nullptr);
  EXPECT_GT(ready->taxAmount, 0);
  EXPECT_GT(ready->serviceAmount, 0);
  // The subtotal stays at the price of the Fries, 4; the added tax and the line fee are reported
  // beside it, not inside it.
  EXPECT_DOUBLE_EQ(ready->order.dOrder.subtotal, 4);
}

TEST_F(KioskCheckoutTest, AChosenTipPricesTheCheckoutAgainAndATypedOneDropsThePreset) {
  KioskTipSelected preset;
  preset.order = AOrder{};
  preset.tip = 10;
  preset.tipId = QStringLiteral("1");
  // The tip event carries no lines of its own, so pricing again has to use the bloc's selection,
  // here worth 25.
  bloc->tOrders = {kioskLine("L1", "2005", "Salad", 5, 5)};
  send(preset);
  EXPECT_EQ(bloc->tipId, QStringLiteral("1"));
  EXPECT_DOUBLE_EQ(bloc->tipAmount, 2.5);
  ASSERT_FALSE(posted.empty());
  // The tip is not priced by a path of its own: choosing it posts a checkout event, and that event
  // does the pricing.
  EXPECT_TRUE(std::holds_alternative<KioskOrderSubmittedEvent>(posted.back()));

  KioskTipSelected typed;
  // No tipId is set here, so the preset "1" chosen above has to be cleared rather than kept beside
  // a typed amount.
  typed.tip = -5;
  typed.isTipAmount = true;
  send(typed);
  EXPECT_FALSE(bloc->tipId) << "a typed tip has no preset";
  EXPECT_DOUBLE_EQ(bloc->tipAmount, 0) << "a negative tip counts as none";
}

TEST_F(KioskCheckoutTest, AtTheCounterTheOrderIsStoredOpenWithItsStopListAndOneAuditRow) {
  bloc->orderNote = QStringLiteral("a");
  bloc->customerName = QStringLiteral("Ann");
  // The note reaches the kitchen: the name for the pick-up call, never the
  // guest's contacts.
  bloc->phone = QStringLiteral("+15550199");
  bloc->email = QStringLiteral("ann@my-shop.kz");
  // A checkout seen twice before paying adds nothing to the note.
  TOrder salad = kioskLine("L0", "2005", "Salad", 5, 1);
  send(checkout({salad}));
  checkoutAndPayAtCounter();
  const auto* submitted = last<KioskOrderSubmittedState>();
  ASSERT_NE(submitted, nullptr);
  EXPECT_EQ(submitted->type, OrderSubmitType::payCash);
  // False because cash was chosen from the start; the flag is true when the guest turns to the
  // counter after a failed card.
  EXPECT_FALSE(submitted->isPayAtCounter);
  EXPECT_TRUE(bloc->tOrders.empty());
  EXPECT_EQ(bloc->networkRequestType, NetworkRequestType::addOrder);
  const Json body = sentOrder();
  ASSERT_TRUE(body.is_object()) << "the order went to the back office";
  // Expects the note, the way of serving and the name, each once. The phone and the email set
  // above must not appear.
  EXPECT_EQ(json::text(body["d_order"], "note"), QStringLiteral("a; Dine In, \nName: Ann "));
  // The line and its one sold modifier, flat.
  ASSERT_TRUE(body["t_order"].is_array());
  // The burger and its cheese; the bacon has quantity 0 and is not sent.
  EXPECT_EQ(body["t_order"].size(), 2u);
  // A single call with 2 lines, so neither of the two checkouts before the payment told the stop
  // list anything.
  EXPECT_EQ(stopList->told, std::vector<size_t>{2});
  EXPECT_FALSE(body.contains("t_order_tax") && !body["t_order_tax"].empty()) << "no fee, no fee row";
  bool stopListPulled = false;
  for (const RecordedRequest& request : server.requests()) {
    // Searches the whole body as text, since any of the payment's requests may be the one that
    // names the table.
    if (request.json().is_object() && request.json().dump().find("s_stop_list") != std::string::npos)
      stopListPulled = true;
  }
  EXPECT_TRUE(stopListPulled);
  EXPECT_TRUE(kitchen.isEmpty()) << "the kitchen ticket waits for the cashier";
  // A second attempt builds the note afresh, not on top of the first.
  bloc->order = submitted->order;
  EXPECT_EQ(bloc->paymentNote(), QStringLiteral("a; Dine In, \nName: Ann "));
}

// Fries carry VAT 12 % (added, 0.48 of 4) and a 5 % line fee (0.20); here
// the city tax of 10 % is charged on that fee too (0.02). The lines' rows
// hold the taxes on their prices; the tax on the fee is the order's own row,
// or the stored order holds less tax than its total and its paper carry.
TEST_F(KioskCheckoutTest, TheTaxChargedOnALineFeeIsStoredAsTheOrdersOwnRow) {
  // Links the fee (id 2) to the tax (id 3), so that the tax is charged on the fee as well as on
  // the price.
  put("t_tax_relations", {Json{{"id", "1"},
                               {"src_tax_fee_id", "2"},
                               {"applied_tax_id", "3"},
                               {"mark_deleted", "0"},
                               {"dtedit", "2026-01-10 09:00:00"}}});
  ASSERT_TRUE(addedDirectly("2002"));
  const std::vector<TOrder> lines = bloc->tOrders;
  send(checkout(lines));
  const auto* ready = last<KioskCheckoutScreenReadyState>();
  ASSERT_NE(ready, nullptr);
  // 0.48 on the price of 4 and 0.02 on the fee of 0.20.
  EXPECT_DOUBLE_EQ(ready->taxAmount, 0.5);
  KioskOrderSubmittedEvent pay = checkout(lines);
  pay.type = OrderSubmitType::payCash;
  pay.order = ready->order;
  server.clearRequests();
  send(pay);
  ASSERT_NE(last<KioskOrderSubmittedState>(), nullptr);
  const Json body = sentOrder();
  ASSERT_TRUE(body.is_object()) << "the order went to the back office";
  ASSERT_TRUE(body.contains("t_order_tax") && body["t_order_tax"].is_array());
  std::vector<double> onTheFee;
  for (const Json& row : body["t_order_tax"]) {
    // Rows of other taxes and fees may be in the same table; only those of the tax with id 3 are
    // of interest here.
    if (json::text(row, "tax_id") != QLatin1String("3")) continue;
    EXPECT_EQ(json::text(row, "src_tax_fee_id"), QStringLiteral("2"));
    // A line id of "0" marks the row as belonging to the order and not to one of its lines.
    EXPECT_EQ(json::text(row, "t_order_id"), QStringLiteral("0"));
    EXPECT_EQ(json::text(row, "d_order_id"), json::text(body["d_order"], "id"));
    onTheFee.push_back(json::toDouble(json::text(row, "tax_amount")));
  }
  // Comparing the whole vector also proves there is exactly one such row; a second one would count
  // the tax twice.
  EXPECT_EQ(onTheFee, std::vector<double>{0.02});
}

TEST_F(KioskCheckoutTest, PrintingBeforePayMarksTheLinesAndPrintsTheTicketBeforeTheSubmittedState) {
  printFirst = true;
  checkoutAndPayAtCounter();
  ASSERT_NE(last<KioskOrderSubmittedState>(), nullptr);
  const Json lines = sentOrder()["t_order"];
  ASSERT_TRUE(lines.is_array());
  const Json& first = lines.front();
  // The lines are stored as already printed, in step with the ticket that went out before the
  // payment was finished.
  EXPECT_EQ(json::textForm(first["printed"]), QStringLiteral("1"));
  EXPECT_EQ(json::textForm(first["print_priority"]), QStringLiteral("-2"));
  ASSERT_EQ(kitchen.size(), 1);
  EXPECT_FALSE(kitchen.front().isEmpty());
  // Printed while the states were those before the submitted one.
  const QString printedAt = kitchen.front().section(QStringLiteral(" after "), 1);
  EXPECT_EQ(printedAt, QString::number(states.size() - 1) + QStringLiteral(" states"));
}

TEST_F(KioskCheckoutTest, ACounterPaymentWithoutAnOrderOrRefusedSaysSoAndKeepsTheSelection) {
  // No order is attached, as if the payment came without a checkout. It must end in a message and
  // not in a request built from nothing.
  KioskOrderSubmittedEvent pay = checkout({kioskLine("L1", "2005", "Salad", 5, 1)});
  pay.type = OrderSubmitType::payCash;
  send(pay);
  const auto* failure = last<KioskMenuFailureState>();
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->message, QStringLiteral("Something went wrong"));

  // Without this the failure of the first half would still be found below and hide a missing
  // second one.
  states.clear();
  server.reply(QStringLiteral("/api/v1.9/addOrder"), Json{{"message", "The shift is closed"}}, 400);
  send(checkout({kioskLine("L1", "2005", "Salad", 5, 1)}));
  pay.order = last<KioskCheckoutScreenReadyState>()->order;
  send(pay);
  failure = last<KioskMenuFailureState>();
  ASSERT_NE(failure, nullptr);
  EXPECT_FALSE(failure->message.isEmpty());
  EXPECT_FALSE(last<KioskOrderSubmittedState>());
  EXPECT_EQ(bloc->tOrders.size(), 1u) << "a failed creation keeps the selection";
  // The step must not count as reached when the server refused it, or a later attempt would go on
  // as if the order existed.
  EXPECT_NE(bloc->networkRequestType, NetworkRequestType::addOrder);
}

// The payment row is the one every payment writes: the sale with its tip on
// the device that took it, the order closed and stamped when it closes.
TEST_F(KioskCheckoutTest, AnApprovedCardClosesTheOrderWithOnePaymentRowAndItsFiscalReceipt) {
  bloc->tipId = QStringLiteral("1");
  SPaymentDevice counter;
  counter.id = QStringLiteral("31");
  counter.name = QStringLiteral("Kiosk pad");
  // An amount of 2 on a total of 25, paid on a chosen device.
  checkoutAndPayByCard(2, counter);
  const auto* paid = last<KioskOrderPaymentSuccessState>();
  ASSERT_NE(paid, nullptr);
  ASSERT_TRUE(last<KioskWaitingForPaymentState>()) << "the customer was asked to pay on the device first";
  ASSERT_EQ(charged.size(), 1u);
  const TerminalData& asked = charged.front()->asked;
  EXPECT_DOUBLE_EQ(asked.mainAmt, 27) << "the total and the tip";
  EXPECT_DOUBLE_EQ(asked.tipAmt, 2);
  EXPECT_EQ(asked.transactionType, TransactionType::sale);
  EXPECT_EQ(asked.cardType, CardType::credit);
  EXPECT_EQ(fiscalAmounts, std::vector<double>{25}) << "the receipt is of the total, without the tip";
  const Json stored = updatedOrder();
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(json::textForm(stored["d_order"]["closed"]), QStringLiteral("1"));
  // The text "now()" is sent as it is, in place of a time taken from the kiosk's clock.
  EXPECT_EQ(json::textForm(stored["d_order"]["dtclose"]), QStringLiteral("now()"));
  const Json rows = stored["t_order_price_type"];
  ASSERT_TRUE(rows.is_array());
  ASSERT_EQ(rows.size(), 1u);
  const Json& row = rows.front();
  EXPECT_EQ(json::textForm(row["pricetypeid"]), QStringLiteral("1"));
  // The tip is kept out of both sums and has its own field, although the card was charged 27 in
  // one sale.
  EXPECT_DOUBLE_EQ(row["sum"].get<double>(), 25);
  EXPECT_DOUBLE_EQ(row["sum_client"].get<double>(), 25);
  EXPECT_DOUBLE_EQ(row["tip_amount"].get<double>(), 2);
  EXPECT_EQ(json::textForm(row["tip_id"]), QStringLiteral("1"));
  // This is the id of the chosen device, not the "pp-1" that the terminal's answer carries.
  EXPECT_EQ(json::textForm(row["payment_device_id"]), QStringLiteral("31")) << "the device that took it";
  EXPECT_EQ(json::textForm(row["discount_id"]), QStringLiteral("0"));
  EXPECT_NE(json::textForm(row["payment_data"]).indexOf(QStringLiteral("F-1")), -1) << "the fiscal section";
  EXPECT_EQ(paid->paymentId, json::textForm(row["id"]));
  EXPECT_EQ(kitchen.size(), 1) << "the kitchen ticket follows the stored payment";
  // The last step is reached even though no order-out channel is set in this case.
  EXPECT_EQ(bloc->networkRequestType, NetworkRequestType::createOrderOut);
  EXPECT_TRUE(bloc->tOrders.empty());
}

TEST_F(KioskCheckoutTest, ADeclinedCardNamesItsTerminalAndLeavesTheOrderOpen) {
  cardAnswer = TerminalResult::failure(AppTerminalTypeProvider::none, QStringLiteral("Declined"));
  checkoutAndPayByCard();
  const auto* failed = last<KioskPaymentFailureByCardState>();
  ASSERT_NE(failed, nullptr);
  EXPECT_TRUE(failed->message.startsWith(QStringLiteral("Declined\nTerminal: ")))
      << failed->message.toStdString();
  EXPECT_FALSE(updatedOrder().is_object()) << "nothing is stored for a declined card";
  EXPECT_TRUE(kitchen.isEmpty());
  // The step stays where the order was created, so a retry starts again with the sale.
  EXPECT_EQ(bloc->networkRequestType, NetworkRequestType::addOrder);
}

// A card charged and then refused by the fiscal service is not lost: the
// order is stored closed with the terminal's payment and the refusal shown.
TEST_F(KioskCheckoutTest, AFiscalRefusalAfterAnApprovedCardStillStoresThePayment) {
  fiscalApproves = false;
  checkoutAndPayByCard();
  const auto* failed = last<KioskPaymentFailureByCardState>();
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->message, QStringLiteral("Fiscal printer offline"));
  const Json stored = updatedOrder();
  ASSERT_TRUE(stored.is_object()) << "the charged card's payment reached the back office";
  ASSERT_EQ(stored["t_order_price_type"].size(), 1u);
  EXPECT_NE(json::textForm(stored["t_order_price_type"][0]["payment_data"]).indexOf(QStringLiteral("pp-1")),
            -1);
  // The step has moved past the sale though the payment as a whole failed. This is what keeps a
  // retry from charging the card again.
  EXPECT_EQ(bloc->networkRequestType, NetworkRequestType::terminal);
  EXPECT_FALSE(last<KioskOrderPaymentSuccessState>());
}

// A retry after a declined card sells again; only an approved sale makes a
// payment row, and a second decline shows the terminal's message alone.
TEST_F(KioskCheckoutTest, ARetryAfterADeclineSellsAgainAndPaysWithANewRowAndItsFiscalReceipt) {
  bloc->tipId = QStringLiteral("1");
  cardAnswer = TerminalResult::failure(AppTerminalTypeProvider::none, QStringLiteral("Declined"));
  checkoutAndPayByCard(2);
  // cardAnswer is still the refusal, so the terminal made for this retry declines as well.
  retryLastCardFailure(2);
  const auto* again = last<KioskPaymentFailureByCardState>();
  ASSERT_NE(again, nullptr);
  // An exact match: the first failure adds a "Terminal:" line to the message and the retry does
  // not.
  EXPECT_EQ(again->message, QStringLiteral("Declined"));
  EXPECT_DOUBLE_EQ(again->tip, 2);
  EXPECT_EQ(requestsEndingWith("/updateOrder"), 0) << "nothing is stored for a declined card";
  EXPECT_EQ(bloc->networkRequestType, NetworkRequestType::addOrder);

  cardAnswer.result = TransactionResult::success;
  cardAnswer.data = Json{{"sale", Json{{"deviceid", "pp-2"}}}};
  // The tip changes from 2 to 0 between attempts, and the amounts below must follow the retry and
  // not the first attempt.
  retryLastCardFailure(0);
  const auto* paid = last<KioskOrderPaymentSuccessState>();
  ASSERT_NE(paid, nullptr);
  ASSERT_TRUE(last<KioskWaitingForPaymentState>());
  // Two declined sales and the approved one.
  ASSERT_EQ(charged.size(), 3u) << "a sale for each attempt";
  EXPECT_DOUBLE_EQ(charged.back()->asked.mainAmt, 25) << "a retry tip of 0 adds nothing";
  const Json rows = updatedOrder()["t_order_price_type"];
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(paid->paymentId, json::textForm(rows[0]["id"]));
  EXPECT_FALSE(paid->paymentId.isEmpty());
  EXPECT_DOUBLE_EQ(rows[0]["tip_amount"].get<double>(), 0) << "the tip of 0 is stored, not left out";
  EXPECT_EQ(json::textForm(rows[0]["tip_id"]), QStringLiteral("1"));
  // One amount for three sales: a declined card never gets as far as the fiscal service.
  EXPECT_EQ(fiscalAmounts, std::vector<double>{25}) << "the approved retry has its fiscal receipt";
  EXPECT_NE(json::textForm(rows[0]["payment_data"]).indexOf(QStringLiteral("F-1")), -1);
  EXPECT_EQ(kitchen.size(), 1);
}

// A retry resumes from what the failed attempt reached; a card already
// charged is never charged again, whichever step failed after it.
TEST_F(KioskCheckoutTest, ARetryAfterTheCardWasChargedNeverSellsAgain) {
  struct Case {
    const char* name;
    bool fiscalRefuses;
    bool pushFails;
    const char* firstFailure;
    int storedAgain;  // "/updateOrder" calls of the retry
  };
  // After a fiscal refusal the order is stored again by the retry. When only the push failed the
  // order was already stored in full, so the retry makes no updateOrder call.
  const Case cases[] = {
      {"fiscal refusal", true, false, "Fiscal printer offline", 1},
      {"order-out push refused", false, true, "Remote Exception: Channel closed", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has already run SetUp for the first row; from the second on, the case
    // needs a fresh start.
    if (&c != cases) restartKioskCheckoutCase();
    fiscalApproves = !c.fiscalRefuses;
    // A channel id is needed for the push to happen at all; with an empty one the order-out step
    // sends nothing.
    orderOutChannel = QStringLiteral("77");
    if (c.pushFails)
      server.reply(QStringLiteral("/api/v1.9/orderOutChannelPushOrder"),
                   Json{{"success", false}, {"message", "Channel closed"}});
    checkoutAndPayByCard();
    const auto* failed = last<KioskPaymentFailureByCardState>();
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->message.startsWith(QLatin1String(c.firstFailure))) << failed->message.toStdString();
    if (c.pushFails)
      EXPECT_NE(failed->message.indexOf(QStringLiteral(". HTTP: /orderOutChannelPushOrder")), -1);
    EXPECT_TRUE(kitchen.isEmpty()) << "the ticket waits for the order to reach the channel";

    // Both causes of failure are lifted for either row, so the retry can run to its end.
    server.removeHandler(QStringLiteral("/api/v1.9/orderOutChannelPushOrder"));
    fiscalApproves = true;
    retryLastCardFailure(0);
    const auto* paid = last<KioskOrderPaymentSuccessState>();
    ASSERT_NE(paid, nullptr);
    EXPECT_TRUE(last<KioskWaitingForPaymentState>());
    // Still the one terminal of the first attempt: the retry did not even ask for a second.
    EXPECT_EQ(charged.size(), 1u) << "no second sale";
    EXPECT_EQ(requestsEndingWith("/updateOrder"), c.storedAgain);
    // Storing again must not add a second payment row for the single charge.
    if (c.storedAgain) EXPECT_EQ(updatedOrder()["t_order_price_type"].size(), 1u);
    // The helper cleared the requests before the retry, so this is the retry's own push and not
    // the refused one.
    EXPECT_EQ(requestsEndingWith("/orderOutChannelPushOrder"), 1);
    EXPECT_EQ(kitchen.size(), 1) << "the retry prints the ticket the first attempt had not";

    // One more retry has nothing left to do: no sale, no push, no ticket.
    RepayOrder more;
    // Copied before the states are cleared, as paid points into them.
    more.order = paid->order;
    server.clearRequests();
    states.clear();
    bloc->add(more);
    spinUntil(
        [&] { return last<KioskOrderPaymentSuccessState>() || last<KioskPaymentFailureByCardState>(); });
    EXPECT_TRUE(last<KioskOrderPaymentSuccessState>());
    EXPECT_EQ(charged.size(), 1u);
    EXPECT_EQ(requestsEndingWith("/orderOutChannelPushOrder"), 0);
    EXPECT_EQ(kitchen.size(), 1);
  }
}

TEST_F(KioskCheckoutTest, ASecondRetryTapWhileTheFirstRunsChargesNothing) {
  cardAnswer = TerminalResult::failure(AppTerminalTypeProvider::none, QStringLiteral("Declined"));
  checkoutAndPayByCard();
  RepayOrder retry;
  // This order comes from the declined attempt, so a retry really has a sale to make and a doubled
  // one would show.
  retry.order = last<KioskPaymentFailureByCardState>()->order;
  cardAnswer.result = TransactionResult::success;
  cardAnswer.data = Json{{"sale", Json{{"deviceid", "pp-2"}}}};
  states.clear();
  bloc->add(retry);
  // Added with no wait in between, so it arrives while the first retry is still running.
  bloc->add(retry);
  spinUntil([&] { return last<KioskOrderPaymentSuccessState>() || last<KioskPaymentFailureByCardState>(); });
  // Lets events still waiting in the queue run, so that a late second charge would show up in the
  // counts below.
  QTest::qWait(0);
  ASSERT_NE(last<KioskOrderPaymentSuccessState>(), nullptr);
  EXPECT_EQ(charged.size(), 2u) << "the first attempt and one retry";
  // The declined first attempt stored nothing, so this one request is the retry's.
  EXPECT_EQ(requestsEndingWith("/updateOrder"), 1);
}

TEST_F(KioskCheckoutTest, ARetryOfAStoredOrderWithoutAChannelSucceedsWithoutTheTerminal) {
  // Puts the bloc straight at the step after storing, without paying first. With no channel set, a
  // retry from here has nothing left to send.
  bloc->networkRequestType = NetworkRequestType::updateOrder;
  RepayOrder retry;
  retry.order.dOrder.id = QStringLiteral("501");
  bloc->add(retry);
  spinUntil([&] { return last<KioskOrderPaymentSuccessState>() || last<KioskPaymentFailureByCardState>(); });
  // Fatal, because the next line reads the state before the last one.
  ASSERT_GE(states.size(), 2u);
  EXPECT_TRUE(states[states.size() - 2].is<KioskWaitingForPaymentState>());
  const auto* paid = last<KioskOrderPaymentSuccessState>();
  ASSERT_NE(paid, nullptr);
  // The payment id comes from a payment row, and this order was made without one.
  EXPECT_TRUE(paid->paymentId.isEmpty());
  EXPECT_TRUE(charged.empty());
  EXPECT_TRUE(server.requests().empty());
}

// Paying at the counter after a card failure: an open order is stored as
// it is for the cashier; an order the card has paid is not owed again.
TEST_F(KioskCheckoutTest, PayingAtTheCounterAfterACardFailureStoresWhatTheOrderOwes) {
  struct Case {
    const char* name;
    bool declined;
    bool fiscalRefuses;
    bool storingFails;
    int stored;  // "/updateOrder" calls
  };
  // The middle row expects 1 as well, since the count is of requests sent and not of orders
  // stored.
  const Case cases[] = {
      {"declined card", true, false, false, 1},
      {"declined card, storing refused", true, false, true, 1},
      {"charged card, fiscal refusal", false, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != cases) restartKioskCheckoutCase();
    if (c.declined)
      cardAnswer = TerminalResult::failure(AppTerminalTypeProvider::none, QStringLiteral("Declined"));
    fiscalApproves = !c.fiscalRefuses;
    checkoutAndPayByCard();
    // Taken as a copy now, because the payment below clears the states the failure lives in.
    const QString orderId = last<KioskPaymentFailureByCardState>()->order.dOrder.id;
    if (c.storingFails)
      server.reply(QStringLiteral("/api/v1.9/updateOrder"), Json{{"message", "The shift is closed"}}, 400);
    payLastCardFailureAtCounter();
    // The states were cleared just before, so the first one belongs to the counter payment:
    // progress is shown before anything is stored.
    EXPECT_TRUE(states.front().is<KioskMenuInProgressState>());
    EXPECT_EQ(requestsEndingWith("/updateOrder"), c.stored);
    EXPECT_EQ(charged.size(), 1u) << "the counter never charges the card";
    if (c.storingFails) {
      const auto* failure = last<KioskMenuFailureState>();
      ASSERT_NE(failure, nullptr);
      // The server's own words, not a fixed sentence.
      EXPECT_EQ(failure->message, QStringLiteral("Order is not updated: The shift is closed"));
      // The checks below read a stored order and an outcome of success, which this row does not
      // have.
      continue;
    }
    const Json stored = updatedOrder();
    if (c.declined) {
      const auto* submitted = last<KioskOrderSubmittedState>();
      ASSERT_NE(submitted, nullptr);
      // The type still says card, the way the guest first chose; isPayAtCounter is what tells that
      // the money is now due at the counter.
      EXPECT_EQ(submitted->type, OrderSubmitType::payCard);
      EXPECT_TRUE(submitted->isPayAtCounter);
      EXPECT_EQ(submitted->order.dOrder.id, orderId);
      EXPECT_NE(json::textForm(stored["d_order"]["closed"]), QStringLiteral("1"))
          << "left open for the cashier";
      EXPECT_TRUE(stored["t_order_price_type"].empty());
      EXPECT_TRUE(kitchen.isEmpty());
    } else {
      // fiscalApproves is still false in this row, so a charged order can be closed here without
      // an approved receipt.
      const auto* paid = last<KioskOrderPaymentSuccessState>();
      ASSERT_NE(paid, nullptr) << "a paid order is not sent to the counter";
      ASSERT_EQ(stored["t_order_price_type"].size(), 1u);
      EXPECT_EQ(paid->paymentId, json::textForm(stored["t_order_price_type"][0]["id"]));
      EXPECT_EQ(kitchen.size(), 1);
    }
  }
}

TEST_F(KioskCheckoutTest, PayingAtTheCounterAfterTheStoringSucceededCallsNothing) {
  // Says that the order is already stored, so sending the guest to the counter needs no request
  // and goes straight to the submitted state.
  bloc->networkRequestType = NetworkRequestType::updateOrder;
  PayAtCounter counter;
  counter.order.dOrder.id = QStringLiteral("502");
  bloc->add(counter);
  spinUntil([&] { return last<KioskOrderSubmittedState>() != nullptr; });
  const auto* submitted = last<KioskOrderSubmittedState>();
  ASSERT_NE(submitted, nullptr);
  EXPECT_TRUE(submitted->isPayAtCounter);
  EXPECT_EQ(submitted->type, OrderSubmitType::payCard);
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
