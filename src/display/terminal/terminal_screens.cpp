#include "display/terminal/terminal_screens.h"

#include "core/json/json.h"
#include "data/repositories/settings_repository.h"
#include "data/db/shared_db.h"
#include "display/terminal/instant_funding_prompt.h"
#include "display/terminal/terminal_payment_entry.h"
#include "display/terminal/terminal_qr_dialog.h"
#include "display/terminal/terminal_screen_controller.h"
#include "display/terminal/terminal_screen_flow.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/navigation/terminal_routes.h"
#include "domain/payment/terminal_bloc.h"
#include "domain/settings/app_settings.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/settings/interface_settings.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "hardware/printing/receipts/receipt_payment.h"
#include "hardware/printing/receipts/receipt_payment_maker.h"

namespace {

NavigatorTerminalScreenShell::Hooks terminalExits(ScreenPorts& ports, TerminalNoReceipt noReceipt) {
  NavigatorTerminalScreenShell::Hooks hooks;
  hooks.reloadCheckout = [&ports](QString orderId) {
    LoadEvent load;
    load.orderId = orderId;
    load.showLoading = true;
    ports.machine<NewOrderCheckoutBloc>()->add(load);
  };
  hooks.noReceipt = [noReceipt = std::move(noReceipt)](NavigateTo navigateTo, AOrder order) {
    if (noReceipt) noReceipt(navigateTo, std::move(order));
  };
  hooks.printCopy = [&ports](AOrder order, bool customerCopy) -> QCoro::Task<> {
    ReceiptPaymentArgs args;
    args.orderId = order.dOrder.id;
    if (!order.tOrderPriceTypes.empty()) args.payment = order.tOrderPriceTypes.back();
    std::shared_ptr<ReceiptPayment> receipt = ports.use<ReceiptPaymentMaker>()->make(args);
    co_await receipt->handleMerchantCustomerCopy(customerCopy);
  };
  hooks.askAccess = [&ports](RightRefs rights) -> QCoro::Task<bool> {
    co_return co_await ports.allows(std::move(rights));
  };
  hooks.showFailure = [&ports](QString text) { ports.showMessage(QString(), text); };
  return hooks;
}

}  // namespace

TerminalPayments makeTerminalPayments(const TerminalScreenServices& services) {
  auto flow = std::make_shared<TerminalScreenFlow>(*services.navigator, services.dialogs, services.exits);
  return {std::make_shared<TerminalPaymentEntry>(services.paymentDevices, flow), flow};
}

void registerTerminalScreens(ScreenRoutes& routes, TerminalScreenServices services,
                             TerminalPayments payments) {
  routes.add(screenRoute<TerminalRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Terminal/TerminalScreen.qml", RecordRule::fromPath, {},
      [flow = payments.flow, bloc = services.bloc, settings = services.settings,
       orderSettings = services.orderSettings](const TerminalRouteArgs& request) -> std::unique_ptr<QObject> {
        // A page reached by its path carries no request; one shown again has run its request.
        if (!request.paymentData && !request.reportData) return nullptr;
        if (!flow->firstShowing()) return nullptr;
        TerminalScreenController::Services screen{flow->screenShell(), settings(), nullptr};
        screen.orderSettings = orderSettings;
        auto controller = std::make_unique<TerminalScreenController>(bloc(), request, std::move(screen));
        // The screen opens on its request: the run starts here, not from its page.
        controller->start();
        return controller;
      }));
}

TerminalProviderDialogs terminalProviderDialogs(KitDialogHostLookup host) {
  return {std::make_shared<OverlayQrPaymentDialog>(host),
          std::make_shared<OverlayInstantFundingDialog>(host)};
}

TerminalScreenServices terminalScreenServices(ScreenPorts& ports, TerminalNoReceipt noReceipt) {
  TerminalScreenServices s;
  s.navigator = &ports.navigator();
  s.dialogs = ports.dialogHostLookup();
  s.bloc = [&ports] { return ports.machine<TerminalBloc>(ScreenPorts::Scope::device); };
  s.paymentDevices = [&ports] { return ports.use<GetPaymentDevices>(); };
  s.settings = [&ports] { return terminalScreenSettings(ports); };
  s.orderSettings = [&ports]() -> QCoro::Task<std::shared_ptr<SettingsOrder>> {
    if (!ports.offers<SettingsRepository>()) co_return std::shared_ptr<SettingsOrder>();
    co_return co_await TerminalScreenController::readOrderSettings(ports.use<SettingsRepository>());
  };
  s.exits = terminalExits(ports, std::move(noReceipt));
  return s;
}

TerminalPayments makeTerminalPayments(ScreenPorts& ports, TerminalNoReceipt noReceipt) {
  return makeTerminalPayments(terminalScreenServices(ports, std::move(noReceipt)));
}

void registerTerminalScreens(ScreenRoutes& routes, ScreenPorts& ports, TerminalNoReceipt noReceipt,
                             TerminalPayments payments) {
  registerTerminalScreens(routes, terminalScreenServices(ports, std::move(noReceipt)), std::move(payments));
}

TerminalScreenSettings terminalScreenSettings(ScreenPorts& ports) {
  TerminalScreenSettings s;
  const SettingHolders holders = ports.settings();
  const Json& order = holders.interface.orderSettings();
  const auto option = [&](const char* key) {
    return receiptPrintOptionByName(order.is_object() && order.contains(key) ? json::textForm(order.at(key))
                                                                             : QString());
  };
  s.merchantCopy = option("print.merchant_copy");
  s.customerCopy = option("print.customer_copy");
  s.cardPaymentType = SharedDB::instance().read(QStringLiteral("slipid")).value_or(QString());
  s.yorvEdition = ports.edition().checkout.receipt == EditionReceipt::yorvReceipt;
  s.withCustomerDisplay =
      ports.device().isCustomerDisplay || !holders.customerScreen.pairedCustomerScreen().isEmpty();
  return s;
}
