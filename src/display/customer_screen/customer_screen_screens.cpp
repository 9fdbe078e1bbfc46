/*
 * Connects the customer display to the rest of the program: it fills the service structs of the
 * display's bloc, its page controller and its settings controller with functions over the shared
 * ports. When the route opens, the bloc is made first, then noted as the open one and subscribed
 * to socket messages, and last handed to the controller, which starts it. A weak pointer to the
 * open bloc lets code elsewhere report an order to the display. The settings page and the display
 * go through the same pairing object, so both work on one pairing.
 */
#include "display/customer_screen/customer_screen_screens.h"

#include "domain/settings/appearance_settings_bloc.h"
#include "domain/usecases/settings/get_local_settings.h"

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "data/db/shared_db.h"
#include "data/sources/socket/mes_socket.h"
#include "data/sources/socket/socket_client.h"
#include "display/customer_screen/customer_screen_bloc.h"
#include "display/customer_screen/customer_screen_connection_dialog.h"
#include "display/customer_screen/customer_screen_controller.h"
#include "display/customer_screen/customer_screen_logging.h"
#include "display/customer_screen/customer_screen_settings_page.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/work_routes.h"
#include "domain/order/order_math.h"
#include "domain/payment/checkout_terminal.h"
#include "domain/settings/appearance_settings_bloc.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/payment/terminal_payment_info.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/decimal_digits_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/venue/sales_points.h"
#include "domain/usecases/venue/workplaces.h"

namespace {

// A key that is not stored reads as an empty string.
QString customerScreenPref(const QString& key) {
  return SharedDB::instance().read(key).value_or(QString());
}

// The use cases are captured by shared pointer and live as long as the functions do. The pairing
// object, the navigator and the ports are captured by pointer or reference, so they must outlive
// the bloc.
CustomerScreenBloc::Services customerScreenBlocServices(ScreenPorts& ports,
                                                        std::shared_ptr<CheckoutTerminal> terminal) {
  CustomerScreenBloc::Services s;
  CustomerScreenUtils* pairing = &ports.settings().customerScreen;
  // Asked anew at each call, so a pairing changed in the meantime is seen.
  s.pairedPos = [pairing] { return pairing->pairedPos(); };
  s.connect = [pairing](QString wpid) { return pairing->connectWorkplaceToCustomerScreen(std::move(wpid)); };
  s.send = [](QStringList data, QString status) {
    return SocketClient::sendMessageToSocket(std::move(data), std::move(status));
  };
  std::shared_ptr<TWorkplacesOperations> workplaces = ports.use<TWorkplacesOperations>();
  s.workplaces = [workplaces] { return workplaces->getWorkplacesForCustomerScreen(); };
  std::shared_ptr<GetLocalSAutomatedPoint> points = ports.use<GetLocalSAutomatedPoint>();
  // The sales point id is read when the function runs, not when the services are built.
  s.salesPoint = [points] { return points->handle(customerScreenPref(QStringLiteral("apid"))); };
  std::shared_ptr<GetLocalSettings> settings = ports.use<GetLocalSettings>();
  s.backgroundImageUrl = [settings]() -> QCoro::Task<QString> {
    const std::optional<CBaseConfig> row =
        co_await settings->getSettingByNameConfig(QStringLiteral("interface.pinScreen"));
    // Without a settings row this passes nullopt, which gives an empty url and so no picture.
    co_return CustomerScreenMessages::backgroundOf(row ? std::optional<QString>(row->keyValue)
                                                       : std::nullopt);
  };
  std::shared_ptr<GetRemoteOrder> orders = ports.use<GetRemoteOrder>();
  std::shared_ptr<OrderMath> math = ports.use<OrderMath>();
  // Reads the order from the server by id and recalculates it. When the read brings no order the
  // result is nullopt, and the calculation is not started.
  s.orderInfo = [orders,
                 math](QString orderId) -> QCoro::Task<std::optional<CustomerScreenMessages::OrderInfo>> {
    const RemoteOrderRead read = co_await orders->handle(std::move(orderId));
    if (!read.order) co_return std::nullopt;
    co_return co_await CustomerScreenMessages::orderInfo(*read.order, *math);
  };
  // The same server read without the recalculation, for callers that need the order itself.
  s.loadOrder = [orders](QString orderId) -> QCoro::Task<std::optional<AOrder>> {
    co_return (co_await orders->handle(std::move(orderId))).order;
  };
  s.payByCard = [terminal](AOrder order, QString amount) {
    // A device without a card terminal ignores the till's request to pay.
    if (!terminal) return;
    terminal->handle(
        CustomerScreenMessages::cardPayment(order, amount, customerScreenPref(QStringLiteral("slipid"))),
        true);
  };
  // The number of decimal digits is looked up on each call, because it decides how closely
  // payments must match the total.
  s.isPaid = [&ports](const AOrder& order) {
    return OrderMath::getClosed(order.dOrder, order.tOrderPriceTypes,
                                ports.settings().decimalDigits.digitsOrDefault());
  };
  // Recalculates an order the caller already holds, with no server read, unlike orderInfo above.
  s.infoOf = [math](AOrder order) { return CustomerScreenMessages::orderInfo(std::move(order), *math); };
  Navigator* navigator = &ports.navigator();
  s.chooseReceipt = [navigator](AOrder order, CustomerScreenMessages::ReceiptChoice choice) {
    CustomerScreenController::openReceiptChoice(*navigator, order, choice);
  };
  s.clock = &ports.clock();
  s.displayRole = ports.device().isCustomerDisplay;
  // Read once when the page opens, unlike the paired till's id; a later change shows after the
  // page is opened again.
  s.ownWpid = customerScreenPref(QStringLiteral("wpid"));
  return s;
}

// The display's page open now; none while it is closed.
std::weak_ptr<CustomerScreenBloc>& openCustomerScreenBloc() {
  // Weak, so that this slot does not keep the bloc alive after its page has gone. Opening the page
  // again overwrites it.
  static std::weak_ptr<CustomerScreenBloc> open;
  return open;
}

}  // namespace

bool showCustomerScreenChangeConnectionDialog(KitDialogHost* host, const QString& currentPos,
                                              const std::vector<CustomerScreenWorkplaceModel>& workplaces,
                                              std::function<void(QString wpid)> onSelected) {
  // Without a host nothing is raised and onSelected is not called; the caller learns this from the
  // false result.
  if (!host) return false;
  return host->raise(std::make_shared<CustomerScreenConnectionDialog>(
      AppLocalizations::instance().format(QStringLiteral("customerScreenConnectWorkplace"), {}), currentPos,
      workplaces, std::move(onSelected)));
}

void customerScreenCheckOrderClosed(const AOrder& order) {
  // The lock holds the bloc for the length of the call. With no display page open the order is
  // ignored.
  if (std::shared_ptr<CustomerScreenBloc> bloc = openCustomerScreenBloc().lock())
    bloc->checkOrderClosed(order);
}

void registerCustomerScreenScreens(ScreenRoutes& routes, ScreenPorts& ports,
                                   std::shared_ptr<CheckoutTerminal> terminal, CustomerScreenLinks links) {
  routes.attach(screenRoute<CustomerScreenPage>(
      "qrc:/qt/qml/Velmar/Display/CustomerScreen/CustomerScreenPage.qml", RecordRule::required, {},
      [&ports, terminal, links] {
        // A new bloc is made for each opening of the page, so no state carries over from the one
        // before.
        auto bloc = std::make_shared<CustomerScreenBloc>(customerScreenBlocServices(ports, terminal));
        openCustomerScreenBloc() = bloc;
        if (links.messages) {
          // The message handler holds the bloc weakly: a shared pointer in it would keep a closed
          // display alive for as long as the subscription lasts. A message that comes after the
          // bloc is gone is dropped.
          std::weak_ptr<CustomerScreenBloc> weak = bloc;
          links.messages(bloc.get(), [weak](const MesSocket& message) {
            if (auto held = weak.lock()) held->onMessage(message);
          });
        }
        CustomerScreenController::Services s;
        s.bloc = bloc;
        s.accessPin = &ports.accessPin();
        s.money = [](double amount) { return DecimalExtension::correctWithMark(amount); };
        Navigator* navigator = &ports.navigator();
        // Captures the navigator and not the controller, since the controller goes with the page
        // while this coroutine is still replacing it.
        s.leave = [navigator] {
          spawnGuarded(
              [navigator]() -> QCoro::Task<> {
                // The order matters: the value is stored first, then the stack is cut down to its
                // root, and then that root is replaced by the sign-in page, so no display page is
                // left beneath it.
                co_await SharedDB::instance().write(QStringLiteral("lastNavigate"), QStringLiteral("1"));
                navigator->popUntilRoot();
                co_await navigator->replace(routeTo(AuthPage{}));
              },
              lcDisplayCustomerScreen(), QStringLiteral("CustomerScreen"), QStringLiteral("exit"));
        };
        // Made last because its constructor adds the first event; by now the bloc is noted as open
        // and its messages are connected.
        return std::make_unique<CustomerScreenController>(std::move(s));
      }));
}

QUrl customerScreenSettingsSource() {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/CustomerScreen/CustomerScreenSettingsPage.qml"));
}

// Builds the controller behind the settings page. As on the display, the pairing object is
// captured as a raw pointer and must outlive the page, while the use cases are shared.
std::unique_ptr<QObject> makeCustomerScreenSettingsPage(ScreenPorts& ports) {
  CustomerScreenSettingsController::Services s;
  CustomerScreenUtils* pairing = &ports.settings().customerScreen;
  s.pairedPos = [pairing] { return pairing->pairedPos(); };
  s.connect = [pairing](QString wpid) { return pairing->connectWorkplaceToCustomerScreen(std::move(wpid)); };
  std::shared_ptr<TWorkplacesOperations> workplaces = ports.use<TWorkplacesOperations>();
  s.workplaces = [workplaces] { return workplaces->getWorkplacesForCustomerScreen(); };
  // Passes on the lookup and not a host found now.
  s.dialogHost = ports.dialogHostLookup();
  s.appearance = ports.machine<AppearanceSettingsBloc>(ScreenPorts::Scope::device);
  s.pairedDisplay = [pairing] { return pairing->pairedCustomerScreen(); };
  // Looks the name up among the locally stored workplaces; an id that is not there gives nullopt,
  // which differs from a workplace with an empty name.
  s.workplaceName = [workplaces](QString wpid) -> QCoro::Task<std::optional<QString>> {
    const std::optional<TWorkplace> found = co_await workplaces->getLocalWorkplaceById(std::move(wpid));
    if (!found) co_return std::nullopt;
    co_return found->name;
  };
  std::shared_ptr<GetLocalSettings> settings = ports.use<GetLocalSettings>();
  s.displayRow = [settings](QString wpid) -> QCoro::Task<std::optional<CBaseConfig>> {
    // This setting is read for the given workplace id, while the PIN screen's row above is read
    // without one.
    co_return co_await settings->getSettingByNameConfig(QStringLiteral("interface.customer_screen"), wpid);
  };
  return std::make_unique<CustomerScreenSettingsController>(std::move(s));
}
