#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "core/formats/venue_date_time_format.h"
#include "domain/order_list/order_list_entry.h"
#include "domain/order_list/order_list_types.h"
#include "domain/checkout/new_order_checkout_state.h"

// What the Dravon order list and its order detail show, decided without
// rendering: row texts and tones, the local sorts, the guest groups, the
// totals, the payment rows and which actions an order offers.
namespace DravonOrderRules {

// The order kind's code as the Dravon layout spells it ("table_service").
QString kindCode(DOrderType type);

// The meaning a status text carries; the screens map it to a theme colour.
enum class Tone { voided, open, settled };

// A closed order whose total is exactly 0 was voided, in every language.
bool isVoided(const DOrder& header);
// The status word of an entry (upper case) and its tone.
struct Status {
  QString text;
  Tone tone = Tone::open;
};
Status status(const SOrderList& entry);

// The creation time of an order; invalid when the text is not a date-time.
QDateTime created(const DOrder& header);

struct Row {
  QString time;    // the configured time pattern
  QString date;    // MM/dd/yyyy
  QString number;  // "#<idout> <table>"
  QString source;  // "Table service"
  QString amount;
  Status status;
  QString employee;
};
Row row(const SOrderList& entry, const VenueDateTimeFormat& format,
        const std::function<QString(double)>& formatPrice);
// What the detail's "Placed at" reads: date, " • ", time and a blank.
QString detailDateTime(const Row& row);

// The positions of the entries in the header's sort, ties in their order.
// Times are compared as date-times; an unreadable time sorts as the oldest.
std::vector<size_t> sorted(const std::vector<SOrderList>& entries, OrderListSortField field,
                           OrderListSortDirection direction);

// The lines grouped by seat: "center" (the whole table) first, then the
// guests by their number (a label that is not a number counts as 0).
struct GuestGroup {
  QString label;
  bool wholeTable = false;
  std::vector<size_t> lines;  // positions in the given lines
};
std::vector<GuestGroup> guestGroups(const std::vector<TOrder>& lines);
// "Whole Table" or "Guest: <label>"; "1 item", "3 items".
QString guestTitle(const GuestGroup& group);
QString itemCount(size_t count);

// One row of the totals block, its amount with its sign.
struct TotalRow {
  enum class Kind { subtotal, tax, fee, discount, total, amountLeft };
  Kind kind = Kind::subtotal;
  QString label;
  double amount = 0;
};
std::vector<TotalRow> totals(const NewOrderCheckoutState& state);

// One payment row of the transactions column.
struct PaymentRow {
  size_t position = 0;  // in the loaded order's payment rows
  TOrderPriceType payment;
  // A void or refund row (its own sum is below 0).
  bool negative = false;
};
// Landscape hides a payment that its own reversals bring to 0 or less;
// portrait lists every row.
std::vector<PaymentRow> paymentRows(const AOrder& order, bool portrait);
// What a payment row of the refund list is marked: "VOIDED", "REFUNDED" or
// "PAYMENT".
QString refundMark(const TOrderPriceType& payment);

// The list type the actions are decided by.
OrderListType listType(const std::optional<AOrder>& loaded, bool tipsInUse, bool hasPendingTips);

enum class Action { addPayment, reopen, exchangeRefund, reissueReceipt, cancelOrder, voidOrder };
// The landscape column, top to bottom.
std::vector<Action> columnActions(OrderListType type, const std::optional<DOrder>& loadedHeader);
// The portrait bar, left to right; the menu's entries are `barMenu`.
struct Bar {
  std::optional<Action> main;
  bool reopen = false;
  // A plain Reissue Receipt button in place of the menu.
  bool plainReceipt = false;
  std::vector<Action> menu;
};
Bar bar(OrderListType type, const std::optional<AOrder>& loaded, const DOrder& entryHeader);
QString actionLabel(Action action);

// The payments a whole-order void must void first: every row that is not
// itself a reversal and that its reversals have not settled.
std::vector<TOrderPriceType> paymentsToVoid(const AOrder& order);
// A payment's sum with its reversals, rounded.
double remaining(const AOrder& order, const TOrderPriceType& payment);

}  // namespace DravonOrderRules
