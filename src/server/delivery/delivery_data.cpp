/*
 * Assembles one delivery request from three tables into a nested JSON record, with one query for
 * the request, one for its lines and one more per line for the taxes.
 */
#include "server/delivery/delivery_data.h"

#include "core/errors/exceptions.h"
#include "data/db/local_db.h"
#include "server/core/core_server_functions.h"
#include "server/model/delivery_records.h"

QCoro::Task<Json> getDeliveryData(LocalDB& db, QString id) {
  const Rows requests = CoreServerFunctions::dataQueryConvert(co_await db.rawQuery(
      QStringLiteral("SELECT * FROM df_request where id=?"), CoreServerFunctions::idArgs(id)));
  // Stops before the lines are read, so a record is never returned without its request.
  if (requests.empty()) {
    throw LocalException(QStringLiteral("no delivery request with the id ") + id, QStringLiteral("rawQuery"));
  }
  const Rows lines = CoreServerFunctions::dataQueryConvert(co_await db.rawQuery(
      QStringLiteral("SELECT * FROM tf_request WHERE request_id=?"), CoreServerFunctions::idArgs(id)));
  Json lineList = Json::array();
  for (const Row& row : lines) {
    Json line = TfRequestRemote::fromJson(row);
    const Rows taxes = CoreServerFunctions::dataQueryConvert(
        co_await db.rawQuery(QStringLiteral("SELECT * FROM tf_request_tax WHERE tf_request_id=?"),
                             CoreServerFunctions::idArgs(json::text(line, "id"))));
    // A line without taxes still gets an empty list, so readers find tf_request_tax on every line.
    // The request row, unlike lines and taxes, goes out without passing through a record type.
    Json taxList = Json::array();
    for (const Row& tax : taxes) taxList.push_back(TfRequestTaxRemote::fromJson(tax));
    line["tf_request_tax"] = std::move(taxList);
    lineList.push_back(std::move(line));
  }
  Json record = Json::object();
  record["df_request"] = requests.front();
  record["tf_request"] = std::move(lineList);
  co_return record;
}
