// The orders of a search written straight as the JSON text of the answer.
#include "server/order/order_data.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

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
#include "server/order/order_data_statements.h"

namespace {

// --- The same orders written straight as JSON text ---
//
// A search can find hundreds of orders of thousands of rows: each row is
// written as text once, the moment SQLite steps to it, into one run of
// bytes for the whole search; an order's rows are pieces of that run, and
// the answer is joined from them in one pass into the reply's bytes, byte
// for byte as getOrdersData's values dump.

// The columns of one row as the text writer reads them, from a statement
// stepped on the local database or from a row the client reader gave.
class OrderTextCells {
 public:
  explicit OrderTextCells(const LocalRowView& view) : view_(&view), stmt_(view.statement()) {}
  explicit OrderTextCells(const Row& row) : row_(&row.get_ref<const Json::object_t&>()) {}

  int columns() const { return view_ ? view_->columns() : static_cast<int>(row_->size()); }
  std::string_view name(int column) const {
    return view_ ? view_->name(column) : std::string_view(cell(column).first);
  }
  // The column's text, false for a null. Valid until the next call.
  bool text(int column, std::string_view& text) {
    if (view_) {
      // The stored values are nearly all texts: theirs are read straight
      // from the statement's value, as LocalRowView reads them.
      sqlite3_value* value = sqlite3_column_value(stmt_, column);
      switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
          return false;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
          scratch_ = json::utf8(ColumnRow::textOf(view_->cell(column)));
          text = scratch_;
          return true;
        default: {
          const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
          text = {data ? data : "", static_cast<size_t>(sqlite3_value_bytes(value))};
          return true;
        }
      }
    }
    const Json& value = cell(column).second;
    if (value.is_null()) return false;
    if (value.is_string()) {
      text = value.get_ref<const std::string&>();
    } else {
      scratch_ = json::utf8(json::textForm(value));
      text = scratch_;
    }
    return true;
  }
  // The text form a row's value is keyed by (json::text): "null" for a null
  // or a missing column. Keys are compared as bytes: a text that is not
  // UTF-8 fails the writing of its row anyway. Valid until the next call.
  std::string_view key(int column) {
    std::string_view value;
    if (column < 0 || !text(column, value)) return "null";
    return value;
  }

 private:
  const Json::object_t::value_type& cell(int column) const { return *(row_->begin() + column); }

  const LocalRowView* view_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  const Json::object_t* row_ = nullptr;
  std::string scratch_;
};

// The text of a search's rows, each written once at the end of one run of
// bytes; room is made once for a value, not for every byte of it.
class OrderTextRun {
 public:
  // Room for `bytes` more at the end; the pointer holds until the next call.
  char* room(size_t bytes) {
    if (capacity_ - size_ < bytes) grow(bytes);
    return data_.get() + size_;
  }
  void endAt(const char* end) { size_ = static_cast<size_t>(end - data_.get()); }
  // Room for `bytes` in all, made before the first row.
  void reserve(size_t bytes) {
    if (bytes > capacity_) grow(bytes - size_);
  }
  size_t size() const { return size_; }
  const char* data() const { return data_.get(); }

 private:
  void grow(size_t bytes) {
    constexpr size_t kFirstRoom = 64 * 1024;
    const size_t capacity = std::max({capacity_ * 2, size_ + bytes, kFirstRoom});
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// A row's text in the run, and the next row of the same list.
struct OrderTextPiece {
  size_t from = 0;
  size_t to = 0;
  int next = -1;
};

// The rows of one list (an order's payments, a line's taxes...), in the
// order they were read.
struct OrderTextList {
  int first = -1;
  int last = -1;
  bool empty() const { return first < 0; }
};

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

// Every row written for one run of orders, and the lists they make.
struct OrderTextRows {
  OrderTextRun text;
  std::vector<OrderTextPiece> pieces;
  OrderTextBudget* budget = nullptr;

  // The piece of what was written since `from`, put at the end of `list`.
  void add(OrderTextList& list, size_t from) {
    const int at = static_cast<int>(pieces.size());
    pieces.push_back({from, text.size(), -1});
    if (list.last >= 0) {
      pieces[static_cast<size_t>(list.last)].next = at;
    } else {
      list.first = at;
    }
    list.last = at;
    budget->spend(text.size() - from + 1);
  }
  // The bytes of the list joined by commas.
  size_t bytesOf(const OrderTextList& list) const {
    size_t bytes = 0;
    for (int at = list.first; at >= 0; at = pieces[static_cast<size_t>(at)].next) {
      const OrderTextPiece& piece = pieces[static_cast<size_t>(at)];
      bytes += piece.to - piece.from + 1;
    }
    return bytes;
  }
  // Writes the list joined by commas at `out`; answers its end.
  char* copy(char* out, const OrderTextList& list) const {
    bool first = true;
    for (int at = list.first; at >= 0; at = pieces[static_cast<size_t>(at)].next) {
      const OrderTextPiece& piece = pieces[static_cast<size_t>(at)];
      if (!first) *out++ = ',';
      first = false;
      std::memcpy(out, text.data() + piece.from, piece.to - piece.from);
      out += piece.to - piece.from;
    }
    return out;
  }
};

char* writeOrderText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Where a statement's values lie, worked out on its first row: each name
// once, at its first place, with the value of its last column (as a Row
// holds a name that comes twice).
struct OrderTextLayout {
  struct Column {
    std::string key;  // {"name": for the first, ,"name": after
    int column;
  };
  std::vector<Column> columns;
  std::vector<std::string> names;
  size_t keyBytes = 0;

  static OrderTextLayout of(const OrderTextCells& row) {
    OrderTextLayout layout;
    for (int c = 0; c < row.columns(); ++c) {
      const std::string name(row.name(c));
      const auto known = std::find(layout.names.begin(), layout.names.end(), name);
      if (known != layout.names.end()) {
        layout.columns[static_cast<size_t>(known - layout.names.begin())].column = c;
        continue;
      }
      std::string key(layout.columns.empty() ? "{" : ",");
      json_text::appendString(key, name);
      key += ':';
      layout.keyBytes += key.size();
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

// A row as stored, every value as text, at the end of the run.
void writeRawOrderRow(OrderTextRun& run, const OrderTextLayout& layout, OrderTextCells& row) {
  // The keys, a null for every value and the closing brace.
  char* out = run.room(layout.keyBytes + 4 * layout.columns.size() + 2);
  if (layout.columns.empty()) *out++ = '{';
  for (const OrderTextLayout::Column& column : layout.columns) {
    out = writeOrderText(out, column.key);
    std::string_view text;
    if (!row.text(column.column, text)) {
      out = writeOrderText(out, "null");
      continue;
    }
    run.endAt(out);
    out = run.room(json_text::stringRoom(text.size()) + 4 * layout.columns.size() + layout.keyBytes + 2);
    out = json_text::writeString(out, text);
  }
  *out++ = '}';
  run.endAt(out);
}

// A record's fields over one statement's columns, as ServerRecord::normalise
// reads them and the record's toJson writes them.
struct OrderTextField {
  std::string key;       // {"name": for the first, ,"name": after
  std::string fallback;  // the default's JSON text
  ServerRecordField::Rule rule;
  int column;
  bool nowWhenNull;  // a cooking row's missing time is the time of the request
};

// A record's fields, with the most their keys and defaults take.
struct OrderTextPlan {
  std::vector<OrderTextField> fields;
  size_t fixedBytes = 0;
  bool empty() const { return fields.empty(); }
};

OrderTextPlan orderTextFields(const std::vector<ServerRecordField>& fields, const OrderTextLayout& layout,
                              bool cooking, const std::string& now) {
  OrderTextPlan plan;
  plan.fields.reserve(fields.size());
  for (const ServerRecordField& field : fields) {
    std::string key(plan.fields.empty() ? "{" : ",");
    json_text::appendString(key, field.key);
    key += ':';
    std::string fallback;
    json_text::appendValue(fallback, field.fallback);
    const bool nowWhenNull = cooking && std::string_view(field.key) == "dt";
    // A field of the integer rule takes 22 bytes at most, a default its own
    // text, the time of the request its escaped text.
    plan.fixedBytes += key.size() + std::max({fallback.size(), size_t(22),
                                              nowWhenNull ? json_text::stringRoom(now.size()) : 0});
    plan.fields.push_back(
        {std::move(key), std::move(fallback), field.rule, layout.column(field.key), nowWhenNull});
  }
  plan.fixedBytes += 2;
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

// The fields of a record at the end of the run, without its closing brace.
// Every value read is a text, so no field is refused for its type.
void writeOrderRecordFields(OrderTextRun& run, const OrderTextPlan& plan, OrderTextCells& row,
                            const std::string& now) {
  // Room for every key and default; a value read makes room of its own
  // with the room for the rest again.
  char* out = run.room(plan.fixedBytes);
  if (plan.fields.empty()) *out++ = '{';
  for (const OrderTextField& field : plan.fields) {
    out = writeOrderText(out, field.key);
    std::string_view text;
    const bool present = field.column >= 0 && row.text(field.column, text);
    if (field.rule == ServerRecordField::Rule::integer) {
      // Held as an integer, written as its text.
      const qint64 number = present ? orderTextInteger(text) : 0;
      *out++ = '"';
      out = std::to_chars(out, out + 20, number).ptr;
      *out++ = '"';
      continue;
    }
    bool absent = !present;
    if (!absent) {
      if (field.rule == ServerRecordField::Rule::blank) {
        absent = orderTextBlank(text);
      } else if (field.rule == ServerRecordField::Rule::emptyText) {
        absent = text.empty();
      }
    }
    if (!absent) {
      run.endAt(out);
      out = run.room(json_text::stringRoom(text.size()) + plan.fixedBytes);
      out = json_text::writeString(out, text);
    } else if (field.nowWhenNull && field.fallback == "null") {
      out = json_text::writeString(out, now);
    } else {
      out = writeOrderText(out, field.fallback);
    }
  }
  run.endAt(out);
}

void writeOrderRecord(OrderTextRun& run, const OrderTextPlan& plan, OrderTextCells& row,
                      const std::string& now) {
  writeOrderRecordFields(run, plan, row, now);
  char* out = run.room(1);
  *out++ = '}';
  run.endAt(out);
}

// Each row of a statement with the layout of its columns, from the local
// database or, for a client's line condition, from the client reader.
template <typename Each>
void eachOrderTextRow(const LocalDB::RowStepper& step, const QString& sql, const Json& args, Each&& each) {
  std::optional<OrderTextLayout> layout;
  step(sql, args, [&](const LocalRowView& view) {
    OrderTextCells cells(view);
    if (!layout) layout = OrderTextLayout::of(cells);
    each(cells, *layout);
  });
}

template <typename Each>
void eachOrderTextRow(const Rows& rows, Each&& each) {
  std::optional<OrderTextLayout> layout;
  for (const Row& row : rows) {
    OrderTextCells cells(row);
    if (!layout) layout = OrderTextLayout::of(cells);
    each(cells, *layout);
  }
}

// Texts looked up by their bytes without a copy of the text looked for.
struct OrderTextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <typename Value>
using OrderTextMap = std::unordered_map<std::string, Value, OrderTextHash, std::equal_to<>>;

template <typename Value>
Value* orderTextFind(OrderTextMap<Value>& map, std::string_view key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

struct OrderTextLine {
  OrderTextPiece head;  // the line's own fields, without the closing brace
  OrderTextList taxes;
  OrderTextList cooking;
  std::optional<std::string> item;
  int next = -1;  // the order's next line
};

// One order's rows; its header is the first row of the order's id.
struct OrderTextParts {
  OrderTextList header;
  OrderTextList deliveries;
  OrderTextList payments;
  OrderTextList orderTaxes;
  OrderTextList discounts;
  OrderTextList details;
  int firstLine = -1;
  int lastLine = -1;
};

// The rows whose `column` is one of `values`, as stored, handed to the
// list `listOf` gives for each key (none: the row is not written); with
// `firstOnly`, each list's first row alone.
template <typename ListOf>
void rowTextsByOrderData(const LocalDB::RowStepper& step, OrderTextRows& rows, const char* table,
                         const char* column, const QStringList& values, ListOf&& listOf,
                         bool firstOnly = false) {
  int keyColumn = -1;
  eachOrderTextRow(step, OrderDataStatements::rowsBy(table, column, values.size()),
                   OrderDataStatements::args(values),
                   [&](OrderTextCells& cells, const OrderTextLayout& layout) {
                     if (keyColumn < 0) keyColumn = layout.column(column);
                     OrderTextList* list = listOf(cells.key(keyColumn));
                     if (!list || (firstOnly && !list->empty())) return;
                     const size_t from = rows.text.size();
                     writeRawOrderRow(rows.text, layout, cells);
                     rows.add(*list, from);
                   });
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
  OrderTextRows rows;
  rows.budget = &budget;
  // The searches of a venue are much alike: room for what the last one
  // wrote is made at once, not by doubling from a small start.
  static std::atomic<size_t> lastBytes{0}, lastPieces{0};
  rows.text.reserve(std::min({lastBytes.load(), size_t{16} << 20, size_t(std::max<qint64>(budget.left, 0))}));
  rows.pieces.reserve(std::min(lastPieces.load(), size_t{1} << 20));
  const auto remember = qScopeGuard([&] {
    lastBytes = rows.text.size() + rows.text.size() / 8;
    lastPieces = rows.pieces.size() + rows.pieces.size() / 8;
  });
  std::vector<OrderTextParts> parts(static_cast<size_t>(ids.size()));
  OrderTextMap<int> byOrder;
  byOrder.reserve(static_cast<size_t>(ids.size()));
  for (qsizetype i = 0; i < ids.size(); ++i) byOrder.emplace(json::utf8(ids[i]), static_cast<int>(i));
  const auto orderOf = [&](std::string_view key) -> OrderTextParts* {
    const int* at = orderTextFind(byOrder, key);
    return at ? &parts[static_cast<size_t>(*at)] : nullptr;
  };
  const Json args = OrderDataStatements::args(ids);
  std::vector<OrderTextLine> texts;
  // The lines' ids, each line's own (empty for a null).
  std::vector<std::string> lineIds;

  {
    OrderTextPlan plan;
    int orderColumn = -1;
    int itemColumn = -1;
    int idColumn = -1;
    int taxListColumn = -1;
    int cookingListColumn = -1;
    const auto line = [&](OrderTextCells& cells, const OrderTextLayout& layout) {
      if (plan.empty()) {
        plan = orderTextFields(TOrderRemote::fields(), layout, false, now);
        orderColumn = layout.column("orderid");
        itemColumn = layout.column("itemid");
        idColumn = layout.column("id");
        taxListColumn = layout.column("t_order_tax");
        cookingListColumn = layout.column("t_order_cookingtime");
      }
      OrderTextParts* order = orderOf(cells.key(orderColumn));
      if (!order) return;
      std::string_view value;
      // A stored text in place of a line's own lists is refused as a record
      // refuses it.
      if (taxListColumn >= 0 && cells.text(taxListColumn, value))
        throw std::invalid_argument("TOrderRemote.t_order_tax must be a list");
      if (cookingListColumn >= 0 && cells.text(cookingListColumn, value))
        throw std::invalid_argument("TOrderRemote.t_order_cookingtime must be a list");
      OrderTextLine text;
      lineIds.emplace_back(idColumn >= 0 && cells.text(idColumn, value) ? value : std::string_view());
      if (itemColumn >= 0 && cells.text(itemColumn, value)) text.item.emplace(value);
      text.head.from = rows.text.size();
      writeOrderRecordFields(rows.text, plan, cells, now);
      text.head.to = rows.text.size();
      budget.spend(text.head.to - text.head.from);
      const int at = static_cast<int>(texts.size());
      if (order->lastLine >= 0) {
        texts[static_cast<size_t>(order->lastLine)].next = at;
      } else {
        order->firstLine = at;
      }
      order->lastLine = at;
      texts.push_back(std::move(text));
    };
    if (lines.chosen) {
      eachOrderTextRow(*lines.chosen, line);
    } else {
      eachOrderTextRow(
          step,
          lines.conditionSql.isEmpty() ? OrderDataStatements::plainLines(ids.size()) : lines.conditionSql,
          args, line);
    }
  }

  // A line id that comes twice names its last line, as a hash keeps it.
  OrderTextMap<int> byLine;
  byLine.reserve(texts.size());
  for (size_t i = 0; i < texts.size(); ++i)
    byLine.insert_or_assign(std::move(lineIds[i]), static_cast<int>(i));
  const auto lineOf = [&](std::string_view key) -> OrderTextLine* {
    const int* at = orderTextFind(byLine, key);
    return at ? &texts[static_cast<size_t>(*at)] : nullptr;
  };
  {
    OrderTextPlan plan;
    int lineColumn = -1;
    int orderColumn = -1;
    eachOrderTextRow(step, OrderDataStatements::taxes(ids.size()), args,
                     [&](OrderTextCells& cells, const OrderTextLayout& layout) {
                       if (plan.empty()) {
                         plan = orderTextFields(TOrderTaxRemote::fields(), layout, false, now);
                         lineColumn = layout.column("t_order_id");
                         orderColumn = layout.column("d_order_id");
                       }
                       std::string_view lineKey;
                       const bool noLine = lineColumn < 0 || !cells.text(lineColumn, lineKey);
                       if (noLine) lineKey = "null";
                       const bool orderLevelTax = noLine || lineKey == "0";
                       if (OrderTextLine* line = lineOf(lineKey)) {
                         const size_t from = rows.text.size();
                         writeOrderRecord(rows.text, plan, cells, now);
                         rows.add(line->taxes, from);
                       }
                       if (!orderLevelTax) return;
                       if (OrderTextParts* order = orderOf(cells.key(orderColumn))) {
                         const size_t from = rows.text.size();
                         writeRawOrderRow(rows.text, layout, cells);
                         rows.add(order->orderTaxes, from);
                       }
                     });
  }
  {
    OrderTextPlan plan;
    int lineColumn = -1;
    eachOrderTextRow(step, OrderDataStatements::cooking(ids.size()), args,
                     [&](OrderTextCells& cells, const OrderTextLayout& layout) {
                       if (plan.empty()) {
                         plan = orderTextFields(TOrderCookingTimeRemote::fields(), layout, true, now);
                         lineColumn = layout.column("t_order_id");
                       }
                       if (OrderTextLine* line = lineOf(cells.key(lineColumn))) {
                         const size_t from = rows.text.size();
                         writeOrderRecord(rows.text, plan, cells, now);
                         rows.add(line->cooking, from);
                       }
                     });
  }

  const auto listOfOrder = [&](OrderTextList OrderTextParts::*list) {
    return [&orderOf, list](std::string_view key) -> OrderTextList* {
      OrderTextParts* order = orderOf(key);
      return order ? &(order->*list) : nullptr;
    };
  };
  rowTextsByOrderData(step, rows, "d_order", "id", ids, listOfOrder(&OrderTextParts::header), true);
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (parts[static_cast<size_t>(i)].header.empty())
      throw LocalException(QStringLiteral("no order with the id ") + ids[i], QStringLiteral("rawQuery"));
  }
  rowTextsByOrderData(step, rows, "d_order_delivery", "d_order_id", ids,
                      listOfOrder(&OrderTextParts::deliveries));
  rowTextsByOrderData(step, rows, "t_order_price_type", "orderid", ids,
                      listOfOrder(&OrderTextParts::payments));
  rowTextsByOrderData(step, rows, "t_order_discount", "d_order_id", ids,
                      listOfOrder(&OrderTextParts::discounts));
  rowTextsByOrderData(step, rows, "r_table_details", "table_row_id", ids,
                      listOfOrder(&OrderTextParts::details));

  // Each item once, in the order the lines name them.
  QStringList items;
  OrderTextMap<OrderTextList> stops;
  for (const OrderTextLine& line : texts) {
    if (line.item && stops.try_emplace(*line.item).second) items << json::qs(*line.item);
  }
  for (qsizetype from = 0; from < items.size(); from += OrderDataStatements::kRun) {
    rowTextsByOrderData(step, rows, "s_stop_list", "menu_item_id", items.mid(from, OrderDataStatements::kRun),
                        [&stops](std::string_view key) { return orderTextFind(stops, key); });
  }
  const auto stopsOf = [&stops](const OrderTextLine& line) -> const OrderTextList* {
    if (!line.item) return nullptr;
    const OrderTextList* list = orderTextFind(stops, *line.item);
    return list && !list->empty() ? list : nullptr;
  };

  // The orders are written once, into room made for all of them.
  constexpr size_t kOrderKeys = 192;
  constexpr size_t kLineKeys = 48;
  size_t size = 0;
  for (const OrderTextParts& part : parts) {
    size += kOrderKeys + rows.bytesOf(part.header) + rows.bytesOf(part.deliveries) +
            rows.bytesOf(part.payments) + rows.bytesOf(part.orderTaxes) + rows.bytesOf(part.discounts) +
            rows.bytesOf(part.details);
    for (int at = part.firstLine; at >= 0; at = texts[static_cast<size_t>(at)].next) {
      const OrderTextLine& line = texts[static_cast<size_t>(at)];
      size +=
          kLineKeys + line.head.to - line.head.from + rows.bytesOf(line.taxes) + rows.bytesOf(line.cooking);
      if (const OrderTextList* list = stopsOf(line)) size += rows.bytesOf(*list) + 1;
    }
  }
  const qsizetype start = out.size();
  out.resize(start + static_cast<qsizetype>(size));
  char* const begin = out.data();
  char* at = begin + start;
  const auto write = [&at](std::string_view text) { at = writeOrderText(at, text); };
  for (const OrderTextParts& part : parts) {
    write("{\"d_order\":");
    at = rows.copy(at, part.header);
    write(",\"d_order_delivery\":[");
    at = rows.copy(at, part.deliveries);
    write("],\"t_order\":[");
    for (int line = part.firstLine; line >= 0; line = texts[static_cast<size_t>(line)].next) {
      const OrderTextLine& text = texts[static_cast<size_t>(line)];
      if (line != part.firstLine) *at++ = ',';
      write(std::string_view(rows.text.data() + text.head.from, text.head.to - text.head.from));
      write(",\"t_order_tax\":[");
      at = rows.copy(at, text.taxes);
      write("],\"t_order_cookingtime\":[");
      at = rows.copy(at, text.cooking);
      write("]}");
    }
    write("],\"t_order_price_type\":[");
    at = rows.copy(at, part.payments);
    write("],\"t_order_tax\":[");
    at = rows.copy(at, part.orderTaxes);
    write("],\"t_order_discount\":[");
    at = rows.copy(at, part.discounts);
    write("],\"r_table_details\":[");
    at = rows.copy(at, part.details);
    write("],\"s_stop_list\":[");
    // Every line with an item brings that item's stop-list rows, so an item
    // on two lines brings them twice.
    bool firstStop = true;
    for (int line = part.firstLine; line >= 0; line = texts[static_cast<size_t>(line)].next) {
      const OrderTextList* list = stopsOf(texts[static_cast<size_t>(line)]);
      if (!list) continue;
      if (!firstStop) *at++ = ',';
      firstStop = false;
      at = rows.copy(at, *list);
    }
    write("]}");
    ends.push_back(at - begin);
    *at++ = ',';
    AnswerLimits::require(at - begin, budget.answerLimit);
  }
  out.resize(at - begin);
}

// What every run of a search's orders is written with.
struct OrderTextSearch {
  std::string now;
  QString lineCondition;  // a client's condition on the lines, empty for none
  QString linesSource;    // the lines' table as that condition reads it
};

// Appends the texts of the orders `distinct` (each named once), in their
// order, each followed by a comma. A client's line condition is the
// client's statement: it is read under the client's rules, before the rest.
void writeOrderTexts(const LocalDB::RowStepper& step, const ClientSqlReader::ClientRows& clientRows,
                     const QStringList& distinct, const OrderTextSearch& search, OrderTextBudget& budget,
                     QByteArray& out, std::vector<qsizetype>& ends) {
  const bool chosen = OrderDataStatements::hasLineCondition(search.lineCondition);
  std::optional<Rows> lines;
  if (chosen && distinct.size() <= OrderDataStatements::kRun) {
    lines = CoreServerFunctions::dataQueryConvert(clientRows(
        OrderDataStatements::conditionLines(search.linesSource, distinct.size(), search.lineCondition),
        OrderDataStatements::args(distinct)));
  }
  for (qsizetype from = 0; from < distinct.size(); from += OrderDataStatements::kRun) {
    const qsizetype count = std::min(OrderDataStatements::kRun, distinct.size() - from);
    OrderTextLines run;
    if (lines) {
      run.chosen = &*lines;
    } else if (chosen) {
      run.conditionSql = OrderDataStatements::conditionLines(search.linesSource, count, search.lineCondition);
    }
    orderTextsRun(step, distinct.mid(from, count), run, search.now, budget, out, ends);
  }
}

OrderTextSearch orderTextSearch(const LocalServerServices& services, const QString& conditionTOrder) {
  OrderTextSearch search;
  search.now = json::utf8(Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  search.lineCondition = conditionTOrder;
  if (OrderDataStatements::hasLineCondition(conditionTOrder))
    search.linesSource = AmountColumns::searchSource(*services.reader, QStringLiteral("t_order"));
  return search;
}

constexpr qsizetype kRoomForTheClosing = 64;

}  // namespace

QCoro::Task<QByteArray> getOrdersText(const LocalServerServices& services, QStringList ids,
                                      QString conditionTOrder, QByteArray into, QString caller) {
  const OrderDataStatements::DistinctIds named = OrderDataStatements::distinctIds(ids);
  const QStringList& distinct = named.distinct;
  const QHash<QString, qsizetype>& place = named.place;
  if (!distinct.isEmpty() && !services.db().isOpen())
    throw LocalException(QStringLiteral("database is not open"), QStringLiteral("rawQuery"));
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
    // Read on a connection of the reader's own, off the event loop and
    // beside the writes, so that searches of several terminals run side by
    // side.
    const OrderTextSearch search = orderTextSearch(services, conditionTOrder);
    co_await services.reader->sessionWithClientReads(
        [&](const LocalDB::RowStepper& step, const ClientSqlReader::ClientRows& clientRows) {
          writeOrderTexts(step, clientRows, distinct, search, budget, out, ends);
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

QCoro::Task<QByteArray> getChosenOrdersText(const LocalServerServices& services, QString choosing,
                                            QString conditionTOrder, QByteArray into, QString caller) {
  // Without a database there is nothing to find.
  if (!services.db().isOpen()) co_return into;
  const ClientSqlLimits limits = services.reader->limits();
  OrderTextBudget budget{limits.maxBytes, into.size() + limits.maxBytes};
  std::vector<qsizetype> ends;
  const OrderTextSearch search = orderTextSearch(services, conditionTOrder);
  // The choice and the orders it finds are read in one pass on the
  // worker: no hop back to the event loop between them.
  co_await services.reader->sessionWithClientReads(
      [&](const LocalDB::RowStepper& step, const ClientSqlReader::ClientRows& clientRows) {
        QStringList found;
        QSet<QString> seen;
        for (const Row& row : clientRows(choosing, Json::array())) {
          QString id = json::textForm(row.value("id", Json()));
          if (seen.contains(id)) continue;
          seen.insert(id);
          found << std::move(id);
        }
        ends.reserve(static_cast<size_t>(found.size()));
        writeOrderTexts(step, clientRows, found, search, budget, into, ends);
      },
      caller);
  if (!ends.empty()) into.chop(1);
  into.reserve(into.size() + kRoomForTheClosing);
  co_return into;
}
