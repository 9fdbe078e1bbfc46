#include "server/order/order_data.h"

#include <QHash>

#include "core/errors/exceptions.h"
#include "data/db/local_db.h"
#include "server/core/amount_columns.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/model/order_records.h"

namespace {

QCoro::Task<Rows> rowsOfOrderData(LocalDB& db, QString sql, QString id) {
  co_return CoreServerFunctions::dataQueryConvert(
      co_await db.rawQuery(std::move(sql), CoreServerFunctions::idArgs(id)));
}

Json listOfOrderData(Rows rows) {
  Json list = Json::array();
  for (Row& row : rows) list.push_back(std::move(row));
  return list;
}

QCoro::Task<std::vector<TOrderRemote>> getTOrder(const LocalServerServices& services, QString id,
                                                 QString condition) {
  Rows rows;
  if (condition.trimmed().isEmpty()) {
    rows = co_await rowsOfOrderData(services.db(), QStringLiteral("SELECT * FROM t_order WHERE orderid = ?"), id);
  } else {
    // The client's condition only chooses among this order's lines, whatever
    // its parentheses say; it reads their amounts as numbers, and the lines
    // come back as stored, in the order of the search without a condition
    // ("+id" keeps the choice from reading the lines by id).
    const QString source = AmountColumns::searchSource(*services.reader, QStringLiteral("t_order"));
    const QString sql =
        QStringLiteral("SELECT * FROM t_order WHERE orderid = ?1 AND +id IN (SELECT id FROM (SELECT * FROM ") +
        source + QStringLiteral(" WHERE orderid = ?1) AS t_order WHERE (") + condition + QStringLiteral("))");
    rows = CoreServerFunctions::dataQueryConvert(co_await services.reader->read(sql, CoreServerFunctions::idArgs(id)));
  }
  std::vector<TOrderRemote> lines;
  for (const Row& row : rows) lines.push_back(TOrderRemote::fromJson(row));
  co_return lines;
}

bool orderLevel(const Json& tax) {
  const Json line = tax.value("t_order_id", Json());
  return line.is_null() || line == Json("0");
}

// The taxes and cooking rows of the order's lines, each read once for the
// whole order (the tables have no index by line), handed to their lines in
// the database's order; returns the order-level taxes.
QCoro::Task<Json> attachLineRows(LocalDB& db, QString id, std::vector<TOrderRemote>& lines) {
  QHash<QString, TOrderRemote*> byId;
  for (TOrderRemote& line : lines) byId.insert(line.id(), &line);
  const Rows taxes = co_await rowsOfOrderData(
      db,
      QStringLiteral(
          "SELECT * FROM t_order_tax WHERE t_order_id IN (SELECT id FROM t_order WHERE orderid = ?1) OR "
          "(d_order_id = ?1 AND (t_order_id IS NULL OR t_order_id = '0'))"),
      id);
  Json orderTaxes = Json::array();
  for (const Row& tax : taxes) {
    if (TOrderRemote* line = byId.value(json::text(tax, "t_order_id")))
      line->taxes.push_back(TOrderTaxRemote::fromJson(tax));
    if (orderLevel(tax) && json::text(tax, "d_order_id") == id) orderTaxes.push_back(tax);
  }
  const Rows cooking = co_await rowsOfOrderData(
      db,
      QStringLiteral(
          "SELECT * FROM t_order_cookingtime WHERE t_order_id IN (SELECT id FROM t_order WHERE orderid = ?)"),
      id);
  for (const Row& row : cooking) {
    if (TOrderRemote* line = byId.value(json::text(row, "t_order_id"))) {
      line->cooking.push_back(TOrderCookingTimeRemote::fromJson(row));
    }
  }
  co_return orderTaxes;
}

// Every line with an item brings that item's stop-list rows, so an item on
// two lines brings them twice; each item is read once.
QCoro::Task<Json> getSStopList(LocalDB& db, std::vector<TOrderRemote> lines) {
  QHash<QString, Rows> byItem;
  Json list = Json::array();
  for (const TOrderRemote& line : lines) {
    const Json item = line.columns.value("itemid", Json());
    if (item.is_null()) continue;
    const QString itemId = json::textForm(item);
    if (!byItem.contains(itemId)) {
      const Rows rows =
          co_await rowsOfOrderData(db, QStringLiteral("SELECT * FROM s_stop_list WHERE menu_item_id = ?"), itemId);
      byItem.insert(itemId, rows);
    }
    for (const Row& row : byItem.value(itemId)) list.push_back(row);
  }
  co_return list;
}

}  // namespace

QCoro::Task<Json> getOrderData(const LocalServerServices& services, QString id, QString conditionTOrder) {
  LocalDB& db = services.db();
  std::vector<TOrderRemote> lines = co_await getTOrder(services, id, conditionTOrder);
  Json orderTaxes = co_await attachLineRows(db, id, lines);
  const Rows headers = co_await rowsOfOrderData(db, QStringLiteral("SELECT * FROM d_order WHERE id = ? LIMIT 1"), id);
  if (headers.empty())
    throw LocalException(QStringLiteral("no order with the id ") + id, QStringLiteral("rawQuery"));
  Json order = Json::object();
  order["message"] = "success";
  order["d_order"] = headers.front();
  order["d_order_delivery"] =
      listOfOrderData(co_await rowsOfOrderData(db, QStringLiteral("SELECT * FROM d_order_delivery WHERE d_order_id = ?"), id));
  Json lineList = Json::array();
  for (const TOrderRemote& line : lines) lineList.push_back(line.toJsonData());
  order["t_order"] = std::move(lineList);
  order["t_order_price_type"] =
      listOfOrderData(co_await rowsOfOrderData(db, QStringLiteral("SELECT * FROM t_order_price_type WHERE orderid = ?"), id));
  order["t_order_tax"] = std::move(orderTaxes);
  order["t_order_discount"] =
      listOfOrderData(co_await rowsOfOrderData(db, QStringLiteral("SELECT * FROM t_order_discount WHERE d_order_id = ?"), id));
  order["r_table_details"] =
      listOfOrderData(co_await rowsOfOrderData(db, QStringLiteral("SELECT * FROM r_table_details WHERE table_row_id = ?"), id));
  order["s_stop_list"] = co_await getSStopList(db, lines);
  co_return order;
}
