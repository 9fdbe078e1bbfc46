#pragma once

#include <qcoro/qcorotask.h>

#include "server/local_server_request.h"

struct LocalServerServices;

// Creates rows of any table in one transaction, numbering `idout` and marking
// upload tables for their upload; the client terminals hear "created".
class CreateHandler {
 public:
  static constexpr int kMaxRows = 1000;
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};
