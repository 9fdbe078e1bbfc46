#pragma once

#include <QString>

#include <optional>
#include <variant>

#include "core/bloc/bloc.h"
#include "data/models/s_location.h"

enum class TransferOrderBlocStatus { initial, completed, failed, transferCompleted };

struct TransferOrderState {
  TransferOrderBlocStatus status = TransferOrderBlocStatus::initial;
  std::optional<QString> error;
  std::optional<SObjectWithOrderId> fromTable;
  std::optional<SObjectWithOrderId> toTable;
  bool focusChoosingFrom = true;
  bool focusChoosingTo = false;
  bool isTransferOn = false;
  // After the move, back to the order list instead of the tables screen.
  bool navigateToOrderList = false;

  bool operator==(const TransferOrderState& other) const;
};

struct TransferOrderFromTapped {};
struct TransferOrderToTapped {};
struct TransferOrderTableFromPicked {
  SObjectWithOrderId table;
  bool navigateToOrderList = false;
};
struct TransferOrderTableToPicked {
  SObjectWithOrderId table;
};
struct TransferOrderTransferTapped {};
// `completed`: the move is done; the state reports it before it resets.
struct TransferOrderDispose {
  bool completed = false;
};

using TransferOrderEvent = std::variant<TransferOrderFromTapped, TransferOrderToTapped, TransferOrderTableFromPicked,
                                        TransferOrderTableToPicked, TransferOrderTransferTapped, TransferOrderDispose>;

// The source and target tables of an order transfer and which of the two the
// next tap picks. The move itself is the tables machine's change of table.
//
//   picks, focus:   completed (the Transfer button is on once both are chosen)
//   Transfer tap:   completed, the choice cleared at once
//   move done:      transferCompleted -> initial
//
// Lives for the application (BlocUtils, employee scope).
class TransferOrderBloc : public Bloc<TransferOrderEvent, TransferOrderState> {
 public:
  explicit TransferOrderBloc(QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("TransferOrderBloc"); }

 private:
  QCoro::Task<> onFrom(const TransferOrderFromTapped& event, Emit& emitter);
  QCoro::Task<> onTo(const TransferOrderToTapped& event, Emit& emitter);
  QCoro::Task<> onTableFromPicked(const TransferOrderTableFromPicked& event, Emit& emitter);
  QCoro::Task<> onTableToPicked(const TransferOrderTableToPicked& event, Emit& emitter);
  QCoro::Task<> onTransfer(const TransferOrderTransferTapped& event, Emit& emitter);
  QCoro::Task<> onDispose(const TransferOrderDispose& event, Emit& emitter);
};

// The bar's decisions, each a message key or none.
namespace TransferOrderRules {

// Why a tap on `table` picks nothing (focus on the source: a free table, or
// the chosen target; focus on the target: the chosen source).
std::optional<QString> pickRefusal(const TransferOrderState& state, const SObjectWithOrderId& table);
// Why the Transfer button starts nothing.
std::optional<QString> transferRefusal(const TransferOrderState& state);
// The source table of a transfer started on the order list: the order's own
// table, or for an order without one a placeholder ("No name") that carries
// the order's id.
SObjectWithOrderId orderListSource(const QString& orderId, const std::optional<SObjectWithOrderId>& table);

}  // namespace TransferOrderRules
