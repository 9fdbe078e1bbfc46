/*
 * Checks the order dialogs from the inside out: first the plain rules for typed prices,
 * quantities, discounts and moves, then the dialog controllers, then the custom item screen and
 * the QML laid over them. The controllers reach the outside only through a struct of callbacks,
 * which a bench fills so that raised dialogs, sent events and asked rights land in lists the
 * checks read. The bench hands out a pointer to its own order, so a change a case makes to it
 * shows in a controller already built. The move and custom item cases use an order engine fixture
 * in place of the recorded events. Where a right is asked, the event loop has to run before the
 * outcome is read.
 */
#include <gtest/gtest.h>
#include <QTest>

#include <memory>
#include <vector>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "data/db/shared_db.h"
#include "data/models/order_utils.h"
#include "display/checkout/checkout_recorders.h"
#include "display/order/dravon/dialogs/dravon_custom_item_screen.h"
#include "display/order/dravon/dialogs/dravon_dialog_rules.h"
#include "display/order/dravon/dialogs/dravon_dialogs.h"
#include "display/order/order_satellite_machines.h"
#include "display/recording_access_pin.h"
#include "display/screen_window.h"
#include "domain/order/order_line_operations_fixture.h"
#include "domain/order/order_states.h"
#include "domain/usecases/sync/sync_table.h"
#include "ui_kit/dialogs/dravon_amount_dialog.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/dialogs/kit_void_reason_dialog.h"

namespace {

using namespace DravonDialogRules;

// The dialogs raised, in turn.
class DravonDialogsRecordingHost : public KitDialogHost {
 public:
  // Keeps shared ownership of each dialog, so the raw pointer last() returns stays valid after the
  // code that raised the dialog has returned, and even after the dialog was closed. Nothing is
  // ever taken off the list.
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  template <typename D>
  D* last() const {
    // Looks at the newest dialog only: when that one is of another type the result is null, even
    // if a D was raised earlier. A check on last() therefore also says that nothing was raised
    // after it.
    return raised.empty() ? nullptr : dynamic_cast<D*>(raised.back().get());
  }
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

// The id serves as the name too, so texts and events can be matched by one letter. The sum has to
// follow the quantity: 2 units at 5 give 10.
TOrder dravonDialogLine(const QString& id, double quantity = 1, double price = 5) {
  TOrder line;
  line.id = id;
  line.name = id;
  line.quantity = quantity;
  line.price = price;
  line.sumWithModifiers = price * quantity;
  return line;
}

// The order as the dialogs see it, with the events they send.
struct DravonDialogsBench {
  // The callbacks capture this, so a bench must stay where it was built and outlive each dialog
  // made from its services. Seat 0 has no lines, seat 1 holds a for 5 and b for 2 x 5, which makes
  // the subtotal of 15 set below, and seat 2 has a label but no entry among the tabs.
  DravonDialogsBench() {
    AppLocalizations::instance().load(QStringLiteral("en"));
    order.seatLabels = {QStringLiteral("center"), QStringLiteral("1"), QStringLiteral("2")};
    order.tabOrders[0] = {};
    order.tabOrders[1] = {dravonDialogLine("a"), dravonDialogLine("b", 2)};
    order.dOrder.subtotal = 15;
    // A pointer and not a copy: cases edit bench.order after building a dialog and expect the
    // dialog to see it.
    services.order = [this] { return &order; };
    services.toOrder = [this](OrderEvent event) { sent.push_back(std::move(event)); };
    services.increment = [this](TOrderIncremented event) { increments.push_back(event.tOrderId); };
    // Written as line id, equals sign, note, so a cleared note still leaves a trace: "a=" is a
    // note emptied, while an empty list means nothing was sent.
    services.setNote = [this](EventSetTOrderNote event) { notes << event.tOrderId + "=" + event.note; };
    services.accessPin = pin;
    services.dialogHost = [this] { return &host; };
    services.noteVisible = [] { return true; };
  }
  // Copies out the events of one type in the order they were sent and passes over the others. A
  // case that must rule out other events checks sent itself.
  template <typename E>
  std::vector<E> sentOf() const {
    std::vector<E> found;
    for (const OrderEvent& event : sent) {
      if (const E* e = std::get_if<E>(&event)) found.push_back(*e);
    }
    return found;
  }
  // Runs the event loop for 10 ms. Cases call it between an action that asks for a right and the
  // checks on what followed, since the answer need not have been handled when the action returns.
  void settle() { QTest::qWait(10); }

  OrderLoaded order;
  DravonDialogServices services;
  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  DravonDialogsRecordingHost host;
  std::vector<OrderEvent> sent;
  QStringList increments;
  QStringList notes;
};

// ---- the price, quantity and discount entries -------------------------------

TEST(DravonDialogRules, ThePriceEntersFromTheRightAndIsSentWithoutItsMask) {
  // Digits enter at the cents and push the rest to the left: 1, 2, 5 reads $ 1.25, and a backspace
  // drops the 5 and shifts back to $ 0.12. The mask, that is the dollar sign, the space and the
  // thousands commas, is for show; priceText takes it off, so $ 1,234.50 goes as 1234.50. Zeros
  // with no digit before them leave the field empty, which is how a missing price is told from a
  // typed one.
  struct Case {
    const char* name;
    QStringList keys;  // "" is backspace
    QString shown;
    QString sent;
  } cases[] = {
      {"1, 2, 5", {"1", "2", "5"}, "$ 1.25", "1.25"},
      {"then a backspace", {"1", "2", "5", ""}, "$ 0.12", "0.12"},
      {"thousands", {"1", "2", "3", "4", "5", "0"}, "$ 1,234.50", "1234.50"},
      {"a millions figure", {"1", "2", "3", "4", "5", "6", "7", "8"}, "$ 123,456.78", "123456.78"},
      {"zeros alone are no price", {"00", "0"}, "", ""},
      {"a backspace on nothing", {""}, "", ""},
      {"00 after a digit", {"3", "00"}, "$ 3.00", "3.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString masked;
    // Each key works on the text the key before it left, so the masked text is the only state of
    // the entry.
    for (const QString& key : c.keys) masked = moneyKey(masked, key);
    EXPECT_EQ(masked, c.shown);
    EXPECT_EQ(priceText(masked), c.sent);
  }
}

// The check and the two conversions are separate. quantityValue and quantitySent give a number
// even for text that checkCustomItem refuses: 1.5 counts as 1.5 but would go as 1, and -2 passes
// through both. A caller must look at the errors before it uses the figure to send.
TEST(DravonDialogRules, TheFormChecksThePriceAndAQuantityThatWasTyped) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    const char* name;
    QString price;
    QString quantity;
    QString priceError;
    QString quantityError;
    double counted;
    int sent;
  } cases[] = {
      {"an empty quantity counts and goes as 1", "$ 1.25", "", "", "", 1, 1},
      {"a whole quantity", "$ 1.25", "100", "", "", 100, 100},
      {"no price", "", "2", "Please add a price", "", 2, 2},
      {"zero", "$ 1.25", "0", "", "Value should be greater than 0", 0, 0},
      {"a fraction", "$ 1.25", "1.5", "", "Please enter only digits", 1.5, 1},
      {"a sign", "$ 1.25", "-2", "", "Please enter only digits", -2, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CustomItemChecks checks = checkCustomItem(c.price, c.quantity);
    EXPECT_EQ(checks.priceError, c.priceError);
    EXPECT_EQ(checks.quantityError, c.quantityError);
    EXPECT_EQ(quantityValue(c.quantity), c.counted);
    EXPECT_EQ(quantitySent(c.quantity), c.sent);
  }
}

// The cap is applied after each key: 1, 5, 0 passes through 15 and would reach 150, so it becomes
// 99. A percentage has its own cap of 99 and takes no notice of the largest amount, given here as
// 0. A cash entry is held to that amount and takes on its text with two decimals, so 13 against
// 12.5 becomes 12.50. A third decimal or a second point leaves the text as it was, and a leading
// point gets a 0 before it.
TEST(DravonDialogRules, TheDiscountEntryStopsAtItsCap) {
  struct Case {
    const char* name;
    DiscountType type;
    double largest;
    QStringList keys;
    QString typed;
  } cases[] = {
      {"150 % stops at 99", DiscountType::percent, 0, {"1", "5", "0"}, "99"},
      {"25 on a line of 20 stops at 20", DiscountType::cash, 20, {"2", "5"}, "20"},
      {"a cap with cents", DiscountType::cash, 12.5, {"1", "3"}, "12.50"},
      {"two decimals at most", DiscountType::cash, 100, {"1", ".", "2", "3", "4"}, "1.23"},
      {"one point", DiscountType::percent, 0, {".", "5", "."}, "0.5"},
      {"a backspace", DiscountType::percent, 0, {"4", "5", ""}, "4"},
      {"a negative largest amount takes nothing above 0", DiscountType::cash, -3, {"1"}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString typed;
    for (const QString& key : c.keys) typed = discountEntryKey(typed, key, c.type, c.largest);
    EXPECT_EQ(typed, c.typed);
  }
  // A preset text that is no number, or is 0, gives no value at all, so a caller can tell a preset
  // that takes nothing off from one that works.
  EXPECT_EQ(presetValue("10"), 10.0);
  EXPECT_FALSE(presetValue("ten"));
  EXPECT_FALSE(presetValue("0"));
}

// The saved id counts only while it is among the categories at hand. An id that is gone, or none,
// falls back to the first category, and with no categories there is no result even though an id is
// saved.
TEST(DravonDialogRules, TheCustomItemGoesUnderTheSavedDefaultCategory) {
  SItem first;
  first.id = QStringLiteral("1000");
  SItem saved;
  saved.id = QStringLiteral("1003");
  EXPECT_EQ(customItemCatalog({first, saved}, "1003"), QStringLiteral("1003"));
  EXPECT_EQ(customItemCatalog({first, saved}, "9999"), QStringLiteral("1000"));
  EXPECT_EQ(customItemCatalog({first, saved}, ""), QStringLiteral("1000"));
  EXPECT_FALSE(customItemCatalog({}, "1003"));
}

// ---- the move of items ------------------------------------------------------

TEST(DravonDialogRules, TheMoveSelectionNeverTargetsTheCurrentGuest) {
  // The arguments are the lines, the seat labels and the current seat. With no lines,
  // allSelected() must be false rather than true of an empty set, and ticking all still leaves
  // nothing to move.
  MoveItemsSelection empty({}, {"center", "1"}, 1);
  EXPECT_FALSE(empty.allSelected());
  empty.setAll(true);
  EXPECT_FALSE(empty.canMove());

  // One seat leaves no target: 0 is the current one and 1 lies past the end of the labels.
  // chooseTarget refuses both and reports it by its result.
  MoveItemsSelection onlyCenter({dravonDialogLine("a")}, {"center"}, 0);
  onlyCenter.toggle("a");
  EXPECT_FALSE(onlyCenter.chooseTarget(0));
  EXPECT_FALSE(onlyCenter.chooseTarget(1));
  EXPECT_FALSE(onlyCenter.canMove());

  MoveItemsSelection three({dravonDialogLine("a"), dravonDialogLine("b"), dravonDialogLine("c")},
                           {"center", "1", "2"}, 1);
  // An id that is not among the lines is ignored, so the selection stays a subset of them and
  // moves() can find a position for each ticked id.
  three.toggle("stranger");
  EXPECT_TRUE(three.selected().isEmpty());
  three.setAll(true);
  EXPECT_TRUE(three.allSelected());
  three.toggle("b");
  EXPECT_FALSE(three.allSelected());
  EXPECT_FALSE(three.canMove());
  EXPECT_TRUE(three.chooseTarget(2));
  ASSERT_TRUE(three.canMove());
  // With b unticked, a at 0 and c at 2 remain, and the moves come out highest position first.
  // Taking a line out shifts the ones behind it down: were a moved first, c would stand at 1 and
  // position 2 would no longer name it.
  const std::vector<OrderEventMovePlatesQuenda> moves = three.moves();
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].sourcePosition, 2);
  EXPECT_EQ(moves[1].sourcePosition, 0);
  for (const OrderEventMovePlatesQuenda& move : moves) {
    EXPECT_EQ(move.sourceTab, 1);
    EXPECT_EQ(move.targetTab, 2);
    // No target position is given, so the moves name only the seat and leave the place on it to
    // the order engine.
    EXPECT_FALSE(move.targetPosition);
  }
}

// The moves against the order engine: exactly the ticked lines go.
class DravonMoveItemsTest : public OrderLineOperationsTest {
 protected:
  // Builds the seats straight in the engine's state. Labels, orders and totals are parallel and
  // keyed 0, 1, 2 in the order given, with tabCount as their number, so all must grow together;
  // each line also carries the label of its seat.
  void setTabs(std::vector<std::pair<QString, std::vector<TOrder>>> tabs) {
    bloc->tabs.clear();
    int key = 0;
    for (auto& [label, lines] : tabs) {
      for (TOrder& l : lines) l.label = label;
      bloc->tabs.seatLabels << label;
      bloc->tabs.seatOrders[key++] = lines;
      bloc->tabs.seatTotals.push_back(0);
    }
    bloc->tabs.tabCount = key;
  }
  QStringList idsOf(int tab) {
    QStringList ids;
    for (const TOrder& l : bloc->tabs.seatOrders[tab]) ids << l.id;
    return ids;
  }
};

// The refused round runs first on the same seats the granted round then uses. Had the refusal
// moved anything, the second round would start from fewer lines on seat 1 and the final lists
// would differ.
TEST_F(DravonMoveItemsTest, TheFirstAndThirdOfThreeLinesMoveAfterTheMoveRightAndTheSecondStays) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  openNewOrder();
  setTabs({{"center", {}},
           {"1", {lineOf("a", "", "2013", 1), lineOf("b", "", "2013", 1), lineOf("c", "", "2013", 1)}},
           {"2", {}}});
  for (const bool granted : {false, true}) {
    SCOPED_TRACE(granted ? "granted" : "refused");
    auto pin = std::make_shared<RecordingAccessPin>();
    pin->grant = granted;
    DravonDialogServices services;
    services.accessPin = pin;
    services.toOrder = [this](OrderEvent event) { add(std::move(event)); };
    DravonMoveItemsDialog dialog(services,
                                 MoveItemsSelection(bloc->tabs.seatOrders[1], bloc->tabs.seatLabels, 1));
    dialog.chooseTarget(1);
    // The dialog is toggled by row, while the selection beneath it goes by line id.
    dialog.toggle(0);
    EXPECT_FALSE(dialog.canMove()) << "the current guest is no target";
    dialog.toggle(2);
    dialog.chooseTarget(2);
    ASSERT_TRUE(dialog.canMove());
    // Drops the states gathered so far, so that the wait below is not met by one from before the
    // move.
    states.clear();
    dialog.move();
    if (granted) waitFor<OrderLoaded>(2);
    settle();
    EXPECT_EQ(pin->asked, QStringList{"pos.order.move_items"});
    EXPECT_EQ(dialog.isOpen(), !granted);
  }
  EXPECT_EQ(idsOf(1), QStringList{"b"});
  // The line c leaves first, being the higher position, and so arrives on seat 2 ahead of a.
  EXPECT_EQ(idsOf(2), (QStringList{"c", "a"}));
}

// ---- the table options ----------------------------------------------------------

TEST(DravonTableOptions, MoveItemsOnAGuestWithoutLinesAlertsAndOtherwiseOpensTheMove) {
  // Seat 0 of the bench has no lines and seat 1 has two, which is the whole difference between the
  // alert and the move. The alert leaves the options open under it, while opening the move closes
  // them.
  DravonDialogsBench bench;
  DravonTableOptionsDialog empty(bench.services, 0);
  EXPECT_EQ(empty.title(), QStringLiteral("center Options"));
  ASSERT_EQ(empty.options()->rowCount(), 4);
  for (int disabled : {0, 1, 2}) empty.tap(disabled);
  EXPECT_TRUE(bench.host.raised.empty()) << "Print Bill, Pay and Move Guest have no action";
  empty.tap(3);
  ASSERT_NE(bench.host.last<KitAlertDialog>(), nullptr);
  EXPECT_EQ(bench.host.last<KitAlertDialog>()->message(), QStringLiteral("You have to add some items first"));
  EXPECT_TRUE(empty.isOpen());

  DravonTableOptionsDialog guest(bench.services, 1);
  EXPECT_EQ(guest.title(), QStringLiteral("Guest 1 Options"));
  guest.tap(3);
  EXPECT_FALSE(guest.isOpen());
  DravonMoveItemsDialog* move = bench.host.last<DravonMoveItemsDialog>();
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->selection().currentSeat(), 1);
  EXPECT_EQ(move->lines()->rowCount(), 2);
  // The current guest keeps its tile, so all three seats are listed although only two can be a
  // target. Opening the move sends nothing; events wait for the move itself.
  EXPECT_EQ(move->seats()->rowCount(), 3);
  EXPECT_TRUE(bench.sent.empty());
}

// ---- the discount component ------------------------------------------------------

TEST(DravonOrderDiscount, ThePresetsAndCustomEntriesSendTheirDiscountOnceTheRightIsGiven) {
  // Two presets for the cases below: one whose text reads as 10 percent and one whose text is no
  // number, which still gets a tile but must not send anything.
  SDiscount ten;
  ten.name = QStringLiteral("staff");
  ten.percentvalue = QStringLiteral("10");
  SDiscount broken;
  broken.name = QStringLiteral("broken");
  broken.percentvalue = QStringLiteral("n/a");

  {
    SCOPED_TRACE("without presets: the two custom tiles, percentage first");
    DravonDialogsBench bench;
    DravonOrderDiscountDialog dialog(bench.services, std::nullopt, 10);
    ASSERT_EQ(dialog.tiles()->rowCount(), 2);
    EXPECT_EQ(dialog.tiles()->get(0)["title"], QStringLiteral("Custom percentage Discount"));
    EXPECT_EQ(dialog.tiles()->get(1)["title"], QStringLiteral("Custom Amount Discount"));
  }
  {
    SCOPED_TRACE("the order: a preset after a cancelled amount entry");
    DravonDialogsBench bench;
    bench.order.discounts = {ten, broken};
    // Goes through the entry point that asks for the right first and raises the dialog only once
    // it is given. The cases that build the dialog directly skip that question.
    DravonDialogs::openDiscount(bench.services, std::nullopt);
    bench.settle();
    EXPECT_EQ(bench.pin->asked, QStringList{"pos.order.allow_change_discount"});
    DravonOrderDiscountDialog* dialog = bench.host.last<DravonOrderDiscountDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->largestAmount(), 15);
    // Presets come first, then the custom percentage, then the custom amount. With two presets
    // that makes tile 0 staff, 1 broken, 2 the percentage and 3 the amount; without presets the
    // custom tiles are 0 and 1.
    dialog->tapTile(3);
    DravonAmountDialog* calculator = bench.host.last<DravonAmountDialog>();
    ASSERT_NE(calculator, nullptr) << "the custom amount is keyed on the calculator";
    EXPECT_EQ(calculator->title(), QStringLiteral("Enter Amount"));
    EXPECT_EQ(calculator->hint(), QStringLiteral("00%"));
    EXPECT_TRUE(dialog->tiles()->get(3)["highlighted"].toBool());
    calculator->close();
    EXPECT_TRUE(bench.sent.empty()) << "a cancelled calculator sends nothing";
    EXPECT_TRUE(dialog->isOpen());
    // The broken preset is marked as not working, and a tap on it neither sends nor closes, which
    // is why the dialog can still take the tap on tile 0 after it.
    EXPECT_FALSE(dialog->tiles()->get(1)["works"].toBool());
    dialog->tapTile(1);
    EXPECT_TRUE(bench.sent.empty()) << "a preset that is no number sends nothing";
    dialog->tapTile(0);
    EXPECT_FALSE(dialog->isOpen());
    const auto added = bench.sentOf<EventDOrderDiscountAdded>();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].value, 10);
    EXPECT_EQ(added[0].type, DiscountType::percent);
    EXPECT_EQ(added[0].reason, QString());
  }
  {
    SCOPED_TRACE("an amount preset shows its amount and takes it off the order or the line as a sum");
    // The usesumdiscount flag of "1" decides which text counts. Here the value is the 5 of
    // sumvalue; read as a percentage, this preset would be 0 and its tile would not work.
    SDiscount voucher;
    voucher.name = QStringLiteral("Voucher 5");
    voucher.percentvalue = QStringLiteral("0");
    voucher.usesumdiscount = QStringLiteral("1");
    voucher.sumvalue = QStringLiteral("5");
    // The same tap sends one of two event types: with a line given the discount goes to that line,
    // with std::nullopt it goes to the whole order. Value and type stay the same.
    for (const bool onLine : {false, true}) {
      DravonDialogsBench bench;
      bench.order.discounts = {ten, voucher};
      DravonOrderDiscountDialog dialog(
          bench.services, onLine ? std::optional<TOrder>(dravonDialogLine("a", 1, 20)) : std::nullopt, 20);
      EXPECT_EQ(dialog.tiles()->get(0)["value"], QStringLiteral("10%"));
      EXPECT_EQ(dialog.tiles()->get(1)["value"], DecimalExtension::correctWithMark(5.0));
      EXPECT_TRUE(dialog.tiles()->get(1)["works"].toBool());
      dialog.tapTile(1);
      EXPECT_FALSE(dialog.isOpen());
      if (onLine) {
        const auto added = bench.sentOf<EventTOrderDiscountAdded>();
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(added[0].value, 5);
        EXPECT_EQ(added[0].type, DiscountType::cash);
      } else {
        const auto added = bench.sentOf<EventDOrderDiscountAdded>();
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(added[0].value, 5);
        EXPECT_EQ(added[0].type, DiscountType::cash);
      }
    }
  }
  {
    SCOPED_TRACE("a line: the amount stops at the line's sum");
    DravonDialogsBench bench;
    DravonOrderDiscountDialog dialog(bench.services, dravonDialogLine("a", 1, 20), 20);
    dialog.tapTile(1);
    DravonAmountDialog* calculator = bench.host.last<DravonAmountDialog>();
    ASSERT_NE(calculator, nullptr);
    // The amount fills from the cents, so 2, 5, 0, 0 stands for $25.00. The line's sum of 20 caps
    // it, and what save() hands on is the capped 20 and not the digits typed.
    for (const char* key : {"2", "5", "0", "0"}) calculator->key(key);
    EXPECT_EQ(calculator->display(), QStringLiteral("$20.00"));
    calculator->save();
    EXPECT_FALSE(calculator->isOpen()) << "the discount closes its calculator with the value";
    const auto added = bench.sentOf<EventTOrderDiscountAdded>();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].lineId, QStringLiteral("a"));
    EXPECT_EQ(added[0].value, 20);
    EXPECT_EQ(added[0].type, DiscountType::cash);
    EXPECT_FALSE(dialog.isOpen());
  }
  {
    SCOPED_TRACE("cancel and a refused right send nothing");
    DravonDialogsBench bench;
    DravonOrderDiscountDialog dialog(bench.services, std::nullopt, 10);
    // A dialog that was closed ignores taps: without that, tile 0 would raise the percentage
    // calculator here. The refused right then raises nothing either, so one check that the host is
    // empty covers both halves.
    dialog.close();
    dialog.tapTile(0);
    bench.pin->grant = false;
    DravonDialogs::openDiscount(bench.services, std::nullopt);
    bench.settle();
    EXPECT_TRUE(bench.host.raised.empty());
    EXPECT_TRUE(bench.sent.empty());
  }
}

// ---- the line detail -----------------------------------------------------------------

TEST(DravonLineDetail, MinusAndDeleteTakeOffWhatTheLineAllowsAfterItsRight) {
  // The expected path of one press. A saved line needs the right to remove items and a void
  // reason, an unsent one the right to cancel items. An empty right means that none may be asked:
  // the warning about a discounted last unit comes before the question. Where an order discount
  // would outlive its last line, a confirmation stands between the right and the events, and the
  // discount is cleared by two events of 0 before the line is deleted.
  struct Case {
    const char* name;
    bool saved;
    double quantity;
    bool lineDiscount;
    bool orderDiscount;
    bool remove;  // Delete rather than minus
    QString right;
    QString shown;       // what the detail raised: "", "alert", "confirm", "void"
    QStringList events;  // after a confirmation when one was asked
    bool closed;
  } cases[] = {
      {"minus on a saved line voids one unit",
       true,
       3,
       false,
       false,
       false,
       "pos.order.allow_remove_items",
       "void",
       {"decrement a 1 Cold soup"},
       true},
      {"minus on an unsent line above one unit",
       false,
       2,
       false,
       false,
       false,
       "pos.order.allow_cancel_items",
       "",
       {"decrement a - Remove item"},
       false},
      {"minus on a discounted last unit warns and keeps the line",
       false,
       1,
       true,
       false,
       false,
       "",
       "alert",
       {},
       false},
      {"minus on the last unit removes the line",
       false,
       1,
       false,
       false,
       false,
       "pos.order.allow_cancel_items",
       "",
       {"delete a 1"},
       true},
      {"minus on the last unit asks before the order discount goes",
       false,
       1,
       false,
       true,
       false,
       "pos.order.allow_cancel_items",
       "confirm",
       {"order discount 0", "order discount 0", "delete a 1"},
       true},
      {"Delete on a saved line voids its quantity",
       true,
       3,
       false,
       true,
       true,
       "pos.order.allow_remove_items",
       "void",
       {"decrement a 3 Cold soup"},
       true},
      {"Delete on an unsent line under an order discount asks first",
       false,
       2,
       false,
       true,
       true,
       "pos.order.allow_cancel_items",
       "confirm",
       {"order discount 0", "order discount 0", "delete a 1"},
       true},
      {"Delete on an unsent line removes it",
       false,
       2,
       false,
       false,
       true,
       "pos.order.allow_cancel_items",
       "",
       {"delete a 1"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DravonDialogsBench bench;
    TOrder line = dravonDialogLine("a", c.quantity);
    // This flag is what makes the detail treat a line as saved, and so picks between voiding it
    // and simply taking it off.
    line.isDisabled = c.saved;
    if (c.lineDiscount) line.discountpercent = 10;
    if (c.orderDiscount) bench.order.dOrder.discountpercent = 5;
    bench.order.tabOrders[1] = {line};
    // Declared before the detail, whose callback holds a reference to it. It tells whether the
    // detail asked to be closed, which a minus that leaves units on the line must not do.
    bool closed = false;
    DravonLineDetail detail(bench.services, {[&closed] { closed = true; }, {}, {}}, 1, 0, line, 5);
    // In this bench the line is alone on its order, so removing it removes the last line; that is
    // what brings the order discount into question.
    c.remove ? detail.remove() : detail.minus();
    bench.settle();
    EXPECT_EQ(bench.pin->asked, c.right.isEmpty() ? QStringList{} : QStringList{c.right});
    if (c.shown == "alert") {
      ASSERT_NE(bench.host.last<KitAlertDialog>(), nullptr);
      EXPECT_EQ(bench.host.last<KitAlertDialog>()->title(), QStringLiteral("Warning"));
    } else if (c.shown == "confirm") {
      ASSERT_NE(bench.host.last<KitConfirmDialog>(), nullptr);
      EXPECT_TRUE(bench.sent.empty()) << "nothing goes before the answer";
      bench.host.last<KitConfirmDialog>()->confirm();
    } else if (c.shown == "void") {
      ASSERT_NE(bench.host.last<KitVoidReasonDialog>(), nullptr);
      EXPECT_TRUE(bench.sent.empty()) << "nothing goes before the reason";
      EXPECT_FALSE(closed);
      bench.host.last<KitVoidReasonDialog>()->setNote(QStringLiteral("  Cold soup "));
      bench.host.last<KitVoidReasonDialog>()->yes();
    } else {
      EXPECT_TRUE(bench.host.raised.empty());
    }
    // The events are flattened to text so that kind, order and content are compared at once. In
    // "delete a 1" the 1 is the seat index and not a quantity: the line of 2 units reads the same.
    // A decrement shows its count, or a dash when it carries none, and then its reason, which
    // arrives trimmed.
    QStringList events;
    for (const OrderEvent& event : bench.sent) {
      if (const auto* e = std::get_if<OrderEventTOrderDecremented>(&event))
        events << QStringLiteral("decrement %1 %2 %3")
                      .arg(e->line.id, e->count ? QString::number(*e->count) : QStringLiteral("-"),
                           e->reason);
      else if (const auto* e = std::get_if<OrderEventTOrderWeightDeleted>(&event))
        events << QStringLiteral("delete %1 %2").arg(e->lineId).arg(e->seatIndex);
      else if (const auto* e = std::get_if<EventDOrderDiscountAdded>(&event))
        events << QStringLiteral("order discount %1").arg(e->value);
      else
        events << QStringLiteral("other");
    }
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(closed, c.closed);
  }
}

// Both ways of taking off a sent line end at the same reason dialog, and leaving it without an
// answer must not send or close anything. The loop runs again after close(), so that an event sent
// late would be caught too.
TEST(DravonLineDetail, CancellingTheVoidReasonOfASentLineKeepsIt) {
  for (const bool remove : {true, false}) {
    SCOPED_TRACE(remove ? "Delete" : "minus");
    DravonDialogsBench bench;
    TOrder line = dravonDialogLine("a", 3);
    line.isDisabled = true;
    bench.order.tabOrders[1] = {line};
    bool closed = false;
    DravonLineDetail detail(bench.services, {[&closed] { closed = true; }, {}, {}}, 1, 0, line, 5);
    remove ? detail.remove() : detail.minus();
    bench.settle();
    KitVoidReasonDialog* const reason = bench.host.last<KitVoidReasonDialog>();
    ASSERT_NE(reason, nullptr);
    reason->yes();  // no reason typed: refused, the dialog stays
    EXPECT_FALSE(reason->refusal().isEmpty());
    reason->close();
    bench.settle();
    EXPECT_TRUE(bench.sent.empty());
    EXPECT_FALSE(closed);
  }
}

// One detail is followed through several changes of its line, so the order of the steps matters:
// the later counts include what was sent earlier.
TEST(DravonLineDetail, PlusNoteAndDiscountFollowTheLine) {
  DravonDialogsBench bench;
  TOrder line = dravonDialogLine("a", 2);
  // A stock of 0 blocks the plus with an alert. The line u below has no stock figure set, and its
  // plus goes through without a limit.
  line.stockQuantity = 0;
  bench.order.tabOrders[1] = {line};
  bool closed = false;
  DravonLineDetail detail(bench.services, {[&closed] { closed = true; }, {}, {}}, 1, 0, line, 5);

  detail.plus();
  ASSERT_NE(bench.host.last<KitAlertDialog>(), nullptr);
  EXPECT_EQ(bench.host.last<KitAlertDialog>()->message(),
            QStringLiteral("You can't add this item\nOut of stock!"));
  EXPECT_TRUE(bench.increments.isEmpty());
  TOrder unlimited = dravonDialogLine("u");
  DravonLineDetail counted(bench.services, {}, 1, 0, unlimited, 5);
  counted.plus();
  EXPECT_EQ(bench.increments, QStringList{"u"});

  EXPECT_EQ(detail.quantity(), QStringLiteral("2"));
  EXPECT_FALSE(detail.discounted());
  EXPECT_FALSE(detail.removeDiscountShown());
  EXPECT_FALSE(detail.refireShown());
  // The edit is made in the order and not in the local line the detail was built with. The detail
  // has to look its line up by seat and position each time it is asked, or these checks would
  // still see the old state.
  bench.order.tabOrders[1][0].discountpercent = 10;
  bench.order.tabOrders[1][0].isDisabled = true;
  EXPECT_TRUE(detail.discounted());
  EXPECT_TRUE(detail.removeDiscountShown());
  EXPECT_TRUE(detail.refireShown());
  // Two units at 5 are 10, less 10 percent is 9.
  EXPECT_EQ(detail.total(), QStringLiteral("$ 9.00"));

  // On a discounted line the action removes the discount instead of opening the entry. It sends
  // one event for the percentage and one for the cash amount, so whichever kind the line had is
  // cleared, and then closes the detail.
  detail.discountAction();
  bench.settle();
  EXPECT_EQ(bench.pin->asked, QStringList{"pos.order.allow_change_discount"});
  const auto cleared = bench.sentOf<EventTOrderDiscountAdded>();
  ASSERT_EQ(cleared.size(), 2u);
  EXPECT_EQ(cleared[0].type, DiscountType::percent);
  EXPECT_EQ(cleared[1].type, DiscountType::cash);
  EXPECT_EQ(cleared[1].value, 0);
  EXPECT_TRUE(closed);

  // Three spaces trim to nothing, and done() then sends no note, while real text goes without its
  // outer spaces.
  detail.done(QStringLiteral("   "));
  EXPECT_TRUE(bench.notes.isEmpty()) << "an emptied note is not sent";
  detail.done(QStringLiteral("  no onion "));
  EXPECT_EQ(bench.notes, QStringList{"a=no onion"});

  // With the line gone from under the open detail, hasLine() turns false and minus does nothing.
  // The 2 counted below are the events that cleared the discount.
  bench.order.tabOrders[1].clear();
  EXPECT_FALSE(detail.hasLine());
  detail.minus();
  EXPECT_EQ(bench.sent.size(), 2u) << "no line, no minus";
}

// The upright page sends the note as it is submitted: a changed text goes
// trimmed, an emptied field clears the note, an unchanged one sends nothing.
TEST(DravonLineDetail, ASubmittedNoteGoesWhenItChanges) {
  // The typed text is trimmed before it is compared with the note the line has, so "mild " against
  // "mild" counts as unchanged, and two spaces count as an emptied field that sends "a=".
  struct Case {
    const char* name;
    const char* had;
    const char* typed;
    QStringList sent;
  } cases[] = {
      {"a new note, trimmed", "", "  extra hot ", {"a=extra hot"}},
      {"the same note", "mild", "mild ", {}},
      {"an emptied field", "mild", "  ", {"a="}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DravonDialogsBench bench;
    TOrder line = dravonDialogLine("a");
    line.note = QString::fromUtf8(c.had);
    bench.order.tabOrders[1] = {line};
    bool closed = false;
    DravonLineDetail detail(bench.services, {[&closed] { closed = true; }, {}, {}}, 1, 0, line, 5);
    detail.submitNote(QString::fromUtf8(c.typed));
    EXPECT_EQ(bench.notes, c.sent);
    EXPECT_FALSE(closed) << "the page stays open";
  }
}

// A note typed on the upright page and not submitted goes as the page is
// left, but never to the line that took a removed line's place.
TEST(DravonLineDetail, ATypedNoteGoesWhenThePageIsLeft) {
  DravonDialogsBench bench;
  bench.order.tabOrders[1] = {dravonDialogLine("a")};
  DravonLineDetail detail(bench.services, {[] {}, {}, {}}, 1, 0, bench.order.tabOrders[1][0], 5);
  detail.typeNote(QStringLiteral(" no ice "));
  detail.leave();
  EXPECT_EQ(bench.notes, QStringList{"a=no ice"});
  // Leaving sends the waiting note and forgets it, so a page left twice does not send it twice.
  detail.leave();
  EXPECT_EQ(bench.notes, QStringList{"a=no ice"}) << "a note goes once";

  detail.typeNote(QStringLiteral("mild"));
  // Seat and position stay the same while the line there is now b. The typed note belongs to the
  // id it was typed for; going by position alone would send "b=mild".
  bench.order.tabOrders[1] = {dravonDialogLine("b")};
  detail.keepTypedNote();
  EXPECT_EQ(bench.notes, QStringList{"a=no ice"}) << "the note was typed for another line";
}

// ---- the custom item screen -------------------------------------------------------

// The screen over the custom-item machine and a real order engine against the
// simulated back office; its categories are 1000 to 1005.
class DravonCustomItemTest : public OrderBlocTest {
 protected:
  // The order is needed: the base fixture first, then the printer tables and the saved category,
  // then the machine, and last a shift and a loaded order for the dish to go to. The category 1003
  // is deliberately not the first, so that the saved choice can be told from the fallback to 1000.
  void SetUp() override {
    OrderBlocTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    for (const char* table : {"s_printers", "t_items_printers"})
      run(sl<SyncTable>()->handle(QLatin1String(table)));
    run(SharedDB::instance().write(QStringLiteral("default_custom_item_catalog_id"), QStringLiteral("1003")));
    // The machine gets a function that looks the order engine up when needed, not a pointer taken
    // now.
    dishes =
        std::make_shared<OrderCustomItemBloc>(orderCustomItemMachine(pin, [this] { return bloc.get(); }));
    openShift();
    add(loadOf(QString()));
    waitFor<OrderLoaded>();
  }
  void TearDown() override {
    // The screen goes before the machine it works with, and both before the engine the base class
    // takes down. The saved category sits in a shared store and is removed so that later cases do
    // not find it.
    screen.reset();
    dishes.reset();
    run(SharedDB::instance().remove(QStringLiteral("default_custom_item_catalog_id")));
    OrderBlocTest::TearDown();
  }
  // The factor turns a cash price into the card price: at 1.1 the card price is shown, at 1.0 it
  // is not. The fixture owns the screen, so the reference returned is good until the next open()
  // or TearDown.
  DravonCustomItemScreen& open(double factor = 1.0) {
    DravonCustomItemScreen::Services s;
    s.dishes = dishes;
    s.leave = [this] { navigator.pop(); };
    s.dialogHost = [this] { return &host; };
    s.clock = clock;
    s.priceFactor = [factor] { return factor; };
    s.snack = [this](const QString& text) { snacks << text; };
    screen = std::make_unique<DravonCustomItemScreen>(std::move(s));
    screen->start();
    idle();
    return *screen;
  }
  // Waits up to 10 seconds for the machine to have no work pending. It stands in a void function
  // of its own because ASSERT_ macros return from the function they are in: a timeout marks the
  // case as failed but the caller carries on.
  void idle() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return dishes->pending() == 0; }, 10'000));
  }
  void type(std::initializer_list<const char*> keys) {
    for (const char* key : keys) screen->key(QString::fromLatin1(key));
  }
  // Names the dish through the dialog the screen raises rather than by setting the machine's
  // state, so the path from the dialog back to the page is covered as well.
  void name(const QString& typed) {
    screen->editName();
    DravonCustomItemNameDialog* dialog = host.last<DravonCustomItemNameDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->save(typed);
    idle();
  }
  // Gathers the lines of all seats, so a check on the count also catches a dish that landed on
  // another seat.
  std::vector<TOrder> orderLines() const {
    std::vector<TOrder> lines;
    for (const auto& [seat, seatLines] : bloc->tabs.seatOrders)
      lines.insert(lines.end(), seatLines.begin(), seatLines.end());
    return lines;
  }

  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  std::shared_ptr<OrderCustomItemBloc> dishes;
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  RecordingCheckoutNavigator navigator;
  DravonDialogsRecordingHost host;
  std::unique_ptr<DravonCustomItemScreen> screen;
  QStringList snacks;
};

TEST_F(DravonCustomItemTest, AddAndCreateAnotherKeepsTheScreenAndClearsItAfterItsMessage) {
  // At a factor of 1.1, 1.25 x 2 is 2.50 in cash and 2.75 by card. The dish is still stored at
  // 1.25, and the message quotes the total of 2.75.
  DravonCustomItemScreen& page = open(1.1);
  EXPECT_TRUE(page.cardPriceShown());
  type({"1", "2", "5"});
  EXPECT_EQ(page.price(), QStringLiteral("$ 1.25"));
  page.focus(DravonCustomItemScreen::Field::Quantity);
  type({"2"});
  EXPECT_EQ(page.total(), QStringLiteral("$ 2.50"));
  EXPECT_EQ(page.cardPrice(), QStringLiteral("$ 2.75"));
  name(QStringLiteral("  Soup  "));
  // The page keeps the name as typed, spaces included, while the machine holds the trimmed one.
  // That is why the message below has the wide gaps around Soup and the stored dish has none.
  EXPECT_EQ(page.name(), QStringLiteral("  Soup  "));
  EXPECT_EQ(dishes->state().name, QStringLiteral("Soup"));

  // The argument says whether the page closes after a success. With false the fields are cleared
  // and the message stays on the page; with true the page is left and the text goes to the snack
  // callback instead.
  page.add(false);
  idle();
  settle();
  const std::vector<TOrder> lines = orderLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].name, QStringLiteral("Soup"));
  EXPECT_EQ(lines[0].quantity, 2);
  const Json dish = account->rows("s_items", "name = 'Soup'").at(0);
  EXPECT_EQ(json::text(dish, "parentid"), "1003") << "the saved default category, not the first";
  EXPECT_DOUBLE_EQ(json::text(dish, "price").toDouble(), 1.25);
  EXPECT_EQ(page.message(), QStringLiteral("Added   Soup   $ 1.25 x2 (Total: $ 2.75) to order"));
  EXPECT_TRUE(page.price().isEmpty());
  EXPECT_TRUE(page.quantity().isEmpty());
  EXPECT_TRUE(page.name().isEmpty());
  EXPECT_EQ(navigator.calls, QStringList{});
}

TEST_F(DravonCustomItemTest, TheChecksAndFailuresAreShownAndAddItemClosesTheScreen) {
  DravonCustomItemScreen& page = open();
  EXPECT_FALSE(page.cardPriceShown());
  // Price empty and quantity 0 are wrong at the same time: both errors have to show after one
  // press, with nothing added to the order.
  page.focus(DravonCustomItemScreen::Field::Quantity);
  type({"0"});
  page.add(true);
  idle();
  EXPECT_EQ(page.priceError(), QStringLiteral("Please add a price"));
  EXPECT_EQ(page.quantityError(), QStringLiteral("Value should be greater than 0"));
  EXPECT_TRUE(orderLines().empty());

  // The first backspace takes off the 0 left from above, so 1 and 00 give 100. Three more empty
  // the field and the fourth meets nothing.
  type({""});
  type({"1", "00"});
  EXPECT_EQ(page.quantity(), QStringLiteral("100"));
  type({"", "", ""});
  type({""});
  EXPECT_EQ(page.quantity(), QString()) << "a backspace on nothing changes nothing";
  page.focus(DravonCustomItemScreen::Field::Price);
  type({"9", "9"});
  // Price and quantity pass the page's own checks here, an empty quantity counting as 1, so the
  // add gets as far as the machine before the missing name stops it. The typed price must survive
  // for the next try.
  page.add(true);
  idle();
  EXPECT_EQ(page.nameError(), QStringLiteral("Please, type in a name!"))
      << "the machine refuses a dish without a name";
  EXPECT_FALSE(page.message().isEmpty());
  EXPECT_EQ(page.price(), QStringLiteral("$ 0.99")) << "a failure keeps what was typed";

  name(QStringLiteral("Tea"));
  page.add(true);
  idle();
  settle();
  ASSERT_EQ(orderLines().size(), 1u);
  EXPECT_EQ(orderLines()[0].quantity, 1) << "an empty quantity goes as 1";
  EXPECT_EQ(navigator.calls, QStringList{"pop"});
  EXPECT_EQ(snacks, QStringList{"Added Tea $ 0.99 x (Total: $ 0.99) to order"});
}

// Upright, "ADD" gives way to the spinner from the tap on, and a second
// add while the first is under way adds nothing more: one line of 1 for an
// empty quantity.
TEST_F(DravonCustomItemTest, UprightAddShowsItsSpinnerAndAddsOnce) {
  DravonCustomItemScreen& page = open();
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Order/dravon/dialogs/DravonCustomItemPage.qml", &page,
                      QSize(800, 1280));
  ASSERT_TRUE(window.loaded());
  name(QStringLiteral("Tea"));
  type({"9", "9"});
  ASSERT_TRUE(window.tap(QStringLiteral("dravonCustomItemPortraitAdd")));
  // Read straight after the tap, before the event loop is run to the end of the add: once idle()
  // returns, the busy state would be over. The second add() below falls into this same gap and has
  // to be dropped.
  EXPECT_EQ(page.status(), DravonCustomItemScreen::Status::Busy);
  EXPECT_FALSE(window.shows(QStringLiteral("dravonCustomItemPortraitAdd")));
  page.add(true);
  idle();
  settle();
  ASSERT_EQ(orderLines().size(), 1u);
  EXPECT_EQ(orderLines()[0].quantity, 1);
  EXPECT_EQ(navigator.calls, QStringList{"pop"});
}

// ---- the views ------------------------------------------------------------------------

TEST(DravonDialogViews, EachDialogLaysOutAndTapsReachItsController) {
  // One bench serves both sizes, so the events and dialogs of the landscape pass are still in its
  // lists during the portrait pass.
  DravonDialogsBench bench;
  for (const QSize size : {QSize(1280, 800), QSize(800, 1280)}) {
    SCOPED_TRACE(size.width() > size.height() ? "landscape" : "portrait");
    {
      DravonTableOptionsDialog options(bench.services, 0);
      ScreenWindow window("qrc:/qt/qml/Velmar/Display/Order/dravon/dialogs/DravonTableOptionsOverlay.qml",
                          QStringLiteral("dialog"), &options, size);
      ASSERT_TRUE(window.loaded());
      window.tapItem(window.item("dravonOption3"));
      EXPECT_NE(bench.host.last<KitAlertDialog>(), nullptr);
    }
    {
      DravonMoveItemsDialog move(bench.services,
                                 MoveItemsSelection(bench.order.tabOrders[1], bench.order.seatLabels, 1));
      ScreenWindow window("qrc:/qt/qml/Velmar/Display/Order/dravon/dialogs/DravonMoveItemsOverlay.qml",
                          QStringLiteral("dialog"), &move, size);
      ASSERT_TRUE(window.loaded());
      window.tapItem(window.item("dravonMoveSelectAll"));
      // Seat 1 is where the lines come from, so the tap must leave the target unset. Seat 2 then
      // completes the move of both lines ticked by select all.
      window.tapItem(window.item("dravonMoveSeat1"));
      EXPECT_FALSE(move.selection().target()) << "the current guest's tile cannot be tapped";
      window.tapItem(window.item("dravonMoveSeat2"));
      EXPECT_TRUE(move.canMove());
      EXPECT_EQ(window.text("dravonMoveCount"), QStringLiteral("2 items selected"));
    }
    {
      DravonOrderDiscountDialog discount(bench.services, std::nullopt, 15);
      ScreenWindow window("qrc:/qt/qml/Velmar/Display/Order/dravon/dialogs/DravonOrderDiscountOverlay.qml",
                          QStringLiteral("dialog"), &discount, size);
      ASSERT_TRUE(window.loaded());
      // Counts taken before the tap, because the lists are not emptied between the two sizes; the
      // checks look for exactly one more.
      const std::size_t before = bench.host.raised.size();
      const std::size_t sentBefore = bench.sentOf<EventDOrderDiscountAdded>().size();
      window.tapItem(window.item("dravonDiscountTile0"));
      ASSERT_EQ(bench.host.raised.size(), before + 1);
      DravonAmountDialog* calculator = bench.host.last<DravonAmountDialog>();
      ASSERT_NE(calculator, nullptr);
      EXPECT_EQ(calculator->title(), QStringLiteral("Enter Percent"));
      // The bench has no presets, so tile 0 is the custom percentage. The keys run 1, 12 and then
      // 120, which the cap turns into 99.
      for (const char* key : {"1", "2", "0"}) calculator->key(key);
      EXPECT_EQ(calculator->display(), QStringLiteral("99%"));
      calculator->save();
      const auto added = bench.sentOf<EventDOrderDiscountAdded>();
      ASSERT_EQ(added.size(), sentBefore + 1);
      EXPECT_EQ(added.back().value, 99);
      EXPECT_EQ(added.back().type, DiscountType::percent);
      EXPECT_FALSE(discount.isOpen());
    }
    {
      // Position 1 on seat 1 is the line b with its 2 units. It is neither saved nor discounted,
      // so refire stays hidden and the action offers to add a discount.
      DravonLineDetailDialog detail(bench.services, {}, 1, 1, bench.order.tabOrders[1][1], 5);
      ScreenWindow window("qrc:/qt/qml/Velmar/Display/Order/dravon/dialogs/DravonLineDetailOverlay.qml",
                          QStringLiteral("dialog"), &detail, size);
      ASSERT_TRUE(window.loaded());
      EXPECT_EQ(window.text("dravonDetailQuantityText"), QStringLiteral("2"));
      EXPECT_TRUE(window.shows("dravonDetailNote"));
      EXPECT_FALSE(window.shows("dravonDetailRefire"));
      EXPECT_EQ(window.text("dravonDetailDiscountAction"), QStringLiteral("ADD DISCOUNT"));
      window.tapItem(window.item("dravonDetailPlus"));
      EXPECT_FALSE(bench.increments.isEmpty());
    }
  }
}

// Both sizes share one page, and its typed values outlive the window. Each pass therefore has to
// end as it began, with empty fields and the price in focus, or the second pass would type onto
// the first one's digits.
TEST_F(DravonCustomItemTest, TheScreenLaysOutInBothOrientationsAndItsPadTypesIntoTheFocusedField) {
  DravonCustomItemScreen& page = open(1.1);
  for (const QSize size : {QSize(1280, 800), QSize(800, 1280)}) {
    SCOPED_TRACE(size.width() > size.height() ? "landscape" : "portrait");
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Order/dravon/dialogs/DravonCustomItemPage.qml", &page,
                        size);
    ASSERT_TRUE(window.loaded());
    QQuickItem* shown =
        window.item(size.width() > size.height() ? "dravonCustomItemLandscape" : "dravonCustomItemPortrait");
    ASSERT_NE(shown, nullptr);
    // Searches depth first below the shown layout only, since the two layouts use the same object
    // names for their controls. It is a std::function so that it can call itself, and the cast at
    // its end gives each return the same type, which the deduction of the lambda's result needs.
    std::function<QQuickItem*(QQuickItem*, const QString&)> inside = [&](QQuickItem* parent,
                                                                         const QString& name) {
      for (QQuickItem* child : parent->childItems()) {
        if (child->objectName() == name) return child;
        if (QQuickItem* found = inside(child, name)) return found;
      }
      return static_cast<QQuickItem*>(nullptr);
    };
    ASSERT_TRUE(shown->isVisible());
    ASSERT_NE(inside(shown, "dravonCustomItemCardPrice"), nullptr);
    EXPECT_TRUE(inside(shown, "dravonCustomItemCardPrice")->isVisible());
    for (const char* key : {"keyPadAltKey1", "keyPadAltKey2", "keyPadAltKey5"})
      window.tapItem(inside(shown, key));
    EXPECT_EQ(page.price(), QStringLiteral("$ 1.25"));
    window.tapItem(inside(shown, "keyPadAltKeyBack"));
    EXPECT_EQ(page.price(), QStringLiteral("$ 0.12"));
    // Two more backspaces take $ 0.12 down to an empty price, which the check after the quantity
    // key relies on to show that the 3 went to the quantity alone.
    window.tapItem(inside(shown, "keyPadAltKeyBack"));
    window.tapItem(inside(shown, "keyPadAltKeyBack"));
    window.tapItem(inside(shown, "dravonCustomItemQuantityBox"));
    window.tapItem(inside(shown, "keyPadAltKey3"));
    EXPECT_EQ(page.quantity(), QStringLiteral("3"));
    EXPECT_EQ(page.price(), QString());
    // Empties the quantity and puts the focus back on the price for the next size.
    window.tapItem(inside(shown, "keyPadAltKeyBack"));
    window.tapItem(inside(shown, "dravonCustomItemPriceBox"));
  }
}

}  // namespace
