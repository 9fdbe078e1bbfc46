/*
 * Registers the route that opens the Vantor menu and reads the two flags its callers send. When
 * the page is built, the header flag goes into the request for facts, the server flag is written
 * into the facts that come back, and the controller made from them is returned with its position
 * load already spawned.
 */
#include "display/drawer/vantor_menu_screen/vantor_menu_screens.h"

#include "core/async/guarded.h"
#include "display/drawer/drawer_logging.h"

namespace {

// A part's flag as its caller gave it: {"flag": true}, or a bare true.
bool vantorMenuPartFlag(const Json& part) {
  if (part.is_boolean()) return part.get<bool>();
  return part.is_object() && part.value("flag", false) == true;
}

}  // namespace

bool vantorMenuHeaderFlag(const VantorMenuEmployeeRouteArgs& args) {
  return vantorMenuPartFlag(args.header);
}

bool vantorMenuServerFlag(const VantorMenuEmployeeRouteArgs& args) {
  return vantorMenuPartFlag(args.server);
}

void registerVantorMenuScreens(ScreenRoutes& routes, VantorMenuScreenServices services) {
  routes.add(screenRoute<VantorMenuEmployeeRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Drawer/vantor_menu_screen/VantorMenuScreen.qml", RecordRule::required, {},
      [services](const VantorMenuEmployeeRouteArgs& args) {
        VantorMenuController::Facts facts = services.facts(vantorMenuHeaderFlag(args));
        // Set after the call, so the caller's flag replaces whatever value the facts came with.
        facts.workModeSignedIn = vantorMenuServerFlag(args);
        auto controller =
            std::make_unique<VantorMenuController>(std::move(facts), services.services(), args.fromLogin);
        VantorMenuController* shown = controller.get();
        spawnGuarded([shown] { return shown->loadPosition(); }, lcDisplayDrawer(),
                     QStringLiteral("VantorMenuEmployeeScreen"), QStringLiteral("loadPosition"));
        return controller;
      }));
}
