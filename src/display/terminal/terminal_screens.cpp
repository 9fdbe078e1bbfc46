#include "display/terminal/terminal_screens.h"

#include "display/terminal/instant_funding_prompt.h"
#include "display/terminal/terminal_payment_entry.h"
#include "display/terminal/terminal_qr_dialog.h"
#include "display/terminal/terminal_screen_controller.h"
#include "display/terminal/terminal_screen_flow.h"
#include "domain/navigation/payment_routes.h"

TerminalPayments makeTerminalPayments(const TerminalScreenServices& services) {
  auto flow = std::make_shared<TerminalScreenFlow>(*services.navigator, services.dialogs, services.exits);
  return {std::make_shared<TerminalPaymentEntry>(services.paymentDevices, flow), flow};
}

void registerTerminalScreens(ScreenRoutes& routes, TerminalScreenServices services, TerminalPayments payments) {
  routes.add(screenRoute<TerminalRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Terminal/TerminalScreen.qml", RecordRule::fromPath, {},
      [flow = payments.flow, bloc = services.bloc, settings = services.settings](
          const TerminalRouteArgs& request) -> std::unique_ptr<QObject> {
        // A page reached by its path carries no request; one shown again has run its request.
        if (!request.paymentData && !request.reportData) return nullptr;
        if (!flow->firstShowing()) return nullptr;
        TerminalScreenController::Services screen{flow->screenShell(), settings(), nullptr};
        return std::make_unique<TerminalScreenController>(bloc(), request, std::move(screen));
      }));
}

TerminalProviderDialogs terminalProviderDialogs(KitDialogHostLookup host) {
  return {std::make_shared<OverlayQrPaymentDialog>(host), std::make_shared<OverlayInstantFundingDialog>(host)};
}
