#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "data/models/s_employee.h"
#include "ui_kit/order_lines/vantor_order_panel_row.h"

// What the Vantor order panel and its header decide without drawing: the
// seat heads, each line's rows and shade, the guest count and its keypad's
// change of seats, the dining option's label, the waiter's name, the tab
// name's checks and whether leaving loses lines.
namespace VantorOrderDataRules {

// "Share" for the shared seat, "Seat 2" for the label "2".
QString seatHead(const QString& label);

// A line's background, the selection first.
enum class LineShade { selected, sent, disabled, plain };
LineShade lineShade(const TOrder& line, bool selected);

// The first row of a line.
struct LineHeader {
  QString badge;        // the quantity as the order shows it; empty at 0 or below
  bool struck = false;  // voided: the name struck through
  bool voided = false;  // "VOIDED" in place of the amounts
  QString unitPrice;    // shown only when the quantity is not 1
  QString total;        // the price times the quantity
  bool operator==(const LineHeader&) const = default;
};
LineHeader lineHeader(const TOrder& line, const std::function<QString(double)>& formatPrice);

// "2x Cheese" and the modifier's amount (its price times its quantity).
struct ModifierRow {
  QString text;
  QString amount;
  bool operator==(const ModifierRow&) const = default;
};
std::vector<ModifierRow> modifierRows(const TOrder& line, const std::function<QString(double)>& formatPrice);

// "- $ 2.50" for a line discount of 2.5, as the venue writes money; empty
// when there is none.
QString discountText(const TOrder& line, const std::function<QString(double)>& formatPrice);
// "Sent 18:42" for a sent line added at "… 18:42:07"; empty for a line not
// sent or whose time does not read.
QString sentText(const TOrder& line);

// The number before " Guests": the seats, the shared one not counted, and
// at least 1.
int guestCount(const QStringList& labels);

// What a confirmed guests keypad does to the seats.
struct GuestsChange {
  int addTabs = 0;
  // The empty seats' tab indexes to remove, highest first.
  std::vector<int> removeTabs;
  // Fewer empty seats than the count asks to remove: nothing changes.
  bool noEmptySeats = false;
  bool operator==(const GuestsChange&) const = default;
};
GuestsChange guestsChange(const QStringList& labels, const std::map<int, std::vector<TOrder>>& tabs,
                          const QString& entered);

// "Dine in" for a table-service order, "Pick up" for a pick-up.
QString diningOption(DOrderType type);

// The waiter's name, none when the order's waiter is not among `employees`.
std::optional<QString> waiterName(const std::vector<SEmployee>& employees, const QString& employeeId);

// The phone as typed, with every character but digits and "+" dropped.
QString phoneDigits(const QString& typed);

// A line neither sent nor disabled would be lost by leaving.
bool hasUnsavedLines(const std::map<int, std::vector<TOrder>>& tabs);

// The page the discard of unsaved changes goes to.
enum class LeaveTo { vantorMenu, back };
LeaveTo leaveTo(int pagesOnStack);

// The panel's rows of an order's seats: each seat's head, its main lines (a
// modifier line shows under its line) or the empty seat's note, the rows of
// `currentTab` framed (none when it is no seat), and "+ Add Seat" when
// `withAddSeat`.
std::vector<VantorOrderPanelRow> panelRows(const QStringList& seatLabels,
                                           const std::map<int, std::vector<TOrder>>& tabOrders,
                                           int currentTab,
                                           const std::function<bool(const QString& lineId)>& selected,
                                           const std::function<QString(double)>& formatPrice,
                                           bool withAddSeat);

// Marks the lines held on the terminal after a store that failed.
void markKept(std::vector<VantorOrderPanelRow>& rows, const QSet<QString>& keptLineIds);

// The seats of a flat list of lines, as the order engine groups them: the
// labels ("center" for a line without one) in seat order, each seat's
// deleted lines left out.
std::pair<QStringList, std::map<int, std::vector<TOrder>>> seatsOfLines(const std::vector<TOrder>& lines);

}  // namespace VantorOrderDataRules
