#pragma once

#include <functional>
#include <memory>

#include "domain/auth_pin/auth_pin_bloc.h"
#include "display/pin/auth_pin_screen_controller.h"
#include "domain/navigation/screen_routes.h"

// What the PIN screen is built from; the shell fills it once.
struct PinScreenServices {
  // The device's one PIN sign-in machine.
  std::function<std::shared_ptr<AuthPinBloc>()> machine;
  // What each opening of the page is made from.
  std::function<AuthPinScreenController::Services()> page;
};

// The PIN screen "/pin".
void registerPinScreens(ScreenRoutes& routes, PinScreenServices services);
