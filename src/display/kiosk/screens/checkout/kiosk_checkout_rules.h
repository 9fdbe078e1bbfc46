#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "data/models/order_line.h"
#include "data/models/s_item.h"
#include "display/kiosk/engine/kiosk_menu_selected_states.h"

// What the kiosk's order summary and its payment views decide without
// drawing: the view of each state of the kiosk machine, the order's lines
// and amounts as shown, the dining and payment choices offered.
namespace KioskCheckoutRules {

enum class KioskCheckoutView {
  None,            // a state that changes nothing shown
  Progress,        // pricing or storing
  Checkout,        // the order summary
  Selector,        // the item card of an edited line
  Wait,            // the customer pays on the card device
  OrderComplete,   // the order is stored
  Printing,        // its paper is printing
  Printed,         // thank you, with the order number
  Failure,         // ordering or printing failed
  Retry,           // the card failed: pay again, at the counter, or cancel
  PaymentFailure,  // the payment failed with no way on
  ReceiptOptions,  // paid: how the customer wants the receipt
};

// What the screen does on a state, beside showing its view.
struct KioskViewChoice {
  KioskCheckoutView view = KioskCheckoutView::None;
  bool pricesCheckout = false;  // asks a checkout pricing with progress
  bool stopsTimer = false;      // the session timer stops
  bool restartsTimer = false;
  bool startsReturn = false;  // the delayed return to the start screen
  bool printsBill = false;    // a counter order's paper goes to print
  // The order number to remember for the failure view.
  std::optional<QString> orderNumber;
};
KioskViewChoice viewFor(const KioskMenuState& state);

// "#" and the order's number.
QString orderNumberText(const QString& number);

// One amount row under the lines: a message key, or the fee's own name.
struct KioskTotalLine {
  QString labelKey;
  QString label;
  double amount = 0;
  bool isTotal = false;
};
// Subtotal, taxes, tax fees, the order fee under its name and the total;
// zero rows are left out, a negative fee is shown. The total is the order's
// own, which carries the order fee whatever the order's size.
std::vector<KioskTotalLine> totalLines(const KioskCheckoutScreenReadyState& ready);

// The dining choices offered by "order_options": both for an empty list or
// one of two codes, none for a single code.
struct KioskDiningChoices {
  bool dineIn = false;
  bool takeOut = false;
};
KioskDiningChoices diningChoices(const std::vector<int>& orderOptions);

// The pay tiles offered by "pay_options": "" both, 0 pay here, 1 at the
// counter.
struct KioskPayTiles {
  bool payHere = false;
  bool payAtCounter = false;
};
KioskPayTiles payTiles(const std::vector<int>& payOptions);

// The heading's "ITEMS: n": the count of top lines, only with two or more
// lines; empty otherwise.
std::optional<int> headingItemCount(const std::vector<TOrder>& lines);

// One line of the summary as shown, the formatted amounts left to the
// caller.
struct KioskShownLine {
  QString title;            // "<q>x <name>"
  bool showsPrice = false;  // price times quantity on the first row
  double price = 0;
  struct Modifier {
    QString title;  // "   <q>x <name>"
    bool showsSum = false;
    double sum = 0;
  };
  std::vector<Modifier> modifiers;
  bool showsTotal = false;  // the line total beside the controls
  double total = 0;
  bool minusRemoves = false;  // quantity 1: the minus deletes the line
  bool plusEnabled = true;
};
// `item` is the line's menu item when there is one, for its stock limit.
KioskShownLine shownLine(const TOrder& line, const SItem* item);

// The lines oldest first: the machine keeps them newest first.
std::vector<TOrder> oldestFirst(const std::vector<TOrder>& lines);

}  // namespace KioskCheckoutRules
