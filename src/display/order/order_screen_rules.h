#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

#include "core/layout/edition/edition.h"
#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "domain/navigation/payment_routes.h"
#include "domain/order/order_events.h"
#include "domain/order/order_states.h"

// What the order screen decides without drawing: the events of its first
// show, of a reload after a move and of its save routines, its caption, the
// seat tabs' labels and amounts, the course dividers and the keys' states.
namespace OrderScreenRules {

// At least one guest, whatever the route carried.
int guests(int numberOfGuests);

// The load of the first show: the order of the route's header (empty id
// without one) at the route's table (empty without one).
OrderEventLoaded firstLoad(const OrderRouteArgs& args);
// The load after a move changed the order; without a header a new
// table-service order for one guest at no table.
OrderEventLoaded moveReload(const std::optional<DOrder>& header, std::optional<NavigateTo> navigateTo);

// The shell's save hook: nothing when every line is printed and nothing
// changed (unless `canSend`); a quick order is saved without closing.
std::optional<OrderEvent> saveHook(const OrderLoaded& state, const OrderRouteArgs& args, bool print, bool canSend,
                                   bool printBill);

// The options of the save routine every edition's screen includes.
struct SaveOptions {
  bool close = false;
  bool createNewQuickOrder = false;
  bool isSend = false;
  bool isPay = true;
  bool printBill = false;
  std::optional<QString> note;
  bool savingOrderWithoutSending = false;
};
OrderEvent onTapSave(const QString& tableId, const OrderLoaded& state, const SaveOptions& options,
                     const Edition& edition);

// Groups the modifier lines (quantity above 0) under their parent line's id
// and attaches each group to its parent; a parent without any keeps its list.
std::map<QString, std::vector<TOrder>> buildModifier(std::vector<TOrder>& itemsData);

// "T5 #17", "#17" for a to-go order, "T5" for an order without a number.
QString caption(const DOrder& header, const QString& tableName);

// The line count of the badge over one seat's lines: each quantity rounded
// to a whole number, halves away from zero.
int badgeCount(const std::vector<TOrder>& lines);

// One seat tab: its label ("ALL SEATS" for the centre) and its amount.
struct SeatTab {
  QString label;
  QString amount;
};
// `allSeatsLabel` is the localized "All seats"; captions are upper-cased. The
// centre tab shows the sum of every seat's total, each seat its own, both
// without sign; a seat without a total shows 0.00.
std::vector<SeatTab> seatTabs(const QStringList& labels, const std::vector<double>& totals, const QString& allSeatsLabel,
                              int decimals = 2);

// Whether a line gets a row of its own: not of quantity 0, not a modifier.
bool lineShown(const TOrder& line);

// For each line of a seat's list, the course whose divider goes before it
// (empty for none), over the lines that are shown: before the first when its course is not "0", and
// before each later line whose course differs from the one before and is not "0".
QStringList courseDividers(const std::vector<TOrder>& lines);

// The enablement of the finishing keys over the loaded order.
struct ActionKeys {
  bool saveShown = true;
  bool sendShown = true;
  bool save = false;
  bool send = false;
  bool print = false;
  bool pay = false;
};
ActionKeys actionKeys(const OrderLoaded& state, DOrderType orderType);

// The menu path's keys: home from the fourth level on, back on any path.
struct PathKeys {
  bool home = false;
  bool back = false;
  // Back with more than two entries opens the one before the last; with
  // two or fewer it returns to the root.
  bool backClears = true;
};
PathKeys pathKeys(int pathLength);

// Whether leaving by the back arrow clears the order's last-action mark:
// always from the tables, from elsewhere only after saving on "Yes".
bool backResets(NavigateTo from, bool saved);

// Where the panel starts after a new guest count: the selected tab is kept
// when it still exists, else the last one; never below 0.
int keptTabIndex(int selected, int tabCount);

// What a finished scan hands to the menu side: nothing for an empty text or
// while the engine holds no loaded order (loading, failed, closed).
std::optional<QString> scannedText(const QString& text, bool orderLoaded);

}  // namespace OrderScreenRules
