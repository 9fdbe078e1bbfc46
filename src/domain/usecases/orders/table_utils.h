#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"

class OrderMath;
class OrderRightsGate;
class UpdateRemoteOrder;

// Combines the orders of the table service. Seats are the lines' labels: a
// number ("1", "2", ...) or "center", the seat the whole table shares.
class TableUtils {
 public:
  struct Services {
    std::shared_ptr<UpdateRemoteOrder> updateRemoteOrder;
    std::shared_ptr<OrderMath> orderMath;
    std::shared_ptr<OrderRightsGate> rights;
    std::function<QString()> newId;
  };

  explicit TableUtils(Services services);

  // Merges `source` into `target` (lines after the target's seats, payments,
  // audit rows) and stores both: the target with its new totals, then the
  // source closed as merged. Both are stored or neither: when the source
  // cannot be stored the target is put back as it was. False when the
  // change-table right was refused or a save failed (logged). Throws when a
  // seat label is neither a number nor "center".
  QCoro::Task<bool> compareOrders(AOrder source, AOrder target);

  // The lines the caller must store to move `moved` into `target`: the moved
  // lines after the target's seats, followed by the target's lines when they
  // had to become "center". None when the move right was refused. Throws
  // when a seat label is neither a number nor "center".
  QCoro::Task<std::optional<std::vector<TOrder>>> moveTOrders(std::vector<TOrder> moved, AOrder target);

  // The relabelling itself, without the right check.
  static std::vector<TOrder> movedLines(std::vector<TOrder> moved, const std::vector<TOrder>& target);
  // The largest numeric label, never below `start`; other labels count as 0.
  static int highestSeat(const std::vector<TOrder>& lines, int start);

 private:
  // Puts the target back after the source could not be stored; `added`
  // are the rows the merge gave the target, now marked deleted.
  QCoro::Task<> restoreTarget(const AOrder& source, const AOrder& target, const std::vector<TOrderTax>& added);

  Services s_;
};
