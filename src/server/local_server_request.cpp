/*
 * Reads headers and the bearer token out of a request, and builds the replies that need no handler
 * of their own.
 */
#include "server/local_server_request.h"

#include "core/json/json.h"

QByteArray LocalServerRequest::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

// A value without "Bearer ", spelt in exactly that case, is returned whole as the token.
QString LocalServerRequest::bearerToken() const {
  QByteArray value = header("authorization");
  const qsizetype at = value.indexOf("Bearer ");
  if (at >= 0) value.remove(at, 7);
  return QString::fromUtf8(value);
}

LocalServerReply LocalServerReply::json(const Json& body) {
  LocalServerReply reply;
  // The dump is UTF-8 already; a detour through a QString would convert a
  // large answer twice.
  reply.body = QByteArray::fromStdString(body.dump());
  return reply;
}

LocalServerReply LocalServerReply::notFound() {
  LocalServerReply reply;
  reply.status = 404;
  reply.body = "Route not found";
  return reply;
}

// The status stays 200 here and in tokenInvalid(), so a client has to tell the refusal by "error"
// in the body.
LocalServerReply LocalServerReply::tokenNotSpecified() {
  return json(Json{{"error", "103"}, {"message", "Token is empty"}});
}

LocalServerReply LocalServerReply::tokenInvalid() {
  return json(Json{{"error", "102"}, {"message", "Token is invalid"}});
}
