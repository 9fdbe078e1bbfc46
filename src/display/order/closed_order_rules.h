#pragma once

#include <QString>

#include <map>
#include <optional>
#include <vector>

#include "data/models/order_aggregate.h"
#include "data/models/s_types_payment.h"
#include "domain/order/order_navigation.h"

// What the closed order view shows, decided without drawing: the lines
// grouped by seat with their voids folded in, the totals, and each payment
// with what may still be done to it.
namespace ClosedOrderRules {

struct LineRow {
  bool isHeader = false;
  QString header;  // "Center" or "Seat # <label>"
  TOrder line;     // the line with its voids folded in
  bool struck = false;  // voided in full
};
// Top-level lines only, a seat header before each change of seat.
std::vector<LineRow> lineRows(const std::vector<TOrder>& lines);

struct Title {
  QString number;  // "#<idout>", empty without one
  QString note;    // "(<note>)", empty without one
};
Title title(const DOrder& header);

// A back arrow to where the order came from; the drawer from anywhere else.
bool hasBackArrow(NavigateTo from);

struct SummaryRow {
  QString title;
  double amount = 0;
  bool heading = false;  // a heading without an amount
};
struct Summary {
  std::vector<SummaryRow> rows;  // above the total
  double total = 0;
  bool divider() const { return !rows.empty(); }
};
Summary summary(const AOrder& order, const std::map<QString, double>& includedTaxes,
                const std::map<QString, double>& includedFees, const QString& currency);

enum class PaymentAction { voidPayment, refund, adjustTips, changeTips };

// What the signed-in employee may see and the venue's settings that decide
// the menu of a payment.
struct PaymentContext {
  std::vector<STypesPayment> paymentTypes;
  QString cardTypeId;     // the sales point's card payment type ("slipid")
  bool tipsInUse = false;  // "tip_use" is "1"
  bool mayVoid = false;
  bool mayRefund = false;
  bool mayAdjustTips = false;
  bool mayChangeTips = false;
};

struct PaymentCard {
  QString typeName;  // "Card" when its type is unknown
  QString cardTail;  // the last four characters of the card number
  double sum = 0;
  double tip = 0;
  bool refund = false;     // a reversal row: drawn red, never a menu
  bool reversed = false;   // cancelled exactly by its reversals: struck, no menu
  double remaining = 0;    // what is left of the payment after its reversals
  std::vector<PaymentAction> actions;
};
PaymentCard paymentCard(const TOrderPriceType& payment, const std::vector<TOrderPriceType>& payments,
                        const PaymentContext& context);

// The tips of every payment, each addition rounded.
double tipsTotal(const std::vector<TOrderPriceType>& payments);

}  // namespace ClosedOrderRules
