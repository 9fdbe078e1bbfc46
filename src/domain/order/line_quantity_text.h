#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/models/s_item.h"
#include "data/models/s_picture.h"

// How a line's quantity reads where the kitchen sees it, on its display and
// on its tickets: the quantity the line holds, never cut to whole portions,
// and for an item sold by weight or volume its unit, since "0.25" alone does
// not tell the cook what to weigh.
namespace LineQuantityText {

// Up to three decimals, no trailing zeros: "2", "2.5", "0.25", "0.125", "-1".
QString number(double quantity);
// The number and, when there is one, the unit after a blank: "0.25 kg";
// "2.5" without a unit. A unit read as the text "null" is none.
QString withUnit(double quantity, const QString& unit);

// The unit shown beside a line of `item`: for an item sold by weight or
// volume the name of the line's own unit (`lineUnitId`, else the item's);
// empty for an item counted in portions, whose number says it all.
QString measuredUnit(const SItem& item, const std::optional<QString>& lineUnitId,
                     const std::vector<SUnitMeasurement>& units);

}  // namespace LineQuantityText
