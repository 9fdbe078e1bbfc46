/*
 * Pins down how an order's seat tabs are created, extended, listed and ordered. Lines and totals
 * are written straight into the public containers of SeatTabs, an operation runs, and the labels,
 * orders and totals are compared with one another, because a tab's index has to mean the same seat
 * in all three. Order lines carry just an id, which is enough to follow where a line goes.
 */
#include <gtest/gtest.h>

#include "domain/order/seat_tabs.h"

namespace {

TOrder seatLine(const QString& id) {
  TOrder made;
  made.id = id;
  return made;
}

QStringList idsOf(const std::vector<TOrder>& lines) {
  QStringList ids;
  for (const TOrder& l : lines) ids << l.id;
  return ids;
}

TEST(SeatTabsTest, NewOrderTabsAndAddedSeats) {
  struct Case {
    const char* name;
    int guests;
    QStringList before;
    QStringList after;
    int selected;
  };
  // A single guest gets one tab, "1", without "center". Adding a seat puts "center" in front, so
  // the new seat "2" ends at index 2, the value addSeat returns. For three guests "center" is
  // there from the start, and seat "4" lands at index 4.
  const Case cases[] = {
      {"one guest", 1, {"1"}, {"center", "1", "2"}, 2},
      {"three guests", 3, {"center", "1", "2", "3"}, {"center", "1", "2", "3", "4"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeatTabs tabs;
    tabs.createTabs(c.guests, false, false);
    EXPECT_EQ(tabs.seatLabels, c.before);
    EXPECT_EQ(tabs.tabCount, c.before.size());
    EXPECT_EQ(tabs.addSeat(), c.selected);
    EXPECT_EQ(tabs.seatLabels, c.after);
    EXPECT_EQ(tabs.seatOrders.size(), static_cast<size_t>(c.after.size()));
    EXPECT_EQ(tabs.seatTotals.size(), static_cast<size_t>(c.after.size()));
  }
}

TEST(SeatTabsTest, TheFirstSeatAddedMovesTheLinesAndTheirAmountToSeatOne) {
  SeatTabs tabs;
  tabs.createTabs(1, false, false);
  tabs.seatOrders[0] = {seatLine("1"), seatLine("2")};
  tabs.seatTotals = {12.5};
  EXPECT_EQ(tabs.addSeat(), 2);
  EXPECT_EQ(tabs.seatLabels, (QStringList{"center", "1", "2"}));
  // Index 0 meant seat "1" before the call and means "center" now, so lines left there would
  // change hands.
  EXPECT_TRUE(tabs.seatOrders[0].empty());
  EXPECT_EQ(idsOf(tabs.seatOrders[1]), (QStringList{"1", "2"}));
  EXPECT_TRUE(tabs.seatOrders[2].empty());
  EXPECT_EQ(tabs.seatTotals, (std::vector<double>{0.0, 12.5, 0.0}));
}

// A removed tab leaves a gap in the indexes; every other tab still counts once.
TEST(SeatTabsTest, AllOrdersListsEveryTabOnceAcrossAGap) {
  SeatTabs tabs;
  tabs.seatOrders[0] = {seatLine("a")};
  tabs.seatOrders[2] = {seatLine("b"), seatLine("c")};
  tabs.seatOrders[3] = {seatLine("d")};
  EXPECT_EQ(idsOf(tabs.allOrders()), (QStringList{"a", "b", "c", "d"}));
  EXPECT_EQ(tabs.allOrderRefs().size(), 4u);
}

TEST(SeatTabsTest, LabelsOrderCentreFirstThenSeatsByNumber) {
  // Seats compare as numbers, since text order would put "10" before "2". A label that is no
  // number, such as "x", goes ahead of them.
  EXPECT_EQ(SeatTabs::ordered({"10", "2", "center", "1"}), (QStringList{"center", "1", "2", "10"}));
  EXPECT_EQ(SeatTabs::ordered({"3", "x", "1"}), (QStringList{"x", "1", "3"}));
  SeatTabs tabs;
  tabs.seatLabels = {"center", "1"};
  EXPECT_EQ(tabs.positionOf("1"), 1);
  EXPECT_EQ(tabs.positionOf("7"), 0);  // a label not among the tabs shows in the first
}

}  // namespace
