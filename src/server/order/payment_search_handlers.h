#pragma once

#include <qcoro/qcorotask.h>

#include "server/local_server_request.h"

struct LocalServerServices;

// The payments that stand for themselves and meet the client's conditions,
// each with the rows that hang under it and the header of its order, page by
// page.
class OrdersPaymentsSearchHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};

// As OrdersPaymentsSearchHandler, but only the payments that the rows
// hanging under them reverse in full.
class OrdersPaymentsSearchVoidedHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};
