// The seat tabs and the header's own events of the working order: a tab
// added or chosen, the order let go, its last action stamped, a closed
// order opened again and the progress shown.

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_bloc_support.h"
#include "domain/usecases/orders/update_remote_order.h"

QCoro::Task<> OrderBloc::onTabAdded(const OrderEventTabAdded&, Emit& out) {
  co_await guarded(QStringLiteral("_onTabAdded"), out, [&]() -> QCoro::Task<> {
    add(OrderEventTabUpdated{tabs.addSeat()});
    co_return;
  });
}

QCoro::Task<> OrderBloc::onTabUpdated(const OrderEventTabUpdated& event, Emit& out) {
  co_await guarded(QStringLiteral("_onTabUpdated"), out, [&]() -> QCoro::Task<> {
    currentTab = event.index;
    add(OrderEventReloaded{});
    co_return;
  });
}

QCoro::Task<> OrderBloc::onDisposed(const OrderEventDisposed&, Emit& out) {
  co_await guarded(QStringLiteral("_onDisposed"), out, [&]() -> QCoro::Task<> {
    rTableDetails.clear();
    discounts.clear();
    tOrderTaxes.clear();
    tOrderDiscounts.clear();
    tOrderPriceTypes.clear();
    orderServicePercent.reset();
    orderServiceTable.reset();
    dOrderDelivery.reset();
    auditRowsAfterSave.clear();
    isQuenda = false;
    tabs.clear();
    dOrder = DOrder::empty();
    currentTab = 0;
    isChanged = false;
    operationType = OrderOperationType::create;
    orderType = OrderType::local;
    co_return;
  });
}

QCoro::Task<> OrderBloc::onPageLeft(const OrderEventPageLeft&, Emit& out) {
  co_await guarded(QStringLiteral("_onPageLeft"), out, [&]() -> QCoro::Task<> {
    // A store under way keeps or forgets the lines itself.
    if (out.state().is<OrderInProgress>()) co_return;
    if (dOrder.order_type != DOrderType::quickOrder || !isChanged) co_return;
    OrderSession& session = *d_.session;
    const auto unset = [](const QString& id) { return id.isEmpty() || id == QLatin1String("null"); };
    // The kept order is found again by its employee and shift, and dropped
    // by its id once a store goes through.
    if (unset(dOrder.id)) dOrder.id = session.newId();
    if (unset(dOrder.employeeid)) dOrder.employeeid = session.employeeId().value_or(QString());
    if (unset(dOrder.changeid)) dOrder.changeid = session.preference(QStringLiteral("changeid")).value_or(QString());
    co_await keepUnsent();
  });
}

QCoro::Task<> OrderBloc::onDOrderLastActionChanged(const OrderEventDOrderLastActionChanged& event, Emit& out) {
  co_await guarded(QStringLiteral("_onDOrderLastActionChanged"), out, [&]() -> QCoro::Task<> {
    if (orderType != OrderType::remote) co_return;
    UpdateOrderArgs args;
    args.orderId = dOrder.id;
    args.stampLastAction = !event.reset;
    args.resetLastAction = event.reset;
    co_await d_.updateRemoteOrder->handle(std::move(args));
  });
}

QCoro::Task<> OrderBloc::onReopenOrderType(const OrderEventReopenOrderType& event, Emit& out) {
  co_await guarded(QStringLiteral("_onOrderEventReopenOrderType"), out, [&]() -> QCoro::Task<> {
    AOrder order = event.aOrder;
    order.dOrder.closed = QStringLiteral("0");
    UpdateOrderArgs args;
    args.dOrder = order.dOrder;
    // The payment rows go again with the header: a paid order keeps its
    // payments on the server while it is open again.
    args.tOrderPriceTypes = order.tOrderPriceTypes;
    args.tOrders = order.tOrders;
    std::optional<AOrder> stored;
    std::exception_ptr error;
    try {
      stored = co_await d_.updateRemoteOrder->handle(std::move(args));
    } catch (...) {
      error = std::current_exception();
    }
    if (error) {
      co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("CoreOrderFunctions"),
                                          QStringLiteral("savigTOrderPriceType"));
      std::rethrow_exception(error);
    }
    if (!out.isActive()) co_return;
    // The update answers none when the server did not store it (logged by
    // the source): the order is still closed there, so nothing is loaded.
    if (!stored) {
      out(OrderFailure{AppLocalizations::instance().text(u"orderReopenNotStored"),
                       CustomStatusType::failure});
      co_return;
    }
    postRTableRecord(d_.reasons, reopenAuditRow(order.dOrder.id, d_.session->employeeName()));
    OrderEventLoaded load;
    load.orderId = order.dOrder.id;
    load.navigateTo = event.navigateTo;
    load.firstLoad = true;
    load.dOrderType = order.dOrder.order_type;
    load.numberOfGuests = static_cast<int>(order.dOrder.guestcount);
    load.objectId = order.dOrder.objectid;
    add(std::move(load));
  });
}

QCoro::Task<> OrderBloc::onShowLoading(const OrderShowLoading& event, Emit& out) {
  out(OrderInProgress{event.message});
  co_return;
}
