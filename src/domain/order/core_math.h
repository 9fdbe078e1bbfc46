#pragma once

#include <QDateTime>

#include "data/models/order_line.h"

// How a line shows on the order screens.
enum class TOrderType { cooked, sentToKitchen, saved, notFinished };

namespace CoreMath {

// Cooked when the line's newest cooking-status row (rows sorted newest first
// in place, an unreadable time counting as `now`) is done (3); otherwise sent
// when printed, saved when stored on the server, else not finished.
TOrderType getTOrderType(TOrder& line, const QDateTime& now);

// Unrounded: the callers round the figure they show.
double getTTotalSum(double lineTotal, double taxTotal, double modifierTotalSumWithTax = 0);

}  // namespace CoreMath
