#pragma once

#include <functional>
#include <memory>

#include "display/clock_time/clock_time_bloc.h"
#include "domain/navigation/screen_routes.h"

// What the clock-time feature is built from; the shell fills it once.
struct ClockTimeScreenServices {
  // Keeps the clock-time machine for the device: the sign-in, the clock-time
  // screens and the drawers share it, and it outlives each of them.
  MachineHolder<ClockTimeBloc> hold;
  std::function<ClockTimeBloc::Services()> machine;
};

// The machine the whole application shares, made at the first call.
using ClockTimeMachine = std::function<std::shared_ptr<ClockTimeBloc>()>;

// The clock-time pages (none yet); answers the shared machine.
ClockTimeMachine registerClockTimeScreens(ScreenRoutes& routes, ClockTimeScreenServices services);
