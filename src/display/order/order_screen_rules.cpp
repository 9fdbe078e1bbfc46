/*
 * Turns a loaded order, route arguments and counts into the events, labels and key states the
 * order page needs. Each function works on its parameters alone and keeps nothing between calls,
 * so the calls need no order among themselves. Only buildModifier writes to its argument; the
 * others hand back a new value. The helpers at the top scan lines over all seats and format
 * amounts. Lines are told apart throughout by two fields: `printed` equal to 0 means still to be
 * sent, and `parentid` equal to "0" means a line of its own rather than a modifier.
 */
#include "display/order/order_screen_rules.h"

#include <algorithm>
#include <cmath>

namespace {

bool orderScreenLineUnprinted(const TOrder& line) { return line.printed == 0; }

// Stops at the first line that passes `test`. An order without seats, or with empty ones only,
// gives false.
bool orderScreenAnySeatHolds(const OrderLoaded& state, bool (*test)(const TOrder&)) {
  for (const auto& [seat, lines] : state.tabOrders) {
    for (const TOrder& line : lines) {
      if (test(line)) return true;
    }
  }
  return false;
}

bool orderScreenAnyLine(const TOrder&) { return true; }

// Fixed notation keeps trailing zeros, so 3.5 with 2 decimals reads "3.50".
QString orderScreenAmount(double value, int decimals) { return QString::number(value, 'f', decimals); }

}  // namespace

namespace OrderScreenRules {

int guests(int numberOfGuests) { return numberOfGuests > 1 ? numberOfGuests : 1; }

OrderEventLoaded firstLoad(const OrderRouteArgs& args) {
  OrderEventLoaded load;
  if (args.dOrder && args.dOrder->is_object()) load.orderId = json::text(*args.dOrder, "id");
  load.createNewQuickOrder = args.createNewQuickOrder;
  load.navigateTo = args.navigateTo;
  load.firstLoad = true;
  load.dOrderType = args.dOrderType;
  load.numberOfGuests = guests(args.numberOfGuests);
  load.objectId = args.objectId.value_or(QString());
  return load;
}

// The load is marked as a first load even though an order may already be on show. The header's
// guest count goes through guests(), so a stored 0 becomes 1.
OrderEventLoaded moveReload(const std::optional<DOrder>& header, std::optional<NavigateTo> navigateTo) {
  OrderEventLoaded load;
  load.firstLoad = true;
  load.navigateTo = navigateTo;
  load.createNewQuickOrder = true;
  if (header) {
    load.orderId = header->id;
    load.dOrderType = header->order_type;
    load.numberOfGuests = guests(static_cast<int>(header->guestcount));
    load.objectId = header->objectid;
  } else {
    load.dOrderType = DOrderType::tableService;
    load.numberOfGuests = 1;
  }
  return load;
}

std::optional<OrderEvent> saveHook(const OrderLoaded& state, const OrderRouteArgs& args, bool print, bool canSend,
                                   bool printBill) {
  // `canSend` seeds the flag: when it is true the loop is skipped and an event is returned even
  // for an unchanged order.
  bool send = canSend;
  const int seats = static_cast<int>(state.tabOrders.size());
  for (int seat = 0; seat < seats && !send; ++seat) {
    const auto it = state.tabOrders.find(seat);
    if (it == state.tabOrders.end()) continue;
    for (const TOrder& line : it->second) {
      if (line.printed == 0) send = true;
    }
  }
  if (!send && !state.isChanged) return std::nullopt;
  const bool close = args.dOrderType != DOrderType::quickOrder;
  // The route's table wins over the order's own here; onTapSave takes them the other way round,
  // with the order's table first.
  const QString table = args.objectId && !args.objectId->isEmpty() ? *args.objectId : state.dOrder.objectid;
  if (print) {
    OrderEventPrint event;
    event.tableId = table;
    event.close = close;
    event.orderType = args.dOrderType;
    event.navigateTo = args.navigateTo;
    event.printBill = printBill;
    return event;
  }
  OrderSaveEvent event;
  event.tableId = table;
  event.close = close;
  event.orderType = args.dOrderType;
  event.navigateTo = args.navigateTo;
  return event;
}

// Three outcomes, tested in this order: without `isSend` a plain save, with `printBill` a print
// event, otherwise a submit. A plain save therefore ignores `printBill`, and it goes where the
// state says rather than to the target worked out here.
OrderEvent onTapSave(const QString& tableId, const OrderLoaded& state, const SaveOptions& options,
                     const Edition& edition) {
  const DOrderType kind = state.dOrder.order_type;
  // Stays empty when a new quick order follows. The submit event passes the empty target on, while
  // the print event falls back to the tables.
  std::optional<NavigateTo> target;
  if (!options.createNewQuickOrder) {
    if (kind == DOrderType::delivery || kind == DOrderType::pickUp) {
      // The kind of order is tested before the edition, so a delivery or pick-up order returns to
      // the delivery page even in a register edition with `isPay` set.
      target = NavigateTo::delivery;
    } else if (edition.order.registerScreen && !state.savingOrderWithoutSending && options.isPay) {
      target = NavigateTo::checkout;
    } else {
      target = NavigateTo::tables;
    }
  }
  const QString table = state.dOrder.objectid.isEmpty() ? tableId : state.dOrder.objectid;
  if (!options.isSend) {
    OrderSaveEvent event;
    event.tableId = table;
    event.close = options.close;
    event.orderType = kind;
    event.navigateTo = state.navigateTo.value_or(NavigateTo::tables);
    return event;
  }
  if (options.printBill) {
    OrderEventPrint event;
    event.tableId = table;
    event.close = options.close;
    event.orderType = kind;
    event.navigateTo = target.value_or(NavigateTo::tables);
    event.printBill = true;
    return event;
  }
  OrderEventSubmitted event;
  event.tableId = table;
  event.orderType = kind;
  event.savingOrderWithoutSending = options.savingOrderWithoutSending;
  event.close = options.close;
  event.note = options.note.value_or(QString());
  event.createNewQuickOrder = options.createNewQuickOrder;
  event.navigateTo = target;
  return event;
}

std::map<QString, std::vector<TOrder>> buildModifier(std::vector<TOrder>& itemsData) {
  std::map<QString, std::vector<TOrder>> groups;
  // The groups are copied before anything is attached below. A modifier that has modifiers of its
  // own gets them on its entry in `itemsData`, but its copy inside the parent's group does not
  // carry them.
  for (const TOrder& line : itemsData) {
    if (line.parentid != QLatin1String("0") && !std::isnan(line.quantity) && line.quantity > 0) {
      groups[line.parentid].push_back(line);
    }
  }
  for (TOrder& line : itemsData) {
    const auto it = groups.find(line.id);
    if (it != groups.end()) line.modifiers = it->second;
  }
  return groups;
}

QString caption(const DOrder& header, const QString& tableName) {
  const QString number = header.idout.value_or(QString());
  // Tested before the order kind, so a to-go order without a number shows the table name too.
  if (number.isEmpty()) return tableName;
  const QString prefix = header.order_type == DOrderType::togo ? QString() : tableName + QLatin1Char(' ');
  return prefix + QLatin1Char('#') + number;
}

int badgeCount(const std::vector<TOrder>& lines) {
  int count = 0;
  for (const TOrder& line : lines) {
    const double rounded = std::round(line.quantity);
    // A quantity that is not finite counts as one line. Quantities 1.5, 0.4 and NaN add 2, 0 and
    // 1, which makes a badge of 3.
    count += (std::isfinite(rounded) && std::fabs(rounded) < 1e21) ? static_cast<int>(rounded) : 1;
  }
  return count;
}

std::vector<SeatTab> seatTabs(const QStringList& labels, const std::vector<double>& totals, const QString& allSeatsLabel,
                              int decimals) {
  const double scale = std::pow(10.0, decimals);
  double all = 0;
  // Rounding after each addition keeps binary residue from building up: 0.1 + 0.2 is brought back
  // to 0.3 before the next total is added. Signs still count here, so totals 10 and -4 give 6.00;
  // only the finished amount loses its sign.
  for (double total : totals) all = std::round((all + total) * scale) / scale;
  std::vector<SeatTab> tabs;
  for (qsizetype i = 0; i < labels.size(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    const bool center = labels.at(i) == QLatin1String("center");
    // Labels and totals are matched by index, so the two lists must run in the same seat order.
    // The bounds test lets `totals` be shorter than `labels`.
    const double amount = center ? all : (at < totals.size() ? totals[at] : 0.0);
    tabs.push_back({(center ? allSeatsLabel : labels.at(i)).toUpper(), orderScreenAmount(std::fabs(amount), decimals)});
  }
  return tabs;
}

// A negative quantity still gets a row; only exactly 0 hides the line.
bool lineShown(const TOrder& line) { return line.quantity != 0 && line.parentid == QLatin1String("0"); }

// The result has one entry per input line, hidden ones included, so both lists can be read by the
// same index. Shown courses "0", "1", "1", "2" give "", "1", "", "2".
QStringList courseDividers(const std::vector<TOrder>& lines) {
  QStringList dividers;
  const TOrder* previous = nullptr;
  for (const TOrder& line : lines) {
    if (!lineShown(line)) {
      dividers << QString();
      continue;
    }
    const QString& course = line.cooking_priority;
    const bool differs = previous == nullptr || previous->cooking_priority != course;
    dividers << ((differs && course != QLatin1String("0")) ? course : QString());
    // Hidden lines do not get here, so they cannot split a course in two. A shown line of course
    // "0" does, so "1", "0", "1" puts a divider before both lines of course "1".
    previous = &line;
  }
  return dividers;
}

ActionKeys actionKeys(const OrderLoaded& state, DOrderType orderType) {
  ActionKeys keys;
  keys.saveShown = keys.sendShown = orderType != DOrderType::quickOrder;
  keys.save = state.isChanged;
  keys.send = state.isChanged || orderScreenAnySeatHolds(state, &orderScreenLineUnprinted);
  const auto first = state.tabOrders.find(0);
  // Print is off only when seat 0 exists and is empty; an order without a seat 0 leaves it on.
  keys.print = first == state.tabOrders.end() || !first->second.empty();
  keys.pay = orderScreenAnySeatHolds(state, &orderScreenAnyLine);
  return keys;
}

// Length 0 gives no keys, 1 a back key to the root, 2 and 3 a back key that goes up one level, and
// 4 adds home.
PathKeys pathKeys(int pathLength) {
  PathKeys keys;
  keys.home = pathLength > 3;
  keys.back = pathLength > 0;
  // Only the first level goes back to the root: a category opened from a
  // menu, or a sub-category, steps back to the level it was opened from.
  keys.backClears = pathLength <= 1;
  return keys;
}

bool backResets(NavigateTo from, bool saved) { return from == NavigateTo::tables || saved; }

int keptTabIndex(int selected, int tabCount) {
  // std::clamp needs its lower bound not above the upper one, so having no tabs is answered first.
  // With 3 tabs, a selected index of 4 becomes 2.
  if (tabCount <= 0) return 0;
  return std::clamp(selected, 0, tabCount - 1);
}

std::optional<QString> scannedText(const QString& text, bool orderLoaded) {
  if (text.isEmpty() || !orderLoaded) return std::nullopt;
  return text;
}

}  // namespace OrderScreenRules
