/*
 * Attaches the price checker's page to its route, with a factory that fills the controller's
 * services from the application's ports. The lookup, the clock and the exit code are set for every
 * edition; the menu and its PIN question only where the edition has that menu. The lambdas hold
 * `ports` by reference, so it must outlive the routes and the controllers made from them.
 */
#include "display/inventory/price_checker/price_checker_screens.h"

#include "core/async/guarded.h"
#include "core/layout/edition/edition.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository.h"
#include "data/sources/remote/remote_db.h"
#include "display/inventory/inventory_logging.h"
#include "display/inventory/price_checker/price_checker_controller.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "domain/navigation/inventory_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/work_routes.h"

namespace {

// The code that leaves the price checker: a terminal setting, with a
// default for terminals that set none.
const QString kPriceCheckerExitCodeKey = QStringLiteral("price_checker_exit_code");
const QString kPriceCheckerDefaultExitCode = QStringLiteral("73914");

// The setting is read on every try, so a change counts at once. An absent and an empty setting
// both fall back to the default, and the comparison is exact, spaces included.
bool priceCheckerExitCodeMatches(const QString& typed) {
  QString code = SharedDB::instance().read(kPriceCheckerExitCodeKey).value_or(QString());
  if (code.isEmpty()) code = kPriceCheckerDefaultExitCode;
  return typed == code;
}

}  // namespace

void registerPriceCheckerScreen(ScreenRoutes& routes, ScreenPorts& ports) {
  routes.attach(screenRoute<PriceCheckerPage>(
      "qrc:/qt/qml/Velmar/Display/Inventory/price_checker/PriceCheckerScreen.qml", RecordRule::required, {},
      [&ports] {
        PriceCheckerController::Services s;
        s.endpoint = [] { return RemoteDB::setEndpoint(); };
        std::shared_ptr<DBRepository> repository = ports.use<DBRepository>();
        // The lambda shares ownership of the repository, which keeps it alive for as long as the
        // controller can ask.
        s.report = [repository](QString query) { return repository->getReport(std::move(query)); };
        // A shared pointer with an empty owner: it points at the ports' clock but never deletes
        // it. It is not null, so the controller does not replace it with its own default.
        s.clock = std::shared_ptr<Clock>(std::shared_ptr<void>(), &ports.clock());
        s.exitCodeMatches = priceCheckerExitCodeMatches;
        s.popToAuthPin = [&ports] { return ports.popToAuthPin(); };
        // Both functions are set together because the controller does nothing on the menu button
        // unless it has both; `openMenu` alone also decides whether the button is shown.
        if (ports.edition().menu == EditionMenu::vantorMenu) {
          // A customer at the station must not reach the menu of whoever
          // opened it: the menu asks for the PIN of someone who may open it.
          s.askStaffPin = [&ports] {
            AccessPinOptions options;
            options.askPassowrd = true;
            return ports.accessPin().showAccessToFeatureDialog({&ApplicationRights::posInterfaceDelivery},
                                                               std::move(options));
          };
          s.openMenu = [&ports] {
            const VantorMenuEmployeeRouteArgs menu = VantorMenuEmployeeRouteArgs::withParts(true, false);
            spawnGuarded([&ports, menu]() -> QCoro::Task<> { co_await ports.navigator().replace(routeTo(menu)); },
                         lcDisplayInventory(), QStringLiteral("PriceCheckerScreen"), QStringLiteral("menu"));
          };
        }
        return std::make_unique<PriceCheckerController>(std::move(s));
      }));
}
