#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/s_automated_point.h"
#include "data/models/s_employee.h"
#include "data/models/t_workplace.h"

// What the drawers, the PIN screen and the order list read of the signed-in
// terminal: the account's login, the current workplace, sales point and
// employee, and whether this terminal is the venue's local server or a
// client of one. One instance lives for the process.
struct DrawerInfo {
  // Set when a stored sign-in is verified.
  QString login;
  // Set by the synchronisation after a PIN.
  std::optional<TWorkplace> workplace;
  std::optional<SAutomatedPoint> salesPoint;
  // Set by the PIN sign-in; forgotten whenever the terminal returns to the PIN screen.
  std::optional<SEmployee> employee;
  bool isServer = false;
  bool isClient = false;

  void clearEmployee() { employee.reset(); }
  // The device left its account: nothing of the sign-in is left.
  void clearSignIn();

  // Reads "is_server_on" and "is_client_on"; a failure is logged.
  QCoro::Task<> setIndicators();
  // A partner works inside a merchant account ("authentication.partner.token").
  static bool getIsMerchantLogin();
};
