#pragma once

// The Vantor order screen's view state that is not order data: the lines
// the operator selected in the order panel (with each one's seat tab and
// offered modifiers), whether the modifier panel or the order discount
// covers the goods, the chosen modifier group and the modifier counts per
// group, the chosen discount and its kind, a special request, the action a
// line view leaves for the modifier panel's confirm, and the lines picked
// on the split page.
//
// A holder with methods rather than events: each method changes its fields
// and emits one state that says what changed; listeners read the fields
// from the holder. Every change of a selection is bracketed by its
// "Updating" and "Updated" states in the same call, so a listener sees
// "Updated" only once the list and the maps agree again.
//
// Lives for the device: the order feature keeps one, so a panel left open
// shows again when the screen is built again. The screen empties the
// selection, the pending action and the discount choice when it opens an
// order and when it closes (resetForOrder), so the lines of the last order
// drive nothing on the next.

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "core/bloc/bloc_base.h"
#include "data/models/order_line.h"
#include "data/models/s_modifier.h"

namespace VantorOrderStates {
struct InitState {};
struct ChangeSelectedGroupState {};
struct UpdateSelectedDiscountState {};
struct ShowingDiscountState {
  bool show = false;
};
struct ShowingVantorItemModifiersState {
  bool show = false;
  std::vector<SModifier> modifiers;
  QString tOrderId;
  QString objectId;
  bool fromOrderLine = false;
  std::optional<TOrder> tOrder;
  std::optional<int> tOrderIndex;
};
struct UpdateGroupModifiersCountState {};
struct UpdatingSelectedOrderItemsState {};
struct UpdatedSelectedOrderItemsState {};
struct UpdatingSelectedSplitOrderItemsState {};
struct UpdatedSelectedSplitOrderItemsState {};
}  // namespace VantorOrderStates

// One emission of the holder. Not comparable on purpose: two emissions of
// the same kind are two changes, and each reaches the listeners.
using VantorOrderState = std::variant<
    VantorOrderStates::InitState, VantorOrderStates::ChangeSelectedGroupState,
    VantorOrderStates::UpdateSelectedDiscountState, VantorOrderStates::ShowingDiscountState,
    VantorOrderStates::ShowingVantorItemModifiersState, VantorOrderStates::UpdateGroupModifiersCountState,
    VantorOrderStates::UpdatingSelectedOrderItemsState, VantorOrderStates::UpdatedSelectedOrderItemsState,
    VantorOrderStates::UpdatingSelectedSplitOrderItemsState,
    VantorOrderStates::UpdatedSelectedSplitOrderItemsState>;

// A chosen quantity per modifier, in the order the caller gave them.
using VantorModifierCounts = std::vector<std::pair<SModifier, double>>;

class VantorOrderCubit {
 public:
  using Listener = std::function<void(const VantorOrderState&)>;

  VantorOrderCubit() = default;
  VantorOrderCubit(const VantorOrderCubit&) = delete;
  VantorOrderCubit& operator=(const VantorOrderCubit&) = delete;

  const VantorOrderState& state() const { return state_; }
  // The last showing state (of the modifier panel or the discount), which
  // decides what covers the goods; the initial state before any.
  const VantorOrderState& lastShowing() const { return lastShowing_; }
  // Called for every emission until the handle goes.
  Subscription onState(Listener listener);

  void changeSelectedGroup(const QString& groupId);
  void updateSelectedDiscount(int index);
  void updateSelectedDiscountType(int index);
  void discountComponent(bool show);
  // Opening the panel for another line than the one it showed drops the
  // action and the request left for that line.
  void showVantorItemModifier(const QString& tOrderId, std::vector<SModifier> modifiers,
                              const QString& objectId, TOrder tOrder, bool fromOrderLine,
                              std::optional<int> tOrderIndex = std::nullopt);
  void hideVantorItemModifier();
  void addToSelectedOrderItems(const TOrder& line, int seatIndex, std::vector<SModifier> modifiers);
  void removeFromSelectedOrderItems(const TOrder& line);
  void clearSelectedOrderItems();
  void updateAllModifierGroupCountMap(const VantorModifierCounts& counts);
  void updateModifierGroupCountMap(const VantorModifierCounts& counts);
  void clearAllModifierGroupCountMap();
  void addToSelectedSplitOrderItems(const TOrder& line);
  void removeFromSelectedSplitOrderItems(const TOrder& line);
  void clearSelectedSplitOrderItems();

  // The changes a line's views leave for its confirm, one of each kind: a
  // seat chosen and then a discount both go, the seat's move last, since
  // it moves the line by its position.
  enum class PendingKind { note, discount, seat };
  // The confirm button takes the actions and the request once: each returns
  // to empty as it is taken, so the next line's confirm cannot replay them.
  std::function<void()> takePendingAction();
  QString takeSpecialRequest();
  void setPendingAction(PendingKind kind, std::function<void()> action) { pending_[kind] = std::move(action); }
  void setSpecialRequest(const QString& text) { specialRequest_ = text.trimmed(); }
  bool hasPendingAction() const { return !pending_.empty(); }
  // The panel's Cancel: the action and the request left for it go.
  void cancelPending();
  // A new order or the screen's close: the selection, the pending action,
  // the request and the discount choice start afresh.
  void resetForOrder();

  const QString& selectedGroupId() const { return selectedGroupId_; }
  int selectedDiscountIndex() const { return selectedDiscountIndex_; }
  int selectedDiscountType() const { return selectedDiscountType_; }
  const QString& specialRequest() const { return specialRequest_; }
  const std::map<QString, double>& modifierGroupCountMap() const { return modifierGroupCountMap_; }
  // Per group: its minimum count and the quantity chosen in it.
  const std::map<QString, std::pair<double, double>>& allModifierGroupCountMap() const {
    return allModifierGroupCountMap_;
  }
  const std::vector<TOrder>& selectedOrderItems() const { return selectedOrderItems_; }
  const std::map<QString, int>& selectedOrderItemSeats() const { return selectedOrderItemSeats_; }
  const std::map<QString, std::vector<SModifier>>& selectedOrderItemModifiers() const {
    return selectedOrderItemModifiers_;
  }
  const std::vector<TOrder>& selectedSplitOrderItems() const { return selectedSplitOrderItems_; }

 private:
  void emitState(VantorOrderState state);

  VantorOrderState state_ = VantorOrderStates::InitState{};
  VantorOrderState lastShowing_ = VantorOrderStates::InitState{};
  QString selectedGroupId_;
  int selectedDiscountIndex_ = -1;
  int selectedDiscountType_ = 0;
  std::map<PendingKind, std::function<void()>> pending_;
  std::map<QString, double> modifierGroupCountMap_;
  std::map<QString, std::pair<double, double>> allModifierGroupCountMap_;
  std::vector<TOrder> selectedOrderItems_;
  std::map<QString, int> selectedOrderItemSeats_;
  std::map<QString, std::vector<SModifier>> selectedOrderItemModifiers_;
  std::vector<TOrder> selectedSplitOrderItems_;
  QString specialRequest_;
  // The line the modifier panel was last opened for.
  std::optional<QString> shownLineId_;
  struct Slot {
    std::weak_ptr<void> token;
    Listener listener;
  };
  std::vector<Slot> listeners_;
};
