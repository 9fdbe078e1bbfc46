/*
 * Turns a menu item, the seat's lines and typed text into answers for a menu tile, holding no
 * state between calls. The tag and the tap both rest on stopListState, and the tap asks it before
 * the price and weight steps so that an item it finds out of stock opens no calculator. Typed
 * prices and weights share one parser, and the seat counts come from one pass over the lines.
 */
#include "display/order/order_tile_rules.h"

#include <algorithm>
#include <cmath>

#include "domain/order/item_sale_price.h"

namespace {

double tileShownPrice(const SItem& item) { return itemSalePrice(item); }

// A minimum that does not parse counts as 0, so sortedModifiers leaves such a group among the
// optional ones.
double tileGroupMinimum(const SModifier& modifier) {
  bool ok = false;
  const double minimum = modifier.groupmin.toDouble(&ok);
  return ok ? minimum : 0.0;
}

std::optional<double> tileNumber(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

namespace OrderTileRules {

StopListEnum stopListState(const QString& mark, std::optional<int> stock) {
  const bool noRow = mark.isEmpty() || mark == QLatin1String("null");
  if (!stock && noRow) return StopListEnum::inStock;
  if (mark == QLatin1String("1")) return StopListEnum::inStock;
  // The mark "0" with stock 0 or none ends here; with stock 3 it falls through to setQuantity.
  if ((!stock || *stock < 1) && mark == QLatin1String("0")) return StopListEnum::outStock;
  return StopListEnum::setQuantity;
}

StockTag stockTag(const SItem& item) {
  if (item.isgroup != QLatin1String("0")) return StockTag::none;
  const StopListEnum state = stopListState(item.s_stop_list_mark_deleted, item.stock_quantity);
  if (state == StopListEnum::inStock) return StockTag::none;
  return (!item.stock_quantity || *item.stock_quantity < 1) ? StockTag::outOfStock : StockTag::stockCount;
}

int seatCount(const SItem& item, const std::vector<TOrder>& seatLines) {
  return seatCounts(seatLines).value(item.id, 0);
}

QHash<QString, int> seatCounts(const std::vector<TOrder>& seatLines) {
  QHash<QString, int> counts;
  for (const TOrder& line : seatLines) {
    const double rounded = std::round(line.quantity);
    // Rounding is done per line, so two lines of 0.5 count as 2, not 1. A quantity that is not
    // finite counts as one.
    counts[line.itemid] += std::isfinite(rounded) ? static_cast<int>(rounded) : 1;
  }
  return counts;
}

TileAction tap(const SItem& item, bool hasModifiers) {
  if (item.isgroup != QLatin1String("0")) return TileAction::openCategory;
  if (stopListState(item.s_stop_list_mark_deleted, item.stock_quantity) == StopListEnum::outStock) {
    return TileAction::refuseOutOfStock;
  }
  if (tileShownPrice(item) == -1) return TileAction::askPrice;
  if (item.weight) return TileAction::askWeight;
  return hasModifiers ? TileAction::chooseModifiers : TileAction::add;
}

bool longTapOpensDetails(const SItem& item) { return item.isgroup != QLatin1String("1"); }

std::optional<double> openPrice(const QString& text) { return tileNumber(text); }

std::optional<WeightEntry> weightEntry(const QString& text, const SItem& item, const std::vector<TOrder>& seatLines) {
  const std::optional<double> weight = tileNumber(text);
  if (!weight) return std::nullopt;
  WeightEntry entry;
  entry.weight = *weight;
  for (const TOrder& line : seatLines) {
    // With several lines of the item, the first in seat order is the one to raise.
    if (line.itemid == item.id) {
      entry.incrementLineId = line.id;
      break;
    }
  }
  return entry;
}

std::vector<SModifier> sortedModifiers(std::vector<SModifier> modifiers) {
  // Both halves keep their order: minimums 0, 2, 0, 1 come out as 2, 1, 0, 0.
  std::stable_partition(modifiers.begin(), modifiers.end(),
                        [](const SModifier& modifier) { return tileGroupMinimum(modifier) > 0; });
  return modifiers;
}

}  // namespace OrderTileRules
