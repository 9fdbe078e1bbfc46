#pragma once

#include <qcoro/qcorotask.h>

#include "server/local_server_request.h"

struct LocalServerServices;

// Sets a delivery request's status and cancel reason ({"id", "status",
// "cancel_reason"}), stamped so that the upload and the other terminals
// learn of it; the client terminals hear "updated".
class SetDeliveryOrderStatusHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};
