/*
 * Puts the delivery board on its route and passes socket notices to the board's engine. The
 * factory given to the route asks `ports.keep` for an engine in the employee scope and builds a
 * new controller around it. The callbacks of both hold `ports` by reference, so `ports` must
 * outlive them. A notice goes to the engine that `ports` holds and is dropped while there is none.
 */
#include "display/delivery/delivery_screens.h"

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/layout/edition/edition.h"
#include "core/money/decimal_extension.h"
#include "data/models/c_base_config.h"
#include "data/repositories/db_repository.h"
#include "display/delivery/clients/delivery_clients_screens.h"
#include "display/delivery/delivery_board_controller.h"
#include "display/delivery/delivery_logging.h"
#include "domain/navigation/delivery_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/order_routes.h"
#include "domain/navigation/side_drawer.h"
#include "domain/navigation/work_routes.h"
#include "domain/order/order_operation_ports.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/setting_holders.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/deliveries/get_remote_deliveries.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "hardware/printing/receipts/receipt_payment.h"
#include "hardware/printing/receipts/receipt_payment_maker.h"

namespace {

// The hooks look up their use case in `ports` when they are called, so building the engine
// resolves none of them. A hook that is a coroutine keeps its captured reference in the closure,
// which has to live until the call has finished.
DeliveryBloc::Services deliveryEngineServices(ScreenPorts& ports) {
  DeliveryBloc::Services s;
  s.fetch = [&ports]() -> QCoro::Task<std::vector<AOrder>> {
    co_return co_await ports.use<GetRemoteDeliveries>()->handle();
  };
  // The arguments come by value: a coroutine may suspend, and a reference to a temporary of the
  // caller would then dangle.
  s.searchRange = [&ports](QDateTime from, QDateTime to) -> QCoro::Task<std::vector<AOrder>> {
    co_return co_await ports.use<GetRemoteDeliveries>()->getSearchDeliveries(from, to);
  };
  s.updateStatus = [&ports](Json body) -> QCoro::Task<bool> {
    co_return co_await ports.use<DBRepository>()->updateDeliveryStatus(std::move(body));
  };
  s.readOptions = [&ports]() -> QCoro::Task<Json> {
    const std::optional<CBaseConfig> row =
        co_await ports.use<GetLocalSettings>()->getSettingByNameConfig(QStringLiteral("interface.delivery"));
    // A missing row, unreadable text and JSON of another kind all end as an empty object: a stored
    // `[1]` gives `{}`. The engine can look up keys without first asking what kind of value it
    // got.
    const Json decoded = row ? json::parseOrNull(row->keyValue) : Json();
    co_return decoded.is_object() ? decoded : Json::object();
  };
  s.itemName = [&ports](QString id) -> QCoro::Task<std::optional<QString>> {
    const std::optional<SItem> item = co_await ports.use<SItemOperations>()->getItemById(std::move(id));
    // An unknown id gives no value, which the caller can tell apart from an item whose name is
    // empty.
    if (!item) co_return std::nullopt;
    co_return item->name;
  };
  s.clients = [&ports]() -> QCoro::Task<std::vector<SClient>> {
    co_return co_await ports.use<GetLocalClients>()->handle();
  };
  s.dateFormat = [&ports] { return ports.settings().dateFormat.dateFormat(); };
  s.printReceipt = [&ports](QString orderId) -> QCoro::Task<> {
    ReceiptPaymentArgs args;
    args.orderId = std::move(orderId);
    // The local pointer lives in the coroutine's frame and so keeps the receipt alive until its
    // printing has been awaited.
    std::shared_ptr<ReceiptPayment> receipt = ports.use<ReceiptPaymentMaker>()->make(args);
    co_await receipt->handle();
  };
  s.printKitchen = [&ports](QString orderId) -> QCoro::Task<> {
    co_await ports.use<OrderKitchenTicket>()->handle(std::move(orderId));
  };
  s.notifyNewOrder = [&ports] {
    ports.showMessage(AppLocalizations::instance().text(u"deliveryBoardNewTitle"),
                      AppLocalizations::instance().text(u"deliveryBoardNewText"));
  };
  // The terminal has no sound player: the hook stays silent.
  s.playSound = [](QString) {};
  // There are two answers only: "/" while the sign-in page is current and "/delivery" for every
  // other screen, whether or not the board is the one on top.
  s.currentRoute = [&ports] {
    return ports.navigator().currentName() == QLatin1String(AuthPage::kRoute) ? QStringLiteral("/")
                                                                              : QStringLiteral("/delivery");
  };
  // The deleter does nothing because the clock is only borrowed from `ports`. With the default
  // deleter the last pointer to go would delete an object it does not own.
  s.clock = std::shared_ptr<Clock>(&ports.clock(), [](Clock*) {});
  return s;
}

}  // namespace

void registerDeliveryScreens(ScreenRoutes& routes, ScreenPorts& ports) {
  routes.add(screenRoute<DeliveryPage>(
      "qrc:/qt/qml/Velmar/Display/Delivery/DeliveryPage.qml", RecordRule::fromPath,
      {&ApplicationRights::posInterfaceDelivery}, [&ports] {
        DeliveryBoardController::Services s;
        // The inner lambda runs only if `keep` needs an engine built. Engine state such as the
        // chosen period can therefore outlast one controller.
        s.engine = ports.keep<DeliveryBloc>(ScreenPorts::Scope::employee)(
            [&ports] { return std::make_shared<DeliveryBloc>(deliveryEngineServices(ports)); });
        s.clock = std::shared_ptr<Clock>(&ports.clock(), [](Clock*) {});
        s.money = [](double v) { return DecimalExtension::correctWithMark(v); };
        s.openOrder = [&ports](const AOrder& order) {
          OrderRouteArgs args;
          args.navigateTo = NavigateTo::delivery;
          args.dOrder = DOrder(order.dOrder).toJson();
          // An order without a delivery record falls back to its own id, so the route gets a
          // delivery id in both cases.
          args.deliveryID = order.dOrderDelivery ? order.dOrderDelivery->d_order_id : order.dOrder.id;
          ports.navigator().push(args);
        };
        // The look is read once for each controller built. It settles the theme, the leading
        // button and whether `openClients` is set at all; without a clients menu that hook stays
        // empty.
        const DeliveryBoardController::Look look = DeliveryBoardController::lookOf(ports.edition());
        s.dark = look.dark;
        s.leading = look.leading;
        // `leading` is captured by value because `s` is a local that is moved into the controller
        // below. Drawer opens the side drawer, or does nothing when there is none; Back returns to
        // the table service; any other value replaces the board with the employee menu.
        s.leadingTapped = [&ports, leading = s.leading] {
          if (leading == DeliveryBoardController::Leading::Drawer) {
            if (SideDrawer* drawer = ports.sideDrawer()) drawer->open();
            return;
          }
          // The tap handler cannot await, so the navigation runs as a spawned task, with the log
          // category and the two names passed along to identify it.
          spawnGuarded(
              [&ports, leading]() -> QCoro::Task<> {
                if (leading == DeliveryBoardController::Leading::Back) {
                  co_await ports.popToTableService();
                } else {
                  co_await ports.navigator().replace(
                      routeTo(VantorMenuEmployeeRouteArgs::withParts(true, false)));
                }
              },
              lcDisplayDelivery(), QStringLiteral("DeliveryScreen"), QStringLiteral("leading"));
        };
        // The editor asks the access PIN of "pos.interface.delivery" itself.
        if (look.clientsMenu) s.openClients = [&ports] { openDeliveryClients(ports); };
        s.dialogHost = ports.dialogHostLookup();
        s.locale = QLocale();
        return std::make_unique<DeliveryBoardController>(std::move(s));
      }));
}

// "DeliveryNew" on a shown board adds a fetch with the flag true, and on a hidden board adds
// nothing. "DeliveryUpdate" adds a fetch with the flag false, shown or not. Any other text is
// ignored.
void takeDeliveryNotice(DeliveryBloc& engine, bool boardShown, const QString& notice) {
  const bool arrival = notice == QLatin1String("DeliveryNew");
  if (!arrival && notice != QLatin1String("DeliveryUpdate")) return;
  if (arrival && !boardShown) return;
  engine.add(DeliveryEventFetch{arrival});
}

void takeDeliveryChangeNotice(ScreenPorts& ports, const QString& notice) {
  // This check has to come first: the engine is dereferenced below, and a notice may arrive before
  // any board was opened.
  if (!ports.holds<DeliveryBloc>()) return;
  const bool shown = ports.navigator().currentName() == QLatin1String(DeliveryPage::kRoute);
  takeDeliveryNotice(*ports.machine<DeliveryBloc>(), shown, notice);
}
