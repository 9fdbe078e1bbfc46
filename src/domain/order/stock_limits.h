#pragma once

#include <vector>

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include "data/models/order_line.h"
#include "data/models/s_item.h"

class SItemOperations;

namespace OrderUtils {

// The menu items with the stock that remains after the order's lines: for
// every stocked item on the stop list, its stored stock minus the whole
// quantity of all its lines, never below 0, and sold out at 0. A failure is
// logged and gives an empty list.
QCoro::Task<std::vector<SItem>> editStopList(std::vector<SItem> items, const std::vector<TOrder>& lines,
                                             SItemOperations& itemOperations);
// The same from the quantities of the lines summed per item id.
QCoro::Task<std::vector<SItem>> editStopList(std::vector<SItem> items, QHash<QString, double> soldByItem,
                                             SItemOperations& itemOperations);

// Whether the stop list limits this item: it is on it and has a stock figure.
bool isStocked(const SItem& item);

}  // namespace OrderUtils
