/*
 * Queries the request log through a LocalDB held by reference, which must outlive this object and
 * any unfinished read.
 */
#include "data/sources/local/api_request_local_source.h"

ApiRequestLocalSource::ApiRequestLocalSource(LocalDB& db) : db_(db) {}

QCoro::Task<Rows> ApiRequestLocalSource::getRequestsByFunction(QString apiName, QString function) {
  const QString sql = QStringLiteral(
      "SELECT order_id, request FROM api_request WHERE api_name = ? AND function = ? "
      "ORDER BY create_dt, rowid");
  Json args = Json::array();
  // Pushed in placeholder order: api_name first, then function; swapped values would match the
  // wrong columns.
  args.push_back(json::utf8(apiName));
  args.push_back(json::utf8(function));
  co_return co_await db_.rawQuery(sql, std::move(args));
}
