#include <gtest/gtest.h>

#include "domain/order/order_bloc_fixture.h"
#include "domain/order/stock_limits.h"

namespace {

// Item 2013 (Chicken curry) is on the demo venue's stop list.
class OrderStockTest : public OrderBlocTest {
 protected:
  void setStock(const Json& stock, const QString& mark = QStringLiteral("0")) {
    Json args = Json::array({stock, mark.toStdString()});
    run(LocalDB::instance().rawUpdate(
        QStringLiteral("UPDATE s_stop_list SET stock_quantity = ?, mark_deleted = ? WHERE menu_item_id = '2013'"), args));
  }

  SItem curry() { return *run(sl<SItemOperations>()->getItemById(QStringLiteral("2013"))); }

  // A new order whose first tab holds lines of these quantities of item 2013.
  const OrderLoaded& reloadWith(const std::vector<double>& quantities) {
    openShift();
    add(loadOf(QString()));
    waitFor<OrderLoaded>();
    int n = 0;
    for (double quantity : quantities) {
      bloc->tabs.seatOrders[0].push_back(lineOf(QString::number(++n), QString(), "2013", quantity));
    }
    states.clear();
    add(OrderEventReloaded{});
    return *waitFor<OrderLoaded>().front();
  }

  static std::vector<double> quantitiesOf(const std::vector<TOrder>& lines) {
    std::vector<double> quantities;
    for (const TOrder& line : lines) quantities.push_back(line.quantity);
    return quantities;
  }
};

TEST_F(OrderStockTest, TheMenuShowsTheStockLeftAfterAllLinesOfAnItem) {
  struct Case {
    int stored;
    int shown;
    bool soldOut;
  };
  const Case cases[] = {{5, 2, false}, {2, 0, true}};  // lines of 2 and 1.5 count as 3
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    setStock(c.stored);
    const std::vector<TOrder> lines{lineOf("1", "", "2013", 2), lineOf("2", "", "2013", 1.5),
                                    lineOf("3", "", "2001", 4)};
    const std::vector<SItem> menu = run(OrderUtils::editStopList({curry()}, lines, *sl<SItemOperations>()));
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu.front().stock_quantity, c.shown);
    EXPECT_EQ(menu.front().isSoldOut, c.soldOut);
  }
}

// The shown lines are the lines a save stores: the cap changes the working
// lines, and it applies to all lines of the item together.
TEST_F(OrderStockTest, LinesOfAStockedItemAreCappedTogetherToItsStock) {
  struct Case {
    const char* name;
    Json stock;
    QString mark;
    std::vector<double> ordered;
    std::vector<double> shown;
  };
  const Case cases[] = {
      {"one line above the stock", 3, "0", {5}, {3}},
      {"two lines above the stock together", 3, "0", {2, 2}, {2, 1}},
      {"within the stock", 5, "0", {2, 3}, {2, 3}},
      {"stock 0 never caps", 0, "0", {5}, {5}},
      {"no stock figure never caps", nullptr, "0", {5}, {5}},
      {"off the stop list never caps", 3, "1", {5}, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setStock(c.stock, c.mark);
    bloc = makeBloc();
    states.clear();
    const OrderLoaded& loaded = reloadWith(c.ordered);
    EXPECT_EQ(quantitiesOf(loaded.tabOrders.at(0)), c.shown);
    EXPECT_EQ(quantitiesOf(bloc->tabs.seatOrders[0]), c.shown);
    if (c.shown != c.ordered) {
      // The capped quantities are what the totals count (12.5 a line).
      double units = 0;
      for (double quantity : c.shown) units += quantity;
      EXPECT_DOUBLE_EQ(loaded.subtotal, 12.5 * units);
    }
  }
}

TEST_F(OrderStockTest, StoredLinesAreNeverCapped) {
  setStock(3);
  storeOrder(QStringLiteral("5801"), DOrderType::tableService, "1", {lineOf("58011", "5801", "2013", 5)});
  add(loadOf(QStringLiteral("5801")));
  const OrderLoaded& loaded = *waitFor<OrderLoaded>().front();
  EXPECT_EQ(quantitiesOf(loaded.tabOrders.at(0)), std::vector<double>{5});
}

}  // namespace
