/*
 * Moves order lines, or a whole order, to another table through the order services and reports the
 * outcome as one emitted state. A line move finds or creates the destination order, stores it
 * recalculated with the moved rows, and only then stores the source without them. A table change
 * rewrites the order's table id when the target is free, and hands both orders to TableUtils when
 * it is taken. Both paths collect errors in one optional text, read after the try block to choose
 * the state.
 */
#include "display/order/move_order_bloc.h"

#include <QSet>

#include <algorithm>
#include <exception>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "display/order/order_logging.h"
#include "domain/order/order_math.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/order_rows.h"
#include "domain/order/remove_operations.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/table_utils.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "domain/usecases/venue/sales_points.h"

namespace {

const QString kMoveOrderClass = QStringLiteral("MoveOrderBloc");
const QString kMoveOrderNow = QStringLiteral("now()");

QString moveOrderText(QStringView key) { return AppLocalizations::instance().text(key); }

// Besides a missing or empty id, the text "null" counts as no order. Both handlers dereference
// order_id once this returns false, so the missing case must stay covered here.
bool moveOrderFreeTable(const SObjectWithOrderId& table) {
  return !table.order_id || table.order_id->isEmpty() || *table.order_id == QLatin1String("null");
}

// The row as a row of `orderId`, stamped now.
void moveOrderAdopt(TOrder& row, const QString& orderId) {
  row.orderid = orderId;
  row.dt = kMoveOrderNow;
  // Tax rows carry an order id of their own, so they have to follow the line. Nested modifiers are
  // not touched; movedRows unpacks them and adopts each one itself.
  for (TOrderTax& tax : row.t_order_tax) {
    tax.d_order_id = orderId;
    tax.dt = kMoveOrderNow;
  }
}

// The order recalculated over `lines`, its own rows brought in line.
QCoro::Task<AOrder> moveOrderRecalculated(std::shared_ptr<OrderMath> math, AOrder order, std::vector<TOrder> lines,
                                          bool withAutoGratuity, std::function<QString()> newId) {
  // calc gets a pointer to grouped and a copy of the header; both live in this coroutine until it
  // finishes and are put back into the order afterwards.
  std::vector<TOrder> grouped = OrderRows::linesWithModifiers(lines);
  DOrder header = order.dOrder;
  OrderMath::CalcArgs args;
  args.tOrders = &grouped;
  // Only the source order is recalculated with this on; for the destination the automatic gratuity
  // change is left out.
  if (withAutoGratuity) args.autogratuityDetails = OrderRows::autoGratuityChange(order.rTableDetails);
  const CalculateOrderModel model = co_await math->calc(header, args);
  OrderRows::mergeTaxesOnFees(model, order.tOrderTaxes);
  OrderRows::refreshAutoGratuity(model, order.tOrderTaxes);
  OrderRows::refreshPaymentFee(model, order.tOrderTaxes, newId);
  order.dOrder = header;
  order.tOrders = grouped;
  co_return order;
}

UpdateOrderArgs moveOrderUpdate(const AOrder& order, std::vector<TOrder> lines) {
  UpdateOrderArgs update;
  update.dOrder = order.dOrder;
  update.tOrders = std::move(lines);
  update.taxMaps = OrderRows::wireForm(order.tOrderTaxes);
  return update;
}

}  // namespace

MoveOrderBloc::MoveOrderBloc(Services services, QObject* parent)
    : Bloc(MoveOrderState{}, parent), services_(std::move(services)) {
  // One move at a time: a second waits until the first has written its rows.
  on<MoveTOrderEvent>(&MoveOrderBloc::onMoveLines, sequential());
  on<MoveDOrderEvent>(&MoveOrderBloc::onChangeTable, sequential());
  on<MoveOrderDisposeEvent>(&MoveOrderBloc::onDispose);
}

// The progress text ends and the error shows before the emitter is checked, so the user learns of
// the failure even when no state can be emitted. Copying the current state keeps the table and
// order of an earlier move.
void MoveOrderBloc::moveFailed(Emit& emitter, const Services& s, const QString& failure) {
  if (s.endLoading) s.endLoading();
  if (s.showError) s.showError(failure);
  if (!emitter.isActive()) return;
  MoveOrderState failed = emitter.state();
  failed.status = MoveOrderStateStatus::failure;
  failed.error = failure;
  emitter(std::move(failed));
}

// The count starts from 1, so labels "2", "x" and "4" give 4, while no lines, or labels of 0 and
// below, give 1. Rows of other orders are skipped, so lines must already carry orderId to count.
qint64 MoveOrderBloc::guestCountOf(const std::vector<TOrder>& lines, const QString& orderId) {
  qint64 highest = 1;
  for (const TOrder& line : lines) {
    if (line.orderid != orderId) continue;
    bool ok = false;
    const qint64 seat = line.label.toLongLong(&ok);
    if (ok) highest = std::max(highest, seat);
  }
  return highest;
}

std::vector<TOrder> MoveOrderBloc::movedRows(std::vector<TOrder> lines, const QString& orderId) {
  std::vector<TOrder> rows;
  for (TOrder& line : lines) {
    // The modifiers are taken out before the line is copied into the rows, so the copy holds none;
    // clear() is there because a moved-from vector has no guaranteed content. A line A with
    // modifiers m and n, followed by B, gives A, m, n, B.
    std::vector<TOrder> modifiers = std::move(line.modifiers);
    line.modifiers.clear();
    moveOrderAdopt(line, orderId);
    rows.push_back(line);
    for (TOrder& modifier : modifiers) {
      moveOrderAdopt(modifier, orderId);
      rows.push_back(std::move(modifier));
    }
  }
  return rows;
}

QCoro::Task<> MoveOrderBloc::onMoveLines(const MoveTOrderEvent& event, Emit& emitter) {
  // Local copies keep the services and the event usable across the suspensions below, whatever
  // happens to the referenced event meanwhile.
  const Services s = services_;
  const MoveTOrderEvent move = event;
  if (s.showLoading) s.showLoading(moveOrderText(u"moveOrderMovingItems"));
  const std::optional<DOrder> source = s.loadedHeader ? s.loadedHeader() : std::nullopt;
  std::exception_ptr error;
  std::optional<QString> failure;
  std::optional<DOrder> destinationHeader;
  try {
    std::vector<TOrder> lines = move.tOrders;
    std::optional<AOrder> destination;
    if (!source) {
      failure = moveOrderText(u"moveOrderFailed");
    } else if (moveOrderFreeTable(move.table)) {
      DOrder header = DOrder::empty();
      header.id = s.newId();
      header.idautomated_point = s.preference(QStringLiteral("apid")).value_or(QString());
      header.wpid = s.preference(QStringLiteral("wpid")).value_or(QString());
      header.objectid = move.table.id;
      header.employeeid = s.signedInEmployeeId ? s.signedInEmployeeId().value_or(QString()) : QString();
      header.changeid = s.preference(QStringLiteral("changeid")).value_or(QString());
      header.last_action_dt.reset();
      // The cash client is the stored preference, else the sales point's, else "1"; empty and
      // "null" count as unset in both places. A preference of "null" with a sales point client of
      // "42" gives "42".
      const std::optional<QString> cashClient = s.preference(QStringLiteral("default_cash_client_id"));
      if (cashClient && !cashClient->isEmpty() && *cashClient != QLatin1String("null")) {
        header.clientid = *cashClient;
      } else {
        const std::optional<SAutomatedPoint> point = co_await s.salesPoint->handle(header.idautomated_point);
        header.clientid = point && !point->cashclientid.isEmpty() && point->cashclientid != QLatin1String("null")
                              ? point->cashclientid
                              : QStringLiteral("1");
      }
      // The lines may still bear another order's id, which guestCountOf would skip, so they are
      // counted through a copy adopted into the new order.
      header.guestcount = guestCountOf(movedRows(lines, header.id), header.id);
      AddOrderArgs args;
      args.dOrder = header;
      const Outcome<AOrder> created = co_await s.createOrder->handle(std::move(args));
      if (created.isFailure() || !created.value) {
        failure = created.failure.value_or(moveOrderText(u"moveOrderFailed"));
      } else {
        destination = *created.value;
      }
    } else {
      const RemoteOrderRead read = co_await s.getOrder->handle(*move.table.order_id);
      if (!read.order) {
        failure = read.failure.value_or(moveOrderText(u"moveOrderFailed"));
      } else {
        const std::optional<std::vector<TOrder>> relabelled = co_await s.tableUtils->moveTOrders(lines, *read.order);
        if (relabelled) {
          lines = *relabelled;
          destination = *read.order;
        } else {
          failure = moveOrderText(u"moveOrderFailed");
        }
      }
    }

    std::optional<AOrder> sourceOrder;
    if (destination) {
      // loadedHeader gives a header without the lines, so the full source is read here.
      // destination is set only on paths where source has a value, which makes the dereference
      // valid.
      const RemoteOrderRead read = co_await s.getOrder->handle(source->id);
      if (read.order) {
        sourceOrder = read.order;
      } else {
        failure = read.failure.value_or(moveOrderText(u"moveOrderFailed"));
      }
    }

    if (destination && sourceOrder) {
      const QString destinationId = destination->dOrder.id;
      const std::vector<TOrder> rows = movedRows(lines, destinationId);
      // Modifiers are rows of their own by now, so their ids are in the set too. It filters the
      // moved rows out of both the destination's old lines and the source.
      QSet<QString> movedIds;
      for (const TOrder& row : rows) movedIds.insert(row.id);

      // The destination first: its update files the moved rows under it.
      std::vector<TOrder> destinationLines = destination->tOrders;
      destinationLines.erase(std::remove_if(destinationLines.begin(), destinationLines.end(),
                                            [&](const TOrder& l) { return movedIds.contains(l.id); }),
                             destinationLines.end());
      destinationLines.insert(destinationLines.end(), rows.begin(), rows.end());
      AOrder target = co_await moveOrderRecalculated(s.orderMath, *destination, destinationLines, false, s.newId);
      target.dOrder.guestcount = guestCountOf(OrderRows::linesWithModifiers(destinationLines), destinationId);
      const std::optional<AOrder> storedTarget = co_await s.updateOrder->handle(moveOrderUpdate(target, target.tOrders));
      if (!storedTarget) {
        failure = moveOrderText(u"moveOrderFailed");
      } else {
        // From here on the move counts as done: a later error is shown but no longer leads to the
        // failure state.
        destinationHeader = target.dOrder;
        // Then the source without the moved rows.
        std::vector<TOrder> remaining;
        for (const TOrder& line : sourceOrder->tOrders)
          if (!movedIds.contains(line.id)) remaining.push_back(line);
        // When the source had A and B and both moved, nothing remains: the order is stored as
        // closed now and removed further down.
        const bool emptied = remaining.empty();
        AOrder rest = co_await moveOrderRecalculated(s.orderMath, *sourceOrder, remaining, true, s.newId);
        if (emptied) rest.dOrder.closed = QStringLiteral("1");
        rest.dOrder.guestcount = guestCountOf(rest.tOrders, rest.dOrder.id);
        const std::optional<AOrder> storedSource = co_await s.updateOrder->handle(moveOrderUpdate(rest, rest.tOrders));
        if (!storedSource) failure = moveOrderText(u"moveOrderSourceFailed");
        // Runs over the lines as the event gave them, not over rows, so modifiers nested in a line
        // get no record of their own. The records are posted even when storing the source failed.
        for (const TOrder& line : move.tOrders) {
          OrderReasonCreateRTableDetail audit;
          audit.type = RTableDetailType::moveItem;
          audit.rowId = line.id;
          audit.reason = QStringLiteral("Move item");
          postRTableRecord(s.reasons, std::move(audit));
        }
        // Removal waits for the closed source to be stored; a source that could not be stored is
        // not removed.
        if (emptied && storedSource) {
          DOrder header = rest.dOrder;
          std::vector<TOrder> none;
          co_await s.remove->removeDOrder(header, none, QStringLiteral("Void all after moving items operation."));
        }
      }
    }
  } catch (...) {
    // co_await is not allowed inside a catch handler, so the exception is kept and logged after
    // it.
    error = std::current_exception();
  }
  if (error) {
    qCWarning(lcDisplayOrder).noquote() << kMoveOrderClass << "_onMoveTOrders" << ExceptionUtils::describe(error);
    co_await ExceptionUtils::logRuntime(error, QString(), kMoveOrderClass, QStringLiteral("_onMoveTOrders"));
    failure = ExceptionUtils::describe(error);
  }
  if (failure && !destinationHeader) {
    moveFailed(emitter, s, *failure);
    co_return;
  }
  // The lines moved; a source left with stale totals is reported, the screen
  // still follows the lines.
  if (failure && s.showError) s.showError(*failure);
  if (!emitter.isActive()) co_return;
  // Starts from an empty state, so the error text of an earlier failed move does not linger.
  MoveOrderState done;
  done.status = MoveOrderStateStatus::updateOrder;
  done.table = move.table;
  done.dOrder = destinationHeader;
  emitter(std::move(done));
}

QCoro::Task<> MoveOrderBloc::onChangeTable(const MoveDOrderEvent& event, Emit& emitter) {
  const Services s = services_;
  const MoveDOrderEvent move = event;
  if (s.showLoading) s.showLoading(moveOrderText(u"moveOrderMovingOrder"));
  std::exception_ptr error;
  std::optional<QString> failure;
  std::optional<DOrder> toLoad;
  try {
    // The old table's name serves the audit text only: "From: A to: B", or "To: B" when no table
    // matches the order's objectid.
    std::optional<QString> currentName;
    for (const SObjectWithOrderId& table : co_await s.objects->getTablesWithLocationJoin()) {
      if (table.id == move.dOrder.objectid) {
        currentName = table.name;
        break;
      }
    }
    const QString audit = currentName ? QStringLiteral("From: ") + *currentName + QStringLiteral(" to: ") + move.table.name
                                      : QStringLiteral("To: ") + move.table.name;
    bool moved = false;
    if (moveOrderFreeTable(move.table)) {
      // At a free table the order keeps its id and only its table is sent, so the header to load
      // is the event's with the new objectid.
      UpdateOrderArgs update;
      update.orderId = move.dOrder.id;
      update.objectid = move.table.id;
      moved = (co_await s.updateOrder->handle(std::move(update))).has_value();
      if (moved) {
        toLoad = move.dOrder;
        toLoad->objectid = move.table.id;
      }
    } else {
      const RemoteOrderRead sourceRead = co_await s.getOrder->handle(move.dOrder.id);
      RemoteOrderRead targetRead;
      if (sourceRead.order) targetRead = co_await s.getOrder->handle(*move.table.order_id);
      if (sourceRead.order && targetRead.order) {
        moved = co_await s.tableUtils->compareOrders(*sourceRead.order, *targetRead.order);
        if (moved) toLoad = targetRead.order->dOrder;
      }
    }
    // The audit record and the checkout reload use the id of the moved order, not of the order it
    // joined.
    if (moved) {
      OrderReasonCreateRTableDetail row;
      row.type = RTableDetailType::changeTable;
      row.rowId = move.dOrder.id;
      row.reason = audit;
      postRTableRecord(s.reasons, std::move(row));
      if (s.reloadCheckout) s.reloadCheckout(move.dOrder.id);
    } else {
      failure = moveOrderText(u"moveOrderFailed");
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), kMoveOrderClass, QStringLiteral("_oChangeDOrderTable"));
    failure = ExceptionUtils::describe(error);
  }
  // Unlike in a line move, any failure ends in the failure state, even one thrown after toLoad was
  // set.
  if (failure) {
    moveFailed(emitter, s, *failure);
    co_return;
  }
  if (!emitter.isActive()) co_return;
  MoveOrderState done;
  done.status = MoveOrderStateStatus::updateOrder;
  done.table = move.table;
  done.dOrder = toLoad;
  emitter(std::move(done));
}

QCoro::Task<> MoveOrderBloc::onDispose(const MoveOrderDisposeEvent&, Emit& emitter) {
  emitter(MoveOrderState{});
  co_return;
}
