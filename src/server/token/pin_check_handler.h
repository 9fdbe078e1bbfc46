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
class PinCheckHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};
