#pragma once

#include <QString>

// Small enumerations shared by the order and checkout engines. Each value
// prints as its enumeration's name, a point and the value's name
// ("OrderType.local"), the form the logs and the stored screen states use.

// Where the order being edited comes from.
enum class OrderType {
  local,   // created on this terminal, not stored yet
  remote,  // loaded from the server
};

namespace kiosk {
// How a kiosk guest takes the order.
enum class OrderType { dineIn, takeOut };
}  // namespace kiosk

// Whether the next save adds the order or updates it.
enum class OrderOperationType { create, update };

// Which list of reasons a reason picker offers.
enum class ReasonType { compliment, customDiscount, priceAdjustment, surcharge, voided };

// The position of the sliding order panel of the portrait and phone screens.
enum class PanelState { open, mid, close };

namespace OrderEnums {

QString toString(OrderType value);
QString toString(kiosk::OrderType value);
QString toString(OrderOperationType value);
QString toString(ReasonType value);
QString toString(PanelState value);

// The message key of the title the reason picker shows; the screen looks it
// up in the language in force.
QString titleKey(ReasonType value);

}  // namespace OrderEnums
