#pragma once

#include <vector>

#include "core/json/json_fwd.h"

class ColumnRow;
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
// The same for the current row of a statement read by column position
// (`columns` from the record's columnsIn): the record goes to the end of the
// list, or the row is logged and left out.
void appendItem(std::vector<SItem>& items, const ColumnRow& row, const std::vector<int>& columns);
void appendModifier(std::vector<SModifier>& modifiers, const ColumnRow& row, const std::vector<int>& columns);

}  // namespace OrderUtils
