#include <gtest/gtest.h>

#include "domain/order/order_line_operations_fixture.h"
#include "domain/order/order_operations_fixture.h"
#include "domain/order/seat_removal.h"

namespace {

struct Tab {
  QString label;
  std::vector<TOrder> lines;
};

// The seat and course handlers on a working order set up tab by tab.
class OrderSeatsTest : public OrderLineOperationsTest {
 protected:
  void SetUp() override {
    OrderLineOperationsTest::SetUp();
    bloc = makeOperationsBloc([this](OrderBlocDependencies& d) {
      d.rightsGate = gate;
      d.removeOperations = removeOperationsWith(route);
    });
  }

  static TOrder line(const QString& id, const QString& course = "0", qint64 printed = 0) {
    TOrder made = lineOf(id, "", "2013", 1);
    made.cooking_priority = course;
    made.printed = printed;
    return made;
  }

  // The working order's tabs under keys 0, 1, ... with their labels.
  void setTabs(std::vector<Tab> tabList) {
    bloc->tabs.clear();
    int key = 0;
    for (Tab& tab : tabList) {
      for (TOrder& l : tab.lines) l.label = tab.label;
      bloc->tabs.seatLabels << tab.label;
      bloc->tabs.seatOrders[key++] = std::move(tab.lines);
      bloc->tabs.seatTotals.push_back(0);
    }
    bloc->tabs.tabCount = key;
  }

  // Each tab as "key:label=id,id".
  QStringList tabsShown() const {
    QStringList shown;
    for (const auto& [key, lines] : bloc->tabs.seatOrders) {
      QStringList ids;
      for (const TOrder& l : lines) ids << l.label + "/" + l.id;
      shown << QString::number(key) + ":" + ids.join(',');
    }
    return shown;
  }

  const TOrder* find(const QString& id) {
    for (const auto& [key, lines] : bloc->tabs.seatOrders) {
      for (const TOrder& l : lines) {
        if (l.id == id) return &l;
      }
    }
    return nullptr;
  }

  const OrderFailure& failureAfter(OrderEvent event) {
    const size_t before = of<OrderFailure>().size();
    add(std::move(event));
    return *waitFor<OrderFailure>(before + 1).back();
  }

  std::shared_ptr<FixedRightsGate> gate = std::make_shared<FixedRightsGate>();
  std::shared_ptr<RecordingTerminalRoute> route = std::make_shared<RecordingTerminalRoute>();
};

TEST_F(OrderSeatsTest, FiringACourseTouchesOnlyItsLinesAndFiresHeldOnes) {
  openNewOrder();
  setTabs({{"center", {line("a", "1", 2)}}, {"1", {line("b", "2", 2), line("c", "2", 1)}}, {"2", {line("d", "2", 0)}}});

  addAndReload(OrderEventCourseFireTapped{"2", -1});

  struct Expect {
    const char* id;
    qint64 priority;
    qint64 printed;
  } expected[] = {{"a", 0, 2}, {"b", -1, 3}, {"c", -1, 1}, {"d", -1, 0}};
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.id);
    ASSERT_NE(find(e.id), nullptr);
    EXPECT_EQ(find(e.id)->print_priority, e.priority);
    EXPECT_EQ(find(e.id)->printed, e.printed);
  }
  EXPECT_TRUE(bloc->isChanged);

  // Back to normal: the line keeps its mark to be fired.
  addAndReload(OrderEventTapOnFire{"b", 0});
  EXPECT_EQ(find("b")->print_priority, 0);
  EXPECT_EQ(find("b")->printed, 3);
  EXPECT_EQ(find("c")->print_priority, -1);
}

TEST_F(OrderSeatsTest, ADroppedLineTakesItsPlaceTheSeatAndACourseFromItsNeighbours) {
  struct Case {
    const char* name;
    QStringList targetCourses;
    std::optional<int> position;
    QString course;
    int at;  // where the line ends in the target tab
  } cases[] = {
      {"into an empty seat", {}, 0, "0", 0},
      {"without a position", {"3", "1"}, std::nullopt, "0", 2},
      {"at 2 of four lines: the second line's course", {"4", "5", "6", "7"}, 2, "5", 2},
      {"at 0: the lowest course", {"3", "1", "2"}, 0, "1", 0},
      {"past the end: the lowest course, appended", {"3", "2"}, 9, "2", 2},
  };
  openNewOrder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TOrder> target;
    int n = 0;
    for (const QString& course : c.targetCourses) target.push_back(line("t" + QString::number(++n), course));
    TOrder moved = line("m", "9");
    moved.modifiers.push_back(line("mm", "9"));
    setTabs({{"center", {}}, {"1", {moved}}, {"2", target}});

    addAndReload(OrderEventMovePlatesQuenda{1, 0, 2, c.position});

    EXPECT_TRUE(bloc->tabs.seatOrders[1].empty());
    const std::vector<TOrder>& tab = bloc->tabs.seatOrders[2];
    ASSERT_EQ(tab.size(), c.targetCourses.size() + 1);
    EXPECT_EQ(tab[c.at].id, "m");
    EXPECT_EQ(tab[c.at].cooking_priority, c.course);
    EXPECT_EQ(tab[c.at].label, "2");
    EXPECT_EQ(tab[c.at].modifiers.at(0).label, "2");
  }
}

TEST_F(OrderSeatsTest, ADropOnATabWithoutALabelFailsAndLeavesTheLine) {
  openNewOrder();
  setTabs({{"center", {}}, {"1", {line("m")}}});

  const OrderFailure& failure = failureAfter(OrderEventMovePlatesQuenda{1, 0, 5, 0});

  EXPECT_EQ(failure.status, CustomStatusType::failure);
  EXPECT_EQ(tabsShown(), (QStringList{"0:", "1:1/m"}));
}

TEST_F(OrderSeatsTest, RemovingASeatKeepsItsLinesAndNumbersTheSeatsWithoutAGap) {
  openNewOrder();
  setTabs({{"center", {line("c")}}, {"1", {line("a")}}, {"2", {line("b1"), line("b2")}}, {"3", {line("d")}}});

  addAndReload(OrderTabRemove{2});

  EXPECT_EQ(bloc->tabs.seatLabels, (QStringList{"center", "1", "2"}));
  EXPECT_EQ(tabsShown(), (QStringList{"0:center/c,center/b1,center/b2", "1:1/a", "2:2/d"}));
  EXPECT_EQ(bloc->currentTab, 2);
  EXPECT_TRUE(bloc->isChanged);
}

TEST_F(OrderSeatsTest, RemovingTheLastButOneSeatLeavesOneSeatWithEveryLine) {
  openNewOrder();
  setTabs({{"center", {line("c")}}, {"1", {line("a")}}, {"2", {line("b")}}});

  addAndReload(OrderTabRemove{2});

  EXPECT_EQ(bloc->tabs.seatLabels, QStringList{"1"});
  EXPECT_EQ(tabsShown(), QStringList{"0:1/a,1/b,1/c"});
  EXPECT_EQ(bloc->tabs.tabCount, 1);
  EXPECT_EQ(bloc->currentTab, 0);
}

class RecordingSeatDialogs : public SeatRemovalDialogs {
 public:
  void showErrorAlert(QString title, QString message) override { alerts << (title + "|" + message); }
  QCoro::Task<bool> confirm(QString question, QString, QString) override {
    questions << question;
    co_return accept;
  }
  QStringList alerts;
  QStringList questions;
  bool accept = true;
};

TEST_F(OrderSeatsTest, TheSeatGuardRefusesWhatWouldLoseTheTableOrItsMoney) {
  const QStringList labels{"center", "1", "2"};
  std::map<int, std::vector<TOrder>> seats{{0, {}}, {1, {line("a")}}, {2, {}}};
  std::vector<TOrderPriceType> paid(1);
  paid[0].sum = 5;
  struct Case {
    const char* name;
    int tab;
    QStringList labels;
    OrderType origin;
    bool paid;
    QString alert;  // empty: asked, then removed
  } cases[] = {
      {"the shared tab", 0, labels, OrderType::remote, false, "|You can't remove 'ALL SEATS'"},
      {"a single tab", 0, {"1"}, OrderType::remote, false, "|You can't remove 'ALL SEATS'"},
      {"a partly paid order", 1, labels, OrderType::remote, true,
       "|You cannot delete seats when order is partially paid"},
      {"a new order's seat with lines", 1, labels, OrderType::local, false,
       "Seat removing|Order contain changed items. You should Save or Send order, after that you may remove seat"},
      {"a new order's empty seat", 2, labels, OrderType::local, false, ""},
      {"a stored order's seat with lines", 1, labels, OrderType::remote, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSeatDialogs seatDialogs;
    QList<int> removed;
    const std::vector<TOrderPriceType> payments = c.paid ? paid : std::vector<TOrderPriceType>{};
    const std::function<void(int)> removeTab = [&](int tab) { removed << tab; };
    run(OrderUtils::removeSeat(seatDialogs, seats, c.origin, payments, c.tab, c.labels, removeTab));
    if (c.alert.isEmpty()) {
      EXPECT_TRUE(seatDialogs.alerts.isEmpty());
      EXPECT_EQ(seatDialogs.questions, QStringList{"Do you want to remove the seat?"});
      EXPECT_EQ(removed, QList<int>{c.tab});
    } else {
      EXPECT_EQ(seatDialogs.alerts, QStringList{c.alert});
      EXPECT_TRUE(removed.isEmpty());
    }
  }
}

class OrderSplitTest : public OrderSeatsTest {
 protected:
  void prepareReferenceData() override {
    account->putRows("r_table_details", Json::array({Json{{"id", "9001"},
                                                           {"table_name", "t_order"},
                                                           {"table_row_id", "s1"},
                                                           {"key_name", "remove_item"},
                                                           {"key_value", "{}"},
                                                           {"dtedit", "2026-01-15 09:00:00"},
                                                           {"mark_deleted", "0"}}}));
  }
};

TEST_F(OrderSplitTest, TheSplitFilesLinesByTheirNewSeatWithTheirVoidsAndAuditRows) {
  openNewOrder();
  TOrder stored = line("s1");
  stored.isDisabled = true;
  TOrder voidLine = line("v1");
  voidLine.refuse_id = "s1";
  voidLine.quantity = -1;
  voidLine.isDisabled = true;
  TOrder fresh = line("n1");
  setTabs({{"center", {}}, {"1", {stored, voidLine, fresh}}, {"2", {}}});

  OrderEventSplitted split;
  TOrder chosenStored = stored;
  chosenStored.label = "2";
  TOrder chosenFresh = fresh;
  chosenFresh.label = "2";
  split.tabs[1] = {chosenStored, chosenFresh};
  addAndReload(split);

  EXPECT_EQ(tabsShown(), (QStringList{"0:", "1:", "2:2/s1,2/v1,2/n1"}));
  ASSERT_NE(find("s1"), nullptr);
  ASSERT_EQ(find("s1")->rTableDetails.size(), 1u);
  EXPECT_EQ(find("s1")->rTableDetails[0].id, "9001");
  EXPECT_TRUE(find("s1")->isDisabled);
  // A line that never reached the server is still sent by the next save.
  EXPECT_FALSE(find("n1")->isDisabled);
  EXPECT_EQ(gate->asked, QStringList{"pos.order.change_items_seats"});
}

// A line's void joins the first tab, keeping the line's seat label.
TEST_F(OrderSplitTest, AVoidInAnotherTabFollowsItsLineToTheNewSeat) {
  openNewOrder();
  TOrder stored = line("s1");
  stored.isDisabled = true;
  TOrder voidLine = line("v1");
  voidLine.refuse_id = "s1";
  voidLine.quantity = -1;
  voidLine.isDisabled = true;
  setTabs({{"center", {voidLine}}, {"1", {stored}}, {"2", {}}});
  bloc->tabs.seatOrders[0][0].label = "1";

  OrderEventSplitted split;
  TOrder chosen = stored;
  chosen.label = "2";
  split.tabs[1] = {chosen};
  addAndReload(split);

  EXPECT_TRUE(of<OrderFailure>().empty());
  EXPECT_EQ(tabsShown(), (QStringList{"0:", "1:", "2:2/v1,2/s1"}));
}

TEST_F(OrderSplitTest, WithoutTheRightTheSplitChangesNothing) {
  openNewOrder();
  setTabs({{"center", {}}, {"1", {line("a")}}, {"2", {}}});
  gate->refuseAll = true;
  OrderEventSplitted split;
  TOrder chosen = line("a");
  chosen.label = "2";
  split.tabs[1] = {chosen};

  const OrderFailure& refusal = failureAfter(split);

  EXPECT_EQ(refusal.status, CustomStatusType::warning);
  EXPECT_EQ(tabsShown(), (QStringList{"0:", "1:1/a", "2:"}));
}

TEST_F(OrderSeatsTest, VoidingEveryLineStoresTheClosedOrderPrintsAndLeavesForTheTables) {
  openStored("6501");

  add(OrderEventRemoveAll{"Guest left"});
  waitFor<OrderLoaded>();
  settle();

  ASSERT_FALSE(of<OrderInProgress>().empty());
  EXPECT_EQ(of<OrderInProgress>().front()->message, "Removing all...");
  ASSERT_EQ(updates().size(), 1);
  EXPECT_EQ(json::text(updates()[0].json()["d_order"], "closed"), "1");
  EXPECT_EQ(kitchen->tickets, QStringList{"6501"});
  EXPECT_EQ(of<OrderLoaded>().back()->navigateTo, NavigateTo::tables);
  EXPECT_TRUE(route->calls.empty());
}

TEST_F(OrderSeatsTest, VoidingEveryLineOfAPaidOrderGivesThePaymentsBack) {
  openStored("6502");
  TOrderPriceType payment;
  payment.id = "p1";
  payment.pricetypeid = "2";
  payment.sum = 12.5;
  payment.operation_type = PriceTypeOperation::sale;
  bloc->tOrderPriceTypes = {payment};

  add(OrderEventRemoveAll{"Guest left"});
  spinUntil([&] { return !route->calls.empty(); });
  settle();

  ASSERT_EQ(route->calls.size(), 1u);
  ASSERT_EQ(route->calls[0].size(), 1u);
  EXPECT_EQ(route->calls[0][0].tOrderPriceTypeId, "p1");
  EXPECT_EQ(route->calls[0][0].amount, 12.5);
  EXPECT_TRUE(route->calls[0][0].isVoid);
  EXPECT_TRUE(updates().isEmpty());  // the payment flow stores the voided order
  EXPECT_EQ(gate->asked, QStringList{"pos.order.void_payment"});
}

TEST_F(OrderSeatsTest, TheLineEditorRefusesAnUnknownLineOrEmployee) {
  openNewOrder();
  setTabs({{"1", {line("a")}}});
  EXPECT_EQ(failureAfter(OrderEventTOrderEditSeatChangeQuenda{line("zz"), {}, std::nullopt, "x"}).message,
            "TOrder not found");
  session->employee.reset();
  EXPECT_EQ(failureAfter(OrderEventTOrderEditSeatChangeQuenda{line("a"), {}, std::nullopt, "x"}).message,
            "Employee is not loaded properly!");
  EXPECT_EQ(find("a")->note, "");

  session->employee = "1";
  addAndReload(OrderEventTOrderEditSeatChangeQuenda{line("a"), {}, -2, "no onions"});
  EXPECT_EQ(find("a")->note, "no onions");
  EXPECT_EQ(find("a")->print_priority, -2);
}

}  // namespace
