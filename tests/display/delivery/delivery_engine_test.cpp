/*
 * Exercises the delivery board at two levels: the pure rules that sort, label and step orders, and
 * the engine that turns events into state, status updates, prints and sounds. The rule tests build
 * orders with deliveryOrder and compare plain results. The engine tests fill a set of recording
 * doubles, add an event, then compare the engine's state with what the doubles were asked to do.
 * The doubles are read live, so changing them between two events plays the part of the back office
 * changing. The fixture builds its engine on first use, so what the first fetch should see is set
 * before that fetch.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QTest>

#include <memory>

#include "core/fake_clock.h"
#include "display/delivery/delivery_bloc.h"
#include "display/delivery/delivery_board_rules.h"
#include "domain/settings/delivery_interface_settings.h"
#include "support/late_answers.h"

namespace {

namespace DeliveryRules = DeliveryBoardRules;

// Builds the smallest order the board accepts: an id, a delivery record and its status. The status
// is stored as text, so the string "null" can be passed like any other code. Pickup is the inverse
// of use_delivery, "0" for a pickup and "1" for a courier. Orders built with the default edit time
// tie on it, so tests about order pass their own.
AOrder deliveryOrder(const char* id, const char* code, bool pickup = false,
                     const char* dtedit = "2026-12-14 10:00:00") {
  AOrder order;
  order.dOrder.id = QString::fromLatin1(id);
  DOrderDelivery record;
  record.d_order_id = order.dOrder.id;
  record.status_id = QString::fromLatin1(code);
  record.use_delivery = pickup ? QStringLiteral("0") : QStringLiteral("1");
  record.dtedit = QString::fromLatin1(dtedit);
  order.dOrderDelivery = record;
  return order;
}

// Reduces a list to its ids in sequence, so one comparison checks which cards are present and
// where they stand.
QStringList boardIds(const std::vector<AOrder>& orders) {
  QStringList ids;
  for (const AOrder& o : orders) ids << o.dOrder.id;
  return ids;
}

TEST(DeliveryBoardRulesTest, OrdersByCodeThenNewestEditAndPlacesEachCodeInItsTab) {
  std::vector<AOrder> board{deliveryOrder("1", "4"), deliveryOrder("2", "0", false, "2026-12-14 09:00:00"),
                            deliveryOrder("3", "3"),
                            deliveryOrder("4", "null", false, "2026-12-14 11:00:00")};
  // "null" ranks as "0", so orders 4 and 2 share the lowest code, and 4 leads because its 11:00
  // edit is newer than 09:00. Then come code 3 (order 3) and code 4 (order 1), giving 4, 2, 3, 1.
  DeliveryRules::sortBoard(board);
  EXPECT_EQ(boardIds(board), (QStringList{"4", "2", "3", "1"}));

  struct TabCase {
    const char* code;
    DeliveryTab tab;
    DeliveryStage stage;
  };
  // "9" has no stage of its own and lands with the new deliveries, so a card with such a code
  // stays visible in the in-progress tab.
  const TabCase cases[] = {
      {"0", DeliveryTab::inProgress, DeliveryStage::newDelivery},
      {"null", DeliveryTab::inProgress, DeliveryStage::newDelivery},
      {"3", DeliveryTab::inProgress, DeliveryStage::cooking},
      {"5", DeliveryTab::inProgress, DeliveryStage::onWay},
      {"9", DeliveryTab::inProgress, DeliveryStage::newDelivery},
      {"6", DeliveryTab::canceled, DeliveryStage::cancel},
      {"7", DeliveryTab::done, DeliveryStage::pickedUp},
      {"8", DeliveryTab::done, DeliveryStage::delivered},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE(c.code);
    // The code goes through codeOf first because tabOf and stageOf take the normalised text; for
    // the "null" row they are handed "0".
    const QString code = DeliveryRules::codeOf(deliveryOrder("1", c.code));
    EXPECT_EQ(DeliveryRules::tabOf(code), c.tab);
    EXPECT_EQ(DeliveryRules::stageOf(code), c.stage);
  }
  EXPECT_EQ(DeliveryRules::codeOf(deliveryOrder("1", "null")), QStringLiteral("0"));
}

TEST(DeliveryBoardRulesTest, EachStageOffersItsButtons) {
  using A = DeliveryButtonAction;
  // Holds a button as plain values, with the label as a QString so that a mismatch prints readable
  // text.
  struct Expected {
    QString label;
    A action;
    QString code;
  };
  struct ButtonCase {
    const char* code;
    bool pickup;
    std::vector<Expected> buttons;
  };
  // Sequence matters here, since buttons are compared by position. Pickup changes the closing
  // step: a courier order ends with "8", a pickup with "7". Cancelling is offered at "0" but not
  // from "3" onwards, and "6" offers the way back to "0". The finished codes "7" and "8" offer
  // nothing.
  const ButtonCase cases[] = {
      {"0",
       false,
       {{"deliveryButtonsCooking", A::chooseCookingTime, "3"},
        {"deliveryBoardReady", A::send, "4"},
        {"deliveryHintsDelivery", A::send, "5"},
        {"deliveryBoardCancel", A::cancelWithNote, "6"}}},
      {"0",
       true,
       {{"deliveryButtonsCooking", A::chooseCookingTime, "3"},
        {"deliveryBoardReady", A::send, "4"},
        {"deliveryButtonsTakeOut", A::send, "7"},
        {"deliveryBoardCancel", A::cancelWithNote, "6"}}},
      {"3", false, {{"deliveryBoardReady", A::send, "4"}, {"deliveryHintsDelivery", A::send, "5"}}},
      {"3", true, {{"deliveryBoardReady", A::send, "4"}, {"deliveryButtonsTakeOut", A::send, "7"}}},
      {"4", true, {{"deliveryButtonsGive", A::send, "7"}}},
      {"4", false, {{"deliveryButtonsGiveDelivery", A::send, "8"}, {"deliveryHintsDelivery", A::send, "5"}}},
      {"5", false, {{"deliveryButtonsGiveDelivery", A::send, "8"}}},
      {"5", true, {{"deliveryButtonsGive", A::send, "7"}}},
      {"6", false, {{"deliveryLabelsNew", A::confirmNew, "0"}}},
      {"7", true, {}},
      {"8", false, {}},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.pickup ? " pickup" : " delivery"));
    const std::vector<DeliveryStageButton> got =
        DeliveryRules::stageButtons(QString::fromLatin1(c.code), c.pickup);
    // An assertion rather than an expectation, because the loop below indexes both lists by the
    // same i and would read past the shorter one.
    ASSERT_EQ(got.size(), c.buttons.size());
    for (size_t i = 0; i < got.size(); ++i) {
      // No length is passed, so fromUtf16 reads up to the terminator; labelKey has to be a
      // zero-terminated UTF-16 string.
      EXPECT_EQ(QString::fromUtf16(got[i].labelKey), c.buttons[i].label);
      EXPECT_EQ(got[i].action, c.buttons[i].action);
      EXPECT_EQ(got[i].code, c.buttons[i].code);
    }
  }
}

// Following the last button a card offers must end every in-progress card
// on the done tab, for couriers and pickups alike.
TEST(DeliveryBoardRulesTest, EveryCardInProgressReachesDone) {
  for (const bool pickup : {false, true})
    for (const char* start : {"0", "3", "4", "5"}) {
      SCOPED_TRACE(std::string(start) + (pickup ? " pickup" : " delivery"));
      QString code = QString::fromLatin1(start);
      // The bound of 8 steps ends the walk if the rules ever formed a cycle; the card would then
      // still be in progress and the check after the loop would fail.
      for (int step = 0; step < 8 && DeliveryRules::tabOf(code) == DeliveryTab::inProgress; ++step) {
        std::vector<DeliveryStageButton> buttons = DeliveryRules::stageButtons(code, pickup);
        // Dropping the other actions leaves out the cooking time choice and the cancellation,
        // which would lead to the canceled tab instead of done.
        std::erase_if(buttons, [](const DeliveryStageButton& b) { return b.action != DeliveryButtonAction::send; });
        ASSERT_FALSE(buttons.empty()) << code.toStdString();
        // Takes the first remaining button. A courier order at "0" goes to "4" and then "8"; a
        // pickup goes from "0" to "4" and then "7".
        code = buttons.front().code;
      }
      EXPECT_EQ(DeliveryRules::tabOf(code), DeliveryTab::done);
    }
}

TEST(DeliveryBoardRulesTest, CardTextsReadTheOrder) {
  TOrder line;
  line.name = QStringLiteral("Soup");
  // A fractional quantity shows its whole part, so 2.5 reads as 2 and is not rounded up to 3.
  line.quantity = 2.5;
  EXPECT_EQ(DeliveryRules::lineText(line), QStringLiteral("2 * Soup"));
  // A quantity of 1 drops the "1 * " prefix. The note follows in brackets on its own line and
  // breaks after its comma, keeping the space that followed it.
  line.quantity = 1;
  line.note = QStringLiteral("hot, no salt");
  EXPECT_EQ(DeliveryRules::lineText(line), QStringLiteral("Soup\n(hot,\n no salt)"));

  // The tax is what the tax rows say, not the total less the lines, which
  // would count the delivery fee and tips as tax.
  AOrder order = deliveryOrder("1", "0");
  order.dOrder.totalsum = 30;
  TOrderTax live;
  live.tax_amount = 1.25;
  TOrderTax deleted = live;
  deleted.mark_deleted = QStringLiteral("1");
  // Two live rows of 1.25 make 2.5; counting the row marked deleted would give 3.75.
  order.tOrderTaxes = {live, deleted, live};
  EXPECT_DOUBLE_EQ(DeliveryRules::taxOf(order), 2.5);

  // The locale decides how the time is written, while the date follows the pattern passed in.
  // Fixing the locale keeps the result independent of the machine running the test.
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  QString time =
      DeliveryRules::timeText(QStringLiteral("2026-12-14 17:08:00"), QStringLiteral("MM/dd/yyyy"), us);
  // Some versions of the locale data put a narrow no-break space (U+202F) before PM and others a
  // plain space; replacing it lets one expected string fit both.
  time.replace(QChar(0x202F), QLatin1Char(' '));
  EXPECT_EQ(time, QStringLiteral("5:08 PM 12/14/2026"));
  // Text that doesn't parse as a date gives an empty string, so a card shows nothing instead of a
  // wrong time.
  EXPECT_TRUE(DeliveryRules::timeText(QStringLiteral("soon"), QStringLiteral("MM/dd/yyyy"), us).isEmpty());

  order.dOrder.note = QStringLiteral("Main st 1|Flat 2");
  // Without a source name the note is returned untouched, bar included. Once the record names a
  // source, the bar is treated as a separator and becomes a comma.
  EXPECT_EQ(DeliveryRules::noteText(order), order.dOrder.note);
  order.dOrderDelivery->source_name = QStringLiteral("Velmar Online");
  EXPECT_EQ(DeliveryRules::noteText(order), QStringLiteral("Main st 1,Flat 2"));
}

// The engine's collaborators, recording what it asks.
struct DeliveryEngineDoubles {
  std::vector<AOrder> served;
  std::vector<Json> puts;
  // The answer updateStatus gives: false plays a back office that refuses the change.
  bool stores = true;
  bool printerFails = false;
  int fetches = 0;
  int searches = 0;
  QStringList receipts, kitchens, sounds;
  int notices = 0;
  QString route = QStringLiteral("/delivery");
  Json options = Json::object();
  // Shared with the engine, so a test moves the reminder forward with advance() instead of waiting
  // in real time.
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();

  // Wires the engine's services to this object. The lambdas capture this, so the doubles must stay
  // in place and outlive any engine built from them. They read the fields when called, which is
  // why a test can change served, stores or route on a running engine. None of these coroutines
  // awaits anything, so they finish within the call and tests can check results straight after
  // add().
  DeliveryBloc::Services services() {
    DeliveryBloc::Services s;
    s.fetch = [this]() -> QCoro::Task<std::vector<AOrder>> {
      ++fetches;
      co_return std::vector<AOrder>(served);
    };
    s.searchRange = [this](QDateTime, QDateTime) -> QCoro::Task<std::vector<AOrder>> {
      ++searches;
      co_return std::vector<AOrder>(served);
    };
    s.updateStatus = [this](Json body) -> QCoro::Task<bool> {
      // Recorded before the answer is given, so a refused change still shows up in puts.
      puts.push_back(body);
      co_return bool(stores);
    };
    s.readOptions = [this]() -> QCoro::Task<Json> { co_return Json(options); };
    // Knows one item, "77"; other ids answer with no name, which lets a test cover a failed
    // lookup.
    s.itemName = [](QString id) -> QCoro::Task<std::optional<QString>> {
      if (id == QLatin1String("77")) co_return QStringLiteral("Pizza");
      co_return std::nullopt;
    };
    s.printReceipt = [this](QString id) -> QCoro::Task<> {
      // Thrown inside a coroutine, so the exception is kept in the task and reaches the engine
      // when it awaits the print. It comes before the id is recorded, so receipts lists successful
      // prints.
      if (printerFails) throw std::runtime_error("printer offline");
      receipts << id;
      co_return;
    };
    s.printKitchen = [this](QString id) -> QCoro::Task<> {
      kitchens << id;
      co_return;
    };
    s.notifyNewOrder = [this] { ++notices; };
    s.playSound = [this](QString name) { sounds << name; };
    s.currentRoute = [this] { return route; };
    s.clock = clock;
    return s;
  }
};

// Gives each test its own doubles and engine. The interface settings are static and would carry
// over from one test to the next, so they are reset on both sides.
class DeliveryEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { DeliveryInterfaceSettings::resetForTests(); }
  void TearDown() override {
    // The engine goes first, so it is no longer there when the settings it may use are reset.
    bloc.reset();
    DeliveryInterfaceSettings::resetForTests();
  }
  // Builds the engine on the first call and returns the same one afterwards; after bloc.reset()
  // the next call builds a fresh one over the same doubles.
  DeliveryBloc& engine() {
    if (!bloc) bloc = std::make_unique<DeliveryBloc>(doubles.services());
    return *bloc;
  }

  // Declared before bloc: members are destroyed in reverse order, so the engine is gone before the
  // doubles its services point at.
  DeliveryEngineDoubles doubles;
  std::unique_ptr<DeliveryBloc> bloc;
};

TEST_F(DeliveryEngineTest, AFetchKeepsOrdersWithARecordAndMendsTheirLines) {
  // Has no delivery record, so it must not reach the board even though the fetch returns it.
  AOrder bare;
  bare.dOrder.id = QStringLiteral("9");
  AOrder order = deliveryOrder("5", "3");
  TOrder unnamed;
  unnamed.itemid = QStringLiteral("77");
  // The text "null" stands for a missing note and has to come out empty, or the card would print
  // the word.
  unnamed.note = QStringLiteral("null");
  TOrder unknown;
  unknown.itemid = QStringLiteral("78");
  order.tOrders = {unnamed, unknown};
  doubles.served = {bare, order};
  // "x" is no usable date pattern, so the state is expected to fall back to MM/dd/yyyy.
  doubles.options = Json{{"date", "x"}};
  engine().add(DeliveryEventFetch{});

  const DeliveryState& state = engine().state();
  EXPECT_EQ(state.status, DeliveryState::Status::completed);
  ASSERT_EQ(boardIds(state.deliveries), QStringList{"5"});
  EXPECT_EQ(state.deliveries[0].tOrders[0].name, QStringLiteral("Pizza"));
  EXPECT_TRUE(state.deliveries[0].tOrders[0].note.isEmpty());
  EXPECT_TRUE(state.deliveries[0].tOrders[1].name.isEmpty());
  EXPECT_EQ(state.dateFormat, QStringLiteral("MM/dd/yyyy"));
}

// Runs each press on a fresh engine and compares the whole body, so an extra or missing field
// fails as well as a wrong value. Cooktime goes out with "3", as "0" when no time was chosen, and
// the reason goes out with "6".
TEST_F(DeliveryEngineTest, AStageChangeSendsItsBodyAndTheBoardIsReadAgain) {
  struct StageCase {
    const char* name;
    DeliveryEventPressDelivery press;
    Json body;
    QStringList kitchen;
  };
  const StageCase cases[] = {
      {"cooking for 20 minutes prints the kitchen ticket",
       {"5", "3", "", QStringLiteral("20")},
       Json{{"id", "5"}, {"status", "3"}, {"cooktime", "20"}},
       {"5"}},
      {"cooking without a time",
       {"5", "3", "", std::nullopt},
       Json{{"id", "5"}, {"status", "3"}, {"cooktime", "0"}},
       {"5"}},
      {"ready", {"5", "4", "", std::nullopt}, Json{{"id", "5"}, {"status", "4"}}, {}},
      {"a cancellation carries the typed reason",
       {"5", "6", "Client left", std::nullopt},
       Json{{"id", "5"}, {"status", "6"}, {"cancel_reason", "Client left"}},
       {}},
  };
  for (const StageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's engine, so no board or known ids carry over. The fetch counter
    // isn't cleared, which is why the check below works from a difference.
    bloc.reset();
    doubles.puts.clear();
    doubles.kitchens.clear();
    AOrder order = deliveryOrder("5", "0");
    // The order has a note of its own, and the exact body comparison shows that it doesn't slip
    // into cancel_reason or any other field.
    order.dOrder.note = QStringLiteral("Main st 1, +1 555 0100");
    doubles.served = {order};
    engine().add(DeliveryEventFetch{});
    const int fetchesBefore = doubles.fetches;
    engine().add(c.press);
    ASSERT_EQ(doubles.puts.size(), 1u);
    EXPECT_EQ(doubles.puts[0], c.body);
    EXPECT_EQ(doubles.kitchens, c.kitchen);
    EXPECT_EQ(doubles.fetches, fetchesBefore + 1);
    EXPECT_EQ(engine().state().status, DeliveryState::Status::completed);
  }
}

// A stage change moves no card under the finger that tapped it: the board's
// read after it keeps the cards in their places, a new order comes first,
// and the next opening of the board orders it afresh.
TEST_F(DeliveryEngineTest, AStageChangeKeepsTheCardsInTheirPlacesUntilTheBoardIsReadAgain) {
  doubles.served = {deliveryOrder("1", "0", false, "2026-12-14 10:03:00"),
                    deliveryOrder("2", "0", false, "2026-12-14 10:02:00"),
                    deliveryOrder("3", "3", false, "2026-12-14 10:01:00")};
  engine().add(DeliveryEventFetch{});
  ASSERT_EQ(boardIds(engine().state().deliveries), (QStringList{"1", "2", "3"}));

  // The back office stores the stage with a new edit time; an order arrives.
  doubles.served[0] = deliveryOrder("1", "4", false, "2026-12-14 10:05:00");
  // Appended last in the answer, so its place at the front of the board must come from the engine
  // and not from the order of the read.
  doubles.served.push_back(deliveryOrder("4", "0", false, "2026-12-14 10:04:00"));
  engine().add(DeliveryEventPressDelivery{QStringLiteral("1"), QStringLiteral("4"), QString(), std::nullopt});
  // Sorting would already have moved order 1 to the end, since its code is now "4"; it keeps its
  // place ahead of 2 and 3.
  EXPECT_EQ(boardIds(engine().state().deliveries), (QStringList{"4", "1", "2", "3"}));

  engine().add(DeliveryEventFetch{});
  // Now the rules apply in full: 4 and 2 share code "0" with 4 edited later, then 3 with code "3",
  // then 1 with code "4".
  EXPECT_EQ(boardIds(engine().state().deliveries), (QStringList{"4", "2", "3", "1"}));
}

TEST(DeliveryBoardRulesTest, OnlyAPaidOrderIsHandedOverAtOnce) {
  struct Case {
    const char* code;
    const char* isPayed;
    const char* closed;
    bool handsOver;
    bool paid;
  };
  // The two questions are independent. Handing over depends on the target code, "7" or "8"; being
  // paid depends on the order, where either is_payed or closed set to "1" is enough.
  const Case cases[] = {
      {"7", "0", "0", true, false}, {"8", "0", "0", true, false}, {"8", "1", "0", true, true},
      {"7", "0", "1", true, true},  {"5", "0", "0", false, false}, {"4", "0", "0", false, false},
  };
  for (const Case& c : cases) {
    AOrder order = deliveryOrder("1", "4");
    order.dOrderDelivery->is_payed = QString::fromLatin1(c.isPayed);
    order.dOrder.closed = QString::fromLatin1(c.closed);
    EXPECT_EQ(DeliveryRules::handsOver(QString::fromLatin1(c.code)), c.handsOver) << c.code;
    EXPECT_EQ(DeliveryRules::isPaid(order), c.paid) << c.code << c.isPayed << c.closed;
  }
}

TEST_F(DeliveryEngineTest, AStageChangeTheBackOfficeRefusesIsReportedAndPrintsNothing) {
  doubles.served = {deliveryOrder("5", "0")};
  engine().add(DeliveryEventFetch{});
  doubles.stores = false;
  std::vector<DeliveryState> seen;
  // Collects the states emitted while the press is handled, because the failure may be replaced by
  // a later state before add() returns. The vector is declared first, so it outlives the
  // subscription whose callback writes to it.
  const Subscription watching = engine().onState([&](const DeliveryState& s) { seen.push_back(s); });
  engine().add(DeliveryEventPressDelivery{"5", "3", "", QStringLiteral("10")});
  EXPECT_TRUE(doubles.kitchens.isEmpty());
  const bool reported = std::any_of(seen.begin(), seen.end(), [](const DeliveryState& s) {
    return s.status == DeliveryState::Status::failed && !s.error.isEmpty();
  });
  EXPECT_TRUE(reported);
}

// One engine runs through all the cases, so each is judged against the ids earlier reads left
// known and their order matters. The plain fetch makes 12 known without a notice, which is why the
// next case announces 13 alone.
TEST_F(DeliveryEngineTest, NewOrdersAreFoundByIdAndNoticedOnlyWhenAsked) {
  DeliveryInterfaceSettings::printNewDelivery = true;
  doubles.options = Json{{"print_new_delivery_switch", "1"}};
  doubles.served = {deliveryOrder("10", "3"), deliveryOrder("11", "4")};
  engine().add(DeliveryEventFetch{});

  struct ArrivalCase {
    const char* name;
    std::vector<AOrder> served;
    bool notifyNew;
    int notices;
    QStringList printed;
  };
  const ArrivalCase cases[] = {
      {"a plain fetch never notices",
       {deliveryOrder("12", "0"), deliveryOrder("10", "3"), deliveryOrder("11", "4")},
       false,
       0,
       {}},
      {"one more order",
       {deliveryOrder("13", "0"), deliveryOrder("12", "0"), deliveryOrder("10", "3"),
        deliveryOrder("11", "4")},
       true,
       1,
       {"13"}},
      {"one in and one out at once",
       {deliveryOrder("14", "0"), deliveryOrder("12", "0"), deliveryOrder("10", "3"),
        deliveryOrder("11", "4")},
       true,
       1,
       {"14"}},
      {"a failed read is no arrival", {}, true, 0, {}},
      {"two new orders print the first read",
       {deliveryOrder("16", "0"), deliveryOrder("15", "0")},
       true,
       1,
       {"16"}},
  };
  for (const ArrivalCase& c : cases) {
    SCOPED_TRACE(c.name);
    doubles.notices = 0;
    doubles.receipts.clear();
    doubles.kitchens.clear();
    doubles.served = c.served;
    engine().add(DeliveryEventFetch{c.notifyNew});
    EXPECT_EQ(doubles.notices, c.notices);
    EXPECT_EQ(doubles.receipts, c.printed);
    EXPECT_EQ(doubles.kitchens, c.printed);
  }
}

TEST_F(DeliveryEngineTest, AFetchWhileASortedViewIsHeldStillRefreshesTheBoard) {
  doubles.served = {deliveryOrder("10", "3")};
  engine().add(DeliveryEventFetch{});
  engine().add(DeliverySortEvent{});
  ASSERT_TRUE(engine().state().showSorted);

  doubles.served = {deliveryOrder("11", "0"), deliveryOrder("10", "3")};
  engine().add(DeliveryEventFetch{true});
  EXPECT_EQ(doubles.notices, 1);
  EXPECT_EQ(boardIds(engine().state().deliveries), (QStringList{"11", "10"}));
  // The period view is searched again along with the board; otherwise it would go on showing the
  // old list while it is held.
  EXPECT_EQ(boardIds(engine().state().sorting), (QStringList{"11", "10"}));
  EXPECT_TRUE(engine().state().showSorted);

  engine().add(DeliverySortResetEvent{});
  EXPECT_FALSE(engine().state().showSorted);
  // The engine keeps its own flag beside the one in the state, and the reset has to clear both.
  EXPECT_FALSE(engine().isSorted);
}

TEST_F(DeliveryEngineTest, TheCardsOfAPeriodActLikeTheBoards) {
  doubles.served = {deliveryOrder("10", "3")};
  engine().add(DeliveryEventFetch{});
  doubles.served = {deliveryOrder("20", "0")};  // only in the period
  // The board was read before served changed, so order 20 is known through the period search
  // alone. Printing it and changing its stage work only if the engine looks for cards there too.
  engine().add(DeliverySortEvent{});
  engine().add(DeliveryPrintEvent{"20"});
  EXPECT_EQ(doubles.receipts, QStringList{"20"});
  EXPECT_NE(engine().state().status, DeliveryState::Status::failed);
  engine().add(DeliveryEventPressDelivery{"20", "4", "", std::nullopt});
  EXPECT_EQ(doubles.puts, (std::vector<Json>{Json{{"id", "20"}, {"status", "4"}}}));
}

TEST_F(DeliveryEngineTest, AFailedAutomaticPrintIsToldAndTheBoardAndPeriodStillRefresh) {
  doubles.options = Json{{"print_new_delivery_switch", "1"}};
  doubles.served = {deliveryOrder("10", "3")};
  engine().add(DeliveryEventFetch{});
  engine().add(DeliverySortEvent{});
  // Opening the period has already searched once or more, so the later check counts from here.
  const int searchesBefore = doubles.searches;

  doubles.printerFails = true;
  doubles.served = {deliveryOrder("11", "0"), deliveryOrder("10", "3")};
  std::vector<DeliveryState> seen;
  const Subscription watching = engine().onState([&](const DeliveryState& s) { seen.push_back(s); });
  engine().add(DeliveryEventFetch{true});
  // The final state is completed again, so the printer's message has to be looked for among the
  // states seen on the way.
  const auto told = std::find_if(seen.begin(), seen.end(), [](const DeliveryState& s) {
    return s.status == DeliveryState::Status::failed && s.error.contains(QLatin1String("printer offline"));
  });
  EXPECT_NE(told, seen.end());
  EXPECT_EQ(doubles.notices, 1);
  EXPECT_TRUE(doubles.kitchens.isEmpty());  // the receipt failed first
  EXPECT_EQ(boardIds(engine().state().deliveries), (QStringList{"11", "10"}));
  // The failed print must not cut the fetch short: the held period is still searched again, once.
  EXPECT_EQ(doubles.searches, searchesBefore + 1);
  EXPECT_EQ(engine().state().status, DeliveryState::Status::completed);
  EXPECT_TRUE(engine().state().showSorted);
}

TEST_F(DeliveryEngineTest, TheReminderSoundsWhileAnOrderWaitsButNotOnTheSignIn) {
  doubles.options = Json{{"interval_notification", "00:00:20"}, {"new_delivery_sound", "bell"}};
  doubles.served = {deliveryOrder("10", "0")};
  engine().add(DeliveryEventFetch{});
  ASSERT_TRUE(engine().reminderRunning());

  // One second short of the 20-second interval, so there is no sound yet; the next second
  // completes it.
  doubles.clock->advance(19'000);
  EXPECT_TRUE(doubles.sounds.isEmpty());
  doubles.clock->advance(1'000);
  EXPECT_EQ(doubles.sounds, QStringList{"bell"});
  doubles.clock->advance(20'000);
  EXPECT_EQ(doubles.sounds.size(), 2);

  // On the sign-in route a full interval passes without adding a sound.
  doubles.route = QStringLiteral("/");
  doubles.clock->advance(20'000);
  EXPECT_EQ(doubles.sounds.size(), 2);
  doubles.route = QStringLiteral("/delivery");

  // The order is answered elsewhere: the next board stops the reminder.
  doubles.served = {deliveryOrder("10", "3")};
  engine().add(DeliveryEventFetch{});
  EXPECT_FALSE(engine().reminderRunning());
  // Three intervals' worth of time, enough to show that a stopped reminder has no tick left over.
  doubles.clock->advance(60'000);
  EXPECT_EQ(doubles.sounds.size(), 2);
}

TEST_F(DeliveryEngineTest, AZeroReminderIntervalTicksOnceASecond) {
  // A zero interval is raised to one second, so 3,000 ms give three sounds instead of a timer that
  // fires without pause. The "null" status counts as a waiting order here, just like "0".
  doubles.options = Json{{"interval_notification", "00:00:00"}};
  doubles.served = {deliveryOrder("10", "null")};
  engine().add(DeliveryEventFetch{});
  doubles.clock->advance(3'000);
  EXPECT_EQ(doubles.sounds.size(), 3);
}

// Every read answers late; the board closes while one is pending.
TEST_F(DeliveryEngineTest, ABoardClosedDuringALoadReadsAndPrintsNothingMore) {
  doubles.options = Json{{"print_new_delivery_switch", "1"}};
  doubles.served = {deliveryOrder("10", "3")};
  const struct {
    const char* load;
    int closeAtCall;  // the board closes while this read is pending
  } cases[] = {{"settings read", 1}, {"orders read", 2}, {"receipt print", 3}};
  for (const auto& c : cases) {
    // Shared, so the probe can still count calls when a late answer arrives after the engine is
    // gone.
    auto probe = std::make_shared<LateAnswers>();
    DeliveryBloc::Services s = doubles.services();
    // The services are wrapped before they are moved into the engine, which is why this test
    // builds the engine itself instead of calling engine().
    LateAnswers::slow(s.readOptions, probe);
    LateAnswers::slow(s.fetch, probe);
    LateAnswers::slow(s.itemName, probe);
    LateAnswers::slow(s.clients, probe);
    LateAnswers::slow(s.printReceipt, probe);
    LateAnswers::slow(s.printKitchen, probe);
    doubles.kitchens.clear();
    bloc = std::make_unique<DeliveryBloc>(std::move(s));
    bloc->add(DeliveryEventFetch{true});
    // Spins the event loop until the chosen call is pending, for at most two seconds. A timeout
    // stops the test, since closing at another moment would check something else.
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe->calls >= c.closeAtCall; }, 2'000)) << c.load;
    bloc.reset();
    probe->closed = true;
    // Gives the pending answer time to arrive after the engine is destroyed; a continuation that
    // carried on would show as a further call or a kitchen ticket.
    QTest::qWait(200);
    EXPECT_EQ(probe->callsAfterClose, 0) << c.load;
    EXPECT_TRUE(doubles.kitchens.isEmpty()) << c.load;
  }
}

}  // namespace
