#pragma once

#include <qcoro/qcorotask.h>

#include "server/local_server_request.h"

struct LocalServerServices;

// Marks a row deleted, stamped and marked as changed so that the deletion is
// uploaded and pulled by date; the client terminals hear "deleted".
class DeleteHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};
