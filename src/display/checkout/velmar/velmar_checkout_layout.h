#pragma once

// How the Velmar checkout arranges itself for a window of a given size.
namespace VelmarCheckoutLayout {

// The keypad caption size for a window `width` wide: 16 below 895, 18 below
// 1125, 25 from there.
int keyTextSize(double width);

// The wide calculator (keypad always shown) needs a landscape window at
// least 520 high; any other window gets the compact one.
bool wideCalculator(bool portrait, double height);

// What the payment panel shows above its calculator in a window `height`
// high. In portrait the payment list gives way to the open keypad while the
// check details stay; in landscape the whole card of both gives way.
struct Panel {
  bool detailsShown = false;
  bool paymentListShown = false;
  // Portrait: the height of the payment list's card; landscape: the most of
  // the card of both while the details do not ask for more.
  double cardHeight = 0;
  // What the calculator below needs at least: its field and chips, four
  // rows of keys and its payment buttons. The details take the rest of the
  // panel, so that every row of them (the amount remaining the last) shows
  // without scrolling at the terminal's sizes.
  double calculatorLeast = 0;
};
Panel panel(bool portrait, double height, bool keypadOpen, bool hasPayments);

// The quick-cash chips: only with something due and amounts to offer; in
// the compact layout only on an open cash keypad of a window above 520.
bool quickCashShown(bool wide, bool keypadOpen, bool cardMode, double height, double due, bool anyAmount);

}  // namespace VelmarCheckoutLayout
