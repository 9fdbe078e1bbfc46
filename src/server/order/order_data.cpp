#include "server/order/order_data.h"

#include <QHash>
#include <QSet>

#include <vector>

#include "core/errors/exceptions.h"
#include "data/db/local_db.h"
#include "server/core/amount_columns.h"
#include "server/core/client_sql_reader.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/model/order_records.h"
#include "server/order/order_data_statements.h"

namespace {

QCoro::Task<Rows> rowsOfOrderData(LocalDB& db, QString sql, const QStringList& values) {
  co_return CoreServerFunctions::dataQueryConvert(
      co_await db.rawQuery(std::move(sql), OrderDataStatements::args(values)));
}

// The rows whose `column` is one of `values`, each set in the order the
// database gives them, keyed by that column's text.
QCoro::Task<QHash<QString, Rows>> rowsByOrderData(LocalDB& db, const char* table, const char* column,
                                                  QStringList values) {
  Rows rows = co_await rowsOfOrderData(db, OrderDataStatements::rowsBy(table, column, values.size()), values);
  QHash<QString, Rows> byKey;
  for (Row& row : rows) {
    const QString key = json::text(row, column);
    byKey[key].push_back(std::move(row));
  }
  co_return byKey;
}

Json listOfOrderData(Rows rows) {
  Json list = Json::array();
  for (Row& row : rows) list.push_back(std::move(row));
  return list;
}

// One order as it is put together: its lines first, the rest as read.
struct OrderDataParts {
  std::vector<TOrderRemote> lines;
  Json orderTaxes = Json::array();
};

QCoro::Task<Rows> linesOfOrderData(const LocalServerServices& services, const QStringList& ids,
                                   const QString& condition) {
  if (!OrderDataStatements::hasLineCondition(condition))
    co_return co_await rowsOfOrderData(services.db(), OrderDataStatements::plainLines(ids.size()), ids);
  const QString sql = OrderDataStatements::conditionLines(
      AmountColumns::searchSource(*services.reader, QStringLiteral("t_order")), ids.size(), condition);
  co_return CoreServerFunctions::dataQueryConvert(
      co_await services.reader->read(sql, OrderDataStatements::args(ids)));
}

bool orderLevel(const Json& tax) {
  const Json line = tax.value("t_order_id", Json());
  return line.is_null() || line == Json("0");
}

// The taxes and cooking rows of the orders' lines, each table read once for
// all of them, handed to their lines in the database's order; the
// order-level taxes go to their orders.
QCoro::Task<> attachLineRows(LocalDB& db, const QStringList& ids, std::vector<OrderDataParts>& parts) {
  QHash<QString, TOrderRemote*> byLine;
  QHash<QString, OrderDataParts*> byOrder;
  for (qsizetype i = 0; i < ids.size(); ++i) {
    byOrder.insert(ids[i], &parts[i]);
    for (TOrderRemote& line : parts[i].lines) byLine.insert(line.id(), &line);
  }
  const Rows taxes = co_await rowsOfOrderData(db, OrderDataStatements::taxes(ids.size()), ids);
  for (const Row& tax : taxes) {
    if (TOrderRemote* line = byLine.value(json::text(tax, "t_order_id")))
      line->taxes.push_back(TOrderTaxRemote::fromJson(tax));
    if (!orderLevel(tax)) continue;
    if (OrderDataParts* order = byOrder.value(json::text(tax, "d_order_id")))
      order->orderTaxes.push_back(tax);
  }
  const Rows cooking = co_await rowsOfOrderData(db, OrderDataStatements::cooking(ids.size()), ids);
  for (const Row& row : cooking) {
    if (TOrderRemote* line = byLine.value(json::text(row, "t_order_id"))) {
      line->cooking.push_back(TOrderCookingTimeRemote::fromJson(row));
    }
  }
}

// The stop-list rows of every item on the orders' lines, each item read once.
QCoro::Task<QHash<QString, Rows>> stopListOfOrderData(LocalDB& db, const std::vector<OrderDataParts>& parts) {
  QStringList items;
  QSet<QString> seen;
  for (const OrderDataParts& order : parts) {
    for (const TOrderRemote& line : order.lines) {
      const Json item = line.columns.value("itemid", Json());
      if (item.is_null()) continue;
      const QString itemId = json::textForm(item);
      if (!seen.contains(itemId)) {
        seen.insert(itemId);
        items << itemId;
      }
    }
  }
  QHash<QString, Rows> byItem;
  for (qsizetype from = 0; from < items.size(); from += OrderDataStatements::kRun) {
    QHash<QString, Rows> run = co_await rowsByOrderData(db, "s_stop_list", "menu_item_id",
                                                        items.mid(from, OrderDataStatements::kRun));
    for (auto it = run.begin(); it != run.end(); ++it) byItem.insert(it.key(), std::move(it.value()));
  }
  co_return byItem;
}

// Every line with an item brings that item's stop-list rows, so an item on
// two lines brings them twice.
Json stopListOfOrder(const std::vector<TOrderRemote>& lines, const QHash<QString, Rows>& byItem) {
  Json list = Json::array();
  for (const TOrderRemote& line : lines) {
    const Json item = line.columns.value("itemid", Json());
    if (item.is_null()) continue;
    const auto rows = byItem.constFind(json::textForm(item));
    if (rows == byItem.constEnd()) continue;
    for (const Row& row : *rows) list.push_back(row);
  }
  return list;
}

QCoro::Task<std::vector<Json>> ordersDataRun(const LocalServerServices& services, QStringList ids,
                                             QString conditionTOrder) {
  LocalDB& db = services.db();
  std::vector<OrderDataParts> parts(static_cast<size_t>(ids.size()));
  {
    QHash<QString, OrderDataParts*> byOrder;
    for (qsizetype i = 0; i < ids.size(); ++i) byOrder.insert(ids[i], &parts[i]);
    Rows lines = co_await linesOfOrderData(services, ids, conditionTOrder);
    for (const Row& row : lines) {
      if (OrderDataParts* order = byOrder.value(json::text(row, "orderid")))
        order->lines.push_back(TOrderRemote::fromJson(row));
    }
  }
  co_await attachLineRows(db, ids, parts);
  QHash<QString, Rows> headers = co_await rowsByOrderData(db, "d_order", "id", ids);
  for (const QString& id : ids) {
    const auto header = headers.constFind(id);
    if (header == headers.constEnd() || header->empty())
      throw LocalException(QStringLiteral("no order with the id ") + id, QStringLiteral("rawQuery"));
  }
  QHash<QString, Rows> deliveries = co_await rowsByOrderData(db, "d_order_delivery", "d_order_id", ids);
  QHash<QString, Rows> payments = co_await rowsByOrderData(db, "t_order_price_type", "orderid", ids);
  QHash<QString, Rows> discounts = co_await rowsByOrderData(db, "t_order_discount", "d_order_id", ids);
  QHash<QString, Rows> details = co_await rowsByOrderData(db, "r_table_details", "table_row_id", ids);
  const QHash<QString, Rows> stops = co_await stopListOfOrderData(db, parts);

  std::vector<Json> orders;
  orders.reserve(parts.size());
  for (qsizetype i = 0; i < ids.size(); ++i) {
    const QString& id = ids[i];
    OrderDataParts& part = parts[static_cast<size_t>(i)];
    Json order = Json::object();
    order["message"] = "success";
    order["d_order"] = headers[id].front();
    order["d_order_delivery"] = listOfOrderData(deliveries.take(id));
    // The stop list reads the lines' items before the lines are moved out.
    Json stopList = stopListOfOrder(part.lines, stops);
    Json lineList = Json::array();
    for (TOrderRemote& line : part.lines) lineList.push_back(std::move(line).toJsonData());
    order["t_order"] = std::move(lineList);
    order["t_order_price_type"] = listOfOrderData(payments.take(id));
    order["t_order_tax"] = std::move(part.orderTaxes);
    order["t_order_discount"] = listOfOrderData(discounts.take(id));
    order["r_table_details"] = listOfOrderData(details.take(id));
    order["s_stop_list"] = std::move(stopList);
    orders.push_back(std::move(order));
  }
  co_return orders;
}

}  // namespace

QCoro::Task<std::vector<Json>> getOrdersData(const LocalServerServices& services, QStringList ids,
                                             QString conditionTOrder) {
  const OrderDataStatements::DistinctIds named = OrderDataStatements::distinctIds(ids);
  const QStringList& distinct = named.distinct;
  const QHash<QString, qsizetype>& place = named.place;
  std::vector<Json> read;
  read.reserve(static_cast<size_t>(distinct.size()));
  for (qsizetype from = 0; from < distinct.size(); from += OrderDataStatements::kRun) {
    std::vector<Json> run =
        co_await ordersDataRun(services, distinct.mid(from, OrderDataStatements::kRun), conditionTOrder);
    for (Json& order : run) read.push_back(std::move(order));
  }
  if (distinct.size() == ids.size()) co_return read;
  std::vector<Json> orders;
  orders.reserve(static_cast<size_t>(ids.size()));
  for (const QString& id : ids) orders.push_back(read[static_cast<size_t>(place.value(id))]);
  co_return orders;
}

QCoro::Task<Json> getOrderData(const LocalServerServices& services, QString id, QString conditionTOrder) {
  std::vector<Json> orders = co_await getOrdersData(services, QStringList{id}, std::move(conditionTOrder));
  co_return std::move(orders.front());
}
