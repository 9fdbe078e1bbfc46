#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

#include "data/models/order_line.h"
#include "data/models/s_item.h"
#include "data/models/s_modifier.h"

// The stop-list state of a menu item.
enum class StopListEnum { inStock, outStock, setQuantity };

// What a menu tile shows and what a tap on it does, decided without drawing.
namespace OrderTileRules {

// From the stop-list row's deletion mark (empty or "null" without a row) and
// the stock quantity: a deleted row or no row without stock is in stock; an
// active row without stock, or with stock below 1, is out of stock; an
// active row with stock counts it down.
StopListEnum stopListState(const QString& mark, std::optional<int> stock);

// The stop-list tag of a product tile.
enum class StockTag { none, outOfStock, stockCount };
StockTag stockTag(const SItem& item);

// How many of the item the current seat holds: each line's quantity rounded
// to a whole number, halves away from zero.
int seatCount(const SItem& item, const std::vector<TOrder>& seatLines);
// The same for every item at once: the count by item id.
QHash<QString, int> seatCounts(const std::vector<TOrder>& seatLines);

enum class TileAction {
  refuseOutOfStock,  // "You can't add this item\nOut of stock!"
  openCategory,
  askPrice,          // the open-price calculator
  askWeight,         // the weight calculator, from "1.0"
  chooseModifiers,   // the modifier selector
  add,
};
// A product with stock left is sold; the engine keeps the line at or under it.
// After the open price, the priced copy (price set, no temporary price) is
// tapped again for the next step.
TileAction tap(const SItem& item, bool hasModifiers);
// A category's long tap does nothing; a product's opens its details.
bool longTapOpensDetails(const SItem& item);

// The entered open price; none for a text that is no number, which keeps
// the calculator open.
std::optional<double> openPrice(const QString& text);

// What a weight entry does: raise the seat's line of the item, or add it.
struct WeightEntry {
  std::optional<QString> incrementLineId;
  double weight = 0;
};
// None for an empty text or one that is no number: nothing is added.
std::optional<WeightEntry> weightEntry(const QString& text, const SItem& item, const std::vector<TOrder>& seatLines);

// Required groups (a group minimum above 0) first, otherwise as they came.
std::vector<SModifier> sortedModifiers(std::vector<SModifier> modifiers);

}  // namespace OrderTileRules
