/*
 * Runs the small machines for notes, quantity increments and pictures, the first two against a
 * real order engine. Events go into a machine, which changes the engine's order, and the tests
 * then read the lines, the changed flag, the emitted states and the log. Most tests start from one
 * order with two seats, whose recorded states and changed flag are reset before the event under
 * test. Since the work is asynchronous, a test waits for a state or condition before it checks,
 * and uses settle() where nothing is meant to happen.
 */
#include <gtest/gtest.h>

#include "display/order/order_line_satellites.h"
#include "display/order_list/order_list_pin.h"
#include "domain/order/order_bloc_fixture.h"

namespace {

// The note, increment and picture machines beside the real order engine on
// the simulated back office.
class OrderLineSatellitesTest : public OrderBlocTest {
 protected:
  void SetUp() override {
    OrderBlocTest::SetUp();
    // The machines get a function that returns the engine, not the engine itself, so they look it
    // up when they need it. The base SetUp() runs first.
    notes = std::make_unique<OrderNoteBloc>(OrderNoteBloc::Services{[this] { return bloc.get(); }, pin});
    increments = std::make_unique<TOrderBloc>(TOrderBloc::Services{[this] { return bloc.get(); }});
  }
  void TearDown() override {
    // The machines go before the base class tears down, because their functions reach into this
    // fixture's engine.
    notes.reset();
    increments.reset();
    OrderBlocTest::TearDown();
  }

  static TOrder lineWithModifiers(const QString& id, int modifiers) {
    TOrder line = lineOf(id, QString(), QStringLiteral("2000"), 1);
    for (int i = 0; i < modifiers; ++i) {
      // Modifier ids extend the line's id, as in "L1m0", and parentid ties them to it. Line and
      // modifiers start at quantity 1, so they can be seen rising together.
      TOrder modifier = lineOf(id + QStringLiteral("m") + QString::number(i), QString(), QStringLiteral("2001"), 1);
      modifier.parentid = id;
      modifier.unit_quantity = 1;
      line.modifiers.push_back(modifier);
    }
    return line;
  }

  void openNewOrder() {
    openShift();
    add(loadOf(QString()));
    waitFor<OrderLoaded>();
    // Clears the states from loading, so that an OrderLoaded found later comes from the event
    // under test.
    states.clear();
  }

  // A new order with seats "1" and "2": L1 (two modifiers) on the first, L2
  // (one modifier) on the second.
  void openTwoSeats() {
    openNewOrder();
    bloc->dOrder.note = QStringLiteral("Window table");
    bloc->tabs.seatLabels = {QStringLiteral("1"), QStringLiteral("2")};
    bloc->tabs.seatOrders[0] = {lineWithModifiers(QStringLiteral("L1"), 2)};
    bloc->tabs.seatOrders[1] = {lineWithModifiers(QStringLiteral("L2"), 1)};
    // Filling the seats by hand is not a change under test; with the flag lowered here, a later
    // true can only come from the machine.
    bloc->isChanged = false;
    states.clear();
  }

  // Flattens the notes seat by seat, a line before its modifiers. For the two seats the order is
  // L1, its two modifiers, L2 and its one modifier, which gives the five texts the tests compare.
  QStringList lineNotes() {
    QStringList found;
    for (auto& [index, lines] : bloc->tabs.seatOrders) {
      for (const TOrder& line : lines) {
        found << line.note;
        for (const TOrder& modifier : line.modifiers) found << modifier.note;
      }
    }
    return found;
  }

  std::shared_ptr<OrderListRecordingPin> pin = std::make_shared<OrderListRecordingPin>();
  std::unique_ptr<OrderNoteBloc> notes;
  std::unique_ptr<TOrderBloc> increments;
};

TEST_F(OrderLineSatellitesTest, ANoteNeedsItsRightAndARefusalLeavesTheOrderAlone) {
  openTwoSeats();
  pin->grant = false;
  notes->add(EventSetDOrderNote{QStringLiteral("Allergy"), false});
  notes->add(EventSetTOrderNote{QStringLiteral("L1"), QStringLiteral("No salt")});
  // Both notes ask for the right separately, even though the first was refused. Waiting for two
  // requests makes sure that both events were handled before the order is checked for being
  // untouched.
  spinUntil([&] { return pin->asked.size() == 2; });
  settle();
  EXPECT_EQ(pin->asked, (QStringList{"pos.order.note", "pos.order.note"}));
  EXPECT_EQ(bloc->dOrder.note, "Window table");
  EXPECT_EQ(lineNotes(), (QStringList{"", "", "", "", ""}));
  EXPECT_FALSE(bloc->isChanged);
  EXPECT_TRUE(of<OrderLoaded>().empty());
  EXPECT_TRUE(log->entries.isEmpty()) << log->entries.join('\n').toStdString();
}

TEST_F(OrderLineSatellitesTest, ANoteForEveryLineReachesBothSeatsAndTheirModifiersButNotTheHeader) {
  openTwoSeats();
  // The flag chooses the target: true writes to the lines and leaves the order's own note, false
  // writes to the order's note.
  notes->add(EventSetDOrderNote{QStringLiteral("Allergy"), true});
  waitFor<OrderLoaded>();
  EXPECT_EQ(lineNotes(), (QStringList{"Allergy", "Allergy", "Allergy", "Allergy", "Allergy"}));
  EXPECT_EQ(bloc->dOrder.note, "Window table");
  EXPECT_TRUE(bloc->isChanged);

  // Without this the OrderLoaded of the first note could satisfy the wait for the second.
  states.clear();
  notes->add(EventSetDOrderNote{QStringLiteral("Birthday"), false});
  waitFor<OrderLoaded>();
  EXPECT_EQ(bloc->dOrder.note, "Birthday");
}

TEST_F(OrderLineSatellitesTest, ALineNoteMarksTheOrderChangedAndAnUnknownLineIsLogged) {
  openTwoSeats();
  notes->add(EventSetTOrderNote{QStringLiteral("L2"), QStringLiteral("No salt")});
  waitFor<OrderLoaded>();
  // The note also lands on the line's modifier, the fifth entry, while the three entries of the
  // other seat stay empty.
  EXPECT_EQ(lineNotes(), (QStringList{"", "", "", "No salt", "No salt"}));
  // The line is only in this working copy until the order is saved again.
  EXPECT_TRUE(bloc->isChanged);

  notes->add(EventSetTOrderNote{QStringLiteral("gone"), QStringLiteral("x")});
  // An unknown line is expected to end in a log entry, so the wait is for the log and not for a
  // state.
  spinUntil([&] { return !log->entries.isEmpty(); });
  ASSERT_EQ(log->entries.size(), 1);
  EXPECT_TRUE(log->entries[0].startsWith("OrderNoteBloc/_onSetTOrderNote")) << log->entries[0].toStdString();
}

TEST_F(OrderLineSatellitesTest, AnIncrementRaisesTheLineAndItsModifiersTogether) {
  openTwoSeats();
  increments->add(TOrderIncremented{QStringLiteral("L1"), 2});
  waitFor<OrderLoaded>();
  const TOrder& line = bloc->tabs.seatOrders[0][0];
  // The event carries a step, not a target: 1 + 2 = 3, and the modifiers take the same step.
  EXPECT_DOUBLE_EQ(line.quantity, 3);
  ASSERT_EQ(line.modifiers.size(), 2u);
  for (const TOrder& modifier : line.modifiers) EXPECT_DOUBLE_EQ(modifier.quantity, 3);

  // A line that is not in the order: nothing happens and nothing is logged.
  states.clear();
  increments->add(TOrderIncremented{QStringLiteral("gone"), 1});
  settle();
  EXPECT_TRUE(of<OrderLoaded>().empty());
  EXPECT_TRUE(log->entries.isEmpty()) << log->entries.join('\n').toStdString();
}

TEST_F(OrderLineSatellitesTest, EveryPictureAnswerIsAStateOfItsOwn) {
  OrderDetailItemBloc pictures(sl<SItemOperations>());
  int answers = 0;
  Subscription heard = pictures.onState([&](const OrderDetailItemState& state) {
    if (state.gotPicture) ++answers;
  });
  pictures.add(OrderGetItemPicture{QStringLiteral("2000")});
  spinUntil([&] { return answers == 1; });
  // The same picture is asked for twice, and the second answer must be heard although nothing
  // about it differs. If equal states were merged, the count would stay at 1 and a listener
  // waiting for its picture would never be told.
  pictures.add(OrderGetItemPicture{QStringLiteral("2000")});
  spinUntil([&] { return answers == 2; });
  EXPECT_EQ(answers, 2);
}

}  // namespace
