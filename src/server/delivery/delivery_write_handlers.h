#pragma once

#include <qcoro/qcorotask.h>

#include "server/local_server_request.h"

struct LocalServerServices;

// A new delivery request with its lines ({"df_request", "tf_request"}),
// stored as the normalised records in one transaction; the client terminals
// hear "created". A request or line with an empty id stores nothing.
class AddDeliveryHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};

// Changes a delivery request as sent and adds or changes its lines in one
// transaction; a line sent without "request_id" keeps its request. The client
// terminals hear "updated".
class UpdateDeliveryHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};
