#pragma once

#include <QString>

#include "core/values/reason_type.h"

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

// The position of the sliding order panel of the portrait and phone screens.
enum class PanelState { open, mid, close };

namespace OrderEnums {

QString toString(OrderType value);
QString toString(kiosk::OrderType value);
QString toString(OrderOperationType value);
QString toString(ReasonType value);
QString toString(PanelState value);

}  // namespace OrderEnums
