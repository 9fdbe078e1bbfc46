#include "app/gui/screen_controllers.h"

#include "app/gui/checkout_terminal_entry.h"
#include "app/gui/interface_state.h"
#include "app/gui/order_screen_reload.h"
#include "app/gui/reciept_options_shell.h"
#include "app/gui/router_checkout_navigator.h"
#include "app/gui/shell_terminal_flow.h"
#include "app/registry/order_out_api.h"
#include "app/registry/register_print_services.h"
#include "app/registry/register_terminal_services.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "app/router/route_types.h"
#include "app/state/bloc_utils.h"
#include "core/formats/icu_date_format.h"
#include "core/money/decimal_extension.h"
#include "core/l10n/app_localizations.h"
#include "core/navigation/navigator.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository.h"
#include "domain/checkout/checkout_order_json.h"
#include "display/checkout/checkout_page_controller.h"
#include "display/checkout/quick_checkout_dialogs.h"
#include "display/checkout/order_checkout_screen_controller.h"
#include "display/checkout/order_refund_controller.h"
#include "display/checkout/part_refund_controller.h"
#include "display/logs/details_controller.h"
#include "display/logs/logs_bloc.h"
#include "display/logs/logs_controller.h"
#include "display/poslink_test/poslink_test_controller.h"
#include "display/printouts/printouts_bloc.h"
#include "display/printouts/printouts_controller.h"
#include "domain/payment/terminal_ports.h"
#include "display/terminal/terminal_screen_controller.h"
#include "display/tips/order_tips_controller.h"
#include "display/tips/order_tips_repository.h"
#include "domain/checkout/checkout_functions.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_math.h"
#include "domain/order/order_rights_gate.h"
#include "domain/rights/access_pin_utils.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/order_info.h"
#include "domain/settings/time_format_utils.h"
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
#include "ui_kit/status/custom_status_screen_controller.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

QString screenOf(const char* module, const char* file) {
  return QStringLiteral("qrc:/qt/qml/%1/%2").arg(QLatin1String(module), QLatin1String(file));
}

CustomStatusType statusOf(const QVariant& value) {
  const CustomStatusType all[] = {CustomStatusType::inProgress, CustomStatusType::warning, CustomStatusType::failure};
  for (CustomStatusType status : all) {
    if (value.toString() == QLatin1String(enumText(status))) return status;
  }
  return CustomStatusType::failure;
}

}  // namespace

ScreenControllers::ScreenControllers(ServiceRegistry& registry, Navigator& navigator, ShellTerminalFlow* terminalFlow,
                                     AppRouter* router)
    : registry_(registry), navigator_(navigator), terminalFlow_(terminalFlow) {
  if (router) addCheckoutScreens(*router);
  const char* logs = "Velmar/Display/Logs";
  factories_[screenOf(logs, "LogsScreen.qml")] = [this](const QVariantMap&) {
    return std::make_unique<LogsController>(logsBloc(), navigator_);
  };
  factories_[screenOf(logs, "DetailsScreen.qml")] = [this](const QVariantMap& arguments) {
    return std::make_unique<DetailsController>(arguments.value(QStringLiteral("text")).toString(),
                                               arguments.value(QStringLiteral("details")).toString(),
                                               arguments.value(QStringLiteral("stackTrace")).toString(), navigator_);
  };
  factories_[screenOf("Velmar/UiKit", "CustomStatusScreen.qml")] = [this](const QVariantMap& arguments) {
    CustomStatusScreenController::Actions actions;
    actions.reloadOrder = [] { BlocUtils::field<OrderBloc>()->add(OrderEventReloaded{}); };
    actions.reloadCheckout = [] { BlocUtils::field<NewOrderCheckoutBloc>()->add(ReloadEvent{}); };
    actions.back = [this] { navigator_.pop(); };
    return std::make_unique<CustomStatusScreenController>(statusOf(arguments.value(QStringLiteral("status"))),
                                                          arguments.value(QStringLiteral("data")).toString(),
                                                          InterfaceState::instance().edition(), actions);
  };
  factories_[screenOf("Velmar/Display/PosLinkTest", "TransactionScreen.qml")] = [this](const QVariantMap&) {
    return std::make_unique<PosLinkTestController>(registry_.get<PosLinkTestOperations>());
  };
  factories_[screenOf("Velmar/Display/RecieptOptions", "RecieptOptionsScreen.qml")] =
      [this](const QVariantMap& arguments) { return makeRecieptOptionsController(registry_, arguments); };
  factories_[screenOf("Velmar/Display/Terminal", "TerminalScreen.qml")] =
      [this](const QVariantMap&) -> std::unique_ptr<QObject> {
    if (!terminalFlow_) return nullptr;
    // Opened only through the terminal payment entry, which leaves its request.
    std::optional<TerminalScreenRequest> request = terminalFlow_->takePending();
    if (!request) return nullptr;
    TerminalScreenController::Services services{terminalFlow_->screenShell(), ShellTerminalFlow::screenSettings(), nullptr};
    return std::make_unique<TerminalScreenController>(terminalBloc(), std::move(*request), std::move(services));
  };
  factories_[screenOf("Velmar/Display/Printouts", "PrintoutScreen.qml")] = [this](const QVariantMap&) {
    const auto dateTime = [](const QDateTime& time) {
      const QString language = AppLocalizations::instance().language();
      return IcuDateFormat(DateFormatUtils::instance().dateFormat(), language).format(time) + u' ' +
             TimeFormatUtils::instance().timeFormatter().format(time);
    };
    Navigator* navigator = &navigator_;
    return std::make_unique<PrintoutsController>(printoutsBloc(), dateTime, [navigator] { navigator->pop(); });
  };
}

ScreenControllers::~ScreenControllers() = default;

namespace {

AOrder orderArgument(const QVariantMap& arguments, const char* key) {
  return CheckoutOrderJson::read(CheckoutOrderJson::fromVariant(arguments.value(QLatin1String(key))))
      .value_or(AOrder{});
}

NavigateTo navigateToArgument(const QVariantMap& arguments) {
  return static_cast<NavigateTo>(arguments.value(QStringLiteral("navigateTo")).toInt());
}

// Whether the checkout's current order already holds the guest's signature.
bool checkoutOrderHasSignature() {
  const auto engine = BlocUtils::field<NewOrderCheckoutBloc>();
  if (!engine) return false;
  for (const RTableDetail& row : engine->state().rTableDetails) {
    if (row.key_name == QLatin1String("payment.signature")) return true;
  }
  return false;
}

// The root view's page frame, which the checkout's dialogs cover.
QQuickItem* rootViewItem() {
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    auto* quick = qobject_cast<QQuickWindow*>(window);
    if (!quick) continue;
    // The root's items: QML made them, so dialogs can be made beside them.
    for (QQuickItem* item : quick->contentItem()->childItems()) {
      if (item->objectName() == QLatin1String("app")) return item;
    }
  }
  return nullptr;
}

}  // namespace

void ScreenControllers::addCheckoutScreens(AppRouter& router) {
  checkoutNavigator_ = std::make_unique<RouterCheckoutNavigator>(router);
  terminal_ = std::make_shared<CheckoutTerminalEntry>(registry_);
  checkoutDialogs_ = std::make_unique<QuickCheckoutDialogs>(rootViewItem);
  const char* tips = "Velmar/Display/Tips";
  factories_[screenOf(tips, "OrderTipsScreen.qml")] = [this](const QVariantMap& arguments) {
    OrderTipsController::Screen screen;
    screen.payment.order = orderArgument(arguments, "order");
    screen.payment.tOrderPriceTypeId = arguments.value(QStringLiteral("tOrderPriceTypeId")).toString();
    screen.payment.last = arguments.value(QStringLiteral("last")).toBool();
    screen.payment.navigateTo = navigateToArgument(arguments);
    screen.payment.needToShelterPrinting = arguments.value(QStringLiteral("needToShelterPrinting")).toBool();
    screen.isAdjust = arguments.value(QStringLiteral("isAdjust")).toBool();
    screen.isFromTransactions = arguments.value(QStringLiteral("isFromTransactions")).toBool();
    screen.autoPrint = OrderInfo::instance().autoPrintCheck;
    screen.edition = InterfaceState::instance().edition();
    screen.orderHasSignature = checkoutOrderHasSignature();
    if (registry_.isRegistered<GetLocalSettings>()) {
      screen.readAskSignature = [settings = registry_.get<GetLocalSettings>()]() -> QCoro::Task<bool> {
        const QString value = co_await settings->getSettingByName(QStringLiteral("tip_ask_signature"));
        co_return value == QLatin1String("1") || value == QLatin1String("true");
      };
    }
    OrderTipsBloc::Services services;
    services.repository = std::make_shared<OrderTipsRepositoryImpl>(
        registry_.get<GetLocalTips>(), registry_.get<UpdateRemoteOrder>(), registry_.get<DBRepository>());
    services.paymentDevices = registry_.get<GetPaymentDevices>();
    services.orderOut =
        std::make_shared<OrderOutApi>(registry_.get<CreateOrderForOrderout>(), QStringLiteral("OrderTipsBloc"));
    services.client = clientLookup();
    services.orderoutId = [] { return OrderInfo::instance().orderoutId; };
    auto bloc = std::make_shared<OrderTipsBloc>(services);
    return std::make_unique<OrderTipsController>(bloc, screen, *terminal_, *checkoutNavigator_);
  };
  const char* checkout = "Velmar/Display/Checkout";
  factories_[screenOf(checkout, "OrderCheckoutScreen.qml")] = [this](const QVariantMap& arguments) {
    OrderCheckoutScreenController::Page page;
    page.orderId = arguments.value(QStringLiteral("orderId")).toString();
    page.tableName = arguments.value(QStringLiteral("tableName")).toString();
    page.navigateTo = navigateToArgument(arguments);
    OrderCheckoutScreenController::Hooks hooks;
    hooks.reloadOrder = [](QString orderId) { reloadOrderScreen(orderId); };
    hooks.pop = [this] { navigator_.pop(); };
    hooks.edition = [] { return InterfaceState::instance().edition(); };
    auto engine = BlocUtils::field<NewOrderCheckoutBloc>();
    auto controller = std::make_unique<OrderCheckoutScreenController>(engine, page, hooks);
    CheckoutPageController::Services services;
    services.terminal = terminal_.get();
    services.dialogs = checkoutDialogs_.get();
    services.navigator = checkoutNavigator_.get();
    services.allows = [](const ApplicationRightModel& right) {
      return AccessPinUtils::instance().showAccessToFeatureDialog(RightRefs{&right});
    };
    if (registry_.isRegistered<GetLocalSettings>()) {
      services.quickCash = [settings = registry_.get<GetLocalSettings>()](double amount) {
        return CheckoutFunctions::getQuickCashListTest(*settings, amount);
      };
    }
    services.edition = [] { return InterfaceState::instance().edition(); };
    services.formatPrice = [](double amount) { return DecimalExtension::correctWithMark(amount); };
    controller->setPage(std::make_unique<CheckoutPageController>(engine, page.navigateTo, services));
    return controller;
  };
  factories_[screenOf(checkout, "OrderRefundScreen.qml")] = [this](const QVariantMap& arguments) {
    OrderRefundAmount::Args args;
    args.sum = arguments.value(QStringLiteral("sum")).toDouble();
    args.payment = TOrderPriceType::fromJson(
        CheckoutOrderJson::fromVariant(arguments.value(QStringLiteral("tOrderPriceType"))));
    args.isCard = arguments.value(QStringLiteral("isCard")).toBool();
    args.order = orderArgument(arguments, "order");
    args.navigateTo = navigateToArgument(arguments);
    const QVariantMap check = arguments.value(QStringLiteral("splitGuestModel")).toMap();
    if (!check.isEmpty()) {
      args.splitCheck = SplitCheck{};
      args.splitCheck->name = check.value(QStringLiteral("name")).toString();
      args.splitCheck->splitType = check.value(QStringLiteral("splitType")).toString();
    }
    return std::make_unique<OrderRefundController>(args, *terminal_);
  };
  factories_[screenOf(checkout, "PartRefundScreen.qml")] = [this](const QVariantMap& arguments) {
    return std::make_unique<PartRefundController>(partRefundBloc(), orderArgument(arguments, "order"));
  };
}

std::unique_ptr<QObject> ScreenControllers::create(const QString& screen, const QVariantMap& arguments) {
  const auto factory = factories_.find(screen);
  if (factory == factories_.end()) return nullptr;
  return factory->second(arguments);
}

std::shared_ptr<PartRefundBloc> ScreenControllers::partRefundBloc() {
  if (partRefundBloc_) return partRefundBloc_;
  PartRefundBloc::Services s;
  s.getOrders = registry_.get<GetRemoteOrders>();
  s.getOrder = registry_.get<GetRemoteOrder>();
  s.createOrder = registry_.get<CreateRemoteOrder>();
  s.updateOrder = registry_.get<UpdateRemoteOrder>();
  s.taxes = registry_.get<TaxesAndFeesOperations>();
  s.paymentTypes = registry_.get<TypesOfPaymentsOperations>();
  s.orderMath = registry_.get<OrderMath>();
  s.rights = registry_.get<OrderRightsGate>();
  s.terminal = terminal_;
  s.cashId = [] { return SharedDB::instance().read(QStringLiteral("cashid")).value_or(QString()); };
  s.newId = [] { return OldUtils::getUniqueID(); };
  partRefundBloc_ = std::make_shared<PartRefundBloc>(s);
  return partRefundBloc_;
}

std::shared_ptr<LogsBloc> ScreenControllers::logsBloc() {
  if (!logsBloc_) logsBloc_ = std::make_shared<LogsBloc>(registry_.get<GetLocalZLogs>());
  return logsBloc_;
}

std::shared_ptr<TerminalBloc> ScreenControllers::terminalBloc() {
  if (!registry_.isRegistered<TerminalBloc>()) {
    registry_.registerFactory<TerminalBloc>([] { return std::make_shared<TerminalBloc>(terminalBlocServices()); });
  }
  return BlocUtils::field<TerminalBloc>(BlocUtils::Scope::device);
}

std::shared_ptr<PrintoutsBloc> ScreenControllers::printoutsBloc() {
  if (!registry_.isRegistered<PrintoutsBloc>()) {
    registry_.registerFactory<PrintoutsBloc>([] { return std::make_shared<PrintoutsBloc>(printoutsBlocServices()); });
  }
  return BlocUtils::field<PrintoutsBloc>(BlocUtils::Scope::device);
}
