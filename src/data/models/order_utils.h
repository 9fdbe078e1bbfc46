#pragma once

#include <vector>

#include "core/json/json_fwd.h"

struct SItem;
struct SModifier;

// Turns priced catalogue rows into records with the venue's price increase.
namespace OrderUtils {

// 1 + "increase_price_percent" / 100; the settings holder sets it after each
// synchronisation, 1 until then.
double priceIncreaseFactor();
void setPriceIncreaseFactor(double factor);

// One record per row in row order; a price other than -1 is multiplied by the
// price-increase factor and rounded. A row that cannot be read (a missing or
// non-numeric price) is logged and left out instead of emptying the list.
std::vector<SItem> parseItems(const std::vector<Json>& rows);
std::vector<SModifier> parseModifiers(const std::vector<Json>& rows);

}  // namespace OrderUtils
