#include <gtest/gtest.h>

#include <QSet>

#include "core/l10n/app_localizations.h"
#include "data/repositories/kept_records_repository.h"
#include "domain/order/kept_order_lines.h"
#include "domain/order/order_line_operations_fixture.h"

namespace {

// Lines typed while the back office is away stay on the terminal until a
// store reaches it: through the failure, leaving the order, a restart of the
// engine over the same local database, and the outage itself.
class OrderKeptLinesTest : public OrderLineOperationsTest {
 protected:
  OrderEventSubmitted submitOf() {
    OrderEventSubmitted event;
    event.tableId = QStringLiteral("101");
    event.orderType = DOrderType::tableService;
    return event;
  }

  // A new engine, as a restart makes it; the order screen opens `id` (empty:
  // the table's new order).
  void reopen(const QString& id = QString()) {
    bloc = makeOperationsBloc();
    states.clear();
    add(loadOf(id));
    waitFor<OrderLoaded>();
    settle();
  }

  void submitAndFail() {
    states.clear();
    add(submitOf());
    ASSERT_EQ(waitFor<OrderFailure>().size(), 1u);
    settle();
  }

  void submitAndStore() {
    states.clear();
    add(submitOf());
    spinUntil([&] { return !of<OrderFailure>().empty() || of<OrderLoaded>().size() >= 1; });
    settle();
    ASSERT_TRUE(of<OrderFailure>().empty()) << of<OrderFailure>().front()->message.toStdString();
  }

  // The shown main lines as "item kept", tab after tab.
  QStringList shownLines() {
    QStringList shown;
    for (const TOrder& line : bloc->getAllOrders()) {
      shown << line.itemid + (bloc->keptLineIds().contains(line.id) ? QStringLiteral(" kept") : QString());
    }
    return shown;
  }

  static QStringList storedItems(const Json& order) {
    QStringList items;
    for (const Json& line : order["t_order"]) {
      if (json::text(line, "parentid") == QLatin1String("0")) items << json::text(line, "itemid");
    }
    items.sort();
    return items;
  }
};

TEST_F(OrderKeptLinesTest, ANewOrderTypedDuringAnOutageSurvivesBackARestartAndIsCreatedOnce) {
  openNewOrder();
  addAndReload(EventTOrderAdded{item(QStringLiteral("2000")), {}, std::nullopt});
  addAndReload(EventTOrderAdded{item(QStringLiteral("2001")), {}, std::nullopt});
  server.kill();
  submitAndFail();
  const QString orderId = bloc->dOrder.id;
  // The failure page's Back reloads what the engine holds: the lines are
  // still there, each marked as not sent.
  addAndReload(OrderEventReloaded{});
  EXPECT_EQ(shownLines(), (QStringList{"2000 kept", "2001 kept"}));

  // Back to the floor plan and a restart, all while the back office is away.
  reopen();
  EXPECT_EQ(shownLines(), (QStringList{"2000 kept", "2001 kept"}));
  EXPECT_EQ(bloc->dOrder.id, orderId);
  EXPECT_TRUE(kitchen->tickets.isEmpty());

  ASSERT_TRUE(server.restart());
  submitAndStore();
  ASSERT_EQ(creates().size(), 1);
  EXPECT_EQ(storedItems(orders().order(orderId)), (QStringList{"2000", "2001"}));
  EXPECT_EQ(kitchen->tickets, QStringList{orderId});

  // Once stored, the table opens empty again and the order holds no mark.
  reopen(orderId);
  EXPECT_EQ(shownLines(), (QStringList{"2000", "2001"}));
  reopen();
  EXPECT_TRUE(shownLines().isEmpty());
  EXPECT_EQ(creates().size(), 1);
}

TEST_F(OrderKeptLinesTest, LinesAddedToAStoredOrderDuringAnOutageAreSentOnceItIsBack) {
  openStored(QStringLiteral("6201"));
  addAndReload(EventTOrderAdded{item(QStringLiteral("2000")), {}, std::nullopt});
  server.kill();
  submitAndFail();
  EXPECT_EQ(shownLines(), (QStringList{"11", "2000 kept"}));

  ASSERT_TRUE(server.restart());
  reopen(QStringLiteral("6201"));
  EXPECT_EQ(shownLines(), (QStringList{"11", "2000 kept"}));
  server.clearRequests();
  submitAndStore();
  EXPECT_EQ(storedItems(orders().order(QStringLiteral("6201"))), (QStringList{"11", "2000"}));
  EXPECT_EQ(kitchen->tickets, QStringList{"6201"});

  reopen(QStringLiteral("6201"));
  EXPECT_EQ(shownLines(), (QStringList{"11", "2000"}));
  EXPECT_EQ(storedItems(orders().order(QStringLiteral("6201"))), (QStringList{"11", "2000"}));
}

// A send that gets no answer says which server cannot be reached and why,
// whether the order was new or stored before; its lines stay, not sent.
TEST_F(OrderKeptLinesTest, ASendThatGetsNoAnswerSaysWhichServerCannotBeReached) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    const char* name;
    QString orderId;  // empty: the table's new order
    QStringList shown;
  };
  const Case cases[] = {{"a new order", QString(), {"2000 kept"}},
                        {"a stored order", QStringLiteral("6201"), {"11", "2000 kept"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bloc = makeOperationsBloc();
    states.clear();
    if (c.orderId.isEmpty()) {
      openNewOrder();
    } else {
      openStored(c.orderId);
    }
    addAndReload(EventTOrderAdded{item(QStringLiteral("2000")), {}, std::nullopt});
    server.kill();
    states.clear();
    add(submitOf());
    const auto failures = waitFor<OrderFailure>();
    settle();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures.front()->message,
              QStringLiteral("Cannot reach the back office: the server refused the connection."));
    EXPECT_TRUE(of<OrderLoaded>().empty());
    EXPECT_TRUE(bloc->isChanged);
    EXPECT_EQ(shownLines(), c.shown);
    ASSERT_TRUE(server.restart());
  }
}

// A store whose answer was lost may have gone through: a kept line that the
// back office has is shown as it has it, never beside itself.
TEST_F(OrderKeptLinesTest, AKeptLineTheBackOfficeAlreadyHasIsNotAddedAgain) {
  storeOrder(QStringLiteral("6202"));
  KeptOrder kept;
  kept.header = newHeader(QStringLiteral("6202"));
  kept.stored = true;
  kept.seatLabels = QStringList{"1"};
  TOrder stored = lineOf(QStringLiteral("62021"), QStringLiteral("6202"), QStringLiteral("2013"), 1);
  TOrder fresh = lineOf(QStringLiteral("62029"), QStringLiteral("6202"), QStringLiteral("2000"), 1);
  kept.lines = {stored, fresh};
  KeptOrderLines lines(std::make_shared<KeptRecordsRepository>());
  run(lines.keep(kept));

  reopen(QStringLiteral("6202"));
  EXPECT_EQ(shownLines(), (QStringList{"11", "2000 kept"}));

  // Only the line it already has left: the record goes.
  kept.lines = {stored};
  run(lines.keep(kept));
  reopen(QStringLiteral("6202"));
  EXPECT_EQ(shownLines(), QStringList{"11"});
  EXPECT_FALSE(run(lines.ofOrder(QStringLiteral("6202"))).has_value());
}

// What the page shows of a line's taxes comes back with a kept line: the
// default tax's chip stays hidden, the others keep their names.
TEST_F(OrderKeptLinesTest, AKeptLineKeepsWhatThePageShowsOfItsTaxes) {
  auto taxOf = [](const QString& id, const QString& lineId, const QString& name, bool isDefault) {
    TOrderTax tax;
    tax.id = id;
    tax.idlink = QStringLiteral("link") + id;
    tax.t_order_id = lineId;
    tax.tax_id = id + QStringLiteral("0");
    tax.tax_percent = 10;
    tax.included = QStringLiteral("1");
    tax.mark_deleted = QStringLiteral("0");
    tax.name = name;
    tax.isDefault = isDefault;
    tax.showTax = !isDefault;
    return tax;
  };
  KeptOrder kept;
  kept.header = newHeader(QStringLiteral("6203"));
  kept.stored = true;
  kept.seatLabels = QStringList{"1"};
  TOrder line = lineOf(QStringLiteral("62031"), QStringLiteral("6203"), QStringLiteral("2000"), 1);
  line.t_order_tax = {taxOf(QStringLiteral("71"), line.id, QStringLiteral("VAT"), true),
                      taxOf(QStringLiteral("72"), line.id, QStringLiteral("City fee"), false)};
  TOrder modifier = lineOf(QStringLiteral("62032"), QStringLiteral("6203"), QStringLiteral("2002"), 1);
  modifier.parentid = line.id;
  modifier.t_order_tax = {taxOf(QStringLiteral("73"), modifier.id, QStringLiteral("VAT"), true)};
  line.modifiers = {modifier};
  kept.lines = {line};
  KeptOrderLines lines(std::make_shared<KeptRecordsRepository>());
  run(lines.keep(kept));

  const std::optional<KeptOrder> back = run(lines.ofOrder(QStringLiteral("6203")));
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->lines.size(), 1u);
  ASSERT_EQ(back->lines.front().modifiers.size(), 1u);
  const std::vector<std::pair<TOrderTax, TOrderTax>> cases = {
      {line.t_order_tax[0], back->lines.front().t_order_tax.at(0)},
      {line.t_order_tax[1], back->lines.front().t_order_tax.at(1)},
      {modifier.t_order_tax[0], back->lines.front().modifiers.front().t_order_tax.at(0)},
  };
  for (const auto& [typed, restored] : cases) {
    SCOPED_TRACE(typed.id.toStdString());
    EXPECT_EQ(restored.id, typed.id);
    EXPECT_EQ(restored.name, typed.name);
    EXPECT_EQ(restored.idlink, typed.idlink);
    EXPECT_EQ(restored.isDefault, typed.isDefault);
    EXPECT_EQ(restored.showTax, typed.showTax);
    EXPECT_EQ(restored.tax_id, typed.tax_id);
    EXPECT_EQ(restored.included, typed.included);
  }
}

}  // namespace

namespace {

// A quick order has no back arrow that asks: its page left by the drawer or
// the lock keeps the unsent lines for the employee's next quick order of the
// shift, through a restart, until a store takes them; a table's page asks
// on its back arrow and keeps nothing when left.
class OrderKeptQuickOrderTest : public OrderKeptLinesTest {
 protected:
  OrderEventLoaded quickLoad(bool createNew = false) {
    OrderEventLoaded load = loadOf(QString(), DOrderType::quickOrder);
    load.objectId.clear();
    if (createNew) load.createNewQuickOrder = true;
    return load;
  }
  void reopenQuick(bool createNew = false) {
    bloc = makeOperationsBloc();
    states.clear();
    add(quickLoad(createNew));
    waitFor<OrderLoaded>();
    settle();
  }
  void leavePage() {
    add(OrderEventPageLeft{});
    settle();
  }
};

TEST_F(OrderKeptQuickOrderTest, AQuickOrdersUnsentLinesWaitForItsNextOpeningUntilAStoreTakesThem) {
  openShift();
  add(quickLoad());
  waitFor<OrderLoaded>();
  addAndReload(EventTOrderAdded{item(QStringLiteral("2000")), {}, std::nullopt});
  addAndReload(EventTOrderAdded{item(QStringLiteral("2001")), {}, std::nullopt});
  leavePage();

  reopenQuick();
  EXPECT_EQ(shownLines(), (QStringList{"2000 kept", "2001 kept"}));
  const QString keptId = bloc->dOrder.id;
  EXPECT_FALSE(keptId.isEmpty());

  // Another employee, or a new quick order asked for, starts empty.
  session->employee = QStringLiteral("2");
  reopenQuick();
  EXPECT_TRUE(shownLines().isEmpty());
  session->employee = QStringLiteral("1");
  reopenQuick(true);
  EXPECT_TRUE(shownLines().isEmpty());

  // Stored: the next quick order is a new, empty one, and the order is there once.
  reopenQuick();
  ASSERT_EQ(shownLines(), (QStringList{"2000 kept", "2001 kept"}));
  OrderEventSubmitted submit;
  submit.orderType = DOrderType::quickOrder;
  states.clear();
  add(submit);
  spinUntil([&] { return !of<OrderFailure>().empty() || of<OrderLoaded>().size() >= 1; });
  settle();
  ASSERT_TRUE(of<OrderFailure>().empty());
  EXPECT_EQ(storedItems(orders().order(keptId)), (QStringList{"2000", "2001"}));
  reopenQuick();
  EXPECT_TRUE(shownLines().isEmpty());
}

TEST_F(OrderKeptQuickOrderTest, ALeftPageKeepsNothingOfATableOrderOrOfAnUnchangedQuickOrder) {
  openNewOrder();
  addAndReload(EventTOrderAdded{item(QStringLiteral("2000")), {}, std::nullopt});
  leavePage();
  reopen();
  EXPECT_TRUE(shownLines().isEmpty());

  reopenQuick();
  leavePage();
  reopenQuick();
  EXPECT_TRUE(shownLines().isEmpty());
}

}  // namespace
