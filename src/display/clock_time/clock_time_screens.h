#pragma once

#include <functional>
#include <memory>

#include "core/layout/edition/edition.h"
#include "domain/clock_time/clock_time_bloc.h"
#include "domain/navigation/screen_routes.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class Navigator;
class SideDrawer;

// What the clock-time feature is built from; the shell fills it once.
struct ClockTimeScreenServices {
  // Keeps the clock-time machine for the device: the sign-in, the clock-time
  // screens and the drawers share it, and it outlives each of them.
  MachineHolder<ClockTimeBloc> hold;
  std::function<ClockTimeBloc::Services()> machine;
  Navigator* navigator = nullptr;
  // The side drawer of the root view of the moment, or null.
  std::function<SideDrawer*()> drawer;
  KitDialogHostLookup dialogHost;
  EditionLookup edition;
  // Back to the employee PIN screen.
  std::function<void()> exitToPin;
  // The Vantor employee menu (the Tovel app bar's menu button).
  std::function<void()> openVantorMenu;
};

// The machine the whole application shares, made at the first call.
using ClockTimeMachine = std::function<std::shared_ptr<ClockTimeBloc>()>;

// The clock-time screen ("/clock-time") and the time cards
// ("/clock-time/time-cards"), neither guarded by a right; answers the shared
// machine.
ClockTimeMachine registerClockTimeScreens(ScreenRoutes& routes, ClockTimeScreenServices services);
