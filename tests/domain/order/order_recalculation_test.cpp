#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>

#include "core/async/after_frame_port.h"
#include "data/db/local_db.h"
#include "domain/order/order_bloc_fixture.h"

namespace {

// Holds the posted work until the test says the frame is on the screen.
struct HeldFrame : AfterFramePort {
  void post(std::function<void()> work) override { held.push_back(std::move(work)); }
  void swap() {
    auto work = std::move(held);
    held.clear();
    for (auto& each : work) each();
  }
  std::vector<std::function<void()>> held;
};

// The demo venue with an auto-gratuity of 18% for table service from a
// party of three.
class OrderRecalculationTest : public OrderBlocTest {
 protected:
  void prepareReferenceData() override { putAutoGratuity("3"); }

  void SetUp() override {
    OrderBlocTest::SetUp();
    openShift();
    session->employee = QStringLiteral("8");
  }

  const OrderLoaded& reload(OrderEventReloaded event) {
    const size_t before = of<OrderLoaded>().size();
    add(std::move(event));
    return *waitFor<OrderLoaded>(before + 1).back();
  }
  static OrderEventReloaded recalculating() {
    OrderEventReloaded event;
    event.recalculate = true;
    return event;
  }

  // A new order for `guests` with one line of 12.5 in the first seat.
  void newOrder(int guests) {
    OrderEventLoaded load = loadOf(QString());
    load.numberOfGuests = guests;
    add(load);
    waitFor<OrderLoaded>();
    bloc->tabs.seatOrders[guests > 1 ? 1 : 0].push_back(lineOf("1", "", "2001", 1));
  }

  // Drops every seat tab but the first, as removing the seats would.
  void keepOneTab() {
    while (bloc->tabs.seatOrders.size() > 1) bloc->tabs.seatOrders.erase(std::prev(bloc->tabs.seatOrders.end()));
  }

  std::vector<TOrderTax> gratuityRows() const {
    std::vector<TOrderTax> rows;
    for (const TOrderTax& row : bloc->tOrderTaxes) {
      if (row.tax_id == "9") rows.push_back(row);
    }
    return rows;
  }
  std::vector<RTableDetail> changeRows() const {
    std::vector<RTableDetail> rows;
    for (const RTableDetail& row : bloc->rTableDetails) {
      if (row.key_name == "change_autogratuity_tax") rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(OrderRecalculationTest, TheRecalculatedTotalsAndSeatAmountsReachTheLoadedState) {
  newOrder(3);
  const OrderLoaded& loaded = reload(recalculating());
  EXPECT_GT(loaded.subtotal, 0);
  EXPECT_GE(loaded.total, loaded.subtotal);
  ASSERT_EQ(loaded.seatTotals.size(), 4u);
  EXPECT_EQ(loaded.seatTotals[0], 0.0);
  EXPECT_GT(loaded.seatTotals[1], 0.0);
  EXPECT_FALSE(loaded.includedFees.empty());  // the gratuity for three
  EXPECT_EQ(gratuityRows().size(), 1u);
  // The temporary check runs after the reload, never inside its frame, and
  // sees the recalculated order.
  EXPECT_TRUE(orderChecks.empty());
  QCoreApplication::processEvents();
  ASSERT_FALSE(orderChecks.empty());
}

// With a window, the check waits for the frame of the reload; it then
// checks the order as that reload left it, as it did from the event loop.
TEST_F(OrderRecalculationTest, TheCheckWaitsForTheFrameOfTheReloadAndChecksTheSameOrder) {
  auto frame = std::make_shared<HeldFrame>();
  subscription.cancel();
  afterFrame = frame;
  bloc = makeBloc();
  newOrder(1);
  bloc->tabs.seatOrders[0].push_back(lineOf("2", "", "2002", 2));
  const double secondSum = reload(recalculating()).tOrders.at(1).sum;
  QCoreApplication::processEvents();
  EXPECT_TRUE(orderChecks.empty());
  ASSERT_EQ(frame->held.size(), 1u);
  // A later change before the frame is one more check, of the order then.
  bloc->tabs.seatOrders[0].back().name = QStringLiteral("Renamed");
  reload(recalculating());
  frame->swap();
  ASSERT_EQ(orderChecks.size(), 2u);
  const std::vector<DtoCheckMathTOrder>& lines = orderChecks.front().lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].sum, secondSum);
  EXPECT_NE(lines[1].sum, 0);
  EXPECT_NE(lines[1].name, "Renamed");
  EXPECT_TRUE(orderChecks.front().isTemp);
  EXPECT_EQ(orderChecks.back().lines[1].name, "Renamed");
  // And nothing is left to run from the event loop.
  QCoreApplication::processEvents();
  EXPECT_EQ(orderChecks.size(), 2u);
}

TEST_F(OrderRecalculationTest, TheTemporaryCheckSeesEachLineOnceFollowedByItsModifiers) {
  newOrder(1);
  TOrder second = lineOf("2", "", "2002", 2);
  for (const char* id : {"2a", "2b"}) {
    TOrder modifier = lineOf(id, "", "2003", 2);
    modifier.parentid = second.id;
    modifier.price = 0.5;
    second.modifiers.push_back(modifier);
  }
  bloc->tabs.seatOrders[0].push_back(second);
  const OrderLoaded& loaded = reload(recalculating());
  QCoreApplication::processEvents();
  ASSERT_FALSE(orderChecks.empty());
  const std::vector<DtoCheckMathTOrder>& lines = orderChecks.back().lines;
  QStringList ids;
  for (const DtoCheckMathTOrder& line : lines) ids << line.id;
  EXPECT_EQ(ids, (QStringList{"1", "2", "2a", "2b"}));
  EXPECT_TRUE(orderChecks.back().isTemp);
  // The check reads the recalculated lines, as the screen shows them.
  ASSERT_EQ(loaded.tOrders.size(), 2u);
  EXPECT_EQ(lines[1].sum, loaded.tOrders[1].sum);
  EXPECT_NE(lines[1].sum, 0);
  EXPECT_EQ(loaded.tOrders[1].modifiers.size(), 2u);
  EXPECT_EQ(bloc->tabs.seatOrders[0].back().modifiers.size(), 2u);
}

// The temporary check of a reload runs again only when a value it reads has
// changed since its last run: an unchanged order would get the same verdicts.
TEST_F(OrderRecalculationTest, TheTemporaryCheckRunsAgainOnlyWhenACheckedValueChanged) {
  newOrder(1);
  reload(recalculating());
  QCoreApplication::processEvents();
  ASSERT_EQ(orderChecks.size(), 1u);
  reload(recalculating());
  QCoreApplication::processEvents();
  EXPECT_EQ(orderChecks.size(), 1u);

  struct Change {
    const char* name;
    std::function<void(OrderBloc&)> apply;
  };
  const Change changes[] = {
      {"a line's name", [](OrderBloc& b) { b.tabs.seatOrders[0][0].name = QStringLiteral("Renamed"); }},
      {"a line's void link", [](OrderBloc& b) { b.tabs.seatOrders[0][0].refuse_id = QStringLiteral("77"); }},
      {"a line's time", [](OrderBloc& b) { b.tabs.seatOrders[0][0].dt = QStringLiteral("2020-01-01 00:00:00"); }},
      {"a second line", [](OrderBloc& b) { b.tabs.seatOrders[0].push_back(lineOf("2", "", "2002", 1)); }},
      {"a modifier",
       [](OrderBloc& b) {
         TOrder modifier = lineOf("2a", "", "2003", 1);
         modifier.parentid = QStringLiteral("2");
         modifier.price = 0.5;
         b.tabs.seatOrders[0].back().modifiers.push_back(modifier);
       }},
      {"a payment",
       [](OrderBloc& b) {
         TOrderPriceType payment;
         payment.sum = 1;
         b.tOrderPriceTypes.push_back(payment);
       }},
      {"a payment's tip", [](OrderBloc& b) { b.tOrderPriceTypes.back().tip_amount = 0.5; }},
      {"the header's number", [](OrderBloc& b) { b.dOrder.idout = QStringLiteral("42"); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    const size_t before = orderChecks.size();
    change.apply(*bloc);
    reload(recalculating());
    QCoreApplication::processEvents();
    ASSERT_EQ(orderChecks.size(), before + 1);
    reload(recalculating());
    QCoreApplication::processEvents();
    EXPECT_EQ(orderChecks.size(), before + 1);
  }
  // The last check saw the order as it stood.
  const MathOrderRecords& last = orderChecks.back();
  EXPECT_EQ(last.lines[0].name, "Renamed");
  EXPECT_EQ(last.lines[0].refuseId, "77");
  EXPECT_TRUE(last.lines[0].isVoid);
  EXPECT_EQ(last.lines.size(), 3u);
  EXPECT_EQ(last.payments.size(), 1u);
}

// The check also reads rows of the local database (tax and fee types, tips,
// settings): an unchanged order is checked again once one of them changed,
// as a pull writes them.
TEST_F(OrderRecalculationTest, TheTemporaryCheckRunsAgainWhenWhatItReadsBesidesTheOrderChanged) {
  newOrder(1);
  reload(recalculating());
  QCoreApplication::processEvents();
  ASSERT_EQ(orderChecks.size(), 1u);

  const auto write = [](const char* table, Json row) {
    run(LocalDB::instance().insertManyBatch(QLatin1String(table), Rows{std::move(row)}));
  };
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a tax type's rate", [] { run(LocalDB::instance().rawUpdate(QStringLiteral("UPDATE s_nds_type SET value = '9.5' WHERE id = '3'"))); }},
      {"a tip",
       [&write] { write("s_tips", Json{{"id", "t1"}, {"name", "Ten"}, {"percent", "10"}, {"mark_deleted", "0"}}); }},
      {"the taxes and fees setting",
       [&write] {
         write("c_base_config", Json{{"id", "cfg-fees"}, {"key_name", "checkout.taxesandfees"},
                                     {"key_value", R"({"calculation":"each"})"}, {"mark_deleted", "0"}});
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    const size_t before = orderChecks.size();
    change.apply();
    reload(recalculating());
    QCoreApplication::processEvents();
    ASSERT_EQ(orderChecks.size(), before + 1);
    // Nothing changed since: no check.
    reload(recalculating());
    QCoreApplication::processEvents();
    EXPECT_EQ(orderChecks.size(), before + 1);
  }
}

TEST_F(OrderRecalculationTest, TheCustomerDisplayGetsTheOrderWithItsCardAndCashTotals) {
  newOrder(1);
  OrderEventReloaded event = recalculating();
  event.sendMessageToCustomerScreen = true;
  // A moment after the page has its state.
  const OrderLoaded& loaded = reload(event);
  spinUntil([&] { return !screen->messages.empty(); });
  ASSERT_EQ(screen->messages.size(), 1u);
  const CustomerScreenMessage& message = screen->messages.front();
  EXPECT_EQ(message.receivers, QStringList{"customer_screen"});
  EXPECT_EQ(message.status, "for_customer_screen");
  // The message keeps its keys in this order.
  QStringList keys;
  for (const auto& [key, value] : message.details.items()) keys << QString::fromStdString(key);
  EXPECT_EQ(keys, (QStringList{"orders", "includedTaxes", "includedFees", "discountSum", "totalCashSum",
                               "totalCardSum", "subtotal"}));
  EXPECT_EQ(message.details["orders"].size(), 1u);
  EXPECT_EQ(message.details["totalCardSum"].get<double>(), loaded.total);
  EXPECT_LE(message.details["totalCashSum"].get<double>(), loaded.total);
  EXPECT_EQ(message.details["subtotal"].get<double>(), loaded.subtotal);

  // Only when asked: an unasked reload before an asked one adds nothing.
  reload(OrderEventReloaded{});
  reload(event);
  spinUntil([&] { return screen->messages.size() >= 2; });
  EXPECT_EQ(screen->messages.size(), 2u);
}

// Every line goes to the customer display once, seat after seat, each line
// followed by its modifiers, with what the lines held when the message was
// asked for; the lines changed after that arrive with the next message.
TEST_F(OrderRecalculationTest, TheCustomerDisplayListsEveryLineWithItsModifiersSeatAfterSeat) {
  newOrder(2);
  TOrder soup = lineOf("1", "", "2001", 1);
  soup.name = QStringLiteral("Soup");
  for (const char* extra : {"Bread", "Cream"}) {
    TOrder modifier = lineOf(QStringLiteral("1-") + QLatin1String(extra), "", "2002", 1);
    modifier.parentid = QStringLiteral("1");
    modifier.name = QLatin1String(extra);
    soup.modifiers.push_back(modifier);
  }
  bloc->tabs.seatOrders[1] = {soup};
  TOrder cola = lineOf("2", "", "2003", 2, QStringLiteral("2"));
  cola.name = QStringLiteral("Cola");
  bloc->tabs.seatOrders[2] = {cola};
  OrderEventReloaded event = recalculating();
  event.sendMessageToCustomerScreen = true;
  reload(event);
  spinUntil([&] { return !screen->messages.empty(); });
  ASSERT_EQ(screen->messages.size(), 1u);
  const auto names = [](const Json& orders) {
    QStringList shown;
    for (const Json& line : orders) {
      shown << QString::fromStdString(line["name"].get<std::string>() + " x" + line["quantity"].get<std::string>());
    }
    return shown;
  };
  EXPECT_EQ(names(screen->messages[0].details["orders"]),
            (QStringList{"Soup x1.0", "Bread x1.0", "Cream x1.0", "Cola x2.0"}));

  bloc->tabs.seatOrders[2].front().quantity = 3;
  bloc->tabs.seatOrders[1].front().modifiers.pop_back();
  reload(event);
  spinUntil([&] { return screen->messages.size() >= 2; });
  ASSERT_EQ(screen->messages.size(), 2u);
  EXPECT_EQ(names(screen->messages[1].details["orders"]), (QStringList{"Soup x1.0", "Bread x1.0", "Cola x3.0"}));

  // An order of many lines, whose records are written away from the event
  // loop, in the same order.
  QStringList expected{"Soup x1.0", "Bread x1.0"};
  for (int i = 0; i < 60; ++i) {
    TOrder line = lineOf(QStringLiteral("L%1").arg(i), "", "2003", 1, QStringLiteral("2"));
    line.name = QStringLiteral("Line %1").arg(i);
    TOrder modifier = lineOf(QStringLiteral("M%1").arg(i), "", "2002", 1, QStringLiteral("2"));
    modifier.parentid = line.id;
    modifier.name = QStringLiteral("Extra %1").arg(i);
    line.modifiers.push_back(modifier);
    bloc->tabs.seatOrders[2].push_back(line);
  }
  expected << "Cola x3.0";
  for (int i = 0; i < 60; ++i) expected << QStringLiteral("Line %1 x1.0").arg(i) << QStringLiteral("Extra %1 x1.0").arg(i);
  reload(event);
  spinUntil([&] { return screen->messages.size() >= 3; });
  ASSERT_EQ(screen->messages.size(), 3u);
  EXPECT_EQ(names(screen->messages[2].details["orders"]), expected);
}

// The engine's own change row is no approval: it names the signed-in
// employee, whoever confirmed an access PIN last.
TEST_F(OrderRecalculationTest, AStoredOrderThatNoLongerQualifiesKeepsAZeroGratuityAndNamesTheSignedInEmployee) {
  newOrder(3);
  reload(recalculating());
  ASSERT_EQ(gratuityRows().size(), 1u);
  bloc->dOrder.id = QStringLiteral("6101");
  bloc->tOrderTaxes[0].d_order_id = QStringLiteral("6101");  // as a stored order holds it

  keepOneTab();
  reload(recalculating());
  ASSERT_EQ(gratuityRows().size(), 1u);
  EXPECT_EQ(gratuityRows()[0].fee_amount, 0);
  const std::vector<RTableDetail> changes = changeRows();
  ASSERT_EQ(changes.size(), 1u);
  const RTableDetail& change = changes[0];
  EXPECT_EQ(change.table_name, "d_order");
  EXPECT_EQ(change.table_row_id, "6101");
  EXPECT_EQ(change.mark_deleted, "0");
  const Json value = Json::parse(change.key_value.toStdString());
  EXPECT_EQ(value["reason"], "Changed order type or seat removed, minimum party size is more");
  EXPECT_EQ(value["employee_id"], "8");
  EXPECT_EQ(value["isPercent"], "true");
  EXPECT_EQ(value["value"], "0");
  EXPECT_EQ(value["wp_id"], "1");
}

TEST_F(OrderRecalculationTest, ANewOrderThatNoLongerQualifiesLosesItsGratuityRow) {
  newOrder(3);
  reload(recalculating());
  ASSERT_EQ(gratuityRows().size(), 1u);
  keepOneTab();
  reload(recalculating());
  EXPECT_TRUE(gratuityRows().empty());
  EXPECT_TRUE(changeRows().empty());
}

TEST_F(OrderRecalculationTest, AnOrderOfTotalZeroHasNoOrderLevelAmounts) {
  newOrder(1);
  TOrderTax fee;
  fee.id = QStringLiteral("f1");
  fee.tax_id = QStringLiteral("3");
  fee.t_order_id = QStringLiteral("0");
  fee.fee_amount = 4;
  fee.tax_amount = 1;
  fee.mark_deleted = QStringLiteral("0");
  bloc->tOrderTaxes = {fee};
  bloc->tabs.seatOrders[0].clear();
  reload(recalculating());
  ASSERT_EQ(bloc->tOrderTaxes.size(), 1u);
  EXPECT_EQ(bloc->tOrderTaxes[0].fee_amount, 0);
  EXPECT_EQ(bloc->tOrderTaxes[0].tax_amount, 0);
}

TEST_F(OrderRecalculationTest, AClosedOrderShowsItsTaxAndFeeAmounts) {
  std::vector<TOrder> lines{lineOf("62011", "6201", "2001", 1)};
  TOrderTax vat;
  vat.id = QStringLiteral("v1");
  vat.tax_id = QStringLiteral("1");
  vat.tax_percent = 10;
  vat.included = QStringLiteral("1");
  vat.mark_deleted = QStringLiteral("0");
  lines[0].t_order_tax = {vat};
  storeOrder(QStringLiteral("6201"), DOrderType::tableService, "1", lines, "1");
  add(loadOf(QStringLiteral("6201")));
  const OrderStateCannotUpdate& closed = *waitFor<OrderStateCannotUpdate>().front();
  EXPECT_FALSE(closed.includedTaxes.empty());
}

}  // namespace
