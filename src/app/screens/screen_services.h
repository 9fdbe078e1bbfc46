#pragma once

#include <memory>

#include "display/auth/auth_screens.h"
#include "display/clock_time/clock_time_screens.h"
#include "domain/auth_pin/auth_pin_bloc.h"
#include "display/pin/auth_pin_screens.h"

class AppRouter;
class CheckoutTerminal;
class Navigator;
class ServiceRegistry;

// What each feature's screens are built from in the terminal: the use cases
// of `registry` and the application-wide state machines, looked up when a
// screen opens (the root view exists before start-up registers the use
// cases), and `navigator` for their navigations. registerScreens hands them
// to the features.

// What the sign-in reaches of the terminal; its states move `router`'s
// whole stack.
AuthLinks authLinks(ServiceRegistry& registry, AppRouter& router);
// The sign-in's services over the ports of `router` and those links.
AuthScreenServices authScreenServices(ServiceRegistry& registry, AppRouter& router);
// What the PIN sign-in machine is made from, but for where the router stands.
AuthPinBloc::Services authPinMachineServices(ServiceRegistry& registry);
// What its synchronisation runs: the registered use cases, each looked up
// when it runs, the work loop's timers and the setting holders.
AuthPinBloc::Sync authPinSyncServices(ServiceRegistry& registry);
// What the PIN screen reaches of the terminal: its "Back" signs the
// terminal out through `auth`.
PinScreenLinks pinScreenLinks(ServiceRegistry& registry, AppRouter& router, AuthMachine auth);
// The clock-time machine of the device, made at its first read from the
// registry's use cases and the setting holders.
void registerClockTimeMachine(ServiceRegistry& registry);

