/*
 * Keeps the order panel's rows in step with the order engine and the page's selection, and turns
 * taps into events for them. Both the engine's loaded states and the view's selection updates lead
 * to `show()`, which rebuilds all rows from the engine's state. Taps never change the rows
 * directly; the new state does. A tapped line may wait for its modifiers, so that path works on
 * copies and checks `alive_` before it goes on.
 */
#include "display/order/vantor/data/vantor_order_data_controller.h"

#include <algorithm>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/order/order_items_bloc.h"
#include "display/order/order_logging.h"
#include "display/order/order_reasons_bloc.h"
#include "display/order/vantor/vantor_order_cubit.h"
#include "domain/order/order_bloc.h"

namespace {

bool vantorDataSelected(const VantorOrderCubit& view, const QString& lineId) {
  const auto& chosen = view.selectedOrderItems();
  return std::any_of(chosen.begin(), chosen.end(), [&](const TOrder& line) { return line.id == lineId; });
}

}  // namespace

VantorOrderDataController::VantorOrderDataController(VantorOrderDataServices services, QString objectId,
                                                     QObject* parent)
    : QObject(parent), s_(std::move(services)), objectId_(std::move(objectId)) {
  // Set before the first `refresh()`, which already hands it to the row rules.
  if (!s_.formatPrice) s_.formatPrice = [](double amount) { return QString::number(amount, 'f', 2); };
  orderStates_ = s_.order->onState([this](const OrderState& state) {
    if (const OrderLoaded* loaded = state.as<OrderLoaded>()) show(*loaded);
  });
  viewStates_ = s_.view->onState([this](const VantorOrderState& state) {
    // A selection shows once the list and the maps agree again.
    if (std::holds_alternative<VantorOrderStates::UpdatedSelectedOrderItemsState>(state)) refresh();
  });
  if (s_.reasons) {
    // Starts from the present status, so a failure from before this controller is not reported
    // again. It is shared so that the handler can update it from one state to the next.
    auto last = std::make_shared<OrderReasonsBlocStatus>(s_.reasons->state().status);
    reasonStates_ = s_.reasons->onState([this, last](const OrderReasonsState& state) {
      const bool failedNow = state.status == OrderReasonsBlocStatus::failed && *last != state.status;
      *last = state.status;
      if (failedNow && state.error && !state.error->isEmpty() && s_.snack) s_.snack(*state.error, 3000);
    });
  }
  refresh();
}

VantorOrderDataController::~VantorOrderDataController() {
  // The handlers capture `this`, so they are cancelled before any member goes away.
  orderStates_.cancel();
  viewStates_.cancel();
  reasonStates_.cancel();
}

void VantorOrderDataController::refresh() {
  // Until an order is loaded the rows stay as they are.
  if (const OrderLoaded* loaded = s_.order->state().as<OrderLoaded>()) show(*loaded);
}

void VantorOrderDataController::show(const OrderLoaded& state) {
  std::vector<VantorOrderPanelRow> rows = VantorOrderDataRules::panelRows(
      state.seatLabels, state.tabOrders, state.currentTab,
      [this](const QString& lineId) { return vantorDataSelected(*s_.view, lineId); }, s_.formatPrice, true);
  // Runs on the finished rows, before the model takes them over.
  VantorOrderDataRules::markKept(rows, state.keptLineIds);
  rows_.updateRecords(std::move(rows));
}

void VantorOrderDataController::tapHead(int tab) {
  const OrderLoaded* state = s_.order->state().as<OrderLoaded>();
  if (!state || tab < 0 || tab >= state->seatLabels.size()) return;
  // Order and items machines each hold a current tab, so both are told. The modifiers panel is
  // hidden because it belongs to a line tapped earlier.
  s_.order->add(OrderEventTabUpdated{tab});
  s_.items->add(OrderItemsTabUpdated{tab});
  s_.view->hideVantorItemModifier();
}

void VantorOrderDataController::addSeat() {
  if (!s_.order->state().is<OrderLoaded>()) return;
  s_.order->add(OrderEventTabAdded{});
  s_.items->add(OrderItemsTabAdded{});
}

void VantorOrderDataController::tapLine(int row) {
  spawnGuarded(
      [this, alive = std::weak_ptr<bool>(alive_), row]() -> QCoro::Task<> {
        // `this` may be used only while the token lives; it goes away with the controller.
        if (!alive.expired()) co_await tapLineAt(row);
      },
      lcDisplayOrder(), QStringLiteral("OrderItemWidget"), QStringLiteral("onTap"));
}

QCoro::Task<> VantorOrderDataController::tapLineAt(int row) {
  const auto& records = rows_.records();
  if (row < 0 || row >= static_cast<int>(records.size())) co_return;
  // Row and line are copied: the model and the engine's state can both be replaced while the
  // modifiers are awaited, which would leave references to them dangling.
  const VantorOrderDataRow shown = records[static_cast<size_t>(row)];
  if (shown.kind != VantorOrderDataRow::line) co_return;
  const OrderLoaded* state = s_.order->state().as<OrderLoaded>();
  if (!state) co_return;
  const auto lines = state->tabOrders.find(shown.tab);
  if (lines == state->tabOrders.end() || shown.position >= static_cast<int>(lines->second.size())) co_return;
  const TOrder line = lines->second[static_cast<size_t>(shown.position)];
  // The row may have been drawn from an earlier state; if another line now stands at its position,
  // the tap is dropped.
  if (line.id != shown.lineId) co_return;
  s_.order->add(OrderEventTOrderWrapped{line.id});
  std::vector<SModifier> modifiers;
  if (s_.modifiersOf) {
    // Taken before the wait, as `alive_` itself cannot be read once the controller is gone.
    std::weak_ptr<bool> alive = alive_;
    modifiers = co_await s_.modifiersOf(line.itemid, line.parentItemId.value_or(QStringLiteral("0")));
    if (alive.expired()) co_return;
  }
  // Tested after the wait, so the tap switches the selection as it is now, not as it was when the
  // tap came.
  if (!vantorDataSelected(*s_.view, line.id)) {
    s_.view->addToSelectedOrderItems(line, shown.tab, modifiers);
    s_.view->showVantorItemModifier(line.id, modifiers, objectId_, line, true, shown.position);
  } else {
    s_.view->removeFromSelectedOrderItems(line);
  }
  // Taking the last line out of the selection leaves the panel nothing to show.
  if (s_.view->selectedOrderItems().empty()) s_.view->hideVantorItemModifier();
}
