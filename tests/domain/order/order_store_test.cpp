#include <gtest/gtest.h>

#include "domain/order/delivery_hand_over.h"
#include "domain/order/order_line_operations_fixture.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

class OrderStoreTest : public OrderLineOperationsTest {
 protected:
  // A new order with one unsaved line of item 2000 (6.5).
  void openWithLine(const QStringList& labels = {QStringLiteral("1")}) {
    openNewOrder();
    bloc->tabs.seatLabels = labels;
    for (int tab = 0; tab < labels.size(); ++tab) bloc->tabs.seatOrders[tab];
    addAndReload(EventTOrderAdded{item(QStringLiteral("2000")), {}, std::nullopt});
    server.clearRequests();
    states.clear();
  }

  OrderEventSubmitted submitOf() {
    OrderEventSubmitted event;
    event.tableId = QStringLiteral("101");
    event.orderType = DOrderType::tableService;
    return event;
  }

  static std::vector<qint64> marksOf(const Json& lines) {
    std::vector<qint64> marks;
    for (const Json& line : lines) marks.push_back(QString::fromStdString(line["printed"].get<std::string>()).toLongLong());
    return marks;
  }
};

TEST_F(OrderStoreTest, ANewOrderIsCreatedAndSentToTheKitchen) {
  openWithLine();
  add(submitOf());
  const auto submitted = waitFor<OrderSubmittedSuccessfully>();
  ASSERT_EQ(submitted.size(), 1u);
  waitFor<OrderLoaded>();
  settle();
  ASSERT_EQ(creates().size(), 1);
  const Json body = creates().front().json();
  const QString id = QString::fromStdString(body["d_order"]["id"].get<std::string>());
  const Json stored = orders().order(id)["d_order"];
  const QString idout = stored["idout"].is_string() ? QString::fromStdString(stored["idout"].get<std::string>()) : "";
  EXPECT_EQ(submitted.front()->orderNumber, idout.isEmpty() || idout == "null" ? id : idout);
  EXPECT_EQ(marksOf(body["t_order"]), std::vector<qint64>{1});
  EXPECT_EQ(kitchen->tickets, QStringList{id});
  EXPECT_FALSE(bloc->isChanged);
  EXPECT_EQ(bloc->dOrder.id, id);
}

// Item 2000 (6.50) carries the venue's VAT of 10 % included in its price:
// the row the back office stores must say how much of the price is tax.
TEST_F(OrderStoreTest, AnIncludedTaxReachesTheBackOfficeWithItsShareOfThePrice) {
  openWithLine();
  add(submitOf());
  ASSERT_EQ(waitFor<OrderSubmittedSuccessfully>().size(), 1u);
  waitFor<OrderLoaded>();
  settle();
  ASSERT_EQ(creates().size(), 1);
  const Json body = creates().front().json();
  ASSERT_EQ(body["t_order"].size(), 1u);
  const Json& line = body["t_order"][0];
  ASSERT_EQ(line["t_order_tax"].size(), 1u);
  const Json& tax = line["t_order_tax"][0];
  EXPECT_EQ(tax["included"], "1");
  EXPECT_DOUBLE_EQ(tax["tax_amount"].get<double>(), 0.59);  // 6.50 * 10 / 110
}

TEST_F(OrderStoreTest, APrintThatClosesSendsEveryLineAndLeavesForTheTables) {
  openWithLine();
  add(OrderEventPrint{QStringLiteral("101"), DOrderType::tableService, true, true, std::nullopt});
  const auto left = waitFor<OrderNavigateToTables>();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left.front()->printBill);
  ASSERT_EQ(creates().size(), 1);
  EXPECT_EQ(marksOf(creates().front().json()["t_order"]), std::vector<qint64>{1});
  EXPECT_EQ(kitchen->tickets, QStringList{bloc->dOrder.id});
  EXPECT_TRUE(of<OrderSubmittedSuccessfully>().empty());
}

TEST_F(OrderStoreTest, ASaveStoresWithoutSendingAndLoadsTheOrderAgain) {
  openWithLine();
  add(OrderSaveEvent{QStringLiteral("101"), DOrderType::tableService, false, std::nullopt});
  const auto loaded = waitFor<OrderLoaded>();
  settle();
  ASSERT_EQ(creates().size(), 1);
  EXPECT_EQ(marksOf(creates().front().json()["t_order"]), std::vector<qint64>{0});
  EXPECT_TRUE(kitchen->tickets.isEmpty());
  EXPECT_TRUE(loaded.front()->savingOrderWithoutSending);
  EXPECT_FALSE(bloc->isChanged);
  EXPECT_EQ(bloc->operationType, OrderOperationType::update);
}

TEST_F(OrderStoreTest, TheGuestCountFollowsTheSeatTabs) {
  struct Case {
    QStringList labels;
    qint64 guests;
  };
  const Case cases[] = {{{"center", "1", "2"}, 2}, {{"center", "1", "2", "3"}, 3}, {{"1"}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.labels.join(',').toStdString());
    bloc = makeOperationsBloc();
    openWithLine(c.labels);
    add(submitOf());
    spinUntil([&] { return !creates().isEmpty(); });
    ASSERT_EQ(creates().size(), 1);
    EXPECT_EQ(creates().front().json()["d_order"]["guestcount"], c.guests);
    waitFor<OrderLoaded>();
    settle();
  }
}

TEST_F(OrderStoreTest, SavingWithoutSendingLeavesTheLinesUnsentAndPrintsNothing) {
  openWithLine();
  OrderEventSubmitted submit = submitOf();
  submit.savingOrderWithoutSending = true;
  add(submit);
  spinUntil([&] { return !creates().isEmpty(); });
  waitFor<OrderLoaded>();
  settle();
  EXPECT_EQ(marksOf(creates().front().json()["t_order"]), std::vector<qint64>{0});
  EXPECT_TRUE(kitchen->tickets.isEmpty());
}

TEST_F(OrderStoreTest, AFailedCreateKeepsTheOrderOnScreenAndTheRetryIsTheSameOrder) {
  openWithLine();
  server.reply("/api/v1.9/addOrder", Json{{"error", true}, {"message", "Database is busy"}}, 500);
  add(submitOf());
  const auto failures = waitFor<OrderFailure>();
  settle();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(of<OrderSubmittedSuccessfully>().empty());
  EXPECT_TRUE(of<OrderLoaded>().empty());  // no load, no navigation
  EXPECT_TRUE(bloc->isChanged);
  ASSERT_EQ(linesOfTab(0).size(), 1u);
  EXPECT_EQ(linesOfTab(0).front().printed, 0);
  EXPECT_TRUE(kitchen->tickets.isEmpty());

  server.removeHandler("/api/v1.9/addOrder");
  states.clear();
  add(submitOf());
  waitFor<OrderSubmittedSuccessfully>();
  const QList<RecordedRequest> sent = creates();
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent[0].json()["d_order"]["id"], sent[1].json()["d_order"]["id"]);
  EXPECT_EQ(sent[0].json()["d_order"]["guid"], sent[1].json()["d_order"]["guid"]);
  waitFor<OrderLoaded>();
  settle();
}

TEST_F(OrderStoreTest, AFailedUpdateKeepsTheStoredOrderOnScreen) {
  openStored(QStringLiteral("6201"));
  addAndReload(EventTOrderAdded{item(QStringLiteral("2000")), {}, std::nullopt});
  server.reply("/api/v1.9/updateOrder", Json{{"error", true}, {"message", "down"}}, 500);
  states.clear();
  add(submitOf());
  const auto failures = waitFor<OrderFailure>();
  settle();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures.front()->message, "Order is not updated: down");
  EXPECT_TRUE(of<OrderLoaded>().empty());
  EXPECT_TRUE(bloc->isChanged);
  EXPECT_EQ(bloc->getAllOrders().size(), 2u);
  server.removeHandler("/api/v1.9/updateOrder");
}

TEST_F(OrderStoreTest, AStoredOrderWithoutSubtotalSendsEachLineOnce) {
  TOrder free = lineOf(QStringLiteral("63011"), QStringLiteral("6301"), QStringLiteral("2000"), 1);
  free.price = 0;
  free.sum = 0;
  free.salesum = 0;
  openStored(QStringLiteral("6301"), {free});
  TOrder added = lineOf(QStringLiteral("2"), QString(), QStringLiteral("2000"), 1);
  added.price = 0;
  added.discountamount = 1;
  bloc->tabs.seatOrders[0].push_back(added);
  add(submitOf());
  spinUntil([&] { return !updates().isEmpty(); });
  waitFor<OrderLoaded>();
  settle();
  const Json lines = updates().front().json()["t_order"];
  QStringList ids;
  for (const Json& line : lines) {
    ids << QString::fromStdString(line["id"].get<std::string>());
    EXPECT_EQ(line["discountamount"], 0);
  }
  ids.sort();
  EXPECT_EQ(ids, (QStringList{"2", "63011"}));
}

TEST_F(OrderStoreTest, ANegativeCashTotalStoresNothing) {
  openWithLine();
  bloc->dOrder.discountamount = 100;
  add(submitOf());
  const auto failures = waitFor<OrderFailure>();
  settle();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures.front()->message, "Discount produces a Negative Cash amount");
  EXPECT_TRUE(creates().isEmpty());
  EXPECT_TRUE(bloc->isChanged);
}

TEST_F(OrderStoreTest, ADeliveryOrderTakesTheHandedOverClientOnceAndKeepsItWhenStoredAgain) {
  // The venue's own address row "1" stands for the chosen address; client
  // "2" is Jane Doe (+15550111).
  run(SyncTable(sl<DBRepository>(), sl<SyncRepository>()).handle(QStringLiteral("s_addresses")));
  struct Case {
    DOrderType kind;
    DeliverySelection chosen;
    QString note;
    // The delivery record the board's cards read.
    std::optional<QString> tel;
    std::optional<QString> adress;
  };
  const Case cases[] = {
      {DOrderType::delivery,
       {"2", "1", "+1 555 0111"},
       "address: 12 Harbour Street, Portland, ME 04101| | Portland| ME| 04101; Phone number: +1 555 0111",
       "+1 555 0111",
       "12 Harbour Street, Portland, ME 04101| | Portland| ME| 04101"},
      // Without a chosen phone the client's own stands in; a pick-up
      // carries no address.
      {DOrderType::pickUp, {"2", "", ""}, "Phone number: +15550111", "+15550111", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note.toStdString());
    // Each case waits for its own engine's states and requests, not for
    // those the case before left behind.
    states.clear();
    server.clearRequests();
    auto handOver = std::make_shared<DeliveryHandOver>();
    bloc = makeOperationsBloc([&](OrderBlocDependencies& d) { d.deliveryBoard = handOver; });
    handOver->choose(c.chosen);
    openWithLine();
    OrderEventSubmitted submit = submitOf();
    submit.orderType = c.kind;
    add(submit);
    waitFor<OrderSubmittedSuccessfully>();
    waitFor<OrderLoaded>();
    settle();
    ASSERT_EQ(creates().size(), 1);
    const Json header = creates().front().json()["d_order"];
    EXPECT_EQ(json::text(header, "note"), c.note);
    EXPECT_EQ(json::text(header, "clientid"), "2");
    const Json record = creates().front().json()["d_order_delivery"];
    EXPECT_EQ(json::text(record, "client_id"), "2");
    EXPECT_EQ(json::optText(record, "tel"), c.tel);
    EXPECT_EQ(json::optText(record, "adress"), c.adress);
    // The stored order took the choice: the next order starts without it.
    EXPECT_TRUE(handOver->selection().clientId.isEmpty());

    // Stored again, the order keeps its own client and note, even with
    // another client handed over for the next new order.
    handOver->choose({"1", "", "+1 000"});
    server.clearRequests();
    states.clear();
    addAndReload(EventTOrderAdded{item(QStringLiteral("2000")), {}, std::nullopt});
    states.clear();
    add(submit);
    // The store's whole header, not the partial one of a last-action stamp.
    const auto stored = [&] {
      for (const RecordedRequest& update : updates())
        if (update.json()["d_order"].contains("note")) return update.json()["d_order"];
      return Json();
    };
    spinUntil([&] { return !stored().is_null(); });
    waitFor<OrderLoaded>();
    settle();
    const Json again = stored();
    ASSERT_FALSE(again.is_null());
    EXPECT_EQ(json::text(again, "note"), c.note);
    EXPECT_EQ(json::text(again, "clientid"), "2");
  }
}

// The kitchen run marks a sent line printed while the order is open here, so
// the engine's copy of it (read before the run, or handed back by the
// checkout) still reads "to print". Sending the next line writes the kitchen
// state only of the lines the engine itself changed: a sent line is never
// made due again, and a line fired here still goes.
TEST_F(OrderStoreTest, ASendWritesTheKitchenStateOnlyOfTheLinesItChanged) {
  struct Case {
    const char* name;
    qint64 whenOpened;    // the sent line's mark as the engine read it
    qint64 kitchenSince;  // the mark the kitchen run left on the server
    bool backFromCheckout;
    bool firedHere;
    qint64 afterSend;  // the sent line's mark on the server after the send
  };
  const Case cases[] = {
      {"printed by the kitchen after the engine read it", 1, 2, false, false, 2},
      {"the same, back from the checkout with its copy", 1, 2, true, false, 2},
      {"still due: the kitchen has not run yet", 1, 1, false, false, 1},
      {"printed, then fired again here", 2, 2, false, true, 3},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bloc = makeOperationsBloc();
    const QString id = QStringLiteral("64") + QString::number(++n);
    const QString sentId = id + QStringLiteral("1");
    TOrder sent = lineOf(sentId, id, QStringLiteral("2000"), 1);
    sent.parentid = QStringLiteral("0");
    sent.printed = c.whenOpened;
    openStored(id, {sent});
    if (c.backFromCheckout) {
      OrderEventLoaded back = loadOf(id);
      back.firstLoad = false;
      back.fromCheckout = true;
      back.aOrder = run(sl<GetRemoteOrder>()->handle(id)).order;
      ASSERT_TRUE(back.aOrder.has_value());
      add(std::move(back));
      waitFor<OrderLoaded>();
      settle();
      states.clear();
    }
    Json row = account->rows(QStringLiteral("t_order"), QStringLiteral("id = '") + sentId + QStringLiteral("'"))[0];
    row["printed"] = std::to_string(c.kitchenSince);
    account->putRows(QStringLiteral("t_order"), Json::array({row}));
    if (c.firedHere) {
      for (TOrder& line : bloc->tabs.seatOrders[0]) {
        if (line.id != sentId) continue;
        line.print_priority = 2;
        line.printed = 3;
      }
    }
    addAndReload(EventTOrderAdded{item(QStringLiteral("2000")), {}, std::nullopt});
    server.clearRequests();
    states.clear();
    add(submitOf());
    spinUntil([&] { return !updates().isEmpty(); });
    waitFor<OrderLoaded>();
    settle();
    std::map<QString, qint64> marks;
    const Json stored = orders().order(id);
    for (const Json& line : stored["t_order"]) {
      marks[json::text(line, "id")] = json::text(line, "printed").toLongLong();
    }
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[sentId], c.afterSend);
    for (const auto& [lineId, mark] : marks) {
      if (lineId != sentId) EXPECT_EQ(mark, 1) << "the new line is sent";
    }
    EXPECT_TRUE(kitchen->tickets.contains(id));
  }
}

}  // namespace
