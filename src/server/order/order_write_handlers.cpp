#include "server/order/order_write_handlers.h"

#include <QHash>

#include <stdexcept>

#include "core/clock.h"
#include "core/json/json.h"
#include "core/utils/old_utils.h"
#include "core/utils/extensions.h"
#include "core/values/change_time.h"
#include "data/db/local_db.h"
#include "data/models/order_header.h"
#include "server/core/amount_columns.h"
#include "server/core/bad_response.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/core/menu_prices.h"
#include "server/core/order_amounts.h"
#include "server/core/server_writes.h"
#include "server/core/write_rights.h"
#include "server/local_server_tokens.h"

#include "server/model/order_records.h"
#include "server/order/closed_orders.h"
#include "server/order/order_data.h"

namespace {

const QString kHeaders = QStringLiteral("d_order");
const QString kLines = QStringLiteral("t_order");
const QString kTaxes = QStringLiteral("t_order_tax");
const QString kCooking = QStringLiteral("t_order_cookingtime");
const QString kPayments = QStringLiteral("t_order_price_type");
const QString kAudit = QStringLiteral("r_table_details");
const QString kDelivery = QStringLiteral("d_order_delivery");
const QString kDiscounts = QStringLiteral("t_order_discount");
const QString kStopList = QStringLiteral("s_stop_list");

struct OrderBody {
  Json sent;    // as decoded, after the now() replacement
  Json header;  // DOrderRemote
  QString id;
};

OrderBody readBody(const LocalServerRequest& request) {
  CoreServerFunctions::requireBody(request.body);
  OrderBody body;
  body.sent =
      CoreServerFunctions::decode(CoreServerFunctions::replaceNowToDate(QString::fromUtf8(request.body)));
  if (!body.sent.is_object()) throw std::invalid_argument("the body must be an object");
  const Json header = body.sent.value("d_order", Json());
  if (!header.is_object()) throw std::invalid_argument("d_order must be an object");
  body.header = DOrderRemote::fromJson(header);
  body.id = json::text(body.header, "id");
  if (body.id.isEmpty()) throw BadResponseError{BadResponseType::idIsInvalid, kHeaders};
  return body;
}

// The elements of a list of the body, as sent; none when the key is
// missing or null.
std::vector<Json> sentList(const Json& body, const char* key) {
  const auto found = body.find(key);
  if (found == body.end() || found->is_null()) return {};
  if (!found->is_array()) throw std::invalid_argument(std::string(key) + " must be a list");
  std::vector<Json> list;
  for (const Json& element : *found) {
    if (!element.is_object()) throw std::invalid_argument(std::string(key) + " must hold objects");
    list.push_back(element);
  }
  return list;
}

// The writes of one request inside its transaction, each recorded in the
// request's notice. A row with an empty id refuses the whole request: the
// refusal is kept for the reply and the transaction is undone, so that no
// part of an order is ever stored.
class OrderWriter {
 public:
  OrderWriter(LocalTransaction& txn, SocketNotice& notice, const QHash<QString, QSet<QString>>& columns,
              std::optional<BadResponseError>& refused)
      : txn_(txn), notice_(notice), columns_(columns), refused_(refused) {}

  [[noreturn]] void refuse(const QString& table) {
    refused_ = BadResponseError{BadResponseType::idIsInvalid, table};
    throw std::runtime_error("the request holds a row without id");
  }

  // A row of this order that the server holds under another order: the
  // request may not move or change it.
  void requireOwnRow(const QString& table, const QString& rowId, const char* orderColumn, const std::string& orderId) {
    const QString sql = QStringLiteral("SELECT ") + QLatin1String(orderColumn) + QStringLiteral(" AS o FROM ") + table +
                        QStringLiteral(" WHERE id = ? LIMIT 1");
    const Rows held = txn_.rawQuery(sql, CoreServerFunctions::idArgs(rowId));
    if (held.empty()) return;
    const Json owner = held.front().value("o", Json());
    if (owner.is_null() || json::textForm(owner) == QString::fromStdString(orderId)) return;
    refused_ = BadResponseError{BadResponseType::badRequest,
                                table + QStringLiteral(" ") + rowId + QStringLiteral(" belongs to another order")};
    throw std::runtime_error("the request changes a row of another order");
  }

  // A payment the server holds under another order moves to this one only
  // when both are open: tables merged after a guest paid part. The payments
  // of a paid order stay with it, and none joins a paid order this way.
  void requireOwnPayment(const QString& rowId, const std::string& orderId) {
    const Rows held = txn_.rawQuery(QStringLiteral("SELECT orderid FROM ") + kPayments +
                                        QStringLiteral(" WHERE id = ? LIMIT 1"),
                                    CoreServerFunctions::idArgs(rowId));
    const QString to = QString::fromStdString(orderId);
    if (!held.empty()) {
      const Json owner = held.front().value("orderid", Json());
      const QString from = owner.is_null() ? QString() : json::textForm(owner);
      if (!from.isEmpty() && from != to && exists(kHeaders, from) && !closed(from) && !closed(to)) return;
    }
    requireOwnRow(kPayments, rowId, "orderid", orderId);
  }

  QString requireId(const Json& record, const QString& table, const char* key = "id") {
    const Json id = record.value(key, Json());
    const QString text = id.is_null() ? QString() : json::textForm(id);
    if (text.isEmpty()) refuse(table);
    return text;
  }

  bool exists(const QString& table, const QString& id, const char* column = "id") {
    const QString sql = QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") +
                        QLatin1String(column) + QStringLiteral(" = ? LIMIT 1");
    return !txn_.rawQuery(sql, CoreServerFunctions::idArgs(id)).empty();
  }

  void insert(const QString& table, const Json& row, std::optional<ConflictAlgorithm> conflict,
              const char* idKey = "id") {
    ServerWrites::customInsert(txn_, notice_, table, stamped(table, row), columns_.value(table), conflict, idKey);
  }
  void replace(const QString& table, const Json& row, const char* idKey = "id") {
    insert(table, row, ConflictAlgorithm::replace, idKey);
  }
  // A row the server holds changes only in what the request sends (with the
  // `forced` values); a new one is stored in its read form, `record`.
  void upsert(const QString& table, const Json& record, const Json& sent, const Json& forced) {
    const Json id = record.value("id", Json());
    const QString rowId = id.is_null() ? QString() : json::textForm(id);
    if (rowId.isEmpty() || !exists(table, rowId)) {
      insert(table, record, std::nullopt);
      return;
    }
    Json row = asSent(table, sent);
    for (auto it = forced.begin(); it != forced.end(); ++it) row[it.key()] = *it;
    row["id"] = json::utf8(rowId);
    update(table, row, rowId);
  }
  void update(const QString& table, const Json& row, const QString& id, const char* column = "id") {
    ServerWrites::customUpdate(txn_, notice_, table, stamped(table, row), QLatin1String(column) + QStringLiteral(" = ?"),
                               CoreServerFunctions::idArgs(id), columns_.value(table), column);
  }

  // Refuses the request when it names the version of the order it read and
  // the server holds a newer one: another terminal wrote the order since.
  // The versions are compared as times, whatever their spelling; a version
  // that reads as no time is refused, as it could pass any comparison.
  void requireCurrent(const QString& orderId, const Json& headerSent) {
    const Json named = headerSent.is_object() ? headerSent.value("dtedit", Json()) : Json();
    const QString readAt = named.is_string() ? json::qs(named.get<std::string>()).trimmed() : QString();
    if (readAt.isEmpty() || readAt.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0 ||
        !hasColumn(kHeaders, QStringLiteral("dtedit")))
      return;
    const std::optional<QDateTime> read = ChangeTime::parse(readAt);
    if (!read) {
      refused_ = BadResponseError{BadResponseType::badRequest,
                                  kHeaders + QStringLiteral(" ") + orderId +
                                      QStringLiteral(": the change time the order was read at is no time")};
      throw std::runtime_error("the order's version is no time");
    }
    const Rows held = txn_.rawQuery(QStringLiteral("SELECT dtedit FROM d_order WHERE id = ? LIMIT 1"),
                                    CoreServerFunctions::idArgs(orderId));
    const std::optional<QDateTime> stored =
        held.empty() ? std::nullopt : ChangeTime::parse(json::text(held.front(), "dtedit"));
    if (!stored || !(*read < *stored)) return;
    refused_ = BadResponseError{BadResponseType::badRequest,
                                kHeaders + QStringLiteral(" ") + orderId + QStringLiteral(" changed since it was read")};
    throw std::runtime_error("the order changed since it was read");
  }

  // An object as the client sent it, without the keys that are no column of
  // the table: a client-side field never fails the whole order.
  Json asSent(const QString& table, const Json& sent) const {
    const QSet<QString> columns = columns_.value(table);
    Json row = Json::object();
    for (auto it = sent.begin(); it != sent.end(); ++it) {
      if (columns.contains(json::qs(it.key()))) row[it.key()] = *it;
    }
    return row;
  }

  // Refuses the request when the order's money, as the request leaves it,
  // does not add up.
  void requireAmounts(const QString& orderId, const Json& headerSent, bool wasClosed) {
    const std::optional<QString> wrong = OrderAmounts::disagreement(txn_, orderId, headerSent, wasClosed);
    if (!wrong) return;
    refused_ = BadResponseError{BadResponseType::badRequest, *wrong};
    throw std::runtime_error("the order's amounts do not add up");
  }

  // Refuses the request when a line it writes names no item of the menu or
  // is priced otherwise than the menu without the right to change prices.
  void requireMenu(const Json& sentLine, const QString& lineId, const std::string& orderId) {
    const QString order = QString::fromStdString(orderId);
    if (!salesPoint_) {
      const Rows header = txn_.rawQuery(QStringLiteral("SELECT idautomated_point FROM d_order WHERE id = ? LIMIT 1"),
                                        CoreServerFunctions::idArgs(order));
      salesPoint_ = header.empty() ? QString() : json::text(header.front(), "idautomated_point");
    }
    const std::optional<QString> wrong =
        MenuPrices::lineDisagreement(txn_, {sentLine, lineId, order, *salesPoint_}, mayChangePrice_);
    if (!wrong) return;
    refused_ = BadResponseError{BadResponseType::badRequest, *wrong};
    throw std::runtime_error("a line is not priced as the menu");
  }
  void allowPriceChanges(bool allowed) { mayChangePrice_ = allowed; }

  // Whether the server holds the order closed.
  bool closed(const QString& orderId) {
    const Rows held = txn_.rawQuery(QStringLiteral("SELECT closed FROM d_order WHERE id = ? LIMIT 1"),
                                    CoreServerFunctions::idArgs(orderId));
    return !held.empty() && ClosedOrders::savedClosed(held.front());
  }

  Rows query(const QString& sql, const Json& args) { return txn_.rawQuery(sql, args); }

  // Every row the request writes carries the time of the write as its
  // version, whatever the client sent there.
  Json stamped(const QString& table, Json row) const {
    if (columns_.value(table).contains(QStringLiteral("dtedit")) && row.is_object()) row["dtedit"] = now_;
    return row;
  }
  bool hasColumn(const QString& table, const QString& column) const {
    return columns_.value(table).contains(column);
  }

 private:
  LocalTransaction& txn_;
  SocketNotice& notice_;
  const QHash<QString, QSet<QString>>& columns_;
  std::optional<BadResponseError>& refused_;
  bool mayChangePrice_ = false;
  std::optional<QString> salesPoint_;
  const std::string now_ = json::utf8(Clock::instance().nowText());
};

QCoro::Task<QHash<QString, QSet<QString>>> orderColumns(LocalDB& db) {
  QHash<QString, QSet<QString>> columns;
  for (const QString& table :
       {kHeaders, kLines, kTaxes, kCooking, kPayments, kAudit, kDelivery, kDiscounts, kStopList}) {
    columns.insert(table, co_await CoreServerFunctions::tableColumns(db, table));
  }
  co_return columns;
}

QCoro::Task<SocketNotice> runWrites(LocalDB& db, ClosedOrderGrant grant, WriterClaims writer,
                                    std::function<void(OrderWriter&)> writes) {
  const QHash<QString, QSet<QString>> columns = co_await orderColumns(db);
  SocketNotice notice;
  notice.seal.grant = grant;
  notice.writer = std::move(writer);
  std::optional<BadResponseError> refused;
  std::exception_ptr error;
  try {
    co_await db.transaction<void>([&](LocalTransaction& txn) -> QCoro::Task<> {
      notice.clear();
      OrderWriter writer(txn, notice, columns, refused);
      writes(writer);
      ServerWrites::finish(txn, notice);
      co_return;
    });
  } catch (...) {
    error = std::current_exception();
  }
  if (refused) throw *refused;
  if (error) ServerWrites::throwIfRefused(notice);
  if (error) std::rethrow_exception(error);
  co_return notice;
}

QCoro::Task<LocalServerReply> answerOrderWriteHandlers(const LocalServerServices& services, QString id, SocketNotice notice,
                                     QString status) {
  const Json order = co_await getOrderData(services, id);
  co_await services.notify(notice.dataSocket, status, notice.detailSocket);
  co_return LocalServerReply::json(order);
}

// The number of a new order: one more than the orders of the same business
// day, or of the same shift. An order the server holds keeps its number.
QString orderNumber(OrderWriter& writer, const OrderBody& body, bool startDay) {
  const Rows stored = writer.query(QStringLiteral("SELECT idout FROM d_order WHERE id = ? LIMIT 1"),
                                   CoreServerFunctions::idArgs(body.id));
  if (!stored.empty()) {
    const Json idout = stored.front().value("idout", Json());
    if (!idout.is_null() && !json::textForm(idout).isEmpty()) return json::textForm(idout);
  }
  Rows counted;
  if (startDay) {
    const QString today = Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd"));
    counted =
        writer.query(QStringLiteral("SELECT count(*) AS n FROM d_order WHERE substr(creationdt, 1, 10) = ?"),
                     CoreServerFunctions::idArgs(today));
  } else {
    counted =
        writer.query(QStringLiteral("SELECT count(*) AS n FROM d_order WHERE changeid = ?"),
                     CoreServerFunctions::idArgs(json::textForm(body.header.value("changeid", Json("0")))));
  }
  const qint64 count = counted.empty() ? 0 : counted.front().value("n", qint64(0));
  return QString::number(count + 1);
}

// A header the client sent without a deletion mark is a live order, as the
// back office's column default makes it: the order lists and their counts
// look for "mark_deleted != 1", which a missing mark never meets. A held
// header keeps the mark it has unless the request sends one.
void markLive(OrderWriter& writer, Json& header, const Json& sent, bool storedUnmarked) {
  if (!writer.hasColumn(kHeaders, QStringLiteral("mark_deleted"))) return;
  const Json mark = sent.is_object() ? sent.value("mark_deleted", Json()) : Json();
  if (!ObjectExtension::isNullOrEmpty(mark)) {
    header["mark_deleted"] = mark;
  } else if (storedUnmarked) {
    header["mark_deleted"] = "0";
  }
}

bool unmarked(const Rows& held) {
  return held.empty() || ObjectExtension::isNullOrEmpty(held.front().value("mark_deleted", Json()));
}

// The delivery row of the body; one without its order is refused.
Json deliveryRow(OrderWriter& writer, const Json& delivery) {
  if (!delivery.is_object()) throw std::invalid_argument("d_order_delivery must be an object");
  if (ObjectExtension::isNullOrEmpty(delivery.value("d_order_id", Json()))) writer.refuse(kDelivery);
  return DOrderDelivery::fromJson(delivery).toJson();
}

// An order has one delivery row. The one the server holds changes only in
// what the request sends (a status change keeps the phone and the address),
// and keeps its id; a new one is stored in its read form under the id it
// was sent with, or a new one.
void writeDelivery(OrderWriter& writer, const Json& delivery) {
  Json row = deliveryRow(writer, delivery);
  const QString orderId = json::text(row, "d_order_id");
  const Rows held = writer.query(QStringLiteral("SELECT id FROM d_order_delivery WHERE d_order_id = ? LIMIT 1"),
                                 CoreServerFunctions::idArgs(orderId));
  if (!held.empty()) {
    Json changed = writer.asSent(kDelivery, delivery);
    changed.erase("id");
    if (ObjectExtension::isNullOrEmpty(held.front().value("id", Json())))
      changed["id"] = json::utf8(OldUtils::getUniqueID());
    writer.update(kDelivery, changed, orderId, "d_order_id");
    return;
  }
  const Json sentId = delivery.value("id", Json());
  const QString newId = ObjectExtension::isNullOrEmpty(sentId) ? OldUtils::getUniqueID() : json::textForm(sentId);
  row["id"] = json::utf8(newId);
  writer.insert(kDelivery, row, std::nullopt, "d_order_id");
}

// A payment sends the order's delivery state without naming the order: an
// empty object for an order that is no delivery, only `is_payed` for one that
// is. The first changes nothing; the second is a change of the delivery row
// the server holds for the order of the request. Any other delivery that
// names no order is refused as before.
void writeDeliveryOf(OrderWriter& writer, const QString& orderId, const Json& delivery) {
  if (delivery.is_null()) return;
  if (delivery.is_object() && ObjectExtension::isNullOrEmpty(delivery.value("d_order_id", Json()))) {
    if (delivery.empty()) return;
    if (writer.exists(kDelivery, orderId, "d_order_id")) {
      Json ofTheOrder = delivery;
      ofTheOrder["d_order_id"] = json::utf8(orderId);
      writeDelivery(writer, ofTheOrder);
      return;
    }
  }
  writeDelivery(writer, delivery);
}

// `workplace`: the workplace whose token writes, empty for an employee's.
void addWrites(OrderWriter& writer, const OrderBody& body, bool startDay, const QString& workplace) {
  const std::string id = json::utf8(body.id);
  const bool wasClosed = writer.closed(body.id);
  writer.requireCurrent(body.id, body.sent["d_order"]);
  const QString heldSql = writer.hasColumn(kHeaders, QStringLiteral("mark_deleted"))
                              ? QStringLiteral("SELECT idlink, mark_deleted FROM d_order WHERE id = ? LIMIT 1")
                              : QStringLiteral("SELECT idlink FROM d_order WHERE id = ? LIMIT 1");
  const Rows held = writer.query(heldSql, CoreServerFunctions::idArgs(body.id));
  if (held.empty()) {
    Json header = body.header;
    // An order is created when the server stores it, whatever its sender
    // says; the time stays its creation time through every later write.
    header["creationdt"] = json::utf8(Clock::instance().nowText());
    // A workplace's terminal makes its orders at that workplace.
    if (!workplace.isEmpty()) header["wpid"] = json::utf8(workplace);
    header["idout"] = json::utf8(orderNumber(writer, body, startDay));
    header["idlink"] = "0";
    markLive(writer, header, body.sent["d_order"], true);
    writer.replace(kHeaders, header);
  } else {
    // An order the server holds changes only in what the request sends; an
    // uploaded one is marked changed.
    const Json idlink = held.front().value("idlink", Json());
    Json header = writer.asSent(kHeaders, body.sent["d_order"]);
    header.erase("creationdt");
    header["id"] = id;
    header["idout"] = json::utf8(orderNumber(writer, body, startDay));
    header["idlink"] = idlink.is_null() || json::textForm(idlink) == QLatin1String("0") ? "0" : "-1";
    markLive(writer, header, body.sent["d_order"], unmarked(held));
    writer.update(kHeaders, header, body.id);
  }

  const Json sentLines = body.sent.value("t_order", Json());
  if (sentLines.is_array()) {
    for (const Json& sentLine : sentLines) {
      TOrderRemote line = TOrderRemote::fromJson(sentLine);
      const QString lineId = writer.requireId(line.columns, kLines);
      writer.requireOwnRow(kLines, lineId, "orderid", id);
      writer.requireMenu(sentLine, lineId, id);
      line.columns["orderid"] = id;
      writer.upsert(kLines, line.columns, sentLine, Json{{"orderid", id}});
      const Json ofLine{{"t_order_id", json::utf8(lineId)}, {"d_order_id", id}};
      const std::vector<Json> sentTaxes = sentList(sentLine, "t_order_tax");
      for (size_t i = 0; i < line.taxes.size(); ++i) {
        Json tax = line.taxes[i];
        writer.requireId(tax, kTaxes);
        tax["t_order_id"] = json::utf8(lineId);
        tax["d_order_id"] = id;
        writer.upsert(kTaxes, TOrderTaxRemote::toJson(tax), i < sentTaxes.size() ? sentTaxes[i] : tax,
                      ofLine);
      }
      const std::vector<Json> sentCooking = sentList(sentLine, "t_order_cookingtime");
      for (size_t i = 0; i < line.cooking.size(); ++i) {
        Json cooking = line.cooking[i];
        writer.requireId(cooking, kCooking);
        cooking["t_order_id"] = json::utf8(lineId);
        cooking["d_order_id"] = id;
        writer.upsert(kCooking, TOrderCookingTimeRemote::toJson(cooking),
                      i < sentCooking.size() ? sentCooking[i] : cooking, ofLine);
      }
    }
  }
  for (const Json& sent : sentList(body.sent, "t_order_price_type")) {
    Json payment = TOrderPriceTypeRemote::fromJson(sent);
    const QString paymentId = writer.requireId(payment, kPayments);
    writer.requireOwnPayment(paymentId, id);
    payment["orderid"] = id;
    writer.upsert(kPayments, payment, sent, Json{{"orderid", id}});
  }
  for (const Json& sent : sentList(body.sent, "r_table_details")) {
    Json audit = RTableDetailsRemote::fromJson(sent);
    writer.requireId(audit, kAudit);
    audit["table_row_id"] = id;
    writer.upsert(kAudit, audit, sent, Json{{"table_row_id", id}});
  }
  writeDeliveryOf(writer, body.id, body.sent.value("d_order_delivery", Json()));
  for (const Json& sent : sentList(body.sent, "t_order_discount")) {
    Json discount = TOrderDiscountRemote::fromJson(sent);
    writer.requireId(discount, kDiscounts);
    discount["d_order_id"] = id;
    writer.upsert(kDiscounts, discount, sent, Json{{"d_order_id", id}});
  }
  for (const Json& sent : sentList(body.sent, "s_stop_list")) {
    const Json stop = SStopListRemote::fromJson(sent);
    writer.requireId(stop, kStopList);
    writer.upsert(kStopList, stop, sent, Json::object());
  }
  for (const Json& sent : sentList(body.sent, "t_order_tax")) {
    Json tax = TOrderTaxRemote::fromJson(sent);
    writer.requireId(tax, kTaxes);
    tax["d_order_id"] = id;
    writer.upsert(kTaxes, tax, sent, Json{{"d_order_id", id}});
  }
  writer.requireAmounts(body.id, body.sent["d_order"], wasClosed);
}

bool sendsAmounts(const QString& table, const Json& row) {
  if (!row.is_object()) return false;
  for (auto it = row.begin(); it != row.end(); ++it) {
    if (AmountColumns::isAmount(table, json::qs(it.key()))) return true;
  }
  return false;
}

bool sendsRows(const Json& body, const char* key) {
  const auto found = body.find(key);
  return found != body.end() && found->is_array() && !found->empty();
}

// Whether an update changes what the order costs or what was paid. The
// kitchen's and the printer's marks alone leave the money as it is, so an
// order stored before its amounts were held to each other is still cooked
// and printed.
bool changesMoney(const Json& sent) {
  const Json header = sent.value("d_order", Json::object());
  if (sendsAmounts(kHeaders, header) || (header.is_object() && header.contains("closed"))) return true;
  for (const char* key : {"t_order_price_type", "t_order_discount", "t_order_tax"}) {
    if (sendsRows(sent, key)) return true;
  }
  const Json lines = sent.value("t_order", Json::array());
  if (!lines.is_array()) return false;
  for (const Json& line : lines) {
    if (sendsAmounts(kLines, line) || (line.is_object() && sendsRows(line, "t_order_tax"))) return true;
  }
  return false;
}

Json withIdlink(Json row, const char* mark) {
  row["idlink"] = mark;
  return row;
}

// A row of a line (a tax or a cooking row): changed as sent where it exists,
// otherwise inserted in its read form with the line's and the order's ids.
void mergeLineRow(OrderWriter& writer, const QString& table, const Json& sent, Json record,
                  const std::string& lineId, const std::string& orderId) {
  const QString rowId = writer.requireId(record, table);
  if (writer.exists(table, rowId)) {
    writer.update(table, writer.asSent(table, sent), rowId);
    return;
  }
  record["t_order_id"] = lineId;
  record["d_order_id"] = orderId;
  writer.insert(table, table == kCooking ? TOrderCookingTimeRemote::toJson(record) : record, std::nullopt);
}

void updateLine(OrderWriter& writer, const Json& sentLine, const std::string& orderId) {
  TOrderRemote line = TOrderRemote::fromJson(sentLine);
  const QString lineId = line.id();
  if (!lineId.isEmpty()) writer.requireOwnRow(kLines, lineId, "orderid", orderId);
  if (!lineId.isEmpty()) writer.requireMenu(sentLine, lineId, orderId);
  const bool exists = !lineId.isEmpty() && writer.exists(kLines, lineId);
  if (!exists) {
    writer.requireId(line.columns, kLines);
    line.columns["orderid"] = orderId;
    writer.insert(kLines, line.columns, std::nullopt);
  } else {
    Json sent = sentLine;
    sent.erase("t_order_tax");
    sent.erase("t_order_cookingtime");
    sent.erase("t_order_discount");
    writer.update(kLines, writer.asSent(kLines, sent), lineId);
  }
  const std::vector<Json> sentTaxes = sentList(sentLine, "t_order_tax");
  for (size_t i = 0; i < sentTaxes.size(); ++i) {
    mergeLineRow(writer, kTaxes, sentTaxes[i], line.taxes[i], json::utf8(lineId), orderId);
  }
  const std::vector<Json> sentCooking = sentList(sentLine, "t_order_cookingtime");
  for (size_t i = 0; i < sentCooking.size(); ++i) {
    mergeLineRow(writer, kCooking, sentCooking[i], line.cooking[i], json::utf8(lineId), orderId);
  }
}

// A top-level row: changed where it exists (as sent, or as sent with the
// mark "-1" when `markChanged`), otherwise inserted in its read form.
void mergeRow(OrderWriter& writer, const QString& table, const Json& sent, const Json& record,
              bool markChanged) {
  const QString rowId = writer.requireId(record, table);
  if (writer.exists(table, rowId)) {
    const Json row = writer.asSent(table, sent);
    writer.update(table, markChanged ? withIdlink(row, "-1") : row, rowId);
    return;
  }
  writer.insert(table, record, std::nullopt);
}

void updateWrites(OrderWriter& writer, const OrderBody& body) {
  const std::string id = json::utf8(body.id);
  const bool wasClosed = writer.closed(body.id);
  writer.requireCurrent(body.id, body.sent["d_order"]);
  const QString storedSql = writer.hasColumn(kHeaders, QStringLiteral("mark_deleted"))
                                ? QStringLiteral("SELECT idlink, mark_deleted FROM d_order WHERE id = ? LIMIT 1")
                                : QStringLiteral("SELECT idlink FROM d_order WHERE id = ? LIMIT 1");
  const Rows stored = writer.query(storedSql, CoreServerFunctions::idArgs(body.id));
  if (stored.empty() || stored.front().value("idlink", Json()).is_null()) {
    throw std::runtime_error("the server holds no order with the id " + id);
  }
  const bool neverUploaded = json::textForm(stored.front()["idlink"]) == QLatin1String("0");
  Json header = writer.asSent(kHeaders, body.sent["d_order"]);
  header.erase("creationdt");
  header["idlink"] = neverUploaded ? "0" : "-1";
  markLive(writer, header, body.sent["d_order"], unmarked(stored));
  writer.update(kHeaders, header, body.id);

  for (const Json& sentLine : sentList(body.sent, "t_order")) updateLine(writer, sentLine, id);
  for (const Json& sent : sentList(body.sent, "t_order_price_type")) {
    Json payment = TOrderPriceTypeRemote::fromJson(sent);
    writer.requireOwnPayment(writer.requireId(payment, kPayments), id);
    payment["orderid"] = id;
    mergeRow(writer, kPayments, sent, payment, false);
  }
  for (const Json& sent : sentList(body.sent, "r_table_details")) {
    Json audit = RTableDetailsRemote::fromJson(sent);
    audit["table_row_id"] = id;
    mergeRow(writer, kAudit, sent, audit, true);
  }
  for (const Json& sent : sentList(body.sent, "t_order_discount")) {
    Json discount = TOrderDiscountRemote::fromJson(sent);
    discount["d_order_id"] = id;
    mergeRow(writer, kDiscounts, sent, discount, true);
  }
  for (const Json& sent : sentList(body.sent, "s_stop_list")) {
    mergeRow(writer, kStopList, sent, SStopListRemote::fromJson(sent), true);
  }
  writeDeliveryOf(writer, body.id, body.sent.value("d_order_delivery", Json()));
  for (const Json& sent : sentList(body.sent, "t_order_tax")) {
    Json tax = TOrderTaxRemote::fromJson(sent);
    tax["d_order_id"] = id;
    const QString taxId = writer.requireId(tax, kTaxes);
    if (writer.exists(kTaxes, taxId)) {
      Json changed = writer.asSent(kTaxes, sent);
      changed["d_order_id"] = id;
      writer.update(kTaxes, withIdlink(changed, "-1"), taxId);
    } else {
      writer.insert(kTaxes, tax, std::nullopt);
    }
  }
  if (changesMoney(body.sent)) writer.requireAmounts(body.id, body.sent["d_order"], wasClosed);
}

// Refuses a change of a closed order unless the caller's employee holds the
// rights for it.
QCoro::Task<ClosedOrderGrant> requireClosedOrderRights(const LocalServerServices& services,
                                                       const LocalServerRequest& request,
                                                       const OrderBody& body) {
  const ClosedOrders::Change change = co_await ClosedOrders::ofOrder(services.db(), body.sent, body.id);
  co_await ClosedOrders::require(services, request.bearerToken(), change, body.id);
  co_return co_await ClosedOrders::grantOf(services, request.bearerToken(), change);
}

// An order sent again under a new id with a guid the server holds is that
// order: it keeps the id it has. An order that names the held one as the
// order it refunds is another order that took its guid along, and is
// refused rather than written over the order it refunds.
QCoro::Task<> takeHeldGuid(LocalDB& db, OrderBody& body) {
  const QString guid = json::text(body.header, "guid");
  if (guid.isEmpty()) co_return;
  Json args = Json::array();
  args.push_back(json::utf8(guid));
  args.push_back(json::utf8(body.id));
  const Rows held = co_await db.rawQuery(QStringLiteral("SELECT id FROM d_order WHERE guid = ? AND id <> ? LIMIT 1"), args);
  if (held.empty()) co_return;
  const QString heldId = json::text(held.front(), "id");
  if (json::text(body.header, "parentid") == heldId) {
    throw BadResponseError{BadResponseType::badRequest, QStringLiteral("d_order ") + body.id +
                                                            QStringLiteral(": the guid is that of the order ") +
                                                            heldId + QStringLiteral(" it refunds")};
  }
  body.id = heldId;
  const std::string id = json::utf8(body.id);
  body.header["id"] = id;
  body.sent["d_order"]["id"] = id;
}

}  // namespace

QCoro::Task<LocalServerReply> AddOrderHandler::handle(const LocalServerServices& services,
                                                      LocalServerRequest request) {
  OrderBody body = readBody(request);
  co_await takeHeldGuid(services.db(), body);
  const ClosedOrderGrant grant = co_await requireClosedOrderRights(services, request, body);
  const bool startDay = services.orderNumbersStartDay && services.orderNumbersStartDay();
  const bool pricing = co_await WriteRights::mayChangePrices(services, request.bearerToken());
  const QString workplace = co_await LocalServerTokens::workplaceOf(services.db(), request.bearerToken());
  const std::function<void(OrderWriter&)> writes = [&](OrderWriter& writer) {
    writer.allowPriceChanges(pricing);
    addWrites(writer, body, startDay, workplace);
  };
  WriterClaims writer = co_await WriterClaims::of(services, request.bearerToken());
  SocketNotice notice = co_await runWrites(services.db(), grant, std::move(writer), writes);
  co_return co_await answerOrderWriteHandlers(services, body.id, std::move(notice), QStringLiteral("created"));
}

QCoro::Task<LocalServerReply> UpdateOrderHandler::handle(const LocalServerServices& services,
                                                         LocalServerRequest request) {
  const OrderBody body = readBody(request);
  const ClosedOrderGrant grant = co_await requireClosedOrderRights(services, request, body);
  const bool pricing = co_await WriteRights::mayChangePrices(services, request.bearerToken());
  const std::function<void(OrderWriter&)> writes = [&](OrderWriter& writer) {
    writer.allowPriceChanges(pricing);
    updateWrites(writer, body);
  };
  WriterClaims writer = co_await WriterClaims::of(services, request.bearerToken());
  SocketNotice notice = co_await runWrites(services.db(), grant, std::move(writer), writes);
  LocalServerReply reply = co_await answerOrderWriteHandlers(services, body.id, std::move(notice), QStringLiteral("updated"));
  if (ClosedOrders::savedClosed(body.header) && services.startOrderUpload) services.startOrderUpload();
  co_return reply;
}
