#pragma once

#include <QString>

#include "server/local_server_request.h"

// The kinds of error reply of the local server's handlers. Every one has
// HTTP status 200: what a call achieved is read from the body.
enum class BadResponseType {
  getNewToken,
  tokenNotSpecified,
  checkTableName,
  badRequest,
  incorrectLogin,
  incorrectLoginWorkplace,
  idIsInvalid,
  maxRecords,
  exception,
};

// The error reply of `type`; `text` completes the message of the kinds that
// take one (the table's name, the failure's text form).
LocalServerReply badResponse(BadResponseType type, const QString& text = QString());

// The seconds after which a client may send a refused read again.
constexpr int kBusyRetryAfterSeconds = 1;

// The answer to a read refused because every place among the pending reads
// was taken: the failure reply of `text` with status 503 and "Retry-After",
// so that a client tells a refusal from an answer and asks again.
LocalServerReply busyResponse(const QString& text);

// A failure that a handler meets on its way, answered with its error reply
// by the handler's catch instead of the failure reply.
struct BadResponseError {
  BadResponseType type;
  QString text;
};
