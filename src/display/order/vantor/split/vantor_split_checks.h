#pragma once

// The distribution of an order's lines over checks on the Vantor split
// page. It works on a copy of the order's main lines and sends nothing to
// any engine: the checks live as long as the page.
//
// Check 0 starts with every main line of every seat, seat after seat.
// Ticked lines always belong to one check, the selecting one: ticking a
// line of another check clears the ticks first. A drag carries the ticked
// lines of the dragged check; a drop moves them to the end of the target
// (or of a new check) and clears the ticks. Checks are never removed, so a
// check emptied by a drag stays as an empty card.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/models/order_header.h"
#include "data/models/order_line.h"

struct OrderLoaded;
class VantorOrderCubit;

class VantorSplitChecks {
 public:
  VantorSplitChecks(const OrderLoaded& state, std::shared_ptr<VantorOrderCubit> view);

  const std::map<int, std::vector<TOrder>>& checks() const { return checks_; }
  int selectingCheck() const { return selecting_; }
  bool ticked(const TOrder& line) const;
  // A check holding more than the order as it came: a line was moved.
  bool holdsDistribution() const { return moved_; }

  void tick(int check, const TOrder& line, bool on);
  void clearTicks();
  // The ticked lines of `check`, in the check's order; empty when none is.
  std::vector<TOrder> dragged(int check) const;
  // False (and nothing changes) when the drag carries no line or a check
  // is unknown.
  bool drop(int source, int target);
  // The new check's number, none when the drag carries no line.
  std::optional<int> dropOnNew(int source);

  // The header's order number as a whole number; 0 when it has none or it
  // is not one.
  static qint64 orderNumber(const DOrder& header);
  // The main lines of every seat, seat after seat.
  static std::vector<TOrder> mainLines(const OrderLoaded& state);

 private:
  std::vector<TOrder> takeFrom(int source);

  std::shared_ptr<VantorOrderCubit> view_;
  std::map<int, std::vector<TOrder>> checks_;
  int selecting_ = 0;
  bool moved_ = false;
};
