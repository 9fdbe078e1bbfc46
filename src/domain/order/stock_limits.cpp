/*
 * Works out how much of each limited menu item is left once the order's lines are taken off. Line
 * quantities are summed per item id first, then each limited item among them is read again from
 * storage and reduced. Items that are not sold or not limited pass through unchanged.
 */
#include "domain/order/stock_limits.h"

#include <QHash>

#include <cmath>

#include "core/errors/exception_utils.h"
#include "domain/usecases/catalogue/s_item_operations.h"

bool OrderUtils::isStocked(const SItem& item) {
  return item.s_stop_list_mark_deleted != QStringLiteral("null") && item.s_stop_list_mark_deleted != QStringLiteral("1") &&
         item.stock_quantity.has_value();
}

QCoro::Task<std::vector<SItem>> OrderUtils::editStopList(std::vector<SItem> items, const std::vector<TOrder>& lines,
                                                         SItemOperations& itemOperations) {
  QHash<QString, double> sold;
  for (const TOrder& line : lines) sold[line.itemid] += line.quantity;
  return editStopList(std::move(items), std::move(sold), itemOperations);
}

QCoro::Task<std::vector<SItem>> OrderUtils::editStopList(std::vector<SItem> items, QHash<QString, double> sold,
                                                         SItemOperations& itemOperations) {
  std::exception_ptr error;
  try {
    for (SItem& item : items) {
      const auto it = sold.constFind(item.id);
      if (it == sold.constEnd() || !isStocked(item)) continue;
      // The stored figure is the base, not the one in the passed item, which may already have been
      // reduced. An item no longer found counts as stock 0.
      const std::optional<SItem> stored = co_await itemOperations.getItemById(item.id);
      const int stock = stored ? stored->stock_quantity.value_or(0) : 0;
      // Fractions are cut after summing: 2.5 sold from 5 leaves 3.
      const int left = std::max(0, stock - static_cast<int>(std::trunc(*it)));
      item.stock_quantity = left;
      item.isSoldOut = left == 0;
    }
    co_return items;
  } catch (...) {
    // C++ does not allow co_await inside a catch handler, so the error is kept and logged after
    // it.
    error = std::current_exception();
  }
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("OrderUtils"), QStringLiteral("editStopList"));
  co_return std::vector<SItem>{};
}
