/*
 * Keeps the order screen's view state in plain fields and tells listeners of changes through
 * emitState. Fields are changed before the state that reports them goes out, so a listener can
 * read the current values from the holder; selection changes also emit once before they start.
 * Listeners are held by weak tokens, and one leaves by dropping its handle. Actions left for the
 * confirm button wait by kind until they are taken, cancelled, or the panel opens for another
 * line.
 */
#include "display/order/vantor/vantor_order_cubit.h"

#include <algorithm>

#include "core/json/json.h"

using namespace VantorOrderStates;

// The slot keeps only a weak reference to the token, so the returned handle alone keeps the
// listener subscribed. Dropping the handle at once means the listener is never called.
Subscription VantorOrderCubit::onState(Listener listener) {
  auto token = std::make_shared<int>(0);
  listeners_.push_back({token, std::move(listener)});
  return Subscription(std::move(token));
}

void VantorOrderCubit::emitState(VantorOrderState state) {
  state_ = std::move(state);
  // Hiding counts as showing here: a state with show = false is also remembered, which is how the
  // last showing state learns that the panel has closed.
  if (std::holds_alternative<ShowingDiscountState>(state_) ||
      std::holds_alternative<ShowingVantorItemModifiersState>(state_)) {
    lastShowing_ = state_;
  }
  std::erase_if(listeners_, [](const Slot& slot) { return slot.token.expired(); });
  // A listener may subscribe or cancel while it is told, and may change the
  // holder, which emits anew: every listener still hears this emission.
  const std::vector<Slot> told = listeners_;
  // Copied because a listener that changes the holder replaces state_ during the loop. The inner
  // emission then reaches the listeners first, and those still waiting hear this older one after
  // it, while state() already gives the newer.
  const VantorOrderState emitted = state_;
  for (const Slot& slot : told) {
    // Checked again for each slot: a listener cancelled by an earlier one in this round is still
    // in the copy but must not be called.
    if (!slot.token.expired()) slot.listener(emitted);
  }
}

void VantorOrderCubit::changeSelectedGroup(const QString& groupId) {
  selectedGroupId_ = groupId;
  emitState(ChangeSelectedGroupState{});
}

void VantorOrderCubit::updateSelectedDiscount(int index) {
  selectedDiscountIndex_ = index;
  emitState(UpdateSelectedDiscountState{});
}

void VantorOrderCubit::updateSelectedDiscountType(int index) {
  selectedDiscountType_ = index;
  emitState(UpdateSelectedDiscountState{});
}

void VantorOrderCubit::discountComponent(bool show) {
  emitState(ShowingDiscountState{show});
}

void VantorOrderCubit::showVantorItemModifier(const QString& tOrderId, std::vector<SModifier> modifiers,
                                              const QString& objectId, TOrder tOrder, bool fromOrderLine,
                                              std::optional<int> tOrderIndex) {
  // Reopening the panel for the same line keeps what was left for its confirm.
  // hideVantorItemModifier does not reset shownLineId_, so this also holds after the panel was
  // hidden in between.
  if (shownLineId_ != tOrderId) cancelPending();
  shownLineId_ = tOrderId;
  modifierGroupCountMap_.clear();
  ShowingVantorItemModifiersState shown;
  shown.show = true;
  shown.modifiers = std::move(modifiers);
  shown.tOrderId = tOrderId;
  shown.objectId = objectId;
  shown.fromOrderLine = fromOrderLine;
  shown.tOrder = std::move(tOrder);
  shown.tOrderIndex = tOrderIndex;
  emitState(std::move(shown));
}

void VantorOrderCubit::hideVantorItemModifier() {
  emitState(ShowingVantorItemModifiersState{});
}

// Duplicates are not filtered: adding a line id twice gives two list entries but one seat and one
// modifier entry, those of the last call. Removing that id drops both list entries.
void VantorOrderCubit::addToSelectedOrderItems(const TOrder& line, int seatIndex,
                                               std::vector<SModifier> modifiers) {
  emitState(UpdatingSelectedOrderItemsState{});
  selectedOrderItems_.push_back(line);
  selectedOrderItemSeats_[line.id] = seatIndex;
  selectedOrderItemModifiers_[line.id] = std::move(modifiers);
  emitState(UpdatedSelectedOrderItemsState{});
}

void VantorOrderCubit::removeFromSelectedOrderItems(const TOrder& line) {
  emitState(UpdatingSelectedOrderItemsState{});
  // The id is copied first, since `line` may refer to an element of the very list being erased
  // from, and erasing moves or destroys that element.
  const QString id = line.id;
  std::erase_if(selectedOrderItems_, [&id](const TOrder& selected) { return selected.id == id; });
  selectedOrderItemSeats_.erase(id);
  selectedOrderItemModifiers_.erase(id);
  emitState(UpdatedSelectedOrderItemsState{});
}

void VantorOrderCubit::clearSelectedOrderItems() {
  emitState(UpdatingSelectedOrderItemsState{});
  selectedOrderItems_.clear();
  selectedOrderItemSeats_.clear();
  selectedOrderItemModifiers_.clear();
  emitState(UpdatedSelectedOrderItemsState{});
}

// Registers each group once with its minimum and a total of 0; a group already known keeps its
// minimum and its total. The counts themselves are not read here.
void VantorOrderCubit::updateAllModifierGroupCountMap(const VantorModifierCounts& counts) {
  for (const auto& [modifier, count] : counts) {
    if (allModifierGroupCountMap_.contains(modifier.groupid)) continue;
    allModifierGroupCountMap_[modifier.groupid] = {json::toDouble(modifier.groupmin, 0.0), 0.0};
  }
  emitState(UpdateGroupModifiersCountState{});
}

void VantorOrderCubit::updateModifierGroupCountMap(const VantorModifierCounts& counts) {
  modifierGroupCountMap_.clear();
  // Totals go back to 0 while the minimums stay, so a group missing from `counts` ends with
  // nothing chosen. Example: counts of 1 and 2 in a group with minimum 2 leave {2, 3}, and a later
  // call without that group leaves {2, 0}.
  for (auto& [group, minimumAndTotal] : allModifierGroupCountMap_) minimumAndTotal.second = 0.0;
  for (const auto& [modifier, count] : counts) {
    const double total = modifierGroupCountMap_[modifier.groupid] + count;
    modifierGroupCountMap_[modifier.groupid] = total;
    // A group nobody registered counts with no minimum rather than not at all.
    const auto entry = allModifierGroupCountMap_.try_emplace(modifier.groupid, 0.0, 0.0).first;
    entry->second.second = total;
  }
  emitState(UpdateGroupModifiersCountState{});
}

void VantorOrderCubit::clearAllModifierGroupCountMap() {
  allModifierGroupCountMap_.clear();
}

void VantorOrderCubit::addToSelectedSplitOrderItems(const TOrder& line) {
  emitState(UpdatingSelectedSplitOrderItemsState{});
  selectedSplitOrderItems_.push_back(line);
  emitState(UpdatedSelectedSplitOrderItemsState{});
}

void VantorOrderCubit::removeFromSelectedSplitOrderItems(const TOrder& line) {
  emitState(UpdatingSelectedSplitOrderItemsState{});
  const QString id = line.id;
  std::erase_if(selectedSplitOrderItems_, [&id](const TOrder& selected) { return selected.id == id; });
  emitState(UpdatedSelectedSplitOrderItemsState{});
}

void VantorOrderCubit::clearSelectedSplitOrderItems() {
  emitState(UpdatingSelectedSplitOrderItemsState{});
  selectedSplitOrderItems_.clear();
  emitState(UpdatedSelectedSplitOrderItemsState{});
}

std::function<void()> VantorOrderCubit::takePendingAction() {
  if (pending_.empty()) return nullptr;
  // The map is emptied here, before the returned function runs, so an action may leave a new one
  // without disturbing the loop. It runs them in the order of PendingKind: note, discount, seat.
  return [actions = std::exchange(pending_, {})] {
    for (const auto& [kind, action] : actions) {
      if (action) action();
    }
  };
}

QString VantorOrderCubit::takeSpecialRequest() {
  return std::exchange(specialRequest_, QString());
}

void VantorOrderCubit::cancelPending() {
  pending_.clear();
  specialRequest_.clear();
}

void VantorOrderCubit::resetForOrder() {
  cancelPending();
  shownLineId_.reset();
  selectedDiscountIndex_ = -1;
  selectedDiscountType_ = 0;
  // Nothing is emitted when no line was selected. The split page's lines and the modifier counts
  // are not touched by this reset.
  if (!selectedOrderItems_.empty() || !selectedOrderItemSeats_.empty() ||
      !selectedOrderItemModifiers_.empty()) {
    clearSelectedOrderItems();
  }
}
