#pragma once

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "display/pin/auth_pin_screen_controller.h"
#include "display/screen_ports.h"
#include "domain/auth_pin/auth_pin_bloc.h"
#include "domain/navigation/screen_routes.h"

// What the PIN screen reaches of the other features, through the shell.
struct PinScreenLinks {
  // Signs the terminal out ("Back").
  std::function<void()> signOut;
  // The signed-in employee's language.
  std::function<QCoro::Task<>()> setEmployeeLocale;
  // The Velmar support dialog.
  std::function<void()> openSupport;
  // The server cannot be reached.
  std::function<bool()> serverAway;
};

// The PIN screen "/pin", over the device's one PIN sign-in machine, which
// the shell makes.
void registerPinScreens(ScreenRoutes& routes, ScreenPorts& ports, PinScreenLinks links);

// What each opening of the page is made from.
AuthPinScreenController::Services authPinPage(ScreenPorts& ports, const PinScreenLinks& links);
