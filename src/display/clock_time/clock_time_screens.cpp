#include "display/clock_time/clock_time_screens.h"

#include "display/clock_time/clock_time_screen_controller.h"
#include "display/clock_time/time_cards_controller.h"
#include "domain/navigation/work_routes.h"

ClockTimeMachine registerClockTimeScreens(ScreenRoutes& routes, ClockTimeScreenServices services) {
  const MachineHolder<ClockTimeBloc> hold = services.hold;
  const std::function<ClockTimeBloc::Services()> machine = services.machine;
  const ClockTimeMachine shared = [hold, machine] {
    return hold([machine] { return std::make_shared<ClockTimeBloc>(machine()); });
  };
  routes.add(screenRoute<ClockTimeRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/ClockTime/ClockTimeScreen.qml", RecordRule::required, {},
      [shared, services](const ClockTimeRouteArgs&) {
        ClockTimeScreenController::Services s;
        s.bloc = shared();
        s.navigator = services.navigator;
        s.drawer = services.drawer ? services.drawer() : nullptr;
        s.dialogHost = services.dialogHost;
        s.edition = services.edition ? services.edition() : mainEdition();
        s.exitToPin = services.exitToPin;
        s.openVantorMenu = services.openVantorMenu;
        return std::make_unique<ClockTimeScreenController>(std::move(s));
      }));
  routes.add(screenRoute<TimeCardsPage>("qrc:/qt/qml/Velmar/Display/ClockTime/TimeCardsScreen.qml",
                                        RecordRule::fromPath, {},
                                        [shared, navigator = services.navigator] {
                                          return std::make_unique<TimeCardsController>(shared(), navigator);
                                        }));
  return shared;
}
