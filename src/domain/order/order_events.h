#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

#include "core/json/json.h"
#include "data/models/order_aggregate.h"
#include "domain/order/order_navigation.h"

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

// Forgets the working order without emitting anything.
struct OrderEventDisposed {};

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

using OrderEvent = std::variant<OrderEventReloaded, OrderEventLoaded, OrderEventTabAdded, OrderEventTabUpdated,
                                OrderEventDisposed, OrderEventDOrderLastActionChanged, OrderEventReopenOrderType,
                                OrderShowLoading, EventDOrderDiscountAdded, EventDOrderDiscountRemoved,
                                EventTOrderDiscountAdded, EventTOrderDiscountRemoved, OrderEventTOrderCompliment,
                                OrderTaxExemptApplied, OrderTaxExemptRemoved, OrderTaxExemptUpdated,
                                ChangeAutoGratuityTax>;
