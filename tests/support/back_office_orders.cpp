/*
 * Plays the order service over the account's SQL tables: handle() picks a method by endpoint and
 * passes what it does not know to BackOfficePayments. Adding and updating both store the header,
 * give the nested lists to storeChildren and answer with the order read back from the tables, so
 * the reply shows what was stored, new ids included. Those ids come from one counter shared by
 * every table. Search conditions arrive as SQL that may use MySQL's time functions, and they are
 * rewritten for SQLite before they run.
 */
#include "support/back_office_orders.h"

#include <QRegularExpression>

#include <algorithm>

#include "support/back_office_account.h"
#include "support/back_office_payments.h"
#include "support/simulated_back_office.h"

namespace {

QString orderText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_null()) return QString();
  return QString::fromStdString(value.dump());
}

// A missing key, a null and an empty string all read as empty, so one isEmpty() test covers the
// three.
QString member(const Json& object, const char* key) {
  return object.is_object() && object.contains(key) ? orderText(object[key]) : QString();
}

Json args(std::initializer_list<QString> values) {
  Json list = Json::array();
  for (const QString& value : values) list.push_back(value.toStdString());
  return list;
}

Json errorReplyBackOfficeOrders(const char* code, const QString& message) {
  Json reply = Json::object();
  reply["error"] = code;
  reply["message"] = message.toStdString();
  return reply;
}

Json success() {
  Json reply = Json::object();
  reply["message"] = "success";
  return reply;
}

// A row without its nested lists, with the listed key names mapped.
Json withoutNested(Json row) {
  // These lists are not columns of the line; storeLines writes them as rows of their own tables.
  for (const char* key : {"t_order_tax", "t_order_cookingtime", "t_order_discount"}) row.erase(key);
  return row;
}

// Anything but an array counts as an empty list, so callers loop without checking. The result is a
// value, which keeps it alive for the whole of a range-for over the call.
Json nested(const Json& row, const char* key) {
  return row.is_object() && row.contains(key) && row[key].is_array() ? row[key] : Json::array();
}

// An empty condition becomes 1, which matches every row. The brackets keep an OR inside the
// condition from taking in the AND clauses that follow it.
QString where(const QString& condition) {
  return condition.trimmed().isEmpty() ? QStringLiteral("1") : QLatin1Char('(') + condition + QLatin1Char(')');
}

}  // namespace

BackOfficeOrders::BackOfficeOrders(BackOfficeAccount& account) : account_(account) {
  // A kept day goes on from the ids it already gave.
  for (const char* table : {"d_order", "t_order", "t_order_tax", "t_order_cookingtime", "t_order_discount",
                            "t_order_price_type", "d_order_delivery", "r_table_details", "s_stop_list"}) {
    // Looks only at ids shaped like those newId gives, twelve characters starting with 9, and
    // ignores ids that clients chose. If the highest is 900000000007, the next one given is
    // 900000000008.
    const Json found =
        account_.run(QStringLiteral("SELECT max(CAST(id AS INTEGER)) AS id FROM %1 WHERE length(id) = 12 "
                                    "AND id GLOB '9[0-9]*'")
                         .arg(QLatin1String(table)));
    // max() over no rows gives null, which leaves the counter as it was.
    if (!found.empty() && found[0]["id"].is_number_integer())
      lastId_ = std::max(lastId_, found[0]["id"].get<qint64>());
  }
}

// Numbers are compared as integers, so 10 ranks above 9 and the next is 11; as text, 9 would win.
// A null sales point and an empty one share a series, and the first order of a series gets 1.
QString BackOfficeOrders::nextOrderNumber(const QString& salesPoint) const {
  const Json found = account_.run(
      QStringLiteral(
          "SELECT max(CAST(idout AS INTEGER)) AS n FROM d_order WHERE coalesce(idautomated_point, '') = ?"),
      args({salesPoint}));
  const qint64 last = !found.empty() && found[0]["n"].is_number_integer() ? found[0]["n"].get<qint64>() : 0;
  return QString::number(last + 1);
}

// Turns the different spellings of the current time into now(), so that one function supplies it.
// SQLite has no now() of its own, so the account's database must provide it.
QString BackOfficeOrders::withServerClock(QString sql) {
  static const QRegularExpression datetimeNow(QStringLiteral("datetime\\(\\s*'now'\\s*\\)"),
                                              QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression juliandayNow(QStringLiteral("julianday\\(\\s*'now'\\s*\\)"),
                                               QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression currentTimestamp(QStringLiteral("\\bCURRENT_TIMESTAMP\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
  // These replacements come before the difference patterns, which accept NOW() but not
  // datetime('now'). The second argument of a TIMESTAMPDIFF can thus be written either way.
  sql.replace(datetimeNow, QStringLiteral("now()"));
  sql.replace(currentTimestamp, QStringLiteral("now()"));
  sql.replace(juliandayNow, QStringLiteral("julianday(now())"));
  // MySQL's whole seconds between two times.
  static const QRegularExpression secondsDiff(
      QStringLiteral("TIMESTAMPDIFF\\(\\s*SECOND\\s*,\\s*([A-Za-z_][A-Za-z0-9_.]*)\\s*,\\s*(NOW\\(\\)|[A-Za-z_][A-Za-z0-9_.]*)\\s*\\)"),
      QRegularExpression::CaseInsensitiveOption);
  // TIMESTAMPDIFF names the start first, so the captures change places to give end minus start:
  // 12:00:00 and 12:01:30 make 90. An argument that is neither a column name nor an accepted NOW()
  // leaves the call untouched.
  sql.replace(secondsDiff, QStringLiteral("(strftime('%s', \\2) - strftime('%s', \\1))"));
  return withMysqlTimeDiff(std::move(sql));
}

// Turns both sides of the comparison into seconds: TIMEDIFF(NOW(), x) > '24:00:00' becomes a
// difference of two strftime values compared with 86400. TIMEDIFF names the later time first, so
// its arguments keep their order here.
QString BackOfficeOrders::withMysqlTimeDiff(QString sql) {
  // MySQL compares TIMEDIFF's TIME with a 'h:mm:ss' text as durations;
  // SQLite would compare two texts, and '100:00:00' < '24:00:00' there.
  static const QRegularExpression timeDiff(
      QStringLiteral(
          "TIMEDIFF\\(\\s*(NOW\\(\\)|[A-Za-z_][A-Za-z0-9_.]*)\\s*,\\s*(NOW\\(\\)|[A-Za-z_][A-Za-z0-9_.]*)"
          "\\s*\\)\\s*(<=|>=|<|>|=)\\s*'(\\d+):(\\d{2}):(\\d{2})'"),
      QRegularExpression::CaseInsensitiveOption);
  // The result is built in a second string because each limit has to be calculated. The matched
  // text stays unchanged, so the match positions remain valid, and from marks where the last match
  // ended.
  QString out;
  qsizetype from = 0;
  for (auto it = timeDiff.globalMatch(sql); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // '1:30:05' gives 3600 + 1800 + 5 = 5405.
    const qint64 seconds =
        m.captured(4).toLongLong() * 3600 + m.captured(5).toLongLong() * 60 + m.captured(6).toLongLong();
    out += sql.mid(from, m.capturedStart() - from);
    out += QStringLiteral("(strftime('%s', %1) - strftime('%s', %2)) %3 %4")
               .arg(m.captured(1), m.captured(2), m.captured(3), QString::number(seconds));
    from = m.capturedEnd();
  }
  return out + sql.mid(from);
}

// Returns an empty optional only when neither this class nor BackOfficePayments knows the
// endpoint. Refusals are replies like any other.
std::optional<ScriptedReply> BackOfficeOrders::handle(const QString& endpoint, const Json& body) {
  Json reply;
  if (endpoint == QLatin1String("addOrder")) {
    reply = addOrder(body);
  } else if (endpoint == QLatin1String("updateOrder")) {
    reply = updateOrder(body);
  } else if (endpoint == QLatin1String("getOrder")) {
    reply = getOrder(body);
  } else if (endpoint == QLatin1String("searchOrders") || endpoint == QLatin1String("searchDeliveryOrder")) {
    reply = search(body);
  } else if (endpoint == QLatin1String("removeDeletedOrders")) {
    reply = removeDeletedOrders();
  } else if (endpoint == QLatin1String("sendEmail")) {
    reply = sendEmail(body);
  } else if (endpoint == QLatin1String("sendSMS")) {
    reply = sendSMS(body);
  } else if (endpoint == QLatin1String("getOrderShortlink")) {
    reply = shortlink(body);
  } else if (endpoint == QLatin1String("orderOutChannelPushOrder")) {
    // The channel takes every order it is given.
    reply = Json{{"success", true}, {"message", "success"}};
  } else if (auto payments = BackOfficePayments(account_, pageSize_).handle(endpoint, body)) {
    reply = std::move(*payments);
  } else {
    return std::nullopt;
  }
  ScriptedReply scripted = ScriptedReply::ofJson(reply);
  // The delay covers payment endpoints too. The work is already done at this point, so a terminal
  // that gives up waiting may still have its order stored.
  scripted.delayMs = stalls_.value(endpoint, 0);
  return scripted;
}

// The floor makes the first id 900000000000 when no earlier one was found. The constructor's query
// relies on this shape, so change the two together.
QString BackOfficeOrders::newId() {
  lastId_ = std::max(lastId_ + 1, static_cast<qint64>(900000000000));
  return QString::number(lastId_);
}

// A table name cannot be bound as a parameter and is joined into the text, so it must come from
// the code and not from a request.
bool BackOfficeOrders::exists(const QString& table, const QString& id) const {
  return !account_.run(QStringLiteral("SELECT id FROM ") + table + QStringLiteral(" WHERE id = ?"), args({id})).empty();
}

// A row without an id is inserted under a new one. A row with an id updates the stored row, or is
// inserted under the id the client chose if there is none.
Json BackOfficeOrders::upsert(const QString& table, Json row) {
  QString id = member(row, "id");
  if (id.isEmpty()) {
    id = newId();
    row["id"] = id.toStdString();
  }
  return account_.storeRow(table, std::move(row), exists(table, id));
}

void BackOfficeOrders::storeLines(const QString& orderId, const Json& lines) {
  if (!lines.is_array()) return;
  for (const Json& line : lines) {
    Json row = withoutNested(line);
    // Only a new line that names no order is given this one. A stored line sent without an orderid
    // goes on without the field, and a line that names an order keeps that name.
    if (member(row, "orderid").isEmpty() && !exists(QStringLiteral("t_order"), member(row, "id"))) {
      row["orderid"] = orderId.toStdString();
    }
    // The id is taken from the stored row because upsert may just have assigned it; the nested
    // rows below need it.
    const QString lineId = member(upsert(QStringLiteral("t_order"), row), "id");
    for (Json tax : nested(line, "t_order_tax")) {
      const QString lineOfTax = tax.contains("t_order_id") ? member(tax, "t_order_id") : member(tax, "tf_request_id");
      tax.erase("df_request_id");
      tax.erase("tf_request_id");
      tax["d_order_id"] = orderId.toStdString();
      tax["t_order_id"] = (lineOfTax == QLatin1String("0") ? lineOfTax : lineId).toStdString();
      upsert(QStringLiteral("t_order_tax"), tax);
    }
    for (Json cooking : nested(line, "t_order_cookingtime")) {
      cooking["d_order_id"] = orderId.toStdString();
      cooking["t_order_id"] = lineId.toStdString();
      upsert(QStringLiteral("t_order_cookingtime"), cooking);
    }
    for (Json discount : nested(line, "t_order_discount")) {
      discount["d_order_id"] = orderId.toStdString();
      discount["t_order_id"] = lineId.toStdString();
      upsert(QStringLiteral("t_order_discount"), discount);
    }
  }
}

// Writes what the body holds and deletes nothing, so a line or payment left out of an update stays
// stored.
void BackOfficeOrders::storeChildren(const QString& orderId, const Json& body) {
  storeLines(orderId, nested(body, "t_order"));
  for (Json payment : nested(body, "t_order_price_type")) {
    payment["orderid"] = orderId.toStdString();
    upsert(QStringLiteral("t_order_price_type"), payment);
  }
  for (Json tax : nested(body, "t_order_tax")) {
    tax["d_order_id"] = orderId.toStdString();
    upsert(QStringLiteral("t_order_tax"), tax);
  }
  for (Json discount : nested(body, "t_order_discount")) {
    discount["d_order_id"] = orderId.toStdString();
    upsert(QStringLiteral("t_order_discount"), discount);
  }
  // Stored as sent, without the order's id; order() later finds the table details through their
  // table_row_id.
  for (const Json& detail : nested(body, "r_table_details")) upsert(QStringLiteral("r_table_details"), detail);
  for (const Json& stop : nested(body, "s_stop_list")) upsert(QStringLiteral("s_stop_list"), stop);
  // order() gives an empty array for an order without a delivery. Sending that array back fails
  // this test and creates no record.
  if (body.contains("d_order_delivery") && body["d_order_delivery"].is_object()) {
    Json delivery = body["d_order_delivery"];
    const Json stored = account_.run(QStringLiteral("SELECT id FROM d_order_delivery WHERE d_order_id = ?"),
                                     args({orderId}));
    // An order keeps one delivery record through repeated saves: the stored id replaces whatever
    // id the client sent, so the second save updates the first.
    delivery["id"] = stored.empty() ? Json(newId().toStdString()) : stored[0]["id"];
    delivery["d_order_id"] = orderId.toStdString();
    upsert(QStringLiteral("d_order_delivery"), delivery);
  }
}

Json BackOfficeOrders::addOrder(const Json& body) {
  if (!body.is_object() || !body.contains("d_order") || !body["d_order"].is_object()) {
    return errorReplyBackOfficeOrders("107", QStringLiteral("No d_order"));
  }
  Json header = body["d_order"];
  QString id = member(header, "id");
  if (id.isEmpty()) id = newId();
  // Tested before anything is written, so a refused order leaves the stored one and its children
  // as they were.
  if (exists(QStringLiteral("d_order"), id)) {
    return errorReplyBackOfficeOrders("1062",
                                      QStringLiteral("Duplicate entry '%1' for key 'PRIMARY'").arg(id));
  }
  header["id"] = id.toStdString();
  // The back office numbers its orders for people to read, one running
  // number per sales point.
  if (member(header, "idout").isEmpty()) {
    header["idout"] = nextOrderNumber(member(header, "idautomated_point")).toStdString();
  }
  account_.storeRow(QStringLiteral("d_order"), header, false);
  storeChildren(id, body);
  return order(id);
}

Json BackOfficeOrders::updateOrder(const Json& body) {
  if (!body.is_object() || !body.contains("d_order") || !body["d_order"].is_object()) {
    return errorReplyBackOfficeOrders("107", QStringLiteral("No d_order"));
  }
  const QString id = member(body["d_order"], "id");
  if (!exists(QStringLiteral("d_order"), id))
    return errorReplyBackOfficeOrders("404", QStringLiteral("Order %1 not found").arg(id));
  Json header = body["d_order"];
  // A client that never saw the number sends none; the order keeps its own.
  if (member(header, "idout").isEmpty()) header.erase("idout");
  // The header is known to exist by now, hence the update flag, where addOrder passes false.
  account_.storeRow(QStringLiteral("d_order"), header, true);
  storeChildren(id, body);
  return order(id);
}

// Gathers the order from its tables in the nested form that addOrder accepts. An unknown id gives
// a null Json, which callers must test for before they read any field.
Json BackOfficeOrders::order(const QString& id) const {
  const Json headers = account_.run(QStringLiteral("SELECT * FROM d_order WHERE id = ?"), args({id}));
  if (headers.empty()) return Json();
  Json object = Json::object();
  object["d_order"] = headers[0];
  Json lines = account_.run(QStringLiteral("SELECT * FROM t_order WHERE orderid = ? ORDER BY rowid"), args({id}));
  QStringList lineIds;
  for (Json& line : lines) {
    const QString lineId = member(line, "id");
    lineIds << lineId;
    // Matched on both ids, so a tax stored under the same line id for another order stays out.
    line["t_order_tax"] = account_.run(QStringLiteral("SELECT * FROM t_order_tax WHERE t_order_id = ? AND d_order_id = ?"),
                                       args({lineId, id}));
    line["t_order_cookingtime"] =
        account_.run(QStringLiteral("SELECT * FROM t_order_cookingtime WHERE t_order_id = ?"), args({lineId}));
    line["t_order_discount"] =
        account_.run(QStringLiteral("SELECT * FROM t_order_discount WHERE t_order_id = ?"), args({lineId}));
  }
  object["t_order"] = lines;
  object["t_order_price_type"] =
      account_.run(QStringLiteral("SELECT * FROM t_order_price_type WHERE orderid = ? ORDER BY rowid"), args({id}));
  Json details = Json::array();
  // The row a detail names may be the order or one of its lines, so the whole table is read and
  // filtered against the ids collected above.
  for (const Json& detail : account_.run(QStringLiteral("SELECT * FROM r_table_details ORDER BY rowid"))) {
    const QString rowId = member(detail, "table_row_id");
    if (rowId == id || lineIds.contains(rowId)) details.push_back(detail);
  }
  object["r_table_details"] = details;
  object["t_order_tax"] =
      account_.run(QStringLiteral("SELECT * FROM t_order_tax WHERE d_order_id = ? ORDER BY rowid"), args({id}));
  object["t_order_discount"] =
      account_.run(QStringLiteral("SELECT * FROM t_order_discount WHERE d_order_id = ? ORDER BY rowid"), args({id}));
  const Json delivery = account_.run(QStringLiteral("SELECT * FROM d_order_delivery WHERE d_order_id = ?"), args({id}));
  // The shape tells the cases apart: an empty array for no delivery, a single object for one.
  object["d_order_delivery"] = delivery.empty() ? Json::array() : delivery[0];
  return object;
}

int BackOfficeOrders::orderCount() const { return account_.count(QStringLiteral("d_order")); }

Json BackOfficeOrders::getOrder(const Json& body) const {
  Json found = order(member(body, "id"));
  return found.is_null() ? errorReplyBackOfficeOrders("404", QStringLiteral("Order not found")) : found;
}

// Selects the ids of all matching orders first, then loads in full only those on the requested
// page.
Json BackOfficeOrders::search(const Json& body) const {
  const Json conditions = body.is_object() && body.contains("condition") ? body["condition"] : Json::object();
  auto part = [&](const char* key) { return withServerClock(member(conditions, key)); };
  QString sql = QStringLiteral("SELECT id FROM d_order WHERE ") + where(part("d_order"));
  const struct {
    const char* key;
    const char* table;
    const char* link;
  } children[] = {{"t_order", "t_order", "orderid"},
                  {"t_order_price_type", "t_order_price_type", "orderid"},
                  {"d_order_delivery", "d_order_delivery", "d_order_id"}};
  for (const auto& child : children) {
    const QString condition = part(child.key);
    if (condition.trimmed().isEmpty()) continue;
    // EXISTS keeps an order with three matching lines from appearing three times, as a join would.
    // A child table without a condition adds no clause, so orders with no rows there still match.
    sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 WHERE %1.%2 = d_order.id AND %3)")
               .arg(QLatin1String(child.table), QLatin1String(child.link), where(condition));
  }
  QStringList order;
  const QStringList columns = account_.columns(QStringLiteral("d_order"));
  if (body.contains("sort") && body["sort"].is_array()) {
    for (const Json& entry : body["sort"]) {
      const QStringList words = orderText(entry).split(QLatin1Char(' '), Qt::SkipEmptyParts);
      // Sort text becomes part of the statement, so an entry must be a real column of d_order and
      // a direction. "idout DESC" becomes d_order.idout desc; an entry of another form is skipped
      // without an error.
      if (words.size() != 2 || !columns.contains(words[0])) continue;
      const QString direction = words[1].toLower();
      if (direction != QLatin1String("asc") && direction != QLatin1String("desc")) continue;
      order << QStringLiteral("d_order.") + words[0] + QLatin1Char(' ') + direction;
    }
  }
  // Settles ties by insertion order, so that equal sort values do not shift orders between pages.
  order << QStringLiteral("d_order.rowid");
  const Json ids = account_.run(sql + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")), Json::array(), true);
  // A limit that is missing, zero, negative or not a number falls back to the default page size.
  const int limit = body.contains("limit") && orderText(body["limit"]).toInt() > 0 ? orderText(body["limit"]).toInt() : pageSize_;
  const int page = body.contains("page") ? orderText(body["page"]).toInt() : 0;
  Json data = Json::array();
  // Pages count from 0: with 45 orders and a limit of 20, page 1 covers indexes 20 to 39. A page
  // past the end gives an empty list.
  for (int i = page * limit; i < static_cast<int>(ids.size()) && i < (page + 1) * limit; ++i) {
    // Needs this-> because the local list of sort terms hides the method of the same name.
    data.push_back(this->order(orderText(ids[static_cast<size_t>(i)]["id"])));
  }
  Json reply = Json::object();
  reply["data"] = data;
  // Rounds up and takes one off for counting from 0: 45 orders at 20 a page give 64 / 20 = 3, so
  // 2. No orders would give -1, which is raised to 0.
  reply["lastPage"] = std::max(0, (static_cast<int>(ids.size()) + limit - 1) / limit - 1);
  return reply;
}

Json BackOfficeOrders::removeDeletedOrders() {
  const Json ids = account_.run(QStringLiteral("SELECT id FROM d_order WHERE mark_deleted = '1'"));
  for (const Json& row : ids) {
    const QString id = orderText(row["id"]);
    // The header goes last. If a run stops halfway, the order is still marked and the next run
    // finds it again.
    for (const char* sql : {"DELETE FROM t_order_tax WHERE d_order_id = ?", "DELETE FROM t_order_cookingtime WHERE d_order_id = ?",
                            "DELETE FROM t_order_discount WHERE d_order_id = ?", "DELETE FROM t_order_price_type WHERE orderid = ?",
                            "DELETE FROM d_order_delivery WHERE d_order_id = ?", "DELETE FROM t_order WHERE orderid = ?",
                            "DELETE FROM d_order WHERE id = ?"}) {
      account_.run(QString::fromLatin1(sql), args({id}));
    }
  }
  return success();
}

Json BackOfficeOrders::sendEmail(const Json& body) {
  Json reply = Json::object();
  // An "@" is all that is asked of an address. Refused messages are not recorded, so the list
  // holds accepted ones only.
  if (!member(body, "email").contains(QLatin1Char('@'))) {
    reply["result"] = "error";
    reply["message"] = "Invalid e-mail address";
    return reply;
  }
  emails_ << body;
  reply["result"] = "ok";
  return reply;
}

Json BackOfficeOrders::sendSMS(const Json& body) {
  Json reply = Json::object();
  // A number of blanks counts as missing. The refusal has an empty message and puts its reason
  // under "exception", unlike the e-mail reply.
  if (member(body, "phone").trimmed().isEmpty()) {
    reply["message"] = "";
    reply["exception"] = "Invalid phone number";
    return reply;
  }
  textMessages_ << body;
  reply["message"] = "success";
  return reply;
}

// The link is built from the stored id on each call and kept nowhere, so asking twice gives the
// same one.
Json BackOfficeOrders::shortlink(const Json& body) const {
  const Json found = order(member(body, "id"));
  if (found.is_null()) return errorReplyBackOfficeOrders("404", QStringLiteral("Order not found"));
  Json reply = Json::object();
  reply["id"] = found["d_order"]["id"];
  reply["link"] = (QStringLiteral("https://o.velmar.test/") + orderText(found["d_order"]["id"])).toStdString();
  return reply;
}
