#pragma once

#include <qcoro/qcorotask.h>

#include "server/local_server_request.h"

struct LocalServerServices;

// A page of delivery records chosen by the client's condition and ordering,
// run as a read only: {"lastPage", "datetime", "timestamp", "data"}.
class SearchDeliveryHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};
