#pragma once

#include <QString>

#include <optional>

#include "core/layout/app_brightness.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_employee.h"
#include "core/values/pin_submission.h"

// What the PIN screen does next.
enum class AuthPinStatus {
  initial,                 // idle: the PIN pad is shown
  loading,                 // a synchronisation runs
  showStatusMessage,       // show the progress message `statusMessage`
  error,                   // the synchronisation failed: `exception` with "Try again"
  closeStatusMessage,      // close the progress message
  login,                   // the employee is signed in: leave the PIN screen
  loginByClock,            // signed in, but the clock-time screen comes first
  loginWithDialog,         // known employee, no open shift: ask to open one
  showKiosk,               // open the kiosk start screen
  showCustomerScreen,      // open the customer display
  showReadyScreen,         // open the order-ready board
  failure,                 // show `exception` as a short message
  serverDifferenceTime,    // the device clock differs from the server's
  applyTheme,              // apply `modeInterface` and `appBrightness`
  showPaymentEpiIdDialog,  // open the EPI ID dialog
};

// An immutable value; two states with equal fields are the same state and
// are delivered once.
struct AuthPinState {
  AuthPinStatus status = AuthPinStatus::initial;
  // The text of the last failure or error; kept until a newer one.
  std::optional<QString> exception;
  std::optional<QString> statusMessage;
  // The employee the PIN named.
  std::optional<SEmployee> sEmployee;
  // This terminal's sales point, set by the synchronisation.
  std::optional<SAutomatedPoint> sPoint;
  QString backgroundUrl;
  std::optional<bool> showQuickAccess;
  QString sAPName;
  AppBrightness appBrightness = AppBrightness::light;
  // A full synchronisation runs; PINs are turned away meanwhile.
  bool ongoingFullDataSync = false;
  // The PIN of the last login, kept for the open-shift question.
  std::optional<QString> pin;
  // The edition code ("0" to "3") to apply with the theme.
  std::optional<QString> modeInterface;

  bool operator==(const AuthPinState&) const = default;
};
