#pragma once

#include <qcoro/qcorotask.h>

#include "server/local_server_request.h"

struct LocalServerServices;

// The rows of the report query under the body's first key.
class GetReportHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};

// The rows of every named report query of the body, under its name.
class GetReportsHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};

// The back office's short link to an order's receipt, asked for under this
// server's own token; {"url": "no internet connection"} while offline.
class GetOrderShortLinkHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, LocalServerRequest request);
};
