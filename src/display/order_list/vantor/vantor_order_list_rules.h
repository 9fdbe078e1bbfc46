#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "domain/order_list/order_list_entry.h"

// What the Vantor order list decides without drawing anything: the tab
// labels, how the cards pair up in rows, the local sort and order-type
// filter of "Done", the filters sheet's height, the panel's lines and its
// footer. Plain values that the screen's controller turns into rows and a
// test reads as they are.
namespace VantorOrderListRules {

// "Open (3)", "PENDING TIPS (1)", "Closed (5)"; the counts are empty while
// the list machine has none.
std::array<QString, 3> tabLabels(const std::vector<int>& tabsCount);

// The cards' rows: each pair holds the positions of its cards, the second
// -1 when the row has one card. One card to a row on a narrow window.
std::vector<std::pair<int, int>> cardRows(int count, bool narrow);

// The sorts offered, in their order ("Check number", "Most recent",
// "Oldest", "Amount due"), localized.
QStringList sortTypes();
enum class Sort { none, checkNumber, mostRecent, oldest, amountDue };
// The order-type keys of every order kind, "all_types" first.
QStringList orderTypeKeys();

// The positions of `shown` (positions into `entries`) that "Done" keeps, in
// their new order: sorted by `sort` (ties keep their order; an entry whose
// check number or creation time does not read sorts last), then only the
// entries whose order kind is chosen, all of them when "all_types" or no
// kind is chosen.
std::vector<size_t> applySortAndFilter(const std::vector<SOrderList>& entries, const std::vector<size_t>& shown,
                                       Sort sort, const QStringList& chosenTypes);

// The filters sheet's first height as a share of a window `height` high.
double sheetHeightFraction(double height);

// One row of the order panel's list.
enum class LineKind { line, modifier, sent };
// A line's background: sent to the kitchen, disabled, or neither.
enum class LineTone { sent, disabled, plain };
struct PanelLine {
  LineKind kind = LineKind::line;
  LineTone tone = LineTone::plain;
  QString left;   // "2 x Latte", a modifier's "1x Oat milk", or "Sent 14:05"
  QString right;  // the amount, with the currency mark
  bool operator==(const PanelLine&) const = default;
};
// The printed lines by print time, each group followed by its "Sent" row,
// then the lines not sent yet.
std::vector<PanelLine> panelLines(const std::vector<TOrder>& lines);
LineTone lineTone(const TOrder& line);
// A modifier's amount: its price times its quantity, rounded to the money
// digits.
double modifierAmount(const TOrder& modifier);

// The footer's buttons.
enum class FooterButton { update, review, reopen, refund, voidOrder, reprint, adjustTips };
// By the header's `closed` and the status; Review needs the check number
// and Adjust tips a payment row.
std::vector<FooterButton> footerButtons(const AOrder& order, OrderStatusType status);
QString footerButtonText(FooterButton button);
// "Pay $ 12.50" for an open entry, "Pay ($)" with pending tips, none for a
// closed one.
std::optional<QString> payText(const AOrder& order, OrderStatusType status);
// The panel's "Closed 2026-01-15 09:30:00"; a closing time the record does
// not hold as a time (null, empty, the "now()" a pending write carries) is
// left out rather than shown as it stands.
QString closedText(const QString& dtclose);
// The totals rows: label and amount. Taxes the prices include stand after
// "Tax:" (which counts only the taxes added on top), one row per tax, named
// as included, as the checkout names them.
std::vector<std::pair<QString, QString>> totals(const AOrder& order, const std::vector<TOrder>& lines);

// What the card shows of its entry.
struct Card {
  QString number;     // "#12"
  QString kind;       // the order kind's text
  QString client;     // or "Any Client"
  QString total;      // with the currency mark
  QString status;     // "Open", "PendingTips", "Closed" and the employee
  QString payment;    // a closed entry's first payment type, or empty
  bool operator==(const Card&) const = default;
};
Card card(const SOrderList& entry);
// "Open", "PendingTips", "Closed".
QString statusName(OrderStatusType status);

}  // namespace VantorOrderListRules
