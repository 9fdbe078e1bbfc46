#include "display/clock_time/clock_time_screens.h"

ClockTimeMachine registerClockTimeScreens(ScreenRoutes&, ClockTimeScreenServices services) {
  const MachineHolder<ClockTimeBloc> hold = std::move(services.hold);
  const std::function<ClockTimeBloc::Services()> machine = std::move(services.machine);
  return [hold, machine] { return hold([machine] { return std::make_shared<ClockTimeBloc>(machine()); }); };
}
