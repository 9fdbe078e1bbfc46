#pragma once

#include <qcoro/qcorotask.h>

#include "server/local_server_request.h"

struct LocalServerServices;

// Changes rows by id in one transaction, stamping `dtedit` and marking upload
// tables as changed; the client terminals hear "updated" with every id. A
// print server's claim on a print job is its own conditional update.
class UpdateHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services,
                                              LocalServerRequest request);
};
