/*
 * Moves order lines between numbered checks on the operator's ticks. The lines live in checks_,
 * while the ticks live in the shared view cubit and are matched by line id. dragged() reads the
 * ticked lines, takeFrom() cuts them out, and drop() or dropOnNew() puts them back elsewhere and
 * clears the ticks.
 */
#include "display/order/vantor/split/vantor_split_checks.h"

#include <algorithm>

#include "display/order/vantor/vantor_order_cubit.h"
#include "domain/order/order_states.h"

namespace {

bool vantorSplitHasId(const std::vector<TOrder>& lines, const QString& id) {
  return std::any_of(lines.begin(), lines.end(), [&id](const TOrder& line) { return line.id == id; });
}

}  // namespace

// Ticks left in the cubit from an earlier visit are cleared. Check 0 exists even for an order
// without lines.
VantorSplitChecks::VantorSplitChecks(const OrderLoaded& state, std::shared_ptr<VantorOrderCubit> view)
    : view_(view ? std::move(view) : std::make_shared<VantorOrderCubit>()) {
  checks_[0] = mainLines(state);
  view_->clearSelectedSplitOrderItems();
}

std::vector<TOrder> VantorSplitChecks::mainLines(const OrderLoaded& state) {
  std::vector<TOrder> lines;
  for (const auto& [seat, seatLines] : state.tabOrders) {
    for (const TOrder& line : seatLines) {
      // A parentid of "0" marks a main line; lines under another line are left out.
      if (line.parentid == QLatin1String("0")) lines.push_back(line);
    }
  }
  return lines;
}

// " 42 " gives 42; "A7" and a missing number give 0.
qint64 VantorSplitChecks::orderNumber(const DOrder& header) {
  bool whole = false;
  const qint64 number = header.idout.value_or(QString()).trimmed().toLongLong(&whole);
  return whole ? number : 0;
}

bool VantorSplitChecks::ticked(const TOrder& line) const {
  return vantorSplitHasId(view_->selectedSplitOrderItems(), line.id);
}

void VantorSplitChecks::tick(int check, const TOrder& line, bool on) {
  if (!checks_.count(check)) return;
  if (check != selecting_) {
    selecting_ = check;
    view_->clearSelectedSplitOrderItems();
  }
  if (on) {
    // Ticking a ticked line again must not add it twice.
    if (!ticked(line)) view_->addToSelectedSplitOrderItems(line);
  } else {
    view_->removeFromSelectedSplitOrderItems(line);
  }
}

void VantorSplitChecks::clearTicks() {
  view_->clearSelectedSplitOrderItems();
}

std::vector<TOrder> VantorSplitChecks::dragged(int check) const {
  std::vector<TOrder> lines;
  const auto found = checks_.find(check);
  // Only the selecting check can have ticks, so a drag from any other carries nothing.
  if (found == checks_.end() || check != selecting_) return lines;
  for (const TOrder& line : found->second) {
    if (ticked(line)) lines.push_back(line);
  }
  return lines;
}

std::vector<TOrder> VantorSplitChecks::takeFrom(int source) {
  std::vector<TOrder> lines = dragged(source);
  if (lines.empty()) return lines;
  std::vector<TOrder>& from = checks_[source];
  from.erase(std::remove_if(from.begin(), from.end(),
                            [&lines](const TOrder& line) { return vantorSplitHasId(lines, line.id); }),
             from.end());
  return lines;
}

bool VantorSplitChecks::drop(int source, int target) {
  // Both tests come before the lines are cut out, so a refused drop loses none. Dropping on the
  // source itself only reorders: A, B, C with A ticked becomes B, C, A, and moved_ stays as it
  // was.
  if (!checks_.count(target) || dragged(source).empty()) return false;
  std::vector<TOrder> lines = takeFrom(source);
  std::vector<TOrder>& to = checks_[target];
  to.insert(to.end(), lines.begin(), lines.end());
  if (source != target) moved_ = true;
  view_->clearSelectedSplitOrderItems();
  return true;
}

std::optional<int> VantorSplitChecks::dropOnNew(int source) {
  if (dragged(source).empty()) return std::nullopt;
  // Keys run from 0 without gaps because no check is erased, so the size is the next free key:
  // checks 0 and 1 give 2.
  const int number = static_cast<int>(checks_.size());
  checks_[number] = takeFrom(source);
  moved_ = true;
  view_->clearSelectedSplitOrderItems();
  return number;
}
