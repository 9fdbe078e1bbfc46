#pragma once

#include <QString>

#include "core/json/json.h"

// Request bodies that several calls of the generic table API share.
namespace remote_bodies {

// {"table": table, "data": data}, the body of "/create", "/update" and "/delete".
inline Json tableBody(const QString& table, const Json& data) {
  Json body = Json::object();
  body["table"] = json::utf8(table);
  body["data"] = data;
  return body;
}

}  // namespace remote_bodies
