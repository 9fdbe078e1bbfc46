#pragma once

#include <optional>

#include "data/models/s_types_payment.h"
#include "domain/order/order_events.h"

// How a venue's discount preset takes its discount off: an amount preset
// carries its figure in `sumvalue`, a percentage one in `percentvalue`, and
// reading the wrong field shows and sends 0.
namespace OrderDiscountPresets {

bool takesSum(const SDiscount& discount);
// The preset's percentage, or its amount where it takes a sum off; 0 when its
// value is no number.
double valueOf(const SDiscount& discount);
// The same figure, or nothing when the field does not read as a number: such
// a preset takes nothing off and is refused where it is chosen.
std::optional<double> readValue(const SDiscount& discount);
DiscountType typeOf(const SDiscount& discount);
// The text of the preset's own figure field, as the venue typed it.
QString valueText(const SDiscount& discount);

}  // namespace OrderDiscountPresets
