#pragma once

#include <functional>
#include <memory>

#include "display/printouts/printouts_bloc.h"
#include "domain/navigation/screen_routes.h"

class DateFormatUtils;
class Navigator;
class TimeFormatUtils;

// What the printouts screen is built from; the shell fills it once.
struct PrintoutsScreenServices {
  Navigator* navigator = nullptr;
  // Keeps the print jobs' state machine for the device (it outlives the
  // screen), made from `machine` when first asked for.
  MachineHolder<PrintoutsBloc> hold;
  std::function<PrintoutsBloc::Services()> machine;
  // The sales point's date and time patterns of the jobs' times; the
  // defaults without them.
  const DateFormatUtils* dateFormat = nullptr;
  const TimeFormatUtils* timeFormat = nullptr;
};

void registerPrintoutsScreens(ScreenRoutes& routes, PrintoutsScreenServices services);
