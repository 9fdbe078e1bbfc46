#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/order_aggregate.h"
#include "data/models/s_location.h"

class CreateRemoteOrder;
class GetLocalObjects;
class GetLocalSAutomatedPoint;
class GetRemoteOrder;
class OrderMath;
class OrderReasonsWriter;
class RemoveOperations;
class TableUtils;
class UpdateRemoteOrder;

enum class MoveOrderStateStatus { initial, updateOrder, failure };

struct MoveOrderState {
  std::optional<SObjectWithOrderId> table;  // the destination of the last move
  std::optional<DOrder> dOrder;             // the order the screen loads after it
  MoveOrderStateStatus status = MoveOrderStateStatus::initial;
  std::optional<QString> error;
};

// Moves `tOrders` (each with its modifiers) into the order of `table`, or a
// new order opened there.
struct MoveTOrderEvent {
  SObjectWithOrderId table;
  std::vector<TOrder> tOrders;
};
// Moves the order of `dOrder` to `table`, joining the order open there.
struct MoveDOrderEvent {
  SObjectWithOrderId table;
  DOrder dOrder;
};
struct MoveOrderDisposeEvent {};
using MoveOrderEvent = std::variant<MoveTOrderEvent, MoveDOrderEvent, MoveOrderDisposeEvent>;

// Moves order lines, or whole orders, between tables on the server.
//
//   move lines / change table: updateOrder (the destination to load) | failure
//   dispose: initial
//
// Moves run one at a time. A line move stores the destination first: a new
// order at a free table, or the lines in the order open there; only then is
// the source rewritten without them (and voided when nothing is left), and
// one audit row written per moved line. When the destination cannot be
// stored nothing moves, no audit row is written and the failure is shown.
//
// Lives for the application, shared by every screen that moves lines.
class MoveOrderBloc : public Bloc<MoveOrderEvent, MoveOrderState> {
 public:
  struct Services {
    std::shared_ptr<CreateRemoteOrder> createOrder;
    std::shared_ptr<GetRemoteOrder> getOrder;
    std::shared_ptr<UpdateRemoteOrder> updateOrder;
    std::shared_ptr<RemoveOperations> remove;
    std::shared_ptr<GetLocalSAutomatedPoint> salesPoint;
    std::shared_ptr<GetLocalObjects> objects;
    std::shared_ptr<TableUtils> tableUtils;
    std::shared_ptr<OrderMath> orderMath;
    std::shared_ptr<OrderReasonsWriter> reasons;
    std::function<std::optional<QString>(const QString& key)> preference;
    std::function<std::optional<QString>()> signedInEmployeeId;
    // The header of the order the order screen holds.
    std::function<std::optional<DOrder>()> loadedHeader;
    // The order screen's progress text, and its end when a move fails.
    std::function<void(const QString& text)> showLoading;
    std::function<void()> endLoading;
    std::function<void(const QString& text)> showError;
    // Reloads the checkout of a moved order.
    std::function<void(const QString& orderId)> reloadCheckout;
    std::function<QString()> newId;
  };

  explicit MoveOrderBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("MoveOrderBloc"); }

  // The largest seat label among the lines of `orderId`, at least 1;
  // labels that are not numbers count 0.
  static qint64 guestCountOf(const std::vector<TOrder>& lines, const QString& orderId);
  // The lines with their modifiers side by side, each modifier right after
  // its line, all in `orderId`; the lines hold no modifiers any more.
  static std::vector<TOrder> movedRows(std::vector<TOrder> lines, const QString& orderId);

 private:
  QCoro::Task<> onMoveLines(const MoveTOrderEvent& event, Emit& emitter);
  QCoro::Task<> onChangeTable(const MoveDOrderEvent& event, Emit& emitter);
  QCoro::Task<> onDispose(const MoveOrderDisposeEvent& event, Emit& emitter);
  // Ends the progress text, shows the failure and emits it.
  static void moveFailed(Emit& emitter, const Services& s, const QString& failure);

  Services services_;
};
