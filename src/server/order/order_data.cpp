#include "server/order/order_data.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/clock.h"
#include "core/errors/exceptions.h"
#include "core/json/json_text_writer.h"
#include "data/db/local_db.h"
#include "server/core/amount_columns.h"
#include "server/core/answer_limits.h"
#include "server/core/client_sql_reader.h"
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

QString rowsBySqlOfOrderData(const char* table, const char* column, qsizetype count) {
  return QStringLiteral("SELECT * FROM ") + QLatin1String(table) + QStringLiteral(" WHERE ") +
         QLatin1String(column) + QStringLiteral(" IN (") + orderDataPlaceholders(count) + QLatin1Char(')');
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
  Rows rows = co_await rowsOfOrderData(db, rowsBySqlOfOrderData(table, column, values.size()), values);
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
bool hasLineCondition(const QString& condition) { return !condition.trimmed().isEmpty(); }

QString plainLinesSql(qsizetype count) {
  return QStringLiteral("SELECT * FROM t_order WHERE orderid IN (") + orderDataPlaceholders(count) + QLatin1Char(')');
}

// Read by the client statement reader: the condition is the client's.
QString conditionLinesSql(const LocalServerServices& services, qsizetype count, const QString& condition) {
  const QString list = orderDataPlaceholders(count);
  const QString source = AmountColumns::searchSource(*services.reader, QStringLiteral("t_order"));
  return QStringLiteral("SELECT * FROM t_order WHERE orderid IN (") + list +
         QStringLiteral(") AND +id IN (SELECT id FROM (SELECT * FROM ") + source +
         QStringLiteral(" WHERE orderid IN (") + list + QStringLiteral(")) AS t_order WHERE (") + condition +
         QStringLiteral("))");
}

QString taxesSqlOfOrderData(qsizetype count) {
  const QString list = orderDataPlaceholders(count);
  return QStringLiteral("SELECT * FROM t_order_tax WHERE t_order_id IN (SELECT id FROM t_order WHERE orderid IN (") +
         list + QStringLiteral(")) OR (d_order_id IN (") + list +
         QStringLiteral(") AND (t_order_id IS NULL OR t_order_id = '0'))");
}

QString cookingSqlOfOrderData(qsizetype count) {
  return QStringLiteral(
             "SELECT * FROM t_order_cookingtime WHERE t_order_id IN (SELECT id FROM t_order WHERE orderid IN (") +
         orderDataPlaceholders(count) + QStringLiteral("))");
}


QCoro::Task<Rows> linesOfOrderData(const LocalServerServices& services, const QStringList& ids,
                                   const QString& condition) {
  if (!hasLineCondition(condition)) co_return co_await rowsOfOrderData(services.db(), plainLinesSql(ids.size()), ids);
  const QString sql = conditionLinesSql(services, ids.size(), condition);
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
  const Rows taxes = co_await rowsOfOrderData(db, taxesSqlOfOrderData(ids.size()), ids);
  for (const Row& tax : taxes) {
    if (TOrderRemote* line = byLine.value(json::text(tax, "t_order_id")))
      line->taxes.push_back(TOrderTaxRemote::fromJson(tax));
    if (!orderLevel(tax)) continue;
    if (OrderDataParts* order = byOrder.value(json::text(tax, "d_order_id"))) order->orderTaxes.push_back(tax);
  }
  const Rows cooking = co_await rowsOfOrderData(db, cookingSqlOfOrderData(ids.size()), ids);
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


// --- The same orders written straight as JSON text ---
//
// A search can find hundreds of orders of thousands of rows: each row is
// written as text the moment SQLite steps to it, and the orders are put
// together from those texts, byte for byte as getOrdersData's values dump.

// The columns of one row as the text writer reads them, from a statement
// stepped on the local database or from a row the client reader gave.
class OrderTextCells {
 public:
  explicit OrderTextCells(const LocalRowView& view) : view_(&view) {}
  explicit OrderTextCells(const Row& row) : row_(&row.get_ref<const Json::object_t&>()) {}

  int columns() const { return view_ ? view_->columns() : static_cast<int>(row_->size()); }
  std::string_view name(int column) const {
    return view_ ? view_->name(column) : std::string_view(cell(column).first);
  }
  bool isNull(int column) const {
    return view_ ? viewCell(column).kind == ColumnRow::Kind::null : cell(column).second.is_null();
  }
  // Valid until the next call; a null reads as empty.
  std::string_view text(int column) {
    if (view_) {
      const ColumnRow::Cell& value = viewCell(column);
      switch (value.kind) {
        case ColumnRow::Kind::null:
          return {};
        case ColumnRow::Kind::text:
          return value.bytes;
        default:
          scratch_ = json::utf8(ColumnRow::textOf(value));
          return scratch_;
      }
    }
    const Json& value = cell(column).second;
    if (value.is_string()) return value.get_ref<const std::string&>();
    if (value.is_null()) return {};
    scratch_ = json::utf8(json::textForm(value));
    return scratch_;
  }
  // The text form a row's value is keyed by (json::text): "null" for a null
  // or a missing column. Keys are compared as bytes: a text that is not
  // UTF-8 fails the writing of its row anyway.
  std::string key(int column) {
    if (column < 0 || isNull(column)) return "null";
    return std::string(text(column));
  }

 private:
  const Json::object_t::value_type& cell(int column) const { return *(row_->begin() + column); }
  // A field asks whether its column is null and then for its text: the
  // statement is asked once, each of its calls taking the connection's lock.
  const ColumnRow::Cell& viewCell(int column) const {
    if (column != cachedColumn_) {
      cached_ = view_->cell(column);
      cachedColumn_ = column;
    }
    return cached_;
  }

  const LocalRowView* view_ = nullptr;
  const Json::object_t* row_ = nullptr;
  std::string scratch_;
  mutable int cachedColumn_ = -1;
  mutable ColumnRow::Cell cached_;
};

// Where a statement's values lie, worked out on its first row: each name
// once, at its first place, with the value of its last column (as a Row
// holds a name that comes twice).
struct OrderTextLayout {
  struct Column {
    std::string key;  // "name":
    int column;
  };
  std::vector<Column> columns;
  std::vector<std::string> names;

  static OrderTextLayout of(const OrderTextCells& row) {
    OrderTextLayout layout;
    for (int c = 0; c < row.columns(); ++c) {
      const std::string name(row.name(c));
      const auto known = std::find(layout.names.begin(), layout.names.end(), name);
      if (known != layout.names.end()) {
        layout.columns[static_cast<size_t>(known - layout.names.begin())].column = c;
        continue;
      }
      std::string key;
      json_text::appendString(key, name);
      key += ':';
      layout.columns.push_back({std::move(key), c});
      layout.names.push_back(name);
    }
    return layout;
  }
  int column(std::string_view name) const {
    const auto known = std::find(names.begin(), names.end(), name);
    return known == names.end() ? -1 : columns[static_cast<size_t>(known - names.begin())].column;
  }
};

// A row as stored, every value as text.
void writeRawOrderRow(std::string& out, const OrderTextLayout& layout, OrderTextCells& row) {
  out += '{';
  bool first = true;
  for (const OrderTextLayout::Column& column : layout.columns) {
    if (!first) out += ',';
    first = false;
    out += column.key;
    if (row.isNull(column.column)) {
      out.append("null", 4);
    } else {
      json_text::appendString(out, row.text(column.column));
    }
  }
  out += '}';
}

// A record's fields over one statement's columns, as ServerRecord::normalise
// reads them and the record's toJson writes them.
struct OrderTextField {
  std::string key;
  std::string fallback;  // the default's JSON text
  ServerRecordField::Rule rule;
  int column;
  bool nowWhenNull;  // a cooking row's missing time is the time of the request
};

std::vector<OrderTextField> orderTextFields(const std::vector<ServerRecordField>& fields, const OrderTextLayout& layout,
                                            bool cooking) {
  std::vector<OrderTextField> plan;
  plan.reserve(fields.size());
  for (const ServerRecordField& field : fields) {
    std::string key;
    json_text::appendString(key, field.key);
    key += ':';
    std::string fallback;
    json_text::appendValue(fallback, field.fallback);
    plan.push_back({std::move(key), std::move(fallback), field.rule, layout.column(field.key),
                    cooking && std::string_view(field.key) == "dt"});
  }
  return plan;
}

// The decimal integer of a text as QString::toLongLong reads it, 0 where it
// reads none. Plain digits (a sign before them at most), the form stored
// numbers have, are read here without making a QString of each.
qint64 orderTextInteger(std::string_view text) {
  const size_t digitsFrom = !text.empty() && text.front() == '-' ? 1 : 0;
  const size_t digits = text.size() - digitsFrom;
  if (digits > 0 && digits <= 18 &&
      std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digitsFrom), text.end(),
                  [](char c) { return c >= '0' && c <= '9'; })) {
    qint64 number = 0;
    for (size_t i = digitsFrom; i < text.size(); ++i) number = number * 10 + (text[i] - '0');
    return digitsFrom ? -number : number;
  }
  bool ok = false;
  const qint64 number = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLongLong(&ok);
  return ok ? number : 0;
}

// Whether a text is blank or "null" once trimmed as QString::trimmed trims.
// A text that starts and ends with a visible ASCII character has nothing to
// trim; only another one is made a QString.
bool orderTextBlank(std::string_view text) {
  const auto visible = [](char c) { return c > ' ' && c < 0x7f; };
  if (!text.empty() && visible(text.front()) && visible(text.back())) return text == "null";
  const QString trimmed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
  return trimmed.isEmpty() || trimmed == QLatin1String("null");
}

// The fields of a record without its closing brace. Every value read is a
// text, so no field is refused for its type.
void writeOrderRecordFields(std::string& out, const std::vector<OrderTextField>& plan, OrderTextCells& row,
                            const std::string& now) {
  out += '{';
  bool first = true;
  for (const OrderTextField& field : plan) {
    if (!first) out += ',';
    first = false;
    out += field.key;
    const bool present = field.column >= 0 && !row.isNull(field.column);
    if (field.rule == ServerRecordField::Rule::integer) {
      // Held as an integer, written as its text.
      const qint64 number = present ? orderTextInteger(row.text(field.column)) : 0;
      out += '"';
      out += std::to_string(number);
      out += '"';
      continue;
    }
    std::string_view text;
    bool absent = !present;
    if (!absent) {
      text = row.text(field.column);
      if (field.rule == ServerRecordField::Rule::blank) {
        absent = orderTextBlank(text);
      } else if (field.rule == ServerRecordField::Rule::emptyText) {
        absent = text.empty();
      }
    }
    if (!absent) {
      json_text::appendString(out, text);
    } else if (field.nowWhenNull && field.fallback == "null") {
      json_text::appendString(out, now);
    } else {
      out += field.fallback;
    }
  }
}

void writeOrderRecord(std::string& out, const std::vector<OrderTextField>& plan, OrderTextCells& row,
                      const std::string& now) {
  writeOrderRecordFields(out, plan, row, now);
  out += '}';
}

// Each row of a statement with the layout of its columns, from the local
// database or, for a client's line condition, from the client reader.
using OrderTextEach = std::function<void(OrderTextCells&, const OrderTextLayout&)>;

void eachOrderTextRow(const LocalDB::RowStepper& step, const QString& sql, const QStringList& values,
                      const OrderTextEach& each) {
  std::optional<OrderTextLayout> layout;
  step(sql, orderDataArgs(values), [&](const LocalRowView& view) {
    OrderTextCells cells(view);
    if (!layout) layout = OrderTextLayout::of(cells);
    each(cells, *layout);
  });
}

void eachOrderTextRow(const Rows& rows, const OrderTextEach& each) {
  std::optional<OrderTextLayout> layout;
  for (const Row& row : rows) {
    OrderTextCells cells(row);
    if (!layout) layout = OrderTextLayout::of(cells);
    each(cells, *layout);
  }
}

// The list of comma-joined elements, ready for its next element.
std::string& nextOrderTextItem(std::string& list) {
  if (!list.empty()) list += ',';
  return list;
}

struct OrderTextLine {
  std::string id;
  std::optional<std::string> item;
  std::string head;  // the line's own fields, without the closing brace
  std::string taxes;
  std::string cooking;
};

struct OrderTextParts {
  std::vector<OrderTextLine> lines;
  std::string orderTaxes;
};

// The rows whose `column` is one of `values`, as stored, each key's rows
// joined by commas in the order of the database; with `firstOnly`, each
// key's first row alone.
using OrderTexts = std::unordered_map<std::string, std::string>;

// What an answer may still hold: a read that would pass it ends the
// answer before more is held.
struct OrderTextBudget {
  qint64 left = 0;         // what the rows read may still hold
  qint64 answerLimit = 0;  // what the answer may reach
  void spend(size_t bytes) {
    left -= static_cast<qint64>(bytes);
    if (left < 0) AnswerLimits::refuse();
  }
};

// Spends on `budget` what a write into `text` added to it.
template <typename Write>
void spentOn(OrderTextBudget& budget, std::string& text, Write write) {
  const size_t before = text.size();
  write(text);
  budget.spend(text.size() - before);
}

OrderTexts rowTextsByOrderData(const LocalDB::RowStepper& step, OrderTextBudget& budget, const char* table,
                               const char* column, const QStringList& values, bool firstOnly = false) {
  OrderTexts byKey;
  eachOrderTextRow(step, rowsBySqlOfOrderData(table, column, values.size()), values,
                   [&](OrderTextCells& cells, const OrderTextLayout& layout) {
                     std::string& rows = byKey[cells.key(layout.column(column))];
                     if (firstOnly && !rows.empty()) return;
                     spentOn(budget, rows, [&](std::string& text) {
                       writeRawOrderRow(nextOrderTextItem(text), layout, cells);
                     });
                   });
  return byKey;
}

// Where the lines of the orders come from: the rows a client's condition
// chose, read before; that condition's statement, stepped with the rest;
// or, with neither, every line of the orders.
struct OrderTextLines {
  const Rows* chosen = nullptr;
  QString conditionSql;
};

// Appends the orders' texts to `out`, each followed by a comma, and records
// where each one ends.
void orderTextsRun(const LocalDB::RowStepper& step, const QStringList& ids, const OrderTextLines& lines,
                   const std::string& now, OrderTextBudget& budget, QByteArray& out,
                   std::vector<qsizetype>& ends) {
  std::vector<OrderTextParts> parts(static_cast<size_t>(ids.size()));
  std::vector<std::string> keys;
  keys.reserve(static_cast<size_t>(ids.size()));
  for (const QString& id : ids) keys.push_back(json::utf8(id));
  std::unordered_map<std::string, OrderTextParts*> byOrder;
  for (size_t i = 0; i < keys.size(); ++i) byOrder.emplace(keys[i], &parts[i]);
  const auto orderOf = [&byOrder](const std::string& key) {
    const auto found = byOrder.find(key);
    return found == byOrder.end() ? nullptr : found->second;
  };

  {
    std::vector<OrderTextField> plan;
    int orderColumn = -1;
    int itemColumn = -1;
    int idColumn = -1;
    int taxListColumn = -1;
    int cookingListColumn = -1;
    const OrderTextEach line = [&](OrderTextCells& cells, const OrderTextLayout& layout) {
      if (plan.empty()) {
        plan = orderTextFields(TOrderRemote::fields(), layout, false);
        orderColumn = layout.column("orderid");
        itemColumn = layout.column("itemid");
        idColumn = layout.column("id");
        taxListColumn = layout.column("t_order_tax");
        cookingListColumn = layout.column("t_order_cookingtime");
      }
      OrderTextParts* order = orderOf(cells.key(orderColumn));
      if (!order) return;
      // A stored text in place of a line's own lists is refused as a record
      // refuses it.
      if (taxListColumn >= 0 && !cells.isNull(taxListColumn))
        throw std::invalid_argument("TOrderRemote.t_order_tax must be a list");
      if (cookingListColumn >= 0 && !cells.isNull(cookingListColumn))
        throw std::invalid_argument("TOrderRemote.t_order_cookingtime must be a list");
      OrderTextLine text;
      text.head.reserve(1024);
      if (idColumn >= 0 && !cells.isNull(idColumn)) text.id = cells.key(idColumn);
      if (itemColumn >= 0 && !cells.isNull(itemColumn)) text.item = cells.key(itemColumn);
      writeOrderRecordFields(text.head, plan, cells, now);
      budget.spend(text.head.size());
      order->lines.push_back(std::move(text));
    };
    if (lines.chosen) {
      eachOrderTextRow(*lines.chosen, line);
    } else {
      eachOrderTextRow(step, lines.conditionSql.isEmpty() ? plainLinesSql(ids.size()) : lines.conditionSql,
                       ids, line);
    }
  }

  // A line id that comes twice names its last line, as a hash keeps it.
  std::unordered_map<std::string, OrderTextLine*> byLine;
  for (OrderTextParts& order : parts) {
    for (OrderTextLine& line : order.lines) byLine.insert_or_assign(line.id, &line);
  }
  const auto lineOf = [&byLine](const std::string& key) {
    const auto found = byLine.find(key);
    return found == byLine.end() ? nullptr : found->second;
  };
  {
    std::vector<OrderTextField> plan;
    int lineColumn = -1;
    int orderColumn = -1;
    eachOrderTextRow(
        step, taxesSqlOfOrderData(ids.size()), ids,
        [&](OrderTextCells& cells, const OrderTextLayout& layout) {
          if (plan.empty()) {
            plan = orderTextFields(TOrderTaxRemote::fields(), layout, false);
            lineColumn = layout.column("t_order_id");
            orderColumn = layout.column("d_order_id");
          }
          const std::string lineKey = cells.key(lineColumn);
          if (OrderTextLine* line = lineOf(lineKey)) {
            spentOn(budget, line->taxes,
                    [&](std::string& text) { writeOrderRecord(nextOrderTextItem(text), plan, cells, now); });
          }
          const bool orderLevelTax = lineColumn < 0 || cells.isNull(lineColumn) || lineKey == "0";
          if (!orderLevelTax) return;
          if (OrderTextParts* order = orderOf(cells.key(orderColumn))) {
            spentOn(budget, order->orderTaxes,
                    [&](std::string& text) { writeRawOrderRow(nextOrderTextItem(text), layout, cells); });
          }
        });
  }
  {
    std::vector<OrderTextField> plan;
    int lineColumn = -1;
    eachOrderTextRow(step, cookingSqlOfOrderData(ids.size()), ids,
                     [&](OrderTextCells& cells, const OrderTextLayout& layout) {
                       if (plan.empty()) {
                         plan = orderTextFields(TOrderCookingTimeRemote::fields(), layout, true);
                         lineColumn = layout.column("t_order_id");
                       }
                       if (OrderTextLine* line = lineOf(cells.key(lineColumn))) {
                         spentOn(budget, line->cooking, [&](std::string& text) {
                           writeOrderRecord(nextOrderTextItem(text), plan, cells, now);
                         });
                       }
                     });
  }

  OrderTexts headers = rowTextsByOrderData(step, budget, "d_order", "id", ids, true);
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (!headers.count(keys[static_cast<size_t>(i)]))
      throw LocalException(QStringLiteral("no order with the id ") + ids[i], QStringLiteral("rawQuery"));
  }
  OrderTexts deliveries = rowTextsByOrderData(step, budget, "d_order_delivery", "d_order_id", ids);
  OrderTexts payments = rowTextsByOrderData(step, budget, "t_order_price_type", "orderid", ids);
  OrderTexts discounts = rowTextsByOrderData(step, budget, "t_order_discount", "d_order_id", ids);
  OrderTexts details = rowTextsByOrderData(step, budget, "r_table_details", "table_row_id", ids);

  QStringList items;
  std::unordered_set<std::string> seen;
  for (const OrderTextParts& order : parts) {
    for (const OrderTextLine& line : order.lines) {
      if (line.item && seen.insert(*line.item).second) items << json::qs(*line.item);
    }
  }
  OrderTexts stops;
  for (qsizetype from = 0; from < items.size(); from += kOrderDataRun) {
    OrderTexts run =
        rowTextsByOrderData(step, budget, "s_stop_list", "menu_item_id", items.mid(from, kOrderDataRun));
    stops.merge(run);
  }
  // What a key does not name is an empty list.
  const auto take = [](OrderTexts& texts, const std::string& key) {
    const auto found = texts.find(key);
    return found == texts.end() ? std::string() : std::move(found->second);
  };

  const auto sizeOf = [](const OrderTexts& texts, const std::string& key) {
    const auto found = texts.find(key);
    return found == texts.end() ? size_t(0) : found->second.size();
  };
  const auto append = [&out](std::string_view text) { out.append(text.data(), static_cast<qsizetype>(text.size())); };
  // The orders are written once, into room made for all of them.
  constexpr size_t kOrderKeys = 192;
  constexpr size_t kLineKeys = 48;
  size_t size = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string& id = keys[i];
    const OrderTextParts& part = parts[i];
    size += kOrderKeys + headers.at(id).size() + sizeOf(deliveries, id) + sizeOf(payments, id) +
            part.orderTaxes.size() + sizeOf(discounts, id) + sizeOf(details, id);
    for (const OrderTextLine& line : part.lines) {
      size += kLineKeys + line.head.size() + line.taxes.size() + line.cooking.size();
      if (!line.item) continue;
      const auto rows = stops.find(*line.item);
      if (rows != stops.end()) size += rows->second.size() + 1;
    }
  }
  out.reserve(out.size() + static_cast<qsizetype>(size));
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string& id = keys[i];
    OrderTextParts& part = parts[i];
    append("{\"d_order\":");
    append(headers.at(id));
    append(",\"d_order_delivery\":[");
    append(take(deliveries, id));
    append("],\"t_order\":[");
    bool first = true;
    for (const OrderTextLine& line : part.lines) {
      if (!first) out += ',';
      first = false;
      append(line.head);
      append(",\"t_order_tax\":[");
      append(line.taxes);
      append("],\"t_order_cookingtime\":[");
      append(line.cooking);
      append("]}");
    }
    append("],\"t_order_price_type\":[");
    append(take(payments, id));
    append("],\"t_order_tax\":[");
    append(part.orderTaxes);
    append("],\"t_order_discount\":[");
    append(take(discounts, id));
    append("],\"r_table_details\":[");
    append(take(details, id));
    append("],\"s_stop_list\":[");
    // Every line with an item brings that item's stop-list rows.
    bool firstStop = true;
    for (const OrderTextLine& line : part.lines) {
      if (!line.item) continue;
      const auto rows = stops.find(*line.item);
      if (rows == stops.end() || rows->second.empty()) continue;
      if (!firstStop) out += ',';
      firstStop = false;
      append(rows->second);
    }
    append("]}");
    ends.push_back(out.size());
    out += ',';
    // A line's item brings its stop-list rows again for each line of it.
    AnswerLimits::require(out.size(), budget.answerLimit);
  }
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

QCoro::Task<QByteArray> getOrdersText(const LocalServerServices& services, QStringList ids, QString conditionTOrder,
                                      QByteArray into, QString caller) {
  QStringList distinct;
  QHash<QString, qsizetype> place;
  for (const QString& id : ids) {
    if (place.contains(id)) continue;
    place.insert(id, distinct.size());
    distinct << id;
  }
  if (!distinct.isEmpty() && !services.db().isOpen())
    throw LocalException(QStringLiteral("database is not open"), QStringLiteral("rawQuery"));
  constexpr qsizetype kRoomForTheClosing = 64;
  const std::string now = json::utf8(Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  // The limit of a client's result holds for the whole answer, and for
  // what is held on the way to it.
  const ClientSqlLimits limits = services.reader->limits();
  OrderTextBudget budget{limits.maxBytes, into.size() + limits.maxBytes};
  std::vector<qsizetype> ends;
  ends.reserve(static_cast<size_t>(distinct.size()));
  // Each order once: written where the answer is, the last comma dropped.
  const bool once = distinct.size() == ids.size();
  QByteArray read;
  QByteArray& out = once ? into : read;
  if (!distinct.isEmpty()) {
    // A client's line condition is the client's statement: the client
    // reader reads it first, under the client's rules. The rest is read on
    // a connection of the reader's own, off the event loop and beside the
    // writes, so that searches of several terminals run side by side.
    std::optional<Rows> lines;
    const bool chosen = hasLineCondition(conditionTOrder);
    if (chosen && distinct.size() <= kOrderDataRun) {
      lines = CoreServerFunctions::dataQueryConvert(co_await services.reader->read(
          conditionLinesSql(services, distinct.size(), conditionTOrder), orderDataArgs(distinct), caller));
    }
    std::vector<OrderTextLines> runs;
    for (qsizetype from = 0; from < distinct.size(); from += kOrderDataRun) {
      const qsizetype count = std::min(kOrderDataRun, distinct.size() - from);
      if (lines) {
        runs.push_back({&*lines, QString()});
      } else {
        runs.push_back({nullptr, chosen ? conditionLinesSql(services, count, conditionTOrder) : QString()});
      }
    }
    co_await services.reader->session(
        [&](const LocalDB::RowStepper& step) {
          for (size_t run = 0; run < runs.size(); ++run) {
            const qsizetype from = static_cast<qsizetype>(run) * kOrderDataRun;
            orderTextsRun(step, distinct.mid(from, kOrderDataRun), runs[run], now, budget, out, ends);
          }
        },
        caller);
  }
  if (once) {
    if (!ends.empty()) into.chop(1);
    into.reserve(into.size() + kRoomForTheClosing);
    co_return into;
  }
  const auto textOf = [&](qsizetype index) {
    const qsizetype start = index == 0 ? 0 : ends[static_cast<size_t>(index - 1)] + 1;
    return QByteArrayView(read.constData() + start, ends[static_cast<size_t>(index)] - start);
  };
  qsizetype size = into.size() + ids.size() + kRoomForTheClosing;
  for (const QString& id : ids) size += textOf(place.value(id)).size();
  AnswerLimits::require(size, budget.answerLimit);
  into.reserve(size);
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (i > 0) into += ',';
    into.append(textOf(place.value(ids[i])));
  }
  co_return into;
}
