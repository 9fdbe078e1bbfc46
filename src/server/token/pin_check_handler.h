#pragma once

#include <qcoro/qcorotask.h>

#include "server/local_server_request.h"

struct LocalServerServices;

// Who a PIN typed on a client terminal names, checked here so that the PIN
// hashes never leave this terminal. The body is {"pin": text}; the reply is
// {"match": "one", "employee": the live employee's row without its secrets},
// {"match": "none"} or {"match": "several"} (a PIN that names nobody because
// it is shared), or {"match": "wait"} while the PIN checks of the caller's
// address or token are braked (SignInThrottle), the PIN then unchecked.
// With {"settingsPassword": true} the PIN may also be the account's settings
// password (the setting "settings_password", which never leaves this
// terminal): the reply then says so under "settingsPassword" (true, with
// the match "none" and no failure counted, or false). A workplace's token
// whose PIN names one employee notes that employee's sign-in there
// (PinSignIns), by which its sign-in notices pass the push server.
class PinCheckHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};
