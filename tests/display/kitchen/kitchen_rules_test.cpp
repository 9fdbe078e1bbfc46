#include <gtest/gtest.h>

#include "display/kitchen/kitchen_bloc.h"
#include "display/kitchen/kitchen_records.h"
#include "display/kitchen/kitchen_screen_controller.h"

namespace {

const QDateTime kKitchenRulesNow(QDate(2026, 1, 15), QTime(12, 0, 0));

QString kitchenRulesText(const QString& key) {
  return key;
}

TOrder kitchenRulesLine(const QString& id, double quantity,
                        const QString& dt = QStringLiteral("2026-01-15 11:50:00")) {
  TOrder line;
  line.id = id;
  line.name = QStringLiteral("Soup") + id;
  line.quantity = quantity;
  line.dt = dt;
  line.itemid = QStringLiteral("11");
  return line;
}

AOrder kitchenRulesOrder(const QString& id, const QString& created, std::vector<TOrder> lines) {
  AOrder order;
  order.dOrder.id = id;
  order.dOrder.idout = id;
  order.dOrder.creationdt = created;
  order.dOrder.totalsum = 10;
  order.tOrders = std::move(lines);
  return order;
}

TOrderCookingTime kitchenRulesRow(qint64 status, const QString& dt) {
  TOrderCookingTime row;
  row.cooking_status = status;
  row.dt = dt;
  return row;
}

QStringList kitchenRulesIds(const std::vector<KitchenOrder>& list) {
  QStringList ids;
  for (const KitchenOrder& order : list) ids << order.id;
  return ids;
}

TEST(KitchenRulesTest, TapsCycleALineThroughTheSwitchedOnStatuses) {
  using S = KitchenCookingStatus;
  struct Case {
    bool cooking;
    bool ready;
    std::vector<S> cycle;  // from empty, tap after tap
  };
  const Case cases[] = {
      {true, true, {S::cooking, S::ready, S::done, S::empty}},
      {false, true, {S::ready, S::done, S::empty}},
      {true, false, {S::cooking, S::done, S::empty}},
      {false, false, {S::done, S::empty}},
  };
  for (const Case& c : cases) {
    S at = S::empty;
    for (S expected : c.cycle) {
      at = KitchenUtils::nextStatus(at, c.cooking, c.ready);
      EXPECT_EQ(at, expected) << c.cooking << c.ready;
    }
  }
}

TEST(KitchenRulesTest, AnOrderAgesThroughTheColoursOfItsSettings) {
  const KitchenAgeing defaults = KitchenUtils::ageing(KitchenUtils::kdsDefaultSettings());
  EXPECT_TRUE(defaults.missing.isEmpty());
  struct Case {
    qint64 age;
    const char* color;
  };
  const Case cases[] = {{45, "#DCE775"},  {60, "#DCE775"},   {61, "#FFD54F"},  {240, "#FFD54F"},
                        {599, "#4DD0E1"}, {1200, "#7986CB"}, {1201, "#F06292"}};
  for (const Case& c : cases) {
    EXPECT_EQ(KitchenUtils::changeColor(QColor(), c.age, defaults), *KitchenUtils::hexColor(c.color))
        << c.age;
  }
  // "#" or not, the same opaque colour; an alpha byte in front is kept.
  EXPECT_EQ(*KitchenUtils::hexColor("#F06292"), *KitchenUtils::hexColor("F06292"));
  EXPECT_EQ(KitchenUtils::hexColor("F06292")->alpha(), 255);
  EXPECT_EQ(KitchenUtils::hexColor("80F06292")->alpha(), 128);
  EXPECT_FALSE(KitchenUtils::hexColor("#GG0000").has_value());

  // A stored row without a key still colours by the key's default, and says
  // which keys it lacked (logged once per load, not on every tick).
  Json stored = KitchenUtils::kdsDefaultSettings();
  stored.erase("third_color");
  stored["fourth_interval"] = "soon";
  const KitchenAgeing partial = KitchenUtils::ageing(stored);
  EXPECT_EQ(partial.missing, (QStringList{"third_color", "fourth_interval"}));
  EXPECT_EQ(KitchenUtils::changeColor(QColor(), 599, partial), *KitchenUtils::hexColor("#4DD0E1"));
  EXPECT_EQ(KitchenUtils::changeColor(QColor(), 1201, partial), *KitchenUtils::hexColor("#F06292"));
}

TEST(KitchenRulesTest, TimeTextsOfTheChipTheWindowAndTheDeadline) {
  EXPECT_EQ(KitchenUtils::formatTime(kKitchenRulesNow.addSecs(-303), kKitchenRulesNow), "00:05:03");
  EXPECT_EQ(KitchenUtils::formatTime(kKitchenRulesNow.addSecs(-100 * 3600 - 1), kKitchenRulesNow),
            "100:00:01");
  EXPECT_EQ(KitchenUtils::formatTime(kKitchenRulesNow.addSecs(60), kKitchenRulesNow),
            "Device time is incorrect");

  struct Case {
    const char* timeout;  // nullptr: no key
    const char* window;
    qint64 seconds;
  };
  const Case cases[] = {
      {nullptr, "03:00:00", 10800},
      {"03:00:00", "03:00:00", 10800},
      {"00:90:00", "01:30:00", 5400},
      // A day or more is not wrapped to the time of day.
      {"24:00:00", "24:00:00", 86400},
      {"25:00:00", "25:00:00", 90000},
  };
  for (const Case& c : cases) {
    std::optional<Json> settings = Json::object();
    if (c.timeout) (*settings)["timeout_interval"] = c.timeout;
    EXPECT_EQ(KitchenUtils::getTimeDifference(settings), c.window) << c.window;
    EXPECT_EQ(KitchenUtils::getTimeDifferenceDuration(settings), c.seconds) << c.window;
  }
  EXPECT_THROW(KitchenUtils::getTimeDifference(Json{{"timeout_interval", "3h"}}), std::invalid_argument);
}

TEST(KitchenRulesTest, LineTitlesOnTilesAndInMessages) {
  const auto item = [](qint64 priority, double quantity, const char* name, bool isVoid = false,
                       const char* unit = "") {
    KitchenOrderItem i;
    i.printPriority = priority;
    i.quantity = quantity;
    i.name = QString::fromUtf8(name);
    i.isRefused = isVoid;
    i.unit = QString::fromUtf8(unit);
    return i;
  };
  struct Case {
    KitchenOrderItem item;
    const char* message;
    const char* progress;
    const char* done;
  };
  const Case cases[] = {
      {item(-1, 1, "Soup"), "FIRE 1 * Soup", "  Soup", "FIRE 1 * Soup"},
      {item(10, 2, "Steak"), "10 MIN + HOLD 2 * Steak", "2 * Steak", "10 MIN + HOLD 2 * Steak"},
      {item(0, 2, "Burger"), " 2 * Burger", "2 * Burger", " 2 * Burger"},
      // Parts of a portion and weights read as the line holds them.
      {item(0, 2.5, "Curry"), " 2.5 * Curry", "2.5 * Curry", " 2.5 * Curry"},
      {item(0, 0.5, "Tea"), " 0.5 * Tea", "0.5 * Tea", " 0.5 * Tea"},
      {item(0, 0.25, "Parmesan", false, "kg"), " 0.25 kg Parmesan", "0.25 kg Parmesan", " 0.25 kg Parmesan"},
      {item(0, 1, "Ham", false, "kg"), " 1 kg Ham", "1 kg Ham", " 1 kg Ham"},
      {item(0, -0.125, "Ham", true, "kg"), " -0.125 kg Ham", "VOID 0.125 kg Ham", " -0.125 kg Ham"},
      {item(-2, -2, "Cake", true), "HOLD -2 * Cake", "VOID 2 * Cake", "HOLD -2 * Cake"},
      {item(15, 1, "Ribs"), "15 MIN + HOLD 1 * Ribs", "  Ribs", "15 MIN + HOLD 1 * Ribs"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KitchenUtils::itemTitle(c.item), c.message);
    EXPECT_EQ(KitchenUtils::progressLineTitle(c.item), c.progress);
    EXPECT_EQ(KitchenUtils::doneLineTitle(c.item), c.done);
  }
  TOrder modifier;
  modifier.name = QStringLiteral("Cheese");
  modifier.quantity = 1;
  EXPECT_EQ(KitchenUtils::modifierTitle(modifier), "1 * Cheese");
  modifier.quantity = 0.5;
  EXPECT_EQ(KitchenUtils::modifierTitle(modifier), "0.5 * Cheese");

  KitchenOrder order;
  order.idout = QStringLiteral("1024");
  order.objectId = QStringLiteral("5");
  SObject table;
  table.id = QStringLiteral("5");
  table.name = QStringLiteral("5");
  EXPECT_EQ(KitchenUtils::orderLabel(order, {table}, QStringLiteral("Table")), "#1024 Table - 5");
  EXPECT_EQ(KitchenUtils::orderLabel(order, {}, QStringLiteral("Table")), "#1024");
  // The tile's title adds the order's note, never a note stored as "null".
  const std::pair<const char*, const char*> notes[] = {
      {"", "#1024 Table - 5"}, {"null", "#1024 Table - 5"}, {"no onions", "#1024 Table - 5 (no onions)"}};
  for (const auto& [note, title] : notes) {
    order.note = QString::fromLatin1(note);
    EXPECT_EQ(KitchenUtils::orderTitle(order, {table}, QStringLiteral("Table")), title) << note;
  }
  EXPECT_EQ(KitchenBloc::pushText("2", "#1024 Table - 5", " 2 * Burger", "Ready"),
            "[2] [#1024 Table - 5] [ 2 * Burger] [Ready]");
}

TEST(KitchenRulesTest, SeatsAndNotesOfTheTileLines) {
  KitchenOrder order;
  order.id = QStringLiteral("1");
  KitchenOrderItem line;
  line.id = QStringLiteral("11");
  line.name = QStringLiteral("Soup");
  line.label = QStringLiteral("2");
  line.note = QStringLiteral("null");
  line.dt = QStringLiteral("2026-01-15 11:50:00");
  order.items = {line};
  struct Case {
    DOrderType kind;
    bool seat;
  };
  for (const Case& c :
       {Case{DOrderType::tableService, true}, Case{DOrderType::delivery, true}, Case{DOrderType::togo, false},
        Case{DOrderType::quickOrder, false}, Case{DOrderType::kiosk, false}}) {
    order.orderType = c.kind;
    const auto rows = KitchenScreenController::progressLines(order, kitchenRulesText, {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].seat.isEmpty(), !c.seat) << static_cast<int>(c.kind);
    EXPECT_TRUE(rows[0].note.isEmpty());  // "null" is no note
  }
}

TEST(KitchenRulesTest, OrderButtonsByStatusAndSwitches) {
  using S = KitchenCookingStatus;
  struct Case {
    S status;
    const char* cooking;
    const char* ready;
    bool allCooking, allReady, allDone;
  };
  const Case cases[] = {
      {S::empty, "1", "1", true, true, true},   {S::empty, "0", "1", false, true, true},
      {S::empty, "0", "0", false, false, true}, {S::cooking, "1", "1", false, true, true},
      {S::ready, "1", "1", false, false, true},
  };
  for (const Case& c : cases) {
    KitchenOrder order;
    order.cookingStatus = c.status;
    const auto b = KitchenScreenController::buttonsFor(
        order, Json{{"is_cooking_switch", c.cooking}, {"is_ready_switch", c.ready}});
    EXPECT_EQ(b.allCooking, c.allCooking);
    EXPECT_EQ(b.allReady, c.allReady);
    EXPECT_EQ(b.allDone, c.allDone);
  }
  // Without settings both switches count as off.
  KitchenOrder fresh;
  const auto none = KitchenScreenController::buttonsFor(fresh, std::nullopt);
  EXPECT_FALSE(none.allCooking || none.allReady);
  EXPECT_TRUE(none.allDone);
}

// The tile says paid as the order engine does: a closed order is paid even
// when its cash price stayed below the card total it carries, and payments
// count by their rounded sum.
TEST(KitchenRulesTest, PaidFollowsTheOrderEnginesClosedRule) {
  struct Case {
    const char* name;
    const char* closed;
    std::vector<double> sums;
    bool paid;
  };
  const Case cases[] = {
      {"closedAfterACashDiscount", "1", {9.70}, true},
      {"openAndShortByACent", "0", {9.99}, false},
      {"openAndPaidInThreeParts", "0", {3.34, 3.33, 3.33}, true},
      {"openWithoutPayments", "0", {}, false},
  };
  for (const Case& c : cases) {
    AOrder order = kitchenRulesOrder("5", "2026-01-15 11:40:00", {kitchenRulesLine("51", 1)});
    order.dOrder.closed = QString::fromLatin1(c.closed);
    for (const double sum : c.sums) {
      TOrderPriceType row;
      row.sum = sum;
      order.tOrderPriceTypes.push_back(row);
    }
    const auto lists = KitchenBloc::buildLists({order}, {}, KitchenSortType::desc, kKitchenRulesNow);
    ASSERT_EQ(lists.inProgress.size(), 1u) << c.name;
    EXPECT_EQ(lists.inProgress[0].isPaid, c.paid) << c.name;
  }
}

TEST(KitchenRulesTest, RecordsOfTheServersOrders) {
  // Voids: in full the line goes and the void stays done; in part both stay.
  TOrder v2 = kitchenRulesLine("19", -2);
  v2.refuse_id = QStringLiteral("11");
  TOrder v1 = kitchenRulesLine("29", -1);
  v1.refuse_id = QStringLiteral("21");
  // Cooking rows 1, 2, 0 by time: empty again since the 0 row.
  TOrder cooked = kitchenRulesLine("31", 1);
  cooked.t_order_cookingtime =
      std::vector{kitchenRulesRow(2, "2026-01-15 11:55:00"), kitchenRulesRow(1, "2026-01-15 11:52:00"),
                  kitchenRulesRow(0, "2026-01-15 11:58:00")};
  TOrder badTime = kitchenRulesLine("32", 1, "yesterday");
  AOrder paid = kitchenRulesOrder("3", "2026-01-15 11:40:00", {cooked, badTime});
  TOrderPriceType exact;
  exact.sum = 10;
  paid.tOrderPriceTypes = {exact};
  AOrder unpaid = kitchenRulesOrder("2", "2026-01-15 11:45:00", {kitchenRulesLine("21", 2), v1});
  TOrderPriceType short1;
  short1.sum = 9.99;
  unpaid.tOrderPriceTypes = {short1};
  AOrder voided = kitchenRulesOrder("1", "2026-01-15 11:50:00", {kitchenRulesLine("11", 2), v2});
  AOrder unreadable = kitchenRulesOrder("4", "not a time", {kitchenRulesLine("41", 1)});

  const auto lists = KitchenBloc::buildLists({voided, unpaid, paid, unreadable}, {}, KitchenSortType::desc,
                                             kKitchenRulesNow);
  // The unreadable order is left out, the rest are loaded; the voided one is done.
  EXPECT_EQ(kitchenRulesIds(lists.inProgress), (QStringList{"2", "3"}));
  EXPECT_EQ(kitchenRulesIds(lists.done), (QStringList{"1"}));
  ASSERT_EQ(lists.done[0].items.size(), 1u);
  EXPECT_EQ(lists.done[0].items[0].id, "19");
  EXPECT_EQ(lists.done[0].items[0].cookingStatus, KitchenCookingStatus::done);
  EXPECT_EQ(lists.inProgress[0].items.size(), 2u);
  EXPECT_FALSE(lists.inProgress[0].isPaid);
  const KitchenOrder& third = lists.inProgress[1];
  EXPECT_TRUE(third.isPaid);
  ASSERT_EQ(third.items.size(), 1u);  // the line whose time does not read is left out
  EXPECT_EQ(third.items[0].cookingStatus, KitchenCookingStatus::empty);
  EXPECT_EQ(third.items[0].cookingTime, QDateTime(QDate(2026, 1, 15), QTime(11, 58, 0)));

  const auto asc =
      KitchenBloc::buildLists({voided, unpaid, paid}, {}, KitchenSortType::asc, kKitchenRulesNow);
  EXPECT_EQ(kitchenRulesIds(asc.inProgress), (QStringList{"3", "2"}));
}

// Tiles follow the creation time in the asked direction; orders created at
// the same time show the one with the newest line first.
TEST(KitchenRulesTest, OrdersOfOneCreationTimeShowTheNewestLineFirst) {
  const AOrder a = kitchenRulesOrder("A", "2026-01-15 11:00:00", {kitchenRulesLine("a1", 1, "2026-01-15 11:50:00")});
  const AOrder b = kitchenRulesOrder("B", "2026-01-15 11:30:00", {kitchenRulesLine("b1", 1, "2026-01-15 11:40:00"),
                                                                   kitchenRulesLine("b2", 1, "2026-01-15 11:59:00")});
  const AOrder c = kitchenRulesOrder("C", "2026-01-15 11:30:00", {kitchenRulesLine("c1", 1, "2026-01-15 11:55:00")});
  const AOrder d = kitchenRulesOrder("D", "2026-01-15 11:30:00", {kitchenRulesLine("d1", 1, "2026-01-15 11:45:00")});
  struct Case {
    KitchenSortType sort;
    QStringList shown;
  };
  for (const Case& k : {Case{KitchenSortType::desc, {"B", "C", "D", "A"}},
                        Case{KitchenSortType::asc, {"A", "B", "C", "D"}}}) {
    SCOPED_TRACE(k.sort == KitchenSortType::asc ? "asc" : "desc");
    EXPECT_EQ(kitchenRulesIds(KitchenBloc::buildLists({d, a, c, b}, {}, k.sort, kKitchenRulesNow).inProgress),
              k.shown);
  }
}

TEST(KitchenRulesTest, LinesGroupBySendingNewestFirstWithoutReorderingTheOrder) {
  KitchenOrder order;
  for (const auto& [id, dt] : {std::pair{"1", "2026-01-15 12:00:00"}, std::pair{"2", "2026-01-15 12:05:00"},
                               std::pair{"3", "2026-01-15 12:00:00"}}) {
    KitchenOrderItem item;
    item.id = QString::fromLatin1(id);
    item.dt = QString::fromLatin1(dt);
    order.items.push_back(item);
  }
  const auto groups = KitchenUtils::groupByDate(order);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].dt, "2026-01-15 12:05:00");
  EXPECT_EQ(groups[1].items.size(), 2u);
  EXPECT_EQ(order.items[0].id, "1");  // the order's own lines keep their order
}

TEST(KitchenRulesTest, DeadlineOfTheOldestOrderInProgress) {
  const auto orderAt = [](qint64 secondsAgo) {
    KitchenOrder o;
    o.creationDt = kKitchenRulesNow.addSecs(-secondsAgo).toString(Qt::ISODate);
    return o;
  };
  EXPECT_EQ(KitchenBloc::deadline({orderAt(60), orderAt(600)}, 10800, kKitchenRulesNow), 10200);
  EXPECT_FALSE(KitchenBloc::deadline({}, 10800, kKitchenRulesNow).has_value());
  EXPECT_FALSE(KitchenBloc::deadline({orderAt(-60)}, 10800, kKitchenRulesNow).has_value());
  EXPECT_FALSE(KitchenBloc::deadline({orderAt(10801)}, 10800, kKitchenRulesNow).has_value());
  EXPECT_EQ(KitchenBloc::deadline({orderAt(600)}, 86400, kKitchenRulesNow), 85800);
}

TEST(KitchenRulesTest, OrderKindsOfTheFilter) {
  EXPECT_FALSE(KitchenUtils::orderTypesOf("").has_value());
  EXPECT_EQ(*KitchenUtils::orderTypesOf("1,5"),
            (std::vector{DOrderType::tableService, DOrderType::delivery}));
  EXPECT_TRUE(KitchenUtils::orderTypesOf("abc")->empty());
  EXPECT_EQ(*KitchenUtils::orderTypesOf("3,9,x,1"),
            (std::vector{DOrderType::togo, DOrderType::tableService}));
}

}  // namespace
