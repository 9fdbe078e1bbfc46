#pragma once

#include <optional>

#include "core/json/json_fwd.h"
#include "data/models/order_aggregate.h"

// Turns one server order object ("d_order", "t_order", "t_order_price_type",
// "r_table_details", "t_order_tax", "t_order_discount", "d_order_delivery")
// into the aggregate.
namespace OrderReader {

struct Options {
  // Hands every line to the order-data checker before it is read.
  bool registerLines = true;
  // Reads "d_order_delivery" (a list in its place counts as no delivery).
  bool readDelivery = true;
};

// None when the object has no "d_order". Throws on a malformed entry.
std::optional<AOrder> read(const Json& object, const Options& options);

}  // namespace OrderReader
