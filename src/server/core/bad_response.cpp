#include "server/core/bad_response.h"

#include "core/json/json.h"

namespace {

LocalServerReply errorReply(const char* error, const QString& message) {
  Json body = Json::object();
  body["error"] = error;
  body["message"] = json::utf8(message);
  return LocalServerReply::json(body);
}

LocalServerReply messageReply(const char* message) {
  Json body = Json::object();
  body["message"] = message;
  return LocalServerReply::json(body);
}

}  // namespace

LocalServerReply badResponse(BadResponseType type, const QString& text) {
  switch (type) {
    case BadResponseType::getNewToken:
      return LocalServerReply::tokenInvalid();
    case BadResponseType::tokenNotSpecified:
      return LocalServerReply::tokenNotSpecified();
    case BadResponseType::checkTableName:
      return errorReply("123", QStringLiteral("Check the table name (table)"));
    case BadResponseType::badRequest:
      return errorReply("400", QStringLiteral("Bad Request ") + text);
    case BadResponseType::incorrectLogin:
      return messageReply("Incorrect login or password");
    case BadResponseType::incorrectLoginWorkplace:
      return messageReply("incorrect login, no workplace name");
    case BadResponseType::idIsInvalid:
      return errorReply("400", text + QStringLiteral(".id is invalid"));
    case BadResponseType::maxRecords:
      return errorReply("400", text + QStringLiteral(" max length of record insert"));
    case BadResponseType::exception:
      return errorReply("400", text);
  }
  return errorReply("400", text);
}

LocalServerReply busyResponse(const QString& text) {
  LocalServerReply reply = badResponse(BadResponseType::exception, text);
  reply.status = 503;
  reply.headers.append({QByteArrayLiteral("Retry-After"), QByteArray::number(kBusyRetryAfterSeconds)});
  return reply;
}
