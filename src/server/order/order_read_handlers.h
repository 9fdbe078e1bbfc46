#pragma once

#include <qcoro/qcorotask.h>

#include "server/local_server_request.h"

struct LocalServerServices;

// One order by its id ({"id": ...}), as the order assembly gives it.
class GetOrderHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};

// Every order that meets the client's conditions over headers, lines and
// payments, all in one answer; with "filter" the line condition also picks
// the lines shown.
class SearchOrdersHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};
