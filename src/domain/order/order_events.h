#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "core/json/json.h"
#include "data/models/order_aggregate.h"
#include "data/models/s_item.h"
#include "core/bloc/reset_events.h"
#include "domain/order/modifier_rules.h"
#include "domain/order/order_navigation.h"
#include "domain/order/order_operation_ports.h"

// The events of the order engine. Senders fill only the fields they need;
// the defaults are what every other sender relies on.

// Brings the engine to an order: new (empty id) or stored.
struct OrderEventLoaded {
  QString orderId;
  int numberOfGuests = 1;
  DOrderType dOrderType = DOrderType::tableService;
  QString objectId;
  std::optional<bool> createNewQuickOrder;
  std::optional<AOrder> aOrder;
  std::optional<bool> printBill;
  std::optional<std::vector<Json>> rejectedOrders;
  bool fromCheckout = false;  // after a payment: back to the initial state first
  bool close = false;         // the screen is closing: reload only
  bool savingOrderWithoutSending = false;
  bool firstLoad = false;  // the order screen opens: the engine starts afresh
  std::optional<NavigateTo> navigateTo;
};

// Rebuilds the loaded state from the working data.
struct OrderEventReloaded {
  bool recalculate = false;
  std::optional<bool> calcTaxes;  // none counts as true
  std::optional<std::vector<Json>> rejectedOrders;
  std::optional<bool> printBill;
  std::optional<TOrder> addedTOrder;
  std::optional<AOrder> aOrder;
  bool close = false;  // the state then carries navigateTo
  bool sendMessageToCustomerScreen = false;
  bool savingOrderWithoutSending = false;
  std::optional<QString> failure;  // a message for the screen alone
  std::optional<NavigateTo> navigateTo;
  bool animateToLast = false;
};

struct OrderEventTabAdded {};

struct OrderEventTabUpdated {
  int index = 0;
};

// OrderEventDisposed (reset_events.h) forgets the working order without
// emitting anything.

// Stamps (reset false) or clears (reset true) the stored order's last action.
struct OrderEventDOrderLastActionChanged {
  bool reset = false;
};

// Stores a closed order as open, then loads it.
struct OrderEventReopenOrderType {
  NavigateTo navigateTo = NavigateTo::order;
  AOrder aOrder;
};

struct OrderShowLoading {
  QString message;
};

// A fixed amount or a percent of what remains after the amount.
enum class DiscountType { percent, cash };

// 0 is a value too: it clears that component.
struct EventDOrderDiscountAdded {
  double value = 0;
  DiscountType type = DiscountType::percent;
  QString reason;
};

struct EventDOrderDiscountRemoved {};

struct EventTOrderDiscountAdded {
  QString lineId;
  double value = 0;
  DiscountType type = DiscountType::percent;
  QString reason;
};

struct EventTOrderDiscountRemoved {
  QString lineId;
};

struct OrderEventTOrderCompliment {
  QString lineId;
  QString reason;
};

struct OrderTaxExemptApplied {
  QString reason;
};

// The id of the order's "tax_exempt" audit row.
struct OrderTaxExemptRemoved {
  QString rTableDetailsId;
};

struct OrderTaxExemptUpdated {
  QString rTableDetailsId;
  QString reason;
};

// The order's auto-gratuity was changed by an audit row: load it again.
struct ChangeAutoGratuityTax {};


// A menu item tapped, picked or weighed.
struct EventTOrderAdded {
  SItem item;
  ModifierSelection selection;
  std::optional<double> quantity;
};

// The add of the Quenda screens and of piece barcodes.
struct OrderEventTOrdersAddedFromQuenda {
  QString itemId;
  SItem item;
  double quantity = 1;
  std::optional<QString> course;
  bool fromShtrih = false;
  QString note;
  std::optional<double> price;
  std::optional<qint64> priorityPrint;
  std::optional<QString> seatName;
  ModifierSelection selectedItemCountMap;
  std::optional<double> weight;
};

struct OrderEventTOrdersAddedFromYorv {
  QString itemId;
  double quantity = 1;
  ModifierSelection selection;
  SItem item;
};

// An item found by a barcode search of the menu.
struct OrderEventShtrikhScanned {
  SItem item;
};

// The lines of an earlier order, added again: one unit of each, or, for a
// closed order ordered anew, each with its own quantity and its modifiers'.
struct OrderEventReorderAdded {
  std::vector<TOrder> lines;
  bool keepQuantities = false;
};

// The edit of a menu item from the order screen: its fields, its pictures
// and its stock on the stop list.
struct OrderSItemAndStopListChanged {
  std::optional<int> stockQuantity;  // 0 out of stock, none in stock
  SItem item;
  std::optional<QString> stopListId;
  std::vector<QByteArray> pictures;
  QStringList pictureNames;
  int pictureStatus = 0;
};

// Takes units off a line: a stored line is voided, an unsaved one shrinks.
struct OrderEventTOrderDecremented {
  TOrder line;
  std::optional<double> count;  // none: one unit (an unsaved line) or all (a stored one)
  QString reason;
};

// Removes a line that was never stored.
struct OrderEventTOrderWeightDeleted {
  QString lineId;
  int seatIndex = 0;
};

struct OrderEventTOrderWeightChanged {
  QString lineId;
  double weight = 0;
};

struct OrderEventTOrderPriceChanged {
  QString lineId;
  QString price;
};

struct OrderEventTOrderPrioritySet {
  TOrder line;
  qint64 priority = 0;
};

struct OrderEventTOrderWrapped {
  QString lineId;
};

struct OrderEventChangeOrderType {
  DOrderType type = DOrderType::tableService;
};

struct OrderEventClientChanged {
  QString clientId;
};

struct OrderLoadClients {};

// Stores the order and sends its new lines to the kitchen.
struct OrderEventSubmitted {
  QString tableId;
  DOrderType orderType = DOrderType::tableService;
  bool close = false;
  bool createNewQuickOrder = false;
  std::optional<NavigateTo> navigateTo;
  QString note;
  std::optional<std::vector<TOrder>> rejectedOrders;  // the void lines just made
  bool savingOrderWithoutSending = false;
  // The audit rows of those voids, written once the order is stored.
  std::vector<OrderReasonCreateRTableDetail> auditRows;
};

// Stores the order, sends every unsent line and prints the kitchen ticket.
struct OrderEventPrint {
  QString tableId;
  DOrderType orderType = DOrderType::tableService;
  bool close = false;
  bool printBill = false;
  std::optional<NavigateTo> navigateTo;
};

// Stores the order without sending anything to the kitchen.
struct OrderSaveEvent {
  QString tableId;
  DOrderType orderType = DOrderType::tableService;
  bool close = false;
  std::optional<NavigateTo> navigateTo;
};

// A course chosen on a screen; the screens keep it, the engine changes nothing.
struct OrderEventCourseChanged {
  QString course;
  bool flag = false;
};

// The lines of a course, or one line, get a new kitchen priority (-1 fire,
// -2 hold, 0 normal); held lines that were sent are fired on the next ticket.
struct OrderEventCourseFireTapped {
  QString course;
  qint64 printPriority = -1;
};

struct OrderEventTapOnFire {
  QString lineId;
  qint64 printPriority = -1;
};

// The modifier editor's change of a line: its modifiers, priority and note.
struct OrderEventTOrderEditSeatChangeQuenda {
  TOrder line;
  ModifierSelection selection;
  std::optional<qint64> priorityPrint;
  QString note;
};

// A line dragged from one seat tab (and position) to another.
struct OrderEventMovePlatesQuenda {
  int sourceTab = 0;
  int sourcePosition = 0;
  int targetTab = 0;
  std::optional<int> targetPosition;  // none: appended
};

// Removes the seat tab at that index; its lines stay in the order.
struct OrderTabRemove {
  int index = 0;
};

// The lines of each tab as the split screen left them, each with its seat label.
struct OrderEventSplitted {
  std::map<int, std::vector<TOrder>> tabs;
};

// Voids every line of the order with the reason and closes it.
struct OrderEventRemoveAll {
  QString reason;
};

// The customer display's message is due (sent a moment after the change,
// after the page has redrawn, and once for a burst of changes).
struct OrderEventCustomerScreenDue {};

// The order's page went away without storing the order (the drawer led
// elsewhere, the terminal locked): a quick order keeps its unsent lines for
// the employee's next quick order of the shift.
struct OrderEventPageLeft {};

using OrderEvent = std::variant<OrderEventReloaded, OrderEventLoaded, OrderEventTabAdded, OrderEventTabUpdated,
                                OrderEventDisposed, OrderEventDOrderLastActionChanged, OrderEventReopenOrderType,
                                OrderShowLoading, EventDOrderDiscountAdded, EventDOrderDiscountRemoved,
                                EventTOrderDiscountAdded, EventTOrderDiscountRemoved, OrderEventTOrderCompliment,
                                OrderTaxExemptApplied, OrderTaxExemptRemoved, OrderTaxExemptUpdated,
                                ChangeAutoGratuityTax, EventTOrderAdded, OrderEventTOrdersAddedFromQuenda,
                                OrderEventTOrdersAddedFromYorv, OrderEventShtrikhScanned, OrderEventReorderAdded,
                                OrderEventTOrderDecremented, OrderEventTOrderWeightDeleted,
                                OrderEventTOrderWeightChanged, OrderEventTOrderPriceChanged,
                                OrderEventTOrderPrioritySet, OrderEventTOrderWrapped, OrderEventChangeOrderType,
                                OrderEventClientChanged, OrderLoadClients, OrderEventSubmitted, OrderEventPrint,
                                OrderSaveEvent, OrderSItemAndStopListChanged, OrderEventCourseChanged,
                                OrderEventCourseFireTapped, OrderEventTapOnFire,
                                OrderEventTOrderEditSeatChangeQuenda, OrderEventMovePlatesQuenda, OrderTabRemove,
                                OrderEventSplitted, OrderEventRemoveAll,
                                OrderEventCustomerScreenDue, OrderEventPageLeft>;
