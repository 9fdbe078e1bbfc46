/*
 * Keeps the choice of source and target table for an order transfer and decides which taps are
 * refused. Each handler copies the current state or starts from a fresh one, changes it and emits
 * the result; no handler moves an order. A usual run picks the source, then the target, which
 * turns the transfer on; the transfer tap clears the choice, and a dispose event reports the
 * outcome and resets.
 */
#include "domain/order/transfer_order_bloc.h"

#include "core/l10n/app_localizations.h"

namespace {

bool transferTableIsBusy(const SObjectWithOrderId& table) { return table.order_id && !table.order_id->isEmpty(); }

// Tables are compared by id alone, so two states whose table differs only in its order_id or name
// are equal. Two absent tables are equal as well.
bool transferSameTable(const std::optional<SObjectWithOrderId>& a, const std::optional<SObjectWithOrderId>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || a->id == b->id;
}

// Starting point of the focus and pick handlers: the chosen tables are kept, and an error from
// before is dropped.
TransferOrderState transferCompletedCopy(const TransferOrderState& from) {
  TransferOrderState next = from;
  next.status = TransferOrderBlocStatus::completed;
  next.error.reset();
  return next;
}

// A default state has no tables, the focus on the source and the transfer off; only the navigation
// flag is carried in.
TransferOrderState transferReset(bool navigateToOrderList) {
  TransferOrderState next;
  next.navigateToOrderList = navigateToOrderList;
  return next;
}

}  // namespace

bool TransferOrderState::operator==(const TransferOrderState& other) const {
  return status == other.status && error == other.error && transferSameTable(fromTable, other.fromTable) &&
         transferSameTable(toTable, other.toTable) && focusChoosingFrom == other.focusChoosingFrom &&
         focusChoosingTo == other.focusChoosingTo && isTransferOn == other.isTransferOn &&
         navigateToOrderList == other.navigateToOrderList;
}

TransferOrderBloc::TransferOrderBloc(QObject* parent) : Bloc(TransferOrderState{}, parent) {
  on<TransferOrderFromTapped>(&TransferOrderBloc::onFrom);
  on<TransferOrderToTapped>(&TransferOrderBloc::onTo);
  on<TransferOrderTableFromPicked>(&TransferOrderBloc::onTableFromPicked);
  on<TransferOrderTableToPicked>(&TransferOrderBloc::onTableToPicked);
  on<TransferOrderTransferTapped>(&TransferOrderBloc::onTransfer);
  on<TransferOrderDispose>(&TransferOrderBloc::onDispose);
}

QCoro::Task<> TransferOrderBloc::onFrom(const TransferOrderFromTapped&, Emit& emitter) {
  TransferOrderState next = transferCompletedCopy(emitter.state());
  next.focusChoosingFrom = true;
  next.focusChoosingTo = false;
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> TransferOrderBloc::onTo(const TransferOrderToTapped&, Emit& emitter) {
  TransferOrderState next = transferCompletedCopy(emitter.state());
  next.focusChoosingFrom = false;
  next.focusChoosingTo = true;
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> TransferOrderBloc::onTableFromPicked(const TransferOrderTableFromPicked& event, Emit& emitter) {
  TransferOrderState next = transferCompletedCopy(emitter.state());
  next.fromTable = event.table;
  // The focus moves on to the target, so the next tap picks it without a separate focus event.
  next.focusChoosingFrom = false;
  next.focusChoosingTo = true;
  // On in either order of the two picks.
  next.isTransferOn = next.toTable.has_value();
  // The flag is set with the source alone; picking a target leaves it as it is.
  next.navigateToOrderList = event.navigateToOrderList;
  emitter(std::move(next));
  co_return;
}

// The focus stays on the target, so another tap replaces the chosen table.
QCoro::Task<> TransferOrderBloc::onTableToPicked(const TransferOrderTableToPicked& event, Emit& emitter) {
  TransferOrderState next = transferCompletedCopy(emitter.state());
  next.toTable = event.table;
  next.isTransferOn = next.fromTable.has_value();
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> TransferOrderBloc::onTransfer(const TransferOrderTransferTapped&, Emit& emitter) {
  // Both tables are gone from the state after this event, so whoever carries out the move must
  // have read them before. Only navigateToOrderList survives, because it is needed once the move
  // is done.
  TransferOrderState next = transferReset(emitter.state().navigateToOrderList);
  next.status = TransferOrderBlocStatus::completed;
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> TransferOrderBloc::onDispose(const TransferOrderDispose& event, Emit& emitter) {
  // A finished move emits two states in a row: transferCompleted, which still carries
  // navigateToOrderList, and then the initial one with the flag off. A listener must read the flag
  // from the first. Without `completed` only the reset is emitted.
  if (event.completed) {
    TransferOrderState done = emitter.state();
    done.status = TransferOrderBlocStatus::transferCompleted;
    done.error.reset();
    done.fromTable.reset();
    done.toTable.reset();
    emitter(std::move(done));
  }
  emitter(transferReset(false));
  co_return;
}

namespace TransferOrderRules {

std::optional<QString> pickRefusal(const TransferOrderState& state, const SObjectWithOrderId& table) {
  // With the focus on the source, the table must hold an order and must not be the chosen target.
  // With table 5 as target, a tap on table 5 is refused even if it is busy.
  if (state.focusChoosingFrom) {
    if (!transferTableIsBusy(table)) return QStringLiteral("tableServiceTransferTableEmpty");
    if (state.toTable && state.toTable->id == table.id) return QStringLiteral("tableServiceTransferSameTable");
    return std::nullopt;
  }
  if (state.fromTable && state.fromTable->id == table.id) return QStringLiteral("tableServiceTransferSameTable");
  return std::nullopt;
}

// Refuses a second tap too: the first one cleared the tables and the flag.
std::optional<QString> transferRefusal(const TransferOrderState& state) {
  if (!state.isTransferOn || !state.fromTable || !state.toTable) return QStringLiteral("tableServiceTransferPickFree");
  return std::nullopt;
}

SObjectWithOrderId orderListSource(const QString& orderId, const std::optional<SObjectWithOrderId>& table) {
  // A table with id "12" is copied and given the order's id, whatever order_id it had. An absent
  // table, an empty id or the id "0" leads to the placeholder, which with a non-empty orderId
  // still passes as a busy source.
  if (table && table->id != QLatin1String("0") && !table->id.isEmpty()) {
    SObjectWithOrderId source = *table;
    source.order_id = orderId;
    return source;
  }
  SObjectWithOrderId placeholder;
  placeholder.id = QStringLiteral("0");
  placeholder.parentid = QStringLiteral("0");
  placeholder.name = QStringLiteral("No name");  // as the order list names a table-less order
  placeholder.order_id = orderId;
  return placeholder;
}

}  // namespace TransferOrderRules
