#pragma once

#include <qcoro/qcorotask.h>

// The navigation drawer's indicators: this terminal is the venue's local
// server, or a client of one.
struct DrawerInfo {
  bool isServer = false;
  bool isClient = false;

  // Reads "is_server_on" and "is_client_on"; a failure is logged.
  QCoro::Task<> setIndicators();
  // A partner works inside a merchant account ("authentication.partner.token").
  static bool getIsMerchantLogin();
};
