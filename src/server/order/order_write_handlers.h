#pragma once

#include <qcoro/qcorotask.h>

#include "server/local_server_request.h"

struct LocalServerServices;

// Stores a new order (header, lines with their taxes and cooking rows,
// payments, audit rows, delivery, discounts, stop-list rows, order-level
// taxes) in one transaction, numbers it and marks it for the upload; answers
// the order as stored and tells the client terminals "created". An order the
// server already holds keeps its number and has its rows replaced by id. A
// row with an empty id stores nothing.
class AddOrderHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};

// Merges a changed order into the one the server holds, row by row by id,
// marks what the upload must send again and answers the order as stored; the
// client terminals hear "updated". An order saved closed starts the upload.
class UpdateOrderHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};
