/*
 * Checks the arithmetic and decisions behind the Velmar checkout as plain values in and out, with
 * neither a window nor the checkout engine. Hand-built checkout states are reduced by
 * VelmarCheckoutAmounts::of to the sums due, and those sums then feed the keypad's change and the
 * choice of payment step. The keypad is driven key by key and judged by the text it shows. The
 * layout rules at the end depend on sizes and flags alone, so their cases sit at or near the
 * limits where the answer flips.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/money/decimal_extension.h"
#include "display/checkout/velmar/velmar_checkout_keypad.h"
#include "display/checkout/velmar/velmar_checkout_layout.h"
#include "domain/checkout/new_order_checkout_state.h"

namespace {

using Key = CalculatorButtonAction;

// The digit defaults to 0 so that keys without one, such as .00 or backspace, can be written in
// the tables as just {Key::decimal}.
struct KeyPress {
  Key key;
  int digit = 0;
};

KeyPress digitKey(int digit) { return {Key::number, digit}; }

// A check of 30 due; 28.50 of it in cash (a cash discount).
NewOrderCheckoutState calculatorCheck(double due = 30, double cashDue = 28.5) {
  NewOrderCheckoutState state;
  // The order must exist before its total is written through the reference on the next line.
  state.aOrderReference = AOrder{};
  state.aOrderReference->dOrder.totalsum = due;
  state.totalDueSum = due;
  state.totalCardSum = due;
  // Both cash sums start equal; the amounts test clears them one after the other to show which
  // result depends on which sum.
  state.totalCashDisplaySum = cashDue;
  state.totalCashSum = cashDue;
  return state;
}

// The three sums are independent: cash and card are not derived from what remains, so a test can
// give them different values and see which one was read. A paid check is made by passing zero for
// all of them.
SplitCheck calculatorSplit(const char* name, double remaining, double cash, double card) {
  SplitCheck check;
  check.name = QString::fromLatin1(name);
  check.splitType = QStringLiteral("Split");
  check.remaining = remaining;
  check.total = remaining;
  check.cashTotal = cash;
  check.cardTotal = card;
  return check;
}

// The amount behaves like a whole number of the smallest unit. With two money digits 1, 2, 3 makes
// 123, shown as 1.23; .00 makes it 12300, shown as 123.00; backspace drops the last digit, leaving
// 1230, or 12.30. With no money digits the same number is shown without a point.
TEST(VelmarCheckoutKeypad, KeysShiftDigitsInFromTheRightWithTheMoneyDigits) {
  struct Case {
    const char* name;
    int digits;
    std::vector<KeyPress> keys;
    const char* shows;
  };
  const std::vector<Case> cases = {
      {"one digit", 2, {digitKey(1)}, "0.01"},
      {"two digits", 2, {digitKey(1), digitKey(2)}, "0.12"},
      {"three digits", 2, {digitKey(1), digitKey(2), digitKey(3)}, "1.23"},
      {".00 multiplies by a hundred", 2, {digitKey(1), digitKey(2), digitKey(3), {Key::decimal}}, "123.00"},
      {"backspace after .00", 2, {digitKey(1), digitKey(2), digitKey(3), {Key::decimal}, {Key::delete_}}, "12.30"},
      {"backspace of 1.23", 2, {digitKey(1), digitKey(2), digitKey(3), {Key::delete_}}, "0.12"},
      {"5 then .00", 2, {digitKey(5), {Key::decimal}}, "5.00"},
      {"5, .00, backspace", 2, {digitKey(5), {Key::decimal}, {Key::delete_}}, "0.50"},
      {"5, .00, backspace, C", 2, {digitKey(5), {Key::decimal}, {Key::delete_}, {Key::deleteAll}}, "0.00"},
      {"backspace of zero", 2, {{Key::delete_}}, "0.00"},
      {"no decimals", 0, {digitKey(1), digitKey(2), digitKey(3)}, "123"},
      {"no decimals, backspace", 0, {digitKey(1), digitKey(2), digitKey(3), {Key::delete_}}, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new keypad for every case keeps one case's digits out of the next.
    VelmarCheckoutKeypad keypad(c.digits);
    for (const KeyPress& press : c.keys) keypad.key(press.key, press.digit);
    EXPECT_EQ(keypad.text(), QString::fromLatin1(c.shows));
  }
}

TEST(VelmarCheckoutKeypad, AboveTheCeilingAKeyKeepsTheOldAmount) {
  VelmarCheckoutKeypad keypad(0);
  keypad.key(Key::number, 1);
  // Each .00 multiplies by a hundred, so seven of them turn 1 into 10 to the 14th, the largest
  // amount this test reaches. A further digit or .00 would pass the ceiling and is dropped whole,
  // not cut down to the limit.
  for (int i = 0; i < 7; ++i) keypad.key(Key::decimal);
  ASSERT_EQ(keypad.text(), "100000000000000");
  keypad.key(Key::number, 5);
  EXPECT_EQ(keypad.text(), "100000000000000");
  keypad.key(Key::decimal);
  EXPECT_EQ(keypad.text(), "100000000000000");
}

// The keypad opened with the amount due: a digit replaces that amount, a
// backspace typed first shortens it.
TEST(VelmarCheckoutKeypad, AFilledAmountIsReplacedByADigitAndShortenedByABackspace) {
  VelmarCheckoutKeypad replaced(2);
  replaced.toggle(28.5, false);
  ASSERT_TRUE(replaced.open());
  EXPECT_EQ(replaced.text(), "28.50");
  // The 7 discards the filled 28.50 and starts again at 0.07. That ends the filled state, so the 1
  // after it is appended and gives 0.71.
  replaced.key(Key::number, 7);
  EXPECT_EQ(replaced.text(), "0.07");
  replaced.key(Key::number, 1);
  EXPECT_EQ(replaced.text(), "0.71");

  VelmarCheckoutKeypad shortened(2);
  shortened.toggle(28.5, false);
  shortened.key(Key::delete_);
  EXPECT_EQ(shortened.text(), "2.85");
  // A backspace does not end the filled state: the next digit still replaces.
  shortened.key(Key::number, 4);
  EXPECT_EQ(shortened.text(), "0.04");
}

// Every new checkout state drops what was typed; an open keypad is filled
// again with its mode's amount due, and closes when the active split check
// moved to one with nothing due.
TEST(VelmarCheckoutKeypad, ANewCheckoutStateResetsATypedAmount) {
  const NewOrderCheckoutState check = calculatorCheck();
  VelmarCheckoutKeypad closed(2);
  // Even with the keypad closed, digits typed on it count as an entry, and a new state has to
  // clear both the text and the typed flag.
  closed.key(Key::number, 9);
  EXPECT_FALSE(closed.follow(check, false));
  EXPECT_EQ(closed.text(), "0.00");
  EXPECT_FALSE(closed.typed());

  VelmarCheckoutKeypad cash(2);
  cash.toggle(28.5, false);
  cash.key(Key::number, 9);
  EXPECT_FALSE(cash.follow(check, false));
  EXPECT_EQ(cash.text(), "28.50");

  // The mode given to toggle decides the refill: the same state gives 30.00 here in card mode and
  // 28.50 above in cash mode.
  VelmarCheckoutKeypad card(2);
  card.toggle(30, true);
  card.key(Key::number, 9);
  EXPECT_FALSE(card.follow(check, false));
  EXPECT_EQ(card.text(), "30.00");

  NewOrderCheckoutState split = check;
  split.splitChecks.put(calculatorSplit("Check 1 of 2", 0, 0, 0));
  split.splitChecks.put(calculatorSplit("Check 2 of 2", 15, 14.25, 15));
  split.activeSplitCheck = 0;
  VelmarCheckoutKeypad moved(2);
  moved.toggle(14.25, false);
  // This is the one call with true as its second argument, and the one that reports a close. The
  // keypad was filled with 14.25, but the active check, index 0, has nothing remaining, so it
  // shuts and falls back to 0.00.
  EXPECT_TRUE(moved.follow(split, true));
  EXPECT_FALSE(moved.open());
  EXPECT_EQ(moved.text(), "0.00");
}

// The change is what the payment that the mode makes gives back: cash is
// measured against the cash amount due, a card against the amount due.
TEST(VelmarCheckoutKeypad, TheChangeIsMeasuredAgainstTheAmountTheModePays) {
  const VelmarCheckoutAmounts amounts = VelmarCheckoutAmounts::of(calculatorCheck(30, 28.5));
  VelmarCheckoutKeypad cash(2);
  // Opened without an amount, the keypad starts from zero, and 3, 0, 0, 0 gives 30.00. Against
  // 28.50 in cash that leaves 1.50 of change; the same entry in card mode meets 30 due and leaves
  // none.
  cash.toggle(std::nullopt, false);
  for (int digit : {3, 0, 0, 0}) cash.key(Key::number, digit);
  ASSERT_EQ(cash.text(), "30.00");
  EXPECT_DOUBLE_EQ(cash.change(amounts), 1.5);

  VelmarCheckoutKeypad card(2);
  card.toggle(std::nullopt, true);
  for (int digit : {3, 0, 0, 0}) card.key(Key::number, digit);
  EXPECT_DOUBLE_EQ(card.change(amounts), 0);
}

TEST(VelmarCheckoutAmounts, TheActiveSplitCheckGivesTheAmountsOtherwiseTheWholeCheck) {
  NewOrderCheckoutState state = calculatorCheck(30, 28.5);
  state.totalCashSum.reset();
  // The order total is moved to 31, away from the 30 due, so that a result shows which of the two
  // it came from. With the cash sum cleared, cashTotal falls back to this 31.
  state.aOrderReference->dOrder.totalsum = 31;
  const VelmarCheckoutAmounts whole = VelmarCheckoutAmounts::of(state);
  EXPECT_FALSE(whole.active);
  EXPECT_DOUBLE_EQ(whole.due, 30);
  EXPECT_DOUBLE_EQ(whole.cashDue, 28.5);
  EXPECT_DOUBLE_EQ(whole.wholeCashDue, 28.5);
  EXPECT_DOUBLE_EQ(whole.card, 28.5);
  EXPECT_DOUBLE_EQ(whole.cashTotal, 31);

  state.totalCashDisplaySum.reset();
  // Without the cash display sum, the cash due falls back to the 30 due, not to the order's total
  // of 31.
  EXPECT_DOUBLE_EQ(VelmarCheckoutAmounts::of(state).cashDue, 30);

  state.splitChecks.put(calculatorSplit("Check 1 of 2", 15, 14.25, 15.5));
  state.splitChecks.put(calculatorSplit("Check 2 of 2", 10, 9.5, 10.2));
  // The index counts from zero, so 1 picks "Check 2 of 2". Its sums of 10, 9.5 and 10.2 differ
  // from each other and from the first check's, which exposes any mix-up.
  state.activeSplitCheck = 1;
  const VelmarCheckoutAmounts split = VelmarCheckoutAmounts::of(state);
  ASSERT_TRUE(split.active);
  EXPECT_EQ(split.active->name, "Check 2 of 2");
  EXPECT_DOUBLE_EQ(split.due, 10);
  EXPECT_DOUBLE_EQ(split.cashDue, 9.5);
  EXPECT_DOUBLE_EQ(split.card, 10.2);
  EXPECT_DOUBLE_EQ(split.cashToPay(), 9.5);
}

TEST(VelmarPaymentStep, EachButtonPaysWhatIsTypedOrWhatIsDueAndTheCardTakesNoMore) {
  using Kind = VelmarPaymentStep::Kind;
  using Action = CalculatorButtonPaymentAction;
  const VelmarCheckoutAmounts open = VelmarCheckoutAmounts::of(calculatorCheck(30, 28.5));
  NewOrderCheckoutState paidSplit = calculatorCheck(30, 28.5);
  // The active check is not set here, so the cases on a paid check rely on the state's default
  // selecting this first one. Were the second or the whole check used, cash of 5 would be paid
  // instead of refused.
  paidSplit.splitChecks.put(calculatorSplit("Check 1 of 2", 0, 0, 0));
  paidSplit.splitChecks.put(calculatorSplit("Check 2 of 2", 15, 14.25, 15));
  const VelmarCheckoutAmounts paid = VelmarCheckoutAmounts::of(paidSplit);
  struct Case {
    const char* name;
    Action action;
    VelmarCheckoutAmounts amounts;
    double entered;
    bool keypadOpen;
    Kind kind;
    double amount;
    bool closesKeypad;
  };
  // An entered amount of 0 means nothing was typed, and the sum due is paid: 28.50 in cash, 30 by
  // card. Cash may exceed the due, as 50 does, because change is given; a card or other payment
  // above it yields overDue with amount 0. The keypad is closed by a cash or card payment made
  // while it is open, not by another payment or a refusal.
  const std::vector<Case> cases = {
      {"cash, nothing typed", Action::cashPayment, open, 0, false, Kind::cash, 28.5, false},
      {"cash above what is due", Action::cashPayment, open, 50, true, Kind::cash, 50, true},
      {"cash on a paid split check", Action::cashPayment, paid, 5, true, Kind::nothing, 0, false},
      {"card, nothing typed", Action::cardPayment, open, 0, true, Kind::card, 30, true},
      {"card of exactly the due", Action::cardPayment, open, 30, false, Kind::card, 30, false},
      {"card of the due and a cent", Action::cardPayment, open, 30.01, true, Kind::overDue, 0, false},
      {"card on a paid split check", Action::cardPayment, paid, 0, false, Kind::nothing, 0, false},
      {"other payment typed", Action::otherPayment, open, 12, true, Kind::other, 12, false},
      {"other payment above the due", Action::otherPayment, open, 31, false, Kind::overDue, 0, false},
      {"close", Action::close, paid, 0, false, Kind::close, 0, false},
      {"print", Action::printCheck, open, 0, false, Kind::print, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VelmarPaymentStep step = VelmarPaymentStep::of(c.action, c.amounts, c.entered, c.keypadOpen);
    // Comparing as integers makes a mismatch print readable numbers.
    EXPECT_EQ(static_cast<int>(step.kind), static_cast<int>(c.kind));
    EXPECT_DOUBLE_EQ(step.amount, c.amount);
    EXPECT_EQ(step.closesKeypad, c.closesKeypad);
  }
}

TEST(VelmarCheckoutLayout, TheWindowChoosesTheKeySizeTheCalculatorAndThePanel) {
  struct Width {
    double width;
    int size;
  };
  // The widths come in pairs around each limit: 894 still gives 16 and 895 gives 18, 1124 still
  // gives 18 and 1125 gives 25.
  for (const Width& w : std::vector<Width>{{600, 16}, {894, 16}, {895, 18}, {1124, 18}, {1125, 25}, {1920, 25}}) {
    EXPECT_EQ(VelmarCheckoutLayout::keyTextSize(w.width), w.size) << w.width;
  }
  // A height of exactly 520 is enough for the wide calculator in landscape, while portrait rules
  // it out whatever the height.
  EXPECT_TRUE(VelmarCheckoutLayout::wideCalculator(false, 520));
  EXPECT_FALSE(VelmarCheckoutLayout::wideCalculator(false, 519));
  EXPECT_FALSE(VelmarCheckoutLayout::wideCalculator(true, 1280));

  struct PanelCase {
    const char* name;
    bool portrait;
    bool keypadOpen;
    bool hasPayments;
    bool details;
    bool list;
    double cardHeight;
  };
  // An open keypad hides the payment list in both orientations but the details in landscape alone.
  // The card height ignores the keypad: 1200 gives 200 in portrait and about 285.7 in landscape.
  const std::vector<PanelCase> panels = {
      {"portrait", true, false, true, true, true, 1200 / 6.0},
      {"portrait, keypad open", true, true, true, true, false, 1200 / 6.0},
      {"portrait, no payments", true, false, false, true, false, 1200 / 6.0},
      {"landscape", false, false, true, true, true, 1200 / 4.2},
      {"landscape, keypad open", false, true, true, false, false, 1200 / 4.2},
  };
  for (const PanelCase& p : panels) {
    SCOPED_TRACE(p.name);
    const VelmarCheckoutLayout::Panel shown = VelmarCheckoutLayout::panel(p.portrait, 1200, p.keypadOpen, p.hasPayments);
    EXPECT_EQ(shown.detailsShown, p.details);
    EXPECT_EQ(shown.paymentListShown, p.list);
    EXPECT_DOUBLE_EQ(shown.cardHeight, p.cardHeight);
  }

  struct ChipsCase {
    const char* name;
    bool wide, open, card;
    double height, due;
    bool any, shown;
  };
  // The wide calculator shows the chips without an open keypad; the compact one needs it open, in
  // cash mode and in a window higher than 520. Having nothing due or no amounts to offer hides
  // them even when wide.
  const std::vector<ChipsCase> chips = {
      {"wide", true, false, false, 800, 10, true, true},
      {"wide, nothing due", true, false, false, 800, 0, true, false},
      {"no amounts", true, false, false, 800, 10, false, false},
      {"compact, closed", false, false, false, 800, 10, true, false},
      {"compact, cash", false, true, false, 800, 10, true, true},
      {"compact, card", false, true, true, 800, 10, true, false},
      {"compact, 520 high", false, true, false, 520, 10, true, false},
  };
  for (const ChipsCase& c : chips) {
    EXPECT_EQ(VelmarCheckoutLayout::quickCashShown(c.wide, c.open, c.card, c.height, c.due, c.any), c.shown) << c.name;
  }
}

}  // namespace
