#pragma once

#include <QVariant>

#include <optional>

#include "core/json/json_fwd.h"
#include "data/models/order_aggregate.h"

// An order as route arguments carry it: the server's order object
// ("d_order", "t_order", "t_order_price_type", ...).
namespace CheckoutOrderJson {

Json write(const AOrder& order);
// None when the object holds no order; throws on a malformed entry.
std::optional<AOrder> read(const Json& object);

// A JSON value as a route argument, and back.
QVariant toVariant(const Json& value);
Json fromVariant(const QVariant& value);

}  // namespace CheckoutOrderJson
