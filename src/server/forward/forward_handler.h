#pragma once

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "server/local_server_request.h"

struct LocalServerServices;

// A route that the local server passes on to the back office under its own
// synchronisation token; the caller's token never leaves the server. Who may
// have it made is a row of the write rights (WriteRights::requireCall),
// checked before the body is read. A guarded route answers "Bad Request " when the back office yields no reply
// or a status other than 200; a passed-on route answers the back office's
// body as it came, null when there was none.
struct ForwardRoute {
  const char* className;
  const char* path;  // under the back office's API base
  // The body to send, built from the request's body; none sends no body.
  // Without a body reader the request body is not read at all.
  std::function<Json(const Json& body)> buildBody;
  // A key without which nothing is sent ("Bad Request "); none when empty.
  const char* required = nullptr;
  bool guarded = true;
  // What the body must hold beyond the required key (its recipient, its
  // device); throws BadResponseError when the call must not be made.
  QCoro::Task<> (*admits)(const LocalServerServices& services, QString token, Json body) = nullptr;
};

class ForwardHandler {
 public:
  static QCoro::Task<LocalServerReply> handle(const LocalServerServices& services, ForwardRoute route,
                                              LocalServerRequest request);
  // The twelve forwarded routes, in the order of the route table.
  static const std::vector<ForwardRoute>& routes();
};
