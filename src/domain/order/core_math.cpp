/*
 * Derives a line's display state from its kitchen rows and flags, and adds up its total.
 */
#include "domain/order/core_math.h"

#include <algorithm>

#include "domain/order/cooking_time_order.h"

namespace CoreMath {

TOrderType getTOrderType(TOrder& line, const QDateTime& now) {
  if (line.t_order_cookingtime && !line.t_order_cookingtime->empty()) {
    auto& rows = *line.t_order_cookingtime;
    // Stable, so rows with equal times keep their order. Only the front row is tested: an older 3
    // under a newer status does not count.
    std::stable_sort(rows.begin(), rows.end(), newestCookingTimeFirstComparator(now));
    if (rows.front().cooking_status == 3) return TOrderType::cooked;
  }
  if (line.printed != 0) return TOrderType::sentToKitchen;
  if (line.isDisabled) return TOrderType::saved;
  return TOrderType::notFinished;
}

double getTTotalSum(double lineTotal, double taxTotal, double modifierTotalSumWithTax) {
  return lineTotal + taxTotal + modifierTotalSumWithTax;
}

}  // namespace CoreMath
