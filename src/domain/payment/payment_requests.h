#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>

#include "data/models/order_aggregate.h"
#include "domain/order/order_navigation.h"
#include "domain/order/split_check.h"
#include "domain/payment/terminal_payment_info.h"

// How a payment type is known to be cash. A payment taken as cash runs
// without a card terminal, so its void or refund must be told the same way
// or the money goes back by another road than it came.
struct PaymentTypeChoice {
  enum class CashBy {
    id,    // the sales point's cash type ("cashid")
    name,  // the type named "cash" in any case, as the Vantor layout's buttons ask
  };
  QString cashId;
  CashBy cashBy = CashBy::id;

  bool isCash(const QString& pricetypeid, const QString& typeName = QString()) const;
};

// Every request the screens hand the terminal payment flow. A screen passes
// what was typed, what is owed and its choices; the fields of the request
// are decided here, with the order engine's rounding.
namespace PaymentRequests {

// What a request is made for and where the terminal screen goes after it.
struct For {
  For() = default;
  For(AOrder order, std::optional<SplitCheck> check = std::nullopt,
      NavigateTo navigateTo = NavigateTo::tables, bool last = false)
      : order(std::move(order)), check(std::move(check)), navigateTo(navigateTo), last(last) {}

  AOrder order;
  // The check of a split the payment belongs to.
  std::optional<SplitCheck> check;
  NavigateTo navigateTo = NavigateTo::tables;
  // The screen's last step: what follows the payment prints the final receipt.
  bool last = false;
};

// The one change rule. Both amounts are rounded first; cash above what is
// owed pays what is owed and hands the rest back, so paid + change is what
// the guest handed over, to the cent.
struct Tender {
  double paid = 0;
  double change = 0;
  // The tender settles what it was owed for.
  bool covers = false;
};
Tender tender(double tendered, double owed);

// The rounding every request amount takes: the order engine's.
double rounded(double amount);
// Whether `amount` settles `due`, both rounded; nothing paid settles nothing.
bool covers(double amount, double due);

struct Cash {
  QString typeId;
  double tendered = 0;
  // What is due where the payment is made; a check's cash total wins for
  // the change.
  double due = 0;
  // The order's cash total as the checkout shows it, for the cash discount.
  std::optional<double> totalCashSum;
  // The guest was shown the change and handed the cash over: the payment
  // settles what it was made for.
  bool changeShown = false;
  // A part of what is due paid now, such as chosen items, on an order not
  // split into checks: the tender pays that part and no more, the rest is
  // change, and it settles the order only when the part is all that is due.
  std::optional<double> part;
};
TerminalPaymentInfo cash(For target, const Cash& cash);

// A card payment of `amount` towards `due`; a sales point without a card
// type pays with type "0", which the flow refuses with its own message.
TerminalPaymentInfo card(For target, const QString& cardTypeId, double amount, double due);
// A payment of a type other than cash and card (a gift card is one), taken
// through the card flow.
TerminalPaymentInfo other(For target, const QString& typeId, double amount, double due);

// Takes a stored payment back whole, with its tip, and reopens the order.
TerminalPaymentInfo voidPayment(For target, const TOrderPriceType& payment, const PaymentTypeChoice& types,
                                std::optional<QString> note);

struct Refund {
  double amount = 0;
  // The tip the payment carried goes back too.
  bool withTip = false;
};
TerminalPaymentInfo refund(For target, const TOrderPriceType& payment, const PaymentTypeChoice& types,
                           const Refund& refund);
// What is left of a payment after the refunds already made against it among
// `rows` (a refund names its payment as its parent).
double refundable(const TOrderPriceType& payment, const std::vector<TOrderPriceType>& rows);
// The refund of some lines: `target.order` is the stored refund order,
// whose total (negative) is what goes back on the payment of type `typeId`.
TerminalPaymentInfo partRefund(For target, const TOrderPriceType& payment, const QString& typeId,
                               const PaymentTypeChoice& types);

struct Tip {
  // The stored payment the tip is on.
  QString paymentId;
  double amount = 0;
  std::optional<QString> tipId;
  std::optional<QByteArray> signature;
  bool needToShelterPrinting = false;
};
// A new tip on a stored card payment, through the terminal that holds it.
TerminalPaymentInfo tipAdjust(For target, const TOrderPriceType& payment, const Tip& tip);
// What a tip changed without the terminal writes over the stored payment:
// its id, the new tip and the device the payment was taken on.
TOrderPriceType tipRow(const Tip& tip, std::optional<QString> paymentData, const QString& deviceId);

}  // namespace PaymentRequests
