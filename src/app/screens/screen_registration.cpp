#include "app/screens/screen_registration.h"

#include "app/gui/interface_state.h"
#include "app/gui/shell_payment_dialogs.h"
#include "app/registry/order_out_api.h"
#include "app/registry/register_print_services.h"
#include "app/registry/register_terminal_services.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "app/screens/checkout_terminal_entry.h"
#include "app/screens/order_screen_reload.h"
#include "app/screens/reciept_options_shell.h"
#include "app/screens/shell_terminal_flow.h"
#include "app/state/bloc_utils.h"
#include "core/money/decimal_extension.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository.h"
#include "display/checkout/checkout_screens.h"
#include "display/checkout/quick_checkout_dialogs.h"
#include "display/logs/logs_screens.h"
#include "display/poslink_test/poslink_test_screens.h"
#include "display/printouts/printouts_screens.h"
#include "display/reciept_options/reciept_options_screens.h"
#include "display/terminal/terminal_screens.h"
#include "domain/payment/terminal_bloc.h"
#include "display/tips/order_tips_repository.h"
#include "display/tips/tips_screens.h"
#include "domain/checkout/checkout_functions.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_math.h"
#include "domain/order/order_rights_gate.h"
#include "domain/rights/access_pin_utils.h"
#include "domain/settings/order_info.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/create_order_for_orderout.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "hardware/terminal/poslink_test_operations.h"
#include "ui_kit/status/custom_status_route.h"
#include "ui_kit/status/custom_status_screen_controller.h"


namespace {

AppInterface edition() { return InterfaceState::instance().edition(); }

// Whether the checkout's current order already holds the guest's signature.
bool checkoutOrderHasSignature() {
  const auto engine = BlocUtils::field<NewOrderCheckoutBloc>();
  if (!engine) return false;
  for (const RTableDetail& row : engine->state().rTableDetails) {
    if (row.key_name == QLatin1String("payment.signature")) return true;
  }
  return false;
}

void registerStatusScreen(AppRouter& router) {
  Navigator* navigator = &router.navigator();
  router.add(screenRoute<CustomStatusRouteArgs>(
      "qrc:/qt/qml/Velmar/UiKit/CustomStatusScreen.qml", RecordRule::required, {},
      [navigator](const CustomStatusRouteArgs& args) {
        CustomStatusScreenController::Actions actions;
        actions.reloadOrder = [] { BlocUtils::field<OrderBloc>()->add(OrderEventReloaded{}); };
        actions.reloadCheckout = [] { BlocUtils::field<NewOrderCheckoutBloc>()->add(ReloadEvent{}); };
        actions.back = [navigator] { navigator->pop(); };
        return std::make_unique<CustomStatusScreenController>(args.status, args.data.value_or(QString()), edition(),
                                                              actions);
      }));
}

CheckoutScreenServices checkoutServices(ServiceRegistry& registry, Navigator& navigator,
                                        std::shared_ptr<CheckoutTerminal> terminal) {
  CheckoutScreenServices s;
  s.navigator = &navigator;
  s.engine = [] { return BlocUtils::field<NewOrderCheckoutBloc>(); };
  s.terminal = terminal;
  s.dialogs = std::make_shared<QuickCheckoutDialogs>(&ShellPaymentDialogs::current);
  s.allows = [](const ApplicationRightModel& right) {
    return AccessPinUtils::instance().showAccessToFeatureDialog(RightRefs{&right});
  };
  s.quickCash = [&registry](double amount) -> QCoro::Task<std::vector<double>> {
    if (!registry.isRegistered<GetLocalSettings>()) co_return std::vector<double>{};
    co_return co_await CheckoutFunctions::getQuickCashListTest(*registry.get<GetLocalSettings>(), amount);
  };
  s.edition = edition;
  s.formatPrice = [](double amount) { return DecimalExtension::correctWithMark(amount); };
  s.reloadOrder = [](QString orderId) { reloadOrderScreen(orderId); };
  s.partRefund = [&registry, terminal] {
    PartRefundBloc::Services p;
    p.getOrders = registry.get<GetRemoteOrders>();
    p.getOrder = registry.get<GetRemoteOrder>();
    p.createOrder = registry.get<CreateRemoteOrder>();
    p.updateOrder = registry.get<UpdateRemoteOrder>();
    p.taxes = registry.get<TaxesAndFeesOperations>();
    p.paymentTypes = registry.get<TypesOfPaymentsOperations>();
    p.orderMath = registry.get<OrderMath>();
    p.rights = registry.get<OrderRightsGate>();
    p.terminal = terminal;
    p.cashId = [] { return SharedDB::instance().read(QStringLiteral("cashid")).value_or(QString()); };
    p.newId = [] { return OldUtils::getUniqueID(); };
    return p;
  };
  return s;
}

TipsScreenServices tipsServices(ServiceRegistry& registry, Navigator& navigator,
                                std::shared_ptr<CheckoutTerminal> terminal) {
  TipsScreenServices s;
  s.navigator = &navigator;
  s.terminal = std::move(terminal);
  s.bloc = [&registry] {
    OrderTipsBloc::Services b;
    b.repository = std::make_shared<OrderTipsRepositoryImpl>(
        registry.get<GetLocalTips>(), registry.get<UpdateRemoteOrder>(), registry.get<DBRepository>());
    b.paymentDevices = registry.get<GetPaymentDevices>();
    b.orderOut = std::make_shared<OrderOutApi>(registry.get<CreateOrderForOrderout>(), QStringLiteral("OrderTipsBloc"));
    b.client = clientLookup();
    b.orderoutId = [] { return OrderInfo::instance().orderoutId; };
    return b;
  };
  s.edition = edition;
  s.autoPrint = [] { return OrderInfo::instance().autoPrintCheck; };
  s.orderHasSignature = checkoutOrderHasSignature;
  s.readAskSignature = [&registry]() -> QCoro::Task<bool> {
    if (!registry.isRegistered<GetLocalSettings>()) co_return false;
    const QString value = co_await registry.get<GetLocalSettings>()->getSettingByName(QStringLiteral("tip_ask_signature"));
    co_return value == QLatin1String("1") || value == QLatin1String("true");
  };
  return s;
}

}  // namespace

void registerScreens(AppRouter& router, ServiceRegistry& registry, ShellTerminalFlow* terminalFlow) {
  Navigator& navigator = router.navigator();
  auto terminal = std::make_shared<CheckoutTerminalEntry>(registry);
  registerStatusScreen(router);
  registerCheckoutScreens(router, checkoutServices(registry, navigator, terminal));
  registerTipsScreens(router, tipsServices(registry, navigator, terminal));
  registerRecieptOptionsScreens(router, recieptOptionsScreenServices(registry));
  TerminalScreenServices terminalServices;
  terminalServices.bloc = [&registry] {
    if (!registry.isRegistered<TerminalBloc>()) {
      registry.registerFactory<TerminalBloc>([] { return std::make_shared<TerminalBloc>(terminalBlocServices()); });
    }
    return BlocUtils::field<TerminalBloc>(BlocUtils::Scope::device);
  };
  terminalServices.takeRequest = [terminalFlow]() -> std::optional<TerminalScreenRequest> {
    if (!terminalFlow) return std::nullopt;
    return terminalFlow->takePending();
  };
  terminalServices.shell = [terminalFlow] { return terminalFlow->screenShell(); };
  terminalServices.settings = [] { return ShellTerminalFlow::screenSettings(); };
  registerTerminalScreens(router, std::move(terminalServices));
  registerLogsScreens(router, {&navigator, [&registry] { return registry.get<GetLocalZLogs>(); }});
  registerPrintoutsScreens(router, {&navigator, [&registry] {
                                      if (!registry.isRegistered<PrintoutsBloc>()) {
                                        registry.registerFactory<PrintoutsBloc>(
                                            [] { return std::make_shared<PrintoutsBloc>(printoutsBlocServices()); });
                                      }
                                      return BlocUtils::field<PrintoutsBloc>(BlocUtils::Scope::device);
                                    }});
  registerPosLinkTestScreens(router, {[&registry] { return registry.get<PosLinkTestOperations>(); }});
}
