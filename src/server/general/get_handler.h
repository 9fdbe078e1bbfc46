#pragma once

#include <qcoro/qcorotask.h>

#include "server/local_server_request.h"

struct LocalServerServices;

// Reads a page of any table with the client's own columns, condition and
// ordering, run as a read only: {"lastPage", "datetime", "timestamp", "data"}.
class GetHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};
