#include "server/order/order_data.h"

#include "core/errors/exceptions.h"
#include "data/db/local_db.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/model/order_records.h"

namespace {

Json oneArg(const QString& value) {
  Json args = Json::array();
  args.push_back(json::utf8(value));
  return args;
}

QCoro::Task<Rows> rowsOf(QString sql, QString id) {
  co_return CoreServerFunctions::dataQueryConvert(co_await LocalDB::instance().rawQuery(std::move(sql), oneArg(id)));
}

Json listOf(Rows rows) {
  Json list = Json::array();
  for (Row& row : rows) list.push_back(std::move(row));
  return list;
}

QCoro::Task<std::vector<TOrderRemote>> getTOrder(const LocalServerServices& services, QString id, QString condition) {
  Rows rows;
  if (condition.trimmed().isEmpty()) {
    rows = co_await rowsOf(QStringLiteral("SELECT * FROM t_order WHERE orderid = ?"), id);
  } else {
    // The client's condition stays inside its parentheses: it narrows the
    // lines of this order and cannot reach another's.
    rows = CoreServerFunctions::dataQueryConvert(services.reader->read(
        QStringLiteral("SELECT * FROM t_order WHERE orderid = ? AND (") + condition + QLatin1Char(')'), oneArg(id)));
  }
  std::vector<TOrderRemote> lines;
  for (const Row& row : rows) {
    TOrderRemote line = TOrderRemote::fromJson(row);
    const QString lineId = line.id();
    const Rows taxes = co_await rowsOf(QStringLiteral("SELECT * FROM t_order_tax WHERE t_order_id = ?"), lineId);
    for (const Row& tax : taxes) line.taxes.push_back(TOrderTaxRemote::fromJson(tax));
    const Rows cooking =
        co_await rowsOf(QStringLiteral("SELECT * FROM t_order_cookingtime WHERE t_order_id = ?"), lineId);
    for (const Row& cook : cooking) line.cooking.push_back(TOrderCookingTimeRemote::fromJson(cook));
    lines.push_back(std::move(line));
  }
  co_return lines;
}

QCoro::Task<Json> getSStopList(std::vector<TOrderRemote> lines) {
  Json list = Json::array();
  for (const TOrderRemote& line : lines) {
    const Json item = line.columns.value("itemid", Json());
    if (item.is_null()) continue;
    const Rows rows =
        co_await rowsOf(QStringLiteral("SELECT * FROM s_stop_list WHERE menu_item_id = ?"), json::textForm(item));
    for (const Row& row : rows) list.push_back(row);
  }
  co_return list;
}

}  // namespace

QCoro::Task<Json> getOrderData(const LocalServerServices& services, QString id, QString conditionTOrder) {
  const std::vector<TOrderRemote> lines = co_await getTOrder(services, id, conditionTOrder);
  const Rows headers = co_await rowsOf(QStringLiteral("SELECT * FROM d_order WHERE id = ? LIMIT 1"), id);
  if (headers.empty()) throw LocalException(QStringLiteral("no order with the id ") + id, QStringLiteral("rawQuery"));
  Json order = Json::object();
  order["message"] = "success";
  order["d_order"] = headers.front();
  order["d_order_delivery"] = listOf(co_await rowsOf(QStringLiteral("SELECT * FROM d_order_delivery WHERE d_order_id = ?"), id));
  Json lineList = Json::array();
  for (const TOrderRemote& line : lines) lineList.push_back(line.toJsonData());
  order["t_order"] = std::move(lineList);
  order["t_order_price_type"] =
      listOf(co_await rowsOf(QStringLiteral("SELECT * FROM t_order_price_type WHERE orderid = ?"), id));
  order["t_order_tax"] = listOf(co_await rowsOf(
      QStringLiteral("SELECT * FROM t_order_tax WHERE d_order_id = ? AND (t_order_id IS NULL OR t_order_id = '0')"), id));
  order["t_order_discount"] =
      listOf(co_await rowsOf(QStringLiteral("SELECT * FROM t_order_discount WHERE d_order_id = ?"), id));
  order["r_table_details"] =
      listOf(co_await rowsOf(QStringLiteral("SELECT * FROM r_table_details WHERE table_row_id = ?"), id));
  order["s_stop_list"] = co_await getSStopList(lines);
  co_return order;
}
