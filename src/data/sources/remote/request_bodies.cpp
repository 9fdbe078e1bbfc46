/*
 * Builds the JSON bodies as values and sends nothing; `condition` and `query` go in as given, so
 * the caller answers for their SQL.
 */
#include "data/sources/remote/request_bodies.h"

#include "core/json/json.h"

namespace RequestBodies {

Json newestShift(const QString& condition) {
  Json body = Json::object();
  body["table"] = "d_changes";
  body["condition"] = json::utf8(condition);
  body["sort"] = "dtopen desc";
  body["limit"] = "1";
  body["page"] = "0";
  return body;
}

Json reportQuery(const QString& query) {
  Json body = Json::object();
  body["query"] = json::utf8(query);
  return body;
}

}  // namespace RequestBodies
