/*
 * Wires the order actions to the running terminal: factories for the move machine and the waiter
 * picker, the ports of the action dialogs, and the trip to the tables page that picks a table. A
 * move event goes through the port to MoveOrderBloc, and when that machine's state asks for an
 * update, the follower loads the destination into the order engine. The factories have to be
 * registered before the ports that fetch those machines are used.
 */
#include "app/screens/order_action_machines.h"

#include "app/gui/interface_state.h"
#include "app/gui/shell_dialog_host.h"
#include "app/registry/service_registry.h"
#include "app/rights/access_pin_utils.h"
#include "app/router/app_dialogs.h"
#include "app/router/app_router.h"
#include "app/state/bloc_utils.h"
#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/money/money_settings.h"
#include "core/utils/employee_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/reports_remote_source.h"
#include "display/order/employee_picker_bloc.h"
#include "display/order/move_order_bloc.h"
#include "display/order/order_line_satellites.h"
#include "display/order/order_logging.h"
#include "display/order/order_reasons_bloc.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/route.h"
#include "domain/navigation/table_pick_result.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_math.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/remove_operations.h"
#include "domain/rights/right_utils.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/table_utils.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "domain/usecases/venue/sales_points.h"

namespace {

// Without a current dialogs object the message is dropped silently, so callers cannot rely on it
// having been seen.
void orderActionMachinesAlert(const QString& text) {
  if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showSnackBar(text, 3000);
}

// A finished move loads the order it leads to, as the order screen shell
// would: the destination's order, of its kind, guests and table.
void orderActionMachinesFollow(const MoveOrderState& state) {
  // The machine reports every state here; the others pass without effect.
  if (state.status != MoveOrderStateStatus::updateOrder) return;
  // Asking BlocUtils for the engine would make one, so a move that ends while none is held loads
  // nothing.
  if (!BlocUtils::isHeld<OrderBloc>()) return;
  OrderEventLoaded load;
  // An order wins over a table. With a table alone, just `objectId` is set and the rest of the
  // event keeps its defaults, as it does when neither is given.
  if (state.dOrder) {
    load.orderId = state.dOrder->id;
    load.dOrderType = state.dOrder->order_type;
    // At least one guest is loaded: a stored count of 0 becomes 1, while 4 stays 4.
    load.numberOfGuests = static_cast<int>(std::max<qint64>(1, state.dOrder->guestcount));
    load.objectId = state.dOrder->objectid;
  } else if (state.table) {
    load.objectId = state.table->id;
  }
  BlocUtils::field<OrderBloc>()->add(std::move(load));
}

}  // namespace

void registerOrderActionMachines(ServiceRegistry& registry) {
  // MoveOrderBloc stands for both factories here, since it is registered first; a second call
  // returns before either is registered again.
  if (registry.isRegistered<MoveOrderBloc>()) return;
  registry.registerFactory<MoveOrderBloc>([&registry] {
    MoveOrderBloc::Services s;
    s.createOrder = registry.get<CreateRemoteOrder>();
    s.getOrder = registry.get<GetRemoteOrder>();
    s.updateOrder = registry.get<UpdateRemoteOrder>();
    s.remove = registry.get<RemoveOperations>();
    s.salesPoint = registry.get<GetLocalSAutomatedPoint>();
    s.objects = registry.get<GetLocalObjects>();
    s.tableUtils = registry.get<TableUtils>();
    s.orderMath = registry.get<OrderMath>();
    s.reasons = registry.get<OrderReasonsWriter>();
    s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
    s.signedInEmployeeId = [] { return EmployeeUtils::instance().employeeId(); };
    // Gives the header of the order on screen without making an engine just to look. No engine
    // held and an engine in another state than OrderLoaded both give nullopt.
    s.loadedHeader = []() -> std::optional<DOrder> {
      if (!BlocUtils::isHeld<OrderBloc>()) return std::nullopt;
      const OrderLoaded* loaded = BlocUtils::field<OrderBloc>()->state().as<OrderLoaded>();
      if (!loaded) return std::nullopt;
      return loaded->dOrder;
    };
    s.showLoading = [](const QString& text) { BlocUtils::field<OrderBloc>()->add(OrderShowLoading{text}); };
    // The loading shown through `showLoading` is ended by a reload event to the same order engine,
    // so the two callbacks belong together.
    s.endLoading = [] { BlocUtils::field<OrderBloc>()->add(OrderEventReloaded{}); };
    s.showError = orderActionMachinesAlert;
    s.reloadCheckout = [](const QString& orderId) {
      LoadEvent load;
      load.orderId = orderId;
      load.showLoading = true;
      BlocUtils::field<NewOrderCheckoutBloc>()->add(std::move(load));
    };
    s.newId = [] { return OldUtils::getUniqueID(); };
    auto bloc = std::make_shared<MoveOrderBloc>(std::move(s));
    // The subscription lives as long as the machine it listens to.
    auto follow = std::make_shared<Subscription>(bloc->onState(orderActionMachinesFollow));
    // The empty slot is there for its capture: the connection holds `follow`, and Qt drops the
    // connection when the machine is destroyed. Without it the subscription would end with this
    // factory call.
    QObject::connect(bloc.get(), &QObject::destroyed, [follow] {});
    return bloc;
  });
  registry.registerFactory<EmployeePickerBloc>([&registry] {
    EmployeePickerBloc::Services s;
    s.employees = registry.get<GetLocalEmployees>();
    // The source is shared with the callback below, which keeps it alive after the factory
    // returns.
    auto reports = std::make_shared<ReportsRemoteSource>();
    s.lastClockRows = [reports](std::vector<QString> ids) { return reports->getLastClockRows(std::move(ids)); };
    s.employeeRights = [](QString employeeId, RightRefs rights) {
      return RightUtils::getEmployeeRights(std::move(employeeId), std::move(rights));
    };
    s.updateOrder = registry.get<UpdateRemoteOrder>();
    s.reasons = registry.get<OrderReasonsWriter>();
    s.edition = InterfaceState::shownEdition;
    return std::make_shared<EmployeePickerBloc>(std::move(s));
  });
}

// Leaves the callback with TablePickResult before the page opens, so that a pick finds it waiting.
// The opening itself is spawned, so this returns before the page is up.
void openTablePick(Navigator& navigator, bool movingLines, std::function<void(const SObjectWithOrderId&)> picked) {
  TablePickResult::expect(std::move(picked));
  TablesRouteArgs args;
  (movingLines ? args.isMovingTOrders : args.isChangingOrder) = true;
  Navigator* shown = &navigator;
  spawnGuarded([shown, args]() -> QCoro::Task<> {
    // If the page does not open, no pick can come from it, and the waiting callback is dropped so
    // that it cannot answer a later pick.
    if (!co_await shown->open(PageRouteInfo(routeTo(args)))) TablePickResult::drop();
  }, lcDisplayOrder(), QStringLiteral("VelmarOrderActions"), QStringLiteral("pickTable"));
}

OrderActionsFlows::Ports orderActionsPorts(ServiceRegistry& registry, AppRouter& router) {
  AppRouter* shown = &router;
  OrderActionsFlows::Ports p;
  // The order engine is fetched once, when the ports are built, while the move and picker ports
  // fetch their machines at each call.
  p.order = BlocUtils::field<OrderBloc>();
  p.dialogHost = &ShellDialogHost::current;
  p.reasons = registry.get<OrderReasonsWriter>();
  // The shared pointer has an empty owner and points at the singleton, so it tests as non-null but
  // never deletes it.
  p.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &AccessPinUtils::instance());
  p.reasonNotes = [] { return BlocUtils::field<OrderReasonsBloc>(BlocUtils::Scope::device)->state().notes; };
  // The dollar sign stands in just when the settings hold no symbol; a symbol stored as empty text
  // is kept.
  p.currencySymbol = [] { return MoneySettings::current().currencySymbol.value_or(QStringLiteral("$")); };
  p.pickTable = [shown](bool movingLines, std::function<void(const SObjectWithOrderId&)> picked) {
    openTablePick(shown->navigator(), movingLines, std::move(picked));
  };
  p.move = [](MoveOrderEvent event) {
    BlocUtils::field<MoveOrderBloc>(BlocUtils::Scope::device)->add(std::move(event));
  };
  p.employeePicker = [] { return BlocUtils::field<EmployeePickerBloc>(BlocUtils::Scope::device); };
  p.setOrderNote = [](const QString& note) {
    BlocUtils::field<OrderNoteBloc>()->add(EventSetDOrderNote{note, false});
  };
  p.snack = [](const QString& text, int ms) {
    if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showSnackBar(text, ms);
  };
  // The page is pushed and not waited for, so the action goes on at once.
  p.openSplit = [shown](OrderSplitRouteArgs args) { shown->navigator().push(std::move(args)); };
  // The tables reload when they show again; the operations log has no
  // screen in this edition yet, so its entry only says so.
  p.logOperations = [](const QString& orderId) {
    qCInfo(lcDisplayOrder) << "the operations log of order" << orderId << "has no screen yet";
  };
  return p;
}
