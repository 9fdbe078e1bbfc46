#include "app/gui/screen_controllers.h"

#include "app/gui/interface_state.h"
#include "app/gui/reciept_options_shell.h"
#include "app/gui/shell_terminal_flow.h"
#include "app/registry/register_print_services.h"
#include "app/registry/register_terminal_services.h"
#include "app/registry/service_registry.h"
#include "app/router/route_types.h"
#include "app/state/bloc_utils.h"
#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "core/navigation/navigator.h"
#include "data/db/shared_db.h"
#include "display/logs/details_controller.h"
#include "display/logs/logs_bloc.h"
#include "display/logs/logs_controller.h"
#include "display/poslink_test/poslink_test_controller.h"
#include "display/printouts/printouts_bloc.h"
#include "display/printouts/printouts_controller.h"
#include "display/terminal/terminal_screen_controller.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/order/order_bloc.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/settings/interface_settings.h"
#include "domain/settings/time_format_utils.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "hardware/terminal/poslink_test_operations.h"
#include "ui_kit/status/custom_status_screen_controller.h"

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

// What the terminal screen reads of the settings when it opens.
static TerminalScreenSettings terminalScreenSettings() {
  TerminalScreenSettings s;
  const Json& order = InterfaceSettings::instance().orderSettings();
  const auto option = [&](const char* key) {
    return receiptPrintOptionByName(order.is_object() && order.contains(key) ? json::textForm(order.at(key))
                                                                            : QString());
  };
  s.merchantCopy = option("print.merchant_copy");
  s.customerCopy = option("print.customer_copy");
  s.cardPaymentType = SharedDB::instance().read(QStringLiteral("slipid")).value_or(QString());
  s.withCustomerDisplay = DeviceUtils::instance().isCustomerDisplay ||
                          !CustomerScreenUtils::instance().pairedCustomerScreen().isEmpty();
  return s;
}

ScreenControllers::ScreenControllers(ServiceRegistry& registry, Navigator& navigator, ShellTerminalFlow* terminalFlow)
    : registry_(registry), navigator_(navigator), terminalFlow_(terminalFlow) {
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
    TerminalScreenController::Services services{terminalFlow_->screenShell(), terminalScreenSettings(), nullptr};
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

std::unique_ptr<QObject> ScreenControllers::create(const QString& screen, const QVariantMap& arguments) {
  const auto factory = factories_.find(screen);
  if (factory == factories_.end()) return nullptr;
  return factory->second(arguments);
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
