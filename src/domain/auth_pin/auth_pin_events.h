#pragma once

#include <QString>

#include <variant>

#include "core/bloc/reset_events.h"
#include "domain/auth_pin/auth_pin_state.h"

struct EventPinSubmitted {
  AuthPinType type = AuthPinType::login;
  QString pin;
  bool openShift = false;
  bool reloadTables = false;
};
struct EventCheckPin {};
// The ordinary synchronisation; `showErrors` turns a failure into the error
// view instead of the idle PIN pad.
struct EventSynced {
  bool showErrors = false;
};
// Every reference table pulled afresh.
struct EventFullSynced {};
struct AuthPinInit {};
struct AuthPinReset {};
// AuthPinLogout (reset_events.h): a rejected token or a sign-out.
struct AuthPinApplyAppThemeEvent {};
struct AuthPinGetInitialState {};
// Accepted and without effect: the devices and printers start elsewhere.
struct AuthPinInitializePaymentDevicesEvent {};
struct AuthPinsInitializePrintersEvent {};

using AuthPinEvent = std::variant<EventPinSubmitted, EventCheckPin, EventSynced, EventFullSynced, AuthPinInit, AuthPinReset, AuthPinLogout,
                                  AuthPinApplyAppThemeEvent, AuthPinGetInitialState,
                                  AuthPinInitializePaymentDevicesEvent, AuthPinsInitializePrintersEvent>;
