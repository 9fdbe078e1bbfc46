#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/layout/edition/edition.h"
#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "data/models/s_item.h"
#include "display/order/order_items_bloc.h"
#include "domain/navigation/order_routes.h"
#include "domain/order/order_events.h"
#include "domain/order/order_states.h"

// What the second edition's order screens decide without drawing, shared by
// the landscape and portrait layouts: the view modes and their buttons, the
// re-order stock check, the way out of a send, the category rows' marks and
// events, the save and payment controls, the quick-orders sheet and the
// counter's limits.
namespace QuendaOrderRules {

// The screen's own view state. It outlives every engine state: a mode stays
// on until a mode button changes it.
struct Modes {
  bool info = false;             // lines show their information card
  bool movePlates = false;       // the current seat's panel is the drag list
  bool reorder = false;          // taps on lines select them
  std::vector<TOrder> selected;  // in tap order

  bool hasSelection() const { return !selected.empty(); }
  bool operator==(const Modes& other) const;
};

// "Info": info mode flips; re-order mode, its selection and move plates end.
Modes toggledInfo(Modes modes);
// "Move plates": move-plates mode flips; turning it off also ends info and
// re-order mode and drops the selection. Turning it on leaves the others.
Modes toggledMovePlates(Modes modes);
// Re-order mode starts: info and move plates end.
Modes startedReorder(Modes modes);
// Re-order mode ends ("Cancel", or after "Confirm" was sent).
Modes endedReorder(Modes modes);
// A tap on a line: only in re-order mode, a selected line (same id) leaves
// the selection, any other joins it at the end.
Modes tappedLine(Modes modes, const TOrder& line);

// What the re-order button does on its next tap.
enum class ReorderStep { start, cancel, confirm };
ReorderStep reorderStep(const Modes& modes);
// Its caption's message key: "Confirm", "Cancel" or "Re-order".
const char16_t* reorderCaptionKey(const Modes& modes);

// The re-order stock check. `stock` answers the counted stock of an item
// (none when the item is not counted). Each selected line adds one unit of
// its item; the units the order already holds (every seat) count too. The
// first selected line whose item would go over its stock is answered; none
// when every line passes. A stock of 0 always refuses, a negative one never.
std::optional<std::size_t> reorderRefusal(
    const std::vector<TOrder>& selected, const std::map<int, std::vector<TOrder>>& seats,
    const std::function<std::optional<double>(const QString& itemId)>& stock);

// Whether a line of the order has not gone to the kitchen yet.
bool unsent(const TOrder& line);
bool anyUnsent(const std::map<int, std::vector<TOrder>>& seats);
bool anyLine(const std::map<int, std::vector<TOrder>>& seats);

// The buttons of the order column.
struct Buttons {
  bool saveShown = true;         // not for a to-go order
  bool saveEnabled = false;      // a quick order, or changes not saved
  bool saveIsCreateNew = false;  // the quick order's "Create\n new +"
  int quickOrderCount = 0;       // the open quick orders behind the save button
  bool reorderEnabled = false;   // a total above 0
  bool sendEnabled = false;      // changes, or a line not sent
  bool movePlatesShown = false;
  bool atEnd = false;  // a to-go order's buttons sit at the end
};
Buttons buttons(const OrderLoaded& state, const Modes& modes);

// Whether the current seat holds a line with a course (its course read as a
// whole number, 0 when unreadable, above 0).
bool currentSeatHasCourse(const OrderLoaded& state);

// "Send order": the shared save routine's submission that closes the order
// (the engine marks the lines not yet sent). It leads to the delivery board
// for delivery and pick-up orders, to the checkout on a register edition
// that does not save without sending, otherwise to the tables.
OrderEventSubmitted sendEvent(const OrderLoaded& state, const QString& screenObjectId,
                              const std::optional<QString>& note, const Edition& edition);
// "Process payment": the submission towards the checkout; none while no
// seat holds a line.
std::optional<OrderEventSubmitted> paymentEvent(const OrderLoaded& state, const QString& tableId,
                                                const std::optional<QString>& note);

// The totals row: "Grand Total:" is the total less the order's fee,
// "Total:" the subtotal.
double grandTotal(const DOrder& header);

// The category rows over the menu side's state.
// A top entry that opens the drop-down of menus instead of selecting itself.
bool isMenuEntry(const SItem& item);
bool topHasDropDown(const SItem& item, const OrderItemsState& state);
bool topSelected(const SItem& item, const OrderItemsState& state);
bool bottomSelected(const SItem& category, const OrderItemsState& state);
OrderItemsMenuTapped topTapped(const SItem& item);
OrderItemsMenuTapped bottomTapped(const SItem& category);

// The quick-orders sheet: newest first by creation time (an unreadable one
// counts as `now`), each "Order 12, 05/01/2024 02:05 PM".
std::vector<DOrder> quickOrdersNewestFirst(std::vector<DOrder> orders, const QDateTime& now);
QString quickOrderRow(const DOrder& order, const QDateTime& now,
                      const std::function<QString(const QDateTime&)>& formatTime);
// The events of a choice on the sheet: the last-action mark cleared, then
// the chosen order loaded as a quick order.
OrderEventLoaded quickOrderLoad(const DOrder& chosen, NavigateTo navigateTo);
// "Create\n new +" without changes: a new, empty quick order.
OrderEventLoaded newQuickOrderLoad(NavigateTo navigateTo);

// The counter's limits text: "(1.0/3.0)"; empty unless both are given and
// neither is 0 or -1.
QString counterLimits(std::optional<double> minimum, std::optional<double> maximum);

}  // namespace QuendaOrderRules
