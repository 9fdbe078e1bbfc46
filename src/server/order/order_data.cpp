#include "server/order/order_data.h"

#include <QHash>
#include <QSet>

#include "core/errors/exceptions.h"
#include "data/db/local_db.h"
#include "server/core/amount_columns.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/model/order_records.h"

namespace {

// How many orders (and items) one statement names; a search that finds more
// reads them in runs of this many, each run with the same few statements.
constexpr qsizetype kOrderDataRun = 500;

// "?1, ?2, ..., ?n": the values are bound, never written into the text.
QString orderDataPlaceholders(qsizetype count) {
  QString list;
  list.reserve(count * 5);
  for (qsizetype i = 1; i <= count; ++i) {
    if (i > 1) list += QStringLiteral(", ");
    list += QLatin1Char('?') + QString::number(i);
  }
  return list;
}

Json orderDataArgs(const QStringList& values) {
  Json args = Json::array();
  for (const QString& value : values) args.push_back(json::utf8(value));
  return args;
}

QCoro::Task<Rows> rowsOfOrderData(LocalDB& db, QString sql, const QStringList& values) {
  co_return CoreServerFunctions::dataQueryConvert(co_await db.rawQuery(std::move(sql), orderDataArgs(values)));
}

// The rows whose `column` is one of `values`, each set in the order the
// database gives them, keyed by that column's text.
QCoro::Task<QHash<QString, Rows>> rowsByOrderData(LocalDB& db, const char* table, const char* column,
                                                   QStringList values) {
  const QString sql = QStringLiteral("SELECT * FROM ") + QLatin1String(table) + QStringLiteral(" WHERE ") +
                      QLatin1String(column) + QStringLiteral(" IN (") + orderDataPlaceholders(values.size()) +
                      QLatin1Char(')');
  Rows rows = co_await rowsOfOrderData(db, sql, values);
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

// The lines of the orders, each order's in the order of the database. The
// client's condition only chooses among these orders' lines, whatever its
// parentheses say; it reads their amounts as numbers, and the lines come back
// as stored, in the order of the read without a condition ("+id" keeps the
// choice from reading the lines by id).
QCoro::Task<Rows> linesOfOrderData(const LocalServerServices& services, const QStringList& ids,
                                   const QString& condition) {
  const QString list = orderDataPlaceholders(ids.size());
  if (condition.trimmed().isEmpty()) {
    co_return co_await rowsOfOrderData(services.db(),
                                       QStringLiteral("SELECT * FROM t_order WHERE orderid IN (") + list +
                                           QLatin1Char(')'),
                                       ids);
  }
  const QString source = AmountColumns::searchSource(*services.reader, QStringLiteral("t_order"));
  const QString sql = QStringLiteral("SELECT * FROM t_order WHERE orderid IN (") + list +
                      QStringLiteral(") AND +id IN (SELECT id FROM (SELECT * FROM ") + source +
                      QStringLiteral(" WHERE orderid IN (") + list + QStringLiteral(")) AS t_order WHERE (") +
                      condition + QStringLiteral("))");
  co_return CoreServerFunctions::dataQueryConvert(co_await services.reader->read(sql, orderDataArgs(ids)));
}

bool orderLevel(const Json& tax) {
  const Json line = tax.value("t_order_id", Json());
  return line.is_null() || line == Json("0");
}

// The taxes and cooking rows of the orders' lines, each table read once for
// all of them (the tables have no index by line), handed to their lines in
// the database's order; the order-level taxes go to their orders.
QCoro::Task<> attachLineRows(LocalDB& db, const QStringList& ids, std::vector<OrderDataParts>& parts) {
  QHash<QString, TOrderRemote*> byLine;
  QHash<QString, OrderDataParts*> byOrder;
  for (qsizetype i = 0; i < ids.size(); ++i) {
    byOrder.insert(ids[i], &parts[i]);
    for (TOrderRemote& line : parts[i].lines) byLine.insert(line.id(), &line);
  }
  const QString list = orderDataPlaceholders(ids.size());
  const Rows taxes = co_await rowsOfOrderData(
      db,
      QStringLiteral("SELECT * FROM t_order_tax WHERE t_order_id IN (SELECT id FROM t_order WHERE orderid IN (") +
          list + QStringLiteral(")) OR (d_order_id IN (") + list +
          QStringLiteral(") AND (t_order_id IS NULL OR t_order_id = '0'))"),
      ids);
  for (const Row& tax : taxes) {
    if (TOrderRemote* line = byLine.value(json::text(tax, "t_order_id")))
      line->taxes.push_back(TOrderTaxRemote::fromJson(tax));
    if (!orderLevel(tax)) continue;
    if (OrderDataParts* order = byOrder.value(json::text(tax, "d_order_id"))) order->orderTaxes.push_back(tax);
  }
  const Rows cooking = co_await rowsOfOrderData(
      db,
      QStringLiteral("SELECT * FROM t_order_cookingtime WHERE t_order_id IN (SELECT id FROM t_order WHERE orderid IN (") +
          list + QStringLiteral("))"),
      ids);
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
  for (qsizetype from = 0; from < items.size(); from += kOrderDataRun) {
    QHash<QString, Rows> run = co_await rowsByOrderData(db, "s_stop_list", "menu_item_id", items.mid(from, kOrderDataRun));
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
  // An id named twice is read once and answered at each of its places.
  QStringList distinct;
  QHash<QString, qsizetype> place;
  for (const QString& id : ids) {
    if (place.contains(id)) continue;
    place.insert(id, distinct.size());
    distinct << id;
  }
  std::vector<Json> read;
  read.reserve(static_cast<size_t>(distinct.size()));
  for (qsizetype from = 0; from < distinct.size(); from += kOrderDataRun) {
    std::vector<Json> run = co_await ordersDataRun(services, distinct.mid(from, kOrderDataRun), conditionTOrder);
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
