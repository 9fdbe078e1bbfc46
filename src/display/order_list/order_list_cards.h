#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

#include "domain/order_list/order_list_entry.h"

// What one card of the Velmar order list shows of its entry, and which tool
// bar buttons it offers. Plain values: the screen's controller turns them
// into rows, a test reads them without rendering.

// One row of the card's lines: a line or, indented, one of its modifiers.
struct OrderListCardLine {
  QString text;
  bool modifier = false;
  // Quantity below 0: drawn red.
  bool negative = false;
  // The line was voided in full: struck through in red.
  bool voided = false;

  bool operator==(const OrderListCardLine&) const = default;
};

// One payment or tip row of the card.
struct OrderListCardPayment {
  QString text;
  bool red = false;
  bool struck = false;

  bool operator==(const OrderListCardPayment&) const = default;
};

struct OrderListCardView {
  // "#<idout> (<order type>)", or "(Refund)" for a refund order.
  QString title;
  QString tableName;
  QString clientName;
  // Open orders only: "Left to pay … of total …", then the recorded tips.
  QString summary;
  std::vector<OrderListCardPayment> payments;
  // The creation time, then its date when it is not today.
  QString when;
  QString employeeName;
  std::vector<OrderListCardLine> lines;
  bool isRefund = false;
};

// The buttons a tool bar may offer.
enum class OrderListButton {
  info,
  pay,
  removeAll,
  reprint,
  reopen,
  reorder,
  partRefund,
  refund,
  partVoid,
  voidPayment,
  adjustTips,
  changeTips
};

// The colour of a button's border and text.
enum class OrderListButtonColour { blue, red, green, orange, purple, onSurface };

struct OrderListBarButton {
  OrderListButton button = OrderListButton::info;
  QString label;
  OrderListButtonColour colour = OrderListButtonColour::blue;

  bool operator==(const OrderListBarButton&) const = default;
};

// What the bar choice reads besides the entry: the list state's flags and
// the signed-in employee's view flags, by right.
struct OrderListBarContext {
  bool isFiscal = false;
  bool useTips = false;
  QString cardPaymentTypeId;
  bool viewReopen = false;
  bool viewReorder = false;
  bool viewRefund = false;
  bool viewVoid = false;
  bool viewAdjustTips = false;
  bool viewChangeTips = false;
  bool viewRemoveAll = false;
};

namespace OrderListCards {

// The card of `entry` at `now`, its time in `timePattern` (ICU) and its
// texts in `locale`.
OrderListCardView view(const SOrderList& entry, const QDateTime& now, const QString& timePattern,
                       const QString& locale);
// "#12 (Dine in)" or "#12 (Refund)".
QString title(const SOrderList& entry);
// A quantity as the card shows it: whole numbers without a fraction, others
// with theirs (2.5 stays 2.5).
QString quantity(double quantity);
// The open order's summary: what is left to pay (as an amount, whatever its
// sign) of the total, then the recorded tips on a line of their own.
QString summary(const SOrderList& entry);
std::vector<OrderListCardPayment> payments(const SOrderList& entry);
std::vector<OrderListCardLine> lines(const SOrderList& entry);

// Whether the card has a tool bar at all.
bool showsToolBar(const SOrderList& entry, bool showToolBar);
// The buttons of the entry's bar, in their order.
std::vector<OrderListBarButton> buttons(const SOrderList& entry, const OrderListBarContext& context);
// The sum of the card payments' amounts.
double cardTotal(const SOrderList& entry, const QString& cardPaymentTypeId);

}  // namespace OrderListCards
