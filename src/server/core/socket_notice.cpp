/*
 * Collects the tables and row ids that a request writes, skipping repeats, with the ids nested by
 * table and operation.
 */
#include "server/core/socket_notice.h"

void SocketNotice::record(const QString& table, const QString& operation, const QString& id) {
  if (!dataSocket.contains(table)) dataSocket << table;
  detailSocket = CoreServerFunctions::addSocketDetails(std::move(detailSocket), id, operation, table);
}

// Empties only the tables and ids; seal and writer keep their state, refusals included.
void SocketNotice::clear() {
  dataSocket.clear();
  detailSocket = Json::object();
}

namespace CoreServerFunctions {

Json addSocketDetails(Json details, const QString& id, const QString& operation, const QString& table) {
  const std::string key = json::utf8(table);
  const std::string op = json::utf8(operation);
  Json entry = Json::object();
  entry["id"] = json::utf8(id);
  if (!details.is_object()) details = Json::object();
  Json& forTable = details[key];
  if (!forTable.is_object()) forTable = Json::object();
  Json& list = forTable[op];
  if (!list.is_array()) list = Json::array();
  for (const Json& known : list) {
    // A second update of id "17" in the same table matches here, so the list stays as it was.
    if (known == entry) return details;
  }
  list.push_back(std::move(entry));
  return details;
}

}  // namespace CoreServerFunctions
