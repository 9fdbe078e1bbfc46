#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

#include "data/models/order_aggregate.h"
#include "data/models/s_employee.h"

struct NewOrderCheckoutState;

// The Vantor checkout's figures and decisions, worked out from the checkout
// engine's state without drawing anything.
namespace VantorCheckoutRules {

// The figures every column of the checkout reads from one state.
struct Figures {
  double paid = 0;
  double total = 0;
  // What is left to pay, the cash discount taken off; never below 0.
  double balanceDue = 0;
  // The engine's total minus all payments.
  double totalDue = 0;
  bool fullyPaid = false;
  bool closed = false;
  bool taxExempt = false;
};
Figures figuresOf(const NewOrderCheckoutState& state);

// The entered text as an amount; an empty text or one that is no number
// reads as 0.
double tenderedValue(const QString& text);

// The text after one key of the key pad ("0" to "9", "00", "C", "⌫") with
// `digits` decimals. `first` says that no digit went into this field yet;
// it is cleared by a digit key. Cash-register entry: digits come in from
// the right, in exact decimal arithmetic.
QString enterKey(const QString& text, const QString& key, int digits, bool& first);

// "$" and the first three quick-cash amounts with `digits` decimals; "$0"
// where the list has no amount.
QStringList quickCashLabels(const std::vector<double>& amounts, int digits);
// A quick-cash key's amount as the field takes it; empty for a blank key.
QString quickCashEntry(const QString& label);

// What the phone layout's quick cash is based on: the lines at their
// prices with their taxes (none when exempt), less the order's discount and
// cash discount.
double computedTotal(const AOrder& order, bool taxExempt);

// A closed order lies under a veil unless one of its card payments (of the
// sales point's card type `slipId`) still takes a tip.
bool veiled(const AOrder& order, const QString& slipId);

// The tile that splits `due` evenly in `parts`: what its tap enters, with
// `digits` decimals, which is also what it shows.
double splitShare(double due, int parts, int digits);

// The amounts the partial-payment screen is opened with.
struct CashStep {
  double total = 0;
  double tendered = 0;
  double remaining = 0;
};
// The cash payment of `tendered` (0: nothing entered) on what is due.
CashStep cashStep(double tendered, double due);

// A payment-type button of the options column.
struct PaymentTypeButton {
  QString id;
  QString name;
  // Alone in the last row, across it.
  bool wide = false;
  // The left place of its row.
  bool left = true;
};
// The sales point's payment types other than a type named "card", two to a
// row in their order.
std::vector<PaymentTypeButton> paymentTypeButtons(const NewOrderCheckoutState& state);

// The payment summary under the lines.
struct Section {
  double subtotal = 0;
  double tax = 0;
  double removedTax = 0;
  bool taxStruck = false;
  double discount = 0;
  double cashDiscount = 0;
  double total = 0;
  double balanceDue = 0;
  double cashPayment = 0;
  double tip = 0;
};
// `cashId`: the sales point's cash payment type.
Section sectionOf(const AOrder& order, double paid, const QString& cashId);
// The lines' subtotal and taxes alone (the rest left at 0).
Section sectionSums(const AOrder& order);
// The same over the lines as the checkout engine worked them out (their
// taxes on what each line sells for after the discounts), which the
// header's total and the balance due are made of; the order's stored lines
// while the engine has none.
Section sectionSums(const NewOrderCheckoutState& state);
// The summary over subtotal and taxes taken earlier (`sums`); the discounts,
// payments and tips are the order's own.
Section sectionOf(const AOrder& order, const Section& sums, double paid, const QString& cashId);

// The lines sent to the kitchen grouped by the time of day they were sent
// (the part of `dt` after its last space), groups in the order of their
// first lines; each group keeps the lines' order.
std::vector<std::pair<QString, std::vector<TOrder>>> groupByPrintTime(const std::vector<TOrder>& lines);

// The panel's footer: "Done" alone until the check is paid.
struct Footer {
  bool receipt = false;
  bool refund = false;
  bool adjust = false;
  bool closeCheck = false;
  bool done = true;
};
Footer footerOf(const NewOrderCheckoutState& state);

// The waiter's name: the order's employee in the waiter list, else the
// signed-in employee's.
QString waiterName(const DOrder& header, const std::vector<SEmployee>& waiters, const QString& signedIn);

// One line of the check review with its amount (price times the quantity
// with its fraction).
struct ReviewLine {
  QString quantity;
  QString name;
  double amount = 0;
  QStringList modifiers;
};
std::vector<ReviewLine> reviewLines(const std::vector<TOrder>& lines);
double reviewTotal(const std::vector<ReviewLine>& lines);

// The partial-payment screen's figures and its cash payment.
struct Partial {
  bool remainingShown = false;
  bool changeShown = false;
  double change = 0;
  // What the payment records, and the change handed back.
  double amount = 0;
  double paidChange = 0;
};
Partial partialOf(double total, double tendered, double remaining);

// Where the thank-you page's close leads once the order is paid.
enum class DoneWay { delivery, tables, newQuickOrder, tableService };
DoneWay doneWayOf(DOrderType type);

}  // namespace VantorCheckoutRules
