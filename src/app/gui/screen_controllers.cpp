#include "app/gui/screen_controllers.h"

#include "app/gui/interface_state.h"
#include "app/gui/reciept_options_shell.h"
#include "app/registry/service_registry.h"
#include "app/router/route_types.h"
#include "app/state/bloc_utils.h"
#include "core/navigation/navigator.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/order/order_bloc.h"
#include "ui_kit/status/custom_status_screen_controller.h"
#include "display/logs/details_controller.h"
#include "display/logs/logs_bloc.h"
#include "display/logs/logs_controller.h"
#include "display/poslink_test/poslink_test_controller.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "hardware/terminal/poslink_test_operations.h"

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

ScreenControllers::ScreenControllers(ServiceRegistry& registry, Navigator& navigator)
    : registry_(registry), navigator_(navigator) {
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
