/*
 * Adds the routes of the clock-time screen and the time cards, each with a factory that builds the
 * controller from the ports. Both factories and the caller use the same lookup of the
 * device-scoped ClockTimeBloc, so they work on one machine and its state.
 */
#include "display/clock_time/clock_time_screens.h"

#include "core/async/guarded.h"
#include "display/clock_time/clock_time_screen_controller.h"
#include "display/clock_time/time_cards_controller.h"
#include "domain/clock_time/clock_time_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/work_routes.h"

ClockTimeMachine registerClockTimeScreens(ScreenRoutes& routes, ScreenPorts& ports,
                                          std::shared_ptr<WaiterReportViews> waiterReport) {
  // Holds `ports` by reference, as the factories below do, so `ports` must outlive the routes and
  // the returned function. Nothing is looked up until the function is called.
  const ClockTimeMachine shared = [&ports] {
    return ports.machine<ClockTimeBloc>(ScreenPorts::Scope::device);
  };
  routes.add(screenRoute<ClockTimeRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/ClockTime/ClockTimeScreen.qml", RecordRule::required, {},
      [shared, &ports, waiterReport](const ClockTimeRouteArgs&) {
        ClockTimeScreenController::Services s;
        s.waiterReport = waiterReport;
        s.bloc = shared();
        s.navigator = &ports.navigator();
        s.drawer = ports.sideDrawer();
        s.dialogHost = ports.dialogHostLookup();
        // Read when the factory runs, not at registration, so a screen gets the edition of that
        // moment.
        s.edition = ports.edition();
        s.exitToPin = [&ports] {
          // The way back to the PIN is a task, while the controller's callback is a plain call, so
          // the task is started here under a guard that carries the log names.
          spawnGuarded([&ports] { return ports.popToAuthPin(); }, lcDisplayClockTime(),
                       QStringLiteral("ClockTimeScreen"), QStringLiteral("exit"));
        };
        s.openVantorMenu = [&ports] {
          VantorMenuEmployeeRouteArgs args = VantorMenuEmployeeRouteArgs::withParts(true, false);
          ports.navigator().replaceAll(std::move(args));
        };
        return std::make_unique<ClockTimeScreenController>(std::move(s));
      }));
  routes.add(screenRoute<TimeCardsPage>(
      "qrc:/qt/qml/Velmar/Display/ClockTime/TimeCardsScreen.qml", RecordRule::fromPath, {}, [shared, &ports] {
        // The time cards open from the reports' current status.
        return std::make_unique<TimeCardsController>(shared(), &ports.navigator(),
                                                     ports.edition().reports.alwaysDark);
      }));
  return shared;
}
