/*
 * Sends reload events to the order engine and compares the loaded state it emits with the working
 * data the engine keeps in `bloc`. Tests usually write seat lines, detail rows or the order id
 * straight into `bloc`, then call `reload()` and read the state it returns. Shown lines are
 * derived: netting, sorting and regrouping appear in `tabOrders`, while a tax exemption also marks
 * the working lines themselves. Each test starts from a new, already loaded order with an emptied
 * state list, so its counts cover only what it caused.
 */
#include <gtest/gtest.h>

#include "domain/order/order_bloc_fixture.h"

namespace {

class OrderReloadTest : public OrderBlocTest {
 protected:
  void SetUp() override {
    OrderBlocTest::SetUp();
    openShift();
    add(loadOf(QString()));
    waitFor<OrderLoaded>();
    // Drops the state of the initial load; the failure test relies on this when it expects no
    // `OrderLoaded` at all.
    states.clear();
  }

  // Counts the loaded states before sending, so an earlier one can't satisfy the wait. Use it only
  // for reloads that succeed; the failure test sends its event with `add` instead.
  const OrderLoaded& reload(OrderEventReloaded event = {}) {
    const size_t before = of<OrderLoaded>().size();
    add(std::move(event));
    return *waitFor<OrderLoaded>(before + 1).back();
  }

  // The row id follows from the type, so `taxOf("2")` has id "t2" on whichever line it is put. The
  // name stays unset, which lets a test see that the reload fills it in.
  static TOrderTax taxOf(const QString& typeId) {
    TOrderTax tax;
    tax.id = QStringLiteral("t") + typeId;
    tax.tax_id = typeId;
    tax.mark_deleted = QStringLiteral("0");
    tax.isDefault = typeId == QStringLiteral("1");  // VAT is the demo venue's default
    return tax;
  }
};

TEST_F(OrderReloadTest, VoidLinesAreNettedIntoTheLinesTheyCancel) {
  TOrder soup = lineOf("10", "", "2001", 2);
  soup.sum = 17.8;
  soup.t_order_tax = {taxOf("2")};
  TOrder voidOfSoup = lineOf("11", "", "2001", -2);
  voidOfSoup.sum = -17.8;
  voidOfSoup.refuse_id = QStringLiteral("10");
  TOrder early = lineOf("12", "", "2002", -1);  // listed before the line it cancels
  early.refuse_id = QStringLiteral("13");
  TOrder bread = lineOf("13", "", "2002", 1);
  bloc->tabs.seatOrders[0] = {soup, voidOfSoup, early, bread};

  const OrderLoaded& loaded = reload();
  const std::vector<TOrder>& shown = loaded.tabOrders.at(0);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].id, "10");
  EXPECT_EQ(shown[0].quantity, 0);
  EXPECT_EQ(shown[0].sum, 0);
  EXPECT_TRUE(shown[0].isVoided);
  EXPECT_TRUE(shown[0].t_order_tax.empty());
  EXPECT_EQ(shown[1].id, "12");
  EXPECT_EQ(shown[2].id, "13");
  EXPECT_FALSE(shown[2].isVoided);
  EXPECT_EQ(bloc->tabs.seatOrders[0].size(), 4u);  // the working lines stay as they are
  EXPECT_EQ(loaded.tOrders.size(), 4u);
}

TEST_F(OrderReloadTest, ShownLinesAreSortedByCourseAndGroupedByTheirTabWithDefaultTaxesHidden) {
  bloc->tabs.seatLabels = {"center", "1"};
  bloc->tabs.seatOrders = {{0, {}}, {1, {}}};
  TOrder main = lineOf("20", "", "2010", 1, "1");
  main.cooking_priority = QStringLiteral("2");
  main.dt = QStringLiteral("2026-01-15 11:00:00");
  main.t_order_tax = {taxOf("1"), taxOf("2")};
  TOrder starter = lineOf("21", "", "2001", 1, "1");
  starter.cooking_priority = QStringLiteral("1");
  // Later than the main course, so only the course number can put the starter first.
  starter.dt = QStringLiteral("2026-01-15 11:30:00");
  TOrder stray = lineOf("22", "", "2002", 1, "7");  // its seat is gone
  bloc->tabs.seatOrders[1] = {main, starter, stray};

  const OrderLoaded& loaded = reload();
  ASSERT_EQ(loaded.tabOrders.at(1).size(), 2u);
  EXPECT_EQ(loaded.tabOrders.at(1)[0].id, "21");
  EXPECT_EQ(loaded.tabOrders.at(1)[1].id, "20");
  // The stray line was stored under tab 1, but its own seat 7 has no tab, so it is shown under tab
  // 0.
  ASSERT_EQ(loaded.tabOrders.at(0).size(), 1u);
  EXPECT_EQ(loaded.tabOrders.at(0)[0].id, "22");
  const std::vector<TOrderTax>& taxes = loaded.tabOrders.at(1)[1].t_order_tax;
  ASSERT_EQ(taxes.size(), 2u);
  EXPECT_FALSE(taxes[0].showTax);
  EXPECT_TRUE(taxes[1].showTax);
  EXPECT_EQ(taxes[0].name, QStringLiteral("VAT"));
  EXPECT_EQ(taxes[1].name, QStringLiteral("City tax"));
  EXPECT_EQ(loaded.dOrder.guestcount, 1);
}

TEST_F(OrderReloadTest, ALiveTaxExemptionRemovesTheLineTaxesAndNamesItsRow) {
  TOrder line = lineOf("30", "", "2001", 1);
  line.t_order_tax = {taxOf("2")};
  TOrder modifier = lineOf("31", "", "2003", 1);
  modifier.t_order_tax = {taxOf("2")};
  line.modifiers = {modifier};
  bloc->tabs.seatOrders[0] = {line};
  RTableDetail exempt;
  exempt.id = QStringLiteral("900");
  exempt.key_name = QStringLiteral("tax_exempt");
  exempt.key_value = QStringLiteral("{\"reason\":\"charity\"}");
  exempt.mark_deleted = QStringLiteral("0");
  bloc->rTableDetails = {exempt};

  const OrderLoaded& loaded = reload();
  // The state carries the row's JSON value here, not its id "900".
  EXPECT_EQ(loaded.taxExemptId, exempt.key_value);
  // The tax rows stay in the working lines, marked as deleted rather than erased, on the line and
  // its modifier alike.
  EXPECT_EQ(bloc->tabs.seatOrders[0][0].t_order_tax[0].mark_deleted, "1");
  EXPECT_EQ(bloc->tabs.seatOrders[0][0].modifiers[0].t_order_tax[0].mark_deleted, "1");

  bloc->rTableDetails[0].mark_deleted = QStringLiteral("1");
  EXPECT_EQ(reload().taxExemptId, "");
}

// A reload that only shows (a line opened, a seat chosen) keeps the taxes
// of the totals it shows; another order's reload does not take them.
TEST_F(OrderReloadTest, AReloadWithoutACalculationKeepsTheTaxRowsOfItsTotals) {
  TOrder line = lineOf("30", "", "2001", 1);
  line.price = 10;
  line.t_order_tax = {taxOf("2")};
  bloc->tabs.seatOrders[0] = {line};
  OrderEventReloaded recalculate;
  recalculate.recalculate = true;
  // Taken as a copy, since it is compared with the state of a later reload.
  const std::map<QString, double> calculated = reload(recalculate).includedTaxes;
  ASSERT_FALSE(calculated.empty());
  EXPECT_EQ(reload().includedTaxes, calculated);

  bloc->dOrder.id = QStringLiteral("another-order");
  EXPECT_TRUE(reload().includedTaxes.empty());
}

TEST_F(OrderReloadTest, TheEventsValuesPassThroughAndNavigationOnlyWhenClosing) {
  setPref(QStringLiteral("ask_quantity"), QStringLiteral("1"));
  OrderEventReloaded plain;
  plain.navigateTo = NavigateTo::tables;
  plain.printBill = true;
  const OrderLoaded& first = reload(plain);
  EXPECT_FALSE(first.navigateTo.has_value());
  EXPECT_EQ(first.printBill, true);
  EXPECT_TRUE(first.askQuantity);
  EXPECT_TRUE(first.includedTaxes.empty());
  EXPECT_TRUE(first.includedFees.empty());
  EXPECT_FALSE(bloc->clients.empty());

  // A closing load reads no order and only reloads.
  server.clearRequests();
  OrderEventLoaded closing = loadOf(QStringLiteral("5901"));
  closing.firstLoad = false;
  closing.close = true;
  closing.navigateTo = NavigateTo::tables;
  add(closing);
  // The plain reload above gave the first loaded state, so the second one belongs to the closing
  // load.
  spinUntil([&] { return of<OrderLoaded>().size() >= 2; });
  EXPECT_EQ(of<OrderLoaded>().back()->navigateTo, NavigateTo::tables);
  EXPECT_TRUE(server.requestsTo("/api/v1.9/getOrder").isEmpty());
}

// A failing handler emits one failure and the engine takes the next event.
TEST_F(OrderReloadTest, AFailedReloadEmitsOneFailureAndTheNextReloadWorks) {
  run(LocalDB::instance().rawUpdate(QStringLiteral("DROP TABLE s_clients")));
  add(OrderEventReloaded{});
  const OrderFailure& failure = *waitFor<OrderFailure>().front();
  EXPECT_EQ(failure.status, CustomStatusType::failure);
  EXPECT_TRUE(failure.message.contains("s_clients")) << failure.message.toStdString();
  // Leaves time for a surplus failure or a late loaded state to arrive before the counts are
  // checked.
  settle();
  EXPECT_EQ(of<OrderFailure>().size(), 1u);
  EXPECT_TRUE(of<OrderLoaded>().empty());

  // Brings the dropped table back, so the next reload can succeed on the same engine.
  createLocalSchema();
  EXPECT_EQ(reload().dOrder.guestcount, 1);
}

}  // namespace
