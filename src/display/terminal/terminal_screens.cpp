#include "display/terminal/terminal_screens.h"

#include "display/terminal/terminal_screen_controller.h"
#include "domain/navigation/payment_routes.h"

void registerTerminalScreens(ScreenRoutes& routes, TerminalScreenServices services) {
  routes.add(screenRoute<TerminalRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Terminal/TerminalScreen.qml", RecordRule::fromPath, {},
      [services = std::move(services)](const TerminalRouteArgs&) -> std::unique_ptr<QObject> {
        // Opened only through the terminal payment entry, which leaves its request.
        std::optional<TerminalScreenRequest> request = services.takeRequest();
        if (!request) return nullptr;
        TerminalScreenController::Services screen{services.shell(), services.settings(), nullptr};
        return std::make_unique<TerminalScreenController>(services.bloc(), std::move(*request), std::move(screen));
      }));
}
