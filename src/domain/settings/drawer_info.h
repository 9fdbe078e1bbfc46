#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/s_employee.h"

// What the navigation drawer and the screens beside it show of the
// terminal: whether it is the venue's local server or a client of one, and
// the employee the last accepted PIN signed in.
struct DrawerInfo {
  bool isServer = false;
  bool isClient = false;
  std::optional<SEmployee> employee;

  // Reads "is_server_on" and "is_client_on"; a failure is logged.
  QCoro::Task<> setIndicators();
  // A partner works inside a merchant account ("authentication.partner.token").
  static bool getIsMerchantLogin();
};
