/*
 * Runs edit events through the order engine against a scripted server and checks what each one
 * leaves behind. A test opens an order, queues an event with add, waits with spinUntil or waitFor,
 * lets the rest finish with settle, and then compares the JSON sent, the rows in reasons, the
 * emitted states and the fields of bloc. Two switches steer the outcome: dialogs->grant decides
 * whether the asked right is given, and server.reply or server.kill decides whether a store
 * succeeds. The recorded lists grow during a test, so they are cleared wherever a later count must
 * cover one step only.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "domain/order/order_line_operations_fixture.h"

namespace {

class OrderEditsTest : public OrderLineOperationsTest {
 protected:
  // A stored order "6101" with a line "61011" of item 2000, quantity 3,
  // carrying one modifier of two units each.
  void openStoredWithModifier(double discountAmount = 0) {
    TOrder line = lineOf(QStringLiteral("61011"), QStringLiteral("6101"), QStringLiteral("2000"), 3);
    line.printed = 1;
    line.discountamount = discountAmount;
    // The modifier's quantity covers the whole line: 3 units of the parent times unit_quantity 2
    // gives 6. Voiding one parent unit must therefore take 2 off it.
    TOrder modifier = lineOf(QStringLiteral("61012"), QStringLiteral("6101"), QStringLiteral("2003"), 6);
    modifier.parentid = QStringLiteral("61011");
    modifier.unit_quantity = 2;
    openStored(QStringLiteral("6101"), {line, modifier});
  }

  // Returns a copy, so an event built from it carries the line as it was at that moment. A missing
  // line gives a default TOrder instead of a null dereference.
  TOrder storedLine() {
    const TOrder* line = bloc->getTorderFromSeat(QStringLiteral("61011"));
    return line ? *line : TOrder{};
  }
};

TEST_F(OrderEditsTest, ChangingToPickUpStoresThePartialHeaderAndTheAuditReason) {
  openStored(QStringLiteral("6001"));
  add(OrderEventChangeOrderType{DOrderType::pickUp});
  // The request and the audit row are recorded separately, so the wait covers both before anything
  // is counted.
  spinUntil([&] { return !updates().isEmpty() && !reasons->rows.empty(); });
  settle();
  ASSERT_EQ(updates().size(), 1);
  const Json header = updates().front().json()["d_order"];
  std::vector<std::string> keys;
  for (const auto& [key, value] : header.items()) keys.push_back(key);
  // Comparing the whole key list proves the header is partial: one extra field in the update would
  // fail here.
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "objectid", "order_type"}));
  // Pick up gives up the table, and the empty text has to be sent for the server to learn of it. A
  // change to dine in leaves the key out instead, as the next test checks.
  EXPECT_EQ(header["objectid"], "");
  EXPECT_EQ(header["order_type"], "4");
  ASSERT_EQ(reasons->rows.size(), 1u);
  EXPECT_EQ(reasons->rows.front().type, RTableDetailType::changeOrderType);
  EXPECT_EQ(reasons->rows.front().rowId, "6001");
  EXPECT_EQ(reasons->rows.front().reason, "Dine in --> Pick up");
  EXPECT_EQ(bloc->dOrder.order_type, DOrderType::pickUp);
  EXPECT_EQ(bloc->dOrder.objectid, "");
  EXPECT_EQ(dialogs->asked, QStringList{"pos.order.change_type"});
}

TEST_F(OrderEditsTest, ADineInOrderKeepsItsTableThroughTheDiningOption) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    const char* name;
    DOrderType stored;
    DOrderType picked;
    // Whether the pick should cause an update and an audit row. When false, reason is not
    // compared.
    bool sent;
    const char* reason;
  };
  const Case cases[] = {
      {"dine in picked again", DOrderType::tableService, DOrderType::tableService, false, ""},
      {"a to-go order made dine in", DOrderType::togo, DOrderType::tableService, true, "To Go --> Dine in"},
  };
  // Each case gets its own stored order, 6301 and then 6302, so the first case's change cannot
  // colour the second.
  int next = 6301;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QString::number(next++);
    storeOrder(id, c.stored);
    add(loadOf(id, c.stored));
    waitFor<OrderLoaded>();
    // Opening a stored order sends an update of its own. It is awaited here so that it falls
    // before clearRequests and is not counted as the type change.
    spinUntil([&] { return !updates().isEmpty(); });
    settle();
    states.clear();
    server.clearRequests();
    reasons->rows.clear();
    dialogs->asked.clear();
    const QString table = bloc->dOrder.objectid;
    ASSERT_FALSE(table.isEmpty());

    add(OrderEventChangeOrderType{c.picked});
    // Waiting for an update that should not come would never be satisfied, so the unchanged case
    // relies on settle alone.
    if (c.sent) spinUntil([&] { return !updates().isEmpty() && !reasons->rows.empty(); });
    settle();
    EXPECT_EQ(bloc->dOrder.order_type, c.picked);
    EXPECT_EQ(bloc->dOrder.objectid, table);
    ASSERT_EQ(updates().size(), c.sent ? 1 : 0);
    // The key must be absent, not empty: an empty objectid is what takes an order off its table.
    if (c.sent) EXPECT_FALSE(updates().front().json()["d_order"].contains("objectid"));
    ASSERT_EQ(reasons->rows.size(), c.sent ? 1u : 0u);
    if (c.sent) EXPECT_EQ(reasons->rows.front().reason, c.reason);
  }
}

TEST_F(OrderEditsTest, AFailedOrRefusedTypeChangeLeavesTheOrderAsItWas) {
  openStored(QStringLiteral("6002"));
  const QString table = bloc->dOrder.objectid;
  // First the right is refused, which must stop the change before any request is made.
  dialogs->grant = false;
  add(OrderEventChangeOrderType{DOrderType::pickUp});
  settle();
  EXPECT_TRUE(updates().isEmpty());

  dialogs->grant = true;
  server.reply("/api/v1.9/updateOrder", Json{{"error", true}, {"message", "down"}}, 500);
  add(OrderEventChangeOrderType{DOrderType::pickUp});
  const auto failures = waitFor<OrderFailure>();
  // The states were not cleared after the refused attempt, so a count of one also shows that the
  // refusal raised no failure.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures.front()->message, "Order is not updated: down");
  // The type, the table and the changed flag must still hold their old values after a failed
  // store, and no audit row may exist for a change that did not happen.
  EXPECT_EQ(bloc->dOrder.order_type, DOrderType::tableService);
  EXPECT_EQ(bloc->dOrder.objectid, table);
  EXPECT_FALSE(bloc->orderTypeChanged);
  EXPECT_TRUE(reasons->rows.empty());

  // Without an answer the page says which server cannot be reached and why.
  AppLocalizations::instance().load(QStringLiteral("en"));
  server.kill();
  // Drops the failure of the previous step, so that the count below covers only the unanswered
  // request.
  states.clear();
  add(OrderEventChangeOrderType{DOrderType::pickUp});
  const auto unanswered = waitFor<OrderFailure>();
  ASSERT_EQ(unanswered.size(), 1u);
  EXPECT_EQ(unanswered.front()->message, "Cannot reach the back office: the server refused the connection.");
  EXPECT_EQ(bloc->dOrder.order_type, DOrderType::tableService);
  EXPECT_FALSE(bloc->orderTypeChanged);
  EXPECT_TRUE(reasons->rows.empty());
  ASSERT_TRUE(server.restart());
}

// The note is replaced only when the order is to go and the id is found among bloc->clients. The
// client id itself is taken in all three cases: "99" is unknown, yet it ends up in clientid while
// the note stays "kept".
TEST_F(OrderEditsTest, AClientOfAToGoOrderWritesItsNameAndPhoneIntoTheNote) {
  openNewOrder();
  SClient ann;
  ann.id = QStringLiteral("41");
  ann.name = QStringLiteral("Ann");
  ann.phone = QStringLiteral("555-01");
  struct Case {
    const char* name;
    DOrderType type;
    QString clientId;
    QString note;
  };
  const Case cases[] = {
      {"to go, known client", DOrderType::togo, "41", "Client name: Ann Client phone: 555-01"},
      {"to go, unknown client", DOrderType::togo, "99", "kept"},
      {"table service", DOrderType::tableService, "41", "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bloc->clients = {ann};
    // Type and note are set anew in each turn, because the first case overwrites the note that the
    // later ones expect to find untouched.
    bloc->dOrder.order_type = c.type;
    bloc->dOrder.note = QStringLiteral("kept");
    addAndReload(OrderEventClientChanged{c.clientId});
    EXPECT_EQ(bloc->dOrder.note, c.note);
    EXPECT_EQ(bloc->dOrder.clientid, c.clientId);
    EXPECT_EQ(bloc->lastClientId, c.clientId);
  }
}

// A void is a new negative line that points at the original through refuse_id; the original line
// is not reduced.
TEST_F(OrderEditsTest, VoidingOneUnitOfAStoredLineSendsAVoidAndItsAuditRowOnceStored) {
  openStoredWithModifier();
  add(OrderEventTOrderDecremented{storedLine(), 1.0, QStringLiteral("Remove item")});
  spinUntil([&] { return !updates().isEmpty() && !reasons->rows.empty(); });
  waitFor<OrderLoaded>();  // the stored order, loaded again
  settle();
  ASSERT_FALSE(updates().isEmpty());
  // The void travels once, in whichever save carries it.
  std::vector<Json> lines;
  for (const RecordedRequest& update : updates()) {
    const Json body = update.json();
    // An update may carry a header without lines, so a missing t_order is read as an empty array.
    for (const Json& line : body.value("t_order", Json::array())) lines.push_back(line);
  }
  std::vector<Json> voids;
  for (const Json& line : lines) {
    if (line["refuse_id"] == "61011") voids.push_back(line);
  }
  ASSERT_EQ(voids.size(), 1u);
  EXPECT_EQ(voids.front()["quantity"], "-1.0");
  EXPECT_EQ(voids.front()["note"], "Remove item");
  EXPECT_EQ(voids.front()["printed"], "1");
  bool voidModifier = false;
  for (const Json& line : lines) {
    // The modifier's void must refer to the original modifier by refuse_id and hang under the new
    // void line by parentid. With one unit voided at two modifier units each, its quantity is
    // -2.0.
    if (line["refuse_id"] == "61012" && line["parentid"] == voids.front()["id"]) {
      voidModifier = true;
      EXPECT_EQ(line["quantity"], "-2.0");
    }
  }
  EXPECT_TRUE(voidModifier);
  ASSERT_EQ(reasons->rows.size(), 1u);
  EXPECT_EQ(reasons->rows.front().type, RTableDetailType::removeItem);
  EXPECT_EQ(RTableDetailTypes::tableName(reasons->rows.front().type), "t_order");
  EXPECT_EQ(RTableDetailTypes::keyName(reasons->rows.front().type), "remove_item");
  EXPECT_EQ(reasons->rows.front().rowId, "61011");
  // The stored line still says 3 after the reload; the remaining 2 units come from 3 and the
  // separate -1.
  EXPECT_EQ(storedLine().quantity, 3);
  EXPECT_EQ(kitchen->tickets, QStringList{"6101"});
}

// The discount of 3 on 3 units is 1 per unit. The void line carries -1 and the original keeps 3,
// so the two units left still have a discount of 2 between them.
TEST_F(OrderEditsTest, VoidingOneUnitOfADiscountedLineKeepsTheDiscountOfTheOtherUnits) {
  openStoredWithModifier(3);
  add(OrderEventTOrderDecremented{storedLine(), 1.0, QStringLiteral("Remove item")});
  spinUntil([&] { return !updates().isEmpty(); });
  waitFor<OrderLoaded>();
  settle();
  EXPECT_EQ(storedLine().discountamount, 3);
  const Json lines = updates().front().json()["t_order"];
  for (const Json& line : lines) {
    if (line["refuse_id"] == "61011") EXPECT_DOUBLE_EQ(line["discountamount"].get<double>(), -1);
  }
}

TEST_F(OrderEditsTest, AVoidIsNeitherSentWithoutTheRightNorAuditedWhenItsStoreFails) {
  openStoredWithModifier();
  dialogs->grant = false;
  add(OrderEventTOrderDecremented{storedLine(), 1.0, QStringLiteral("Remove item")});
  settle();
  EXPECT_EQ(dialogs->asked, QStringList{"pos.order.allow_remove_items"});
  // A refused void must not leave a negative line in the tab either.
  EXPECT_EQ(linesOfTab(0).size(), 1u);
  EXPECT_TRUE(updates().isEmpty());

  dialogs->grant = true;
  server.reply("/api/v1.9/updateOrder", Json{{"error", true}, {"message", "down"}}, 500);
  add(OrderEventTOrderDecremented{storedLine(), 1.0, QStringLiteral("Remove item")});
  waitFor<OrderFailure>();
  settle();
  // The request did go out, yet there is no audit row and no kitchen ticket: both wait for the
  // store to succeed.
  EXPECT_FALSE(updates().isEmpty());
  EXPECT_TRUE(reasons->rows.empty());
  EXPECT_TRUE(kitchen->tickets.isEmpty());
  server.removeHandler("/api/v1.9/updateOrder");
}

// A void that was not stored says why in words: the server's own where it
// answered an error, which server and why where it did not answer.
TEST_F(OrderEditsTest, AVoidThatWasNotStoredSaysWhy) {
  openStoredWithModifier();
  dialogs->grant = true;
  struct Case {
    const char* name;
    // Runs just before the event, so the order is opened while the server still works and only the
    // void meets the failure.
    std::function<void()> script;
    QString shown;
  };
  // The killed server has to be the last case, since it is restarted only after the loop.
  const Case cases[] = {
      {"the server answered an error",
       [this] { server.reply("/api/v1.9/updateOrder", Json{{"error", true}, {"message", "down"}}, 500); },
       "Order is not updated: down"},
      {"the back office does not answer", [this] { server.kill(); },
       "Cannot reach the back office: the server refused the connection."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    states.clear();
    c.script();
    // The line is read again in each turn; a failed void must leave it in place for the next case
    // to use.
    add(OrderEventTOrderDecremented{storedLine(), 1.0, QStringLiteral("Remove item")});
    const auto failures = waitFor<OrderFailure>();
    settle();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures.front()->message, c.shown);
    EXPECT_TRUE(reasons->rows.empty());
  }
  ASSERT_TRUE(server.restart());
}

// Calls OrderOperations directly, without the engine, because the subject is the returned bool:
// true once the server has stored the change, false when it answers an error.
TEST_F(OrderEditsTest, TheClientAndNoteOfAStoredOrderReportWhetherTheServerStoredThem) {
  storeOrder(QStringLiteral("6102"));
  DOrder header = run(sl<GetRemoteOrder>()->handle(QStringLiteral("6102"))).order->dOrder;
  OrderOperations operations(sl<UpdateRemoteOrder>(), sl<GetLocalClients>(), reasons);
  EXPECT_TRUE(run(operations.updateOrderNote(header, QStringLiteral("window seat"))));
  EXPECT_EQ(orders().order(QStringLiteral("6102"))["d_order"]["note"], "window seat");
  EXPECT_TRUE(run(operations.changeOrderClient(header, QStringLiteral("1"))));

  server.reply("/api/v1.9/updateOrder", Json{{"error", true}, {"message", "down"}}, 500);
  EXPECT_FALSE(run(operations.updateOrderNote(header, QStringLiteral("lost"))));
  EXPECT_FALSE(run(operations.changeOrderClient(header, QStringLiteral("2"))));
  EXPECT_FALSE(run(operations.changeOrderType(header, DOrderType::pickUp)));
  // The failed type change must not be audited.
  EXPECT_TRUE(reasons->rows.empty());
  server.removeHandler("/api/v1.9/updateOrder");
}

TEST_F(OrderEditsTest, WithAnOrderDiscountATakeOffOnlyAsksToRemoveTheDiscount) {
  openStoredWithModifier();
  // Set on the engine's header only. The discount belongs to the whole order, unlike the line
  // discount that openStoredWithModifier can set.
  bloc->dOrder.discountamount = 5;
  add(OrderEventTOrderDecremented{storedLine(), 1.0, QStringLiteral("Remove item")});
  spinUntil([&] { return !dialogs->snackBars.isEmpty(); });
  settle();
  EXPECT_EQ(dialogs->snackBars, QStringList{"Please, firstly remove order discount to make remove items"});
  EXPECT_EQ(linesOfTab(0).size(), 1u);
  EXPECT_TRUE(updates().isEmpty());
  // The message goes through the dialogs alone; the engine emits neither a failure nor a reload.
  EXPECT_TRUE(states.empty());
}

// Traces the stock: 5 units with 4 left in stock, 3 taken off, gives 2 units and a stock of 7.
// Taking off the last 2 removes the line instead of leaving it at zero.
TEST_F(OrderEditsTest, TakingUnitsOffAnUnsavedLineReturnsThemToItsStock) {
  openNewOrder();
  TOrder line = lineOf(QStringLiteral("1"), QString(), QStringLiteral("2000"), 5);
  line.stockQuantity = 4;
  bloc->tabs.seatOrders[0].push_back(line);
  addAndReload(OrderEventTOrderDecremented{line, 3.0, QStringLiteral("Remove item")});
  ASSERT_EQ(linesOfTab(0).size(), 1u);
  EXPECT_EQ(linesOfTab(0).front().quantity, 2);
  EXPECT_EQ(linesOfTab(0).front().stockQuantity, 7);
  // The line is read again from the tab, so the event carries the reduced quantity and not the
  // original 5.
  addAndReload(OrderEventTOrderDecremented{linesOfTab(0).front(), 2.0, QStringLiteral("Remove item")});
  EXPECT_TRUE(linesOfTab(0).empty());
}

TEST_F(OrderEditsTest, ATypedPriceIsTheLinePriceAndFreesItsModifiers) {
  openNewOrder();
  TOrder line = lineOf(QStringLiteral("1"), QString(), QStringLiteral("2000"), 2);
  line.modifiers = {lineOf(QStringLiteral("2"), QString(), QStringLiteral("2003"), 2),
                    lineOf(QStringLiteral("3"), QString(), QStringLiteral("2002"), 2)};
  bloc->tabs.seatOrders[0].push_back(line);
  addAndReload(OrderEventTOrderPriceChanged{QStringLiteral("1"), QStringLiteral("12.5")});
  TOrder priced = linesOfTab(0).front();
  EXPECT_EQ(priced.price, 12.5);
  // The typed price is per unit: 12.5 times quantity 2 is 25. The modifiers drop to 0, so they add
  // nothing on top of it.
  EXPECT_EQ(priced.priceAmount, 25);
  for (const TOrder& modifier : priced.modifiers) EXPECT_EQ(modifier.price, 0);
  EXPECT_TRUE(bloc->isChanged);

  dialogs->grant = false;
  add(OrderEventTOrderPriceChanged{QStringLiteral("1"), QStringLiteral("3")});
  settle();
  EXPECT_EQ(linesOfTab(0).front().price, 12.5);
  EXPECT_EQ(dialogs->asked.last(), "pos.order.allow_change_price_item");

  dialogs->grant = true;
  states.clear();
  // The price arrives as text. Text that is not a number gives a failure even with the right
  // granted, and the price set earlier stays.
  add(OrderEventTOrderPriceChanged{QStringLiteral("1"), QStringLiteral("abc")});
  const auto failures = waitFor<OrderFailure>();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures.front()->status, CustomStatusType::failure);
  EXPECT_EQ(linesOfTab(0).front().price, 12.5);
}

}  // namespace
