#include "server/order/payment_search_handlers.h"

#include <QSet>

#include <cmath>
#include <stdexcept>

#include "core/clock.h"
#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "data/db/local_db.h"
#include "server/core/amount_columns.h"
#include "server/core/answer_limits.h"
#include "server/core/bad_response.h"
#include "server/core/client_sql_reader.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"

namespace {

// Well under SQLite's limit of bound parameters per statement.
constexpr int kIdsPerStatement = 500;

struct PaymentSearch {
  QString headerCondition;
  QString paymentCondition;
  // What the conditions read: the tables with their amounts as numbers.
  QString headerSource = QStringLiteral("d_order");
  QString paymentSource = QStringLiteral("t_order_price_type");
  QString sort;
  std::optional<qint64> limit;
  qint64 page = 0;
};

QString conditionOfPaymentSearchHandlers(const Json& conditions, const char* table) {
  if (!conditions.is_object()) return QString();
  const Json value = conditions.value(table, Json());
  if (!value.is_null() && !value.is_string())
    throw std::invalid_argument(std::string(table) + " must be a text");
  return value.is_null() ? QString() : json::textForm(value).trimmed();
}

PaymentSearch readSearch(const LocalServerRequest& request) {
  const Json body =
      CoreServerFunctions::decode(CoreServerFunctions::replaceNowToDate(QString::fromUtf8(request.body)));
  if (!body.is_object()) throw std::invalid_argument("the body must be an object");
  const Json conditions = body.value("condition", Json());
  if (!conditions.is_null() && !conditions.is_object())
    throw std::invalid_argument("condition must be an object");
  PaymentSearch search;
  search.headerCondition = conditionOfPaymentSearchHandlers(conditions, "d_order");
  search.paymentCondition = conditionOfPaymentSearchHandlers(conditions, "t_order_price_type");
  const Json sort = body.value("sort", Json());
  if (!sort.is_null() && !sort.is_array()) throw std::invalid_argument("sort must be a list");
  QStringList terms;
  if (sort.is_array()) {
    for (const Json& term : sort) {
      const QString text = json::textForm(term).trimmed();
      if (!text.isEmpty()) terms << text;
    }
  }
  search.sort = terms.join(QLatin1Char(','));
  const std::optional<qint64> limit = CoreServerFunctions::wholeNumber(body.value("limit", Json()));
  if (limit && *limit >= 0) search.limit = limit;
  if (search.limit && *search.limit == 0) throw std::invalid_argument("limit 0 leaves no pages");
  search.page = std::max<qint64>(0, CoreServerFunctions::wholeNumber(body.value("page", Json())).value_or(0));
  return search;
}

QString headerRestriction(const PaymentSearch& search, const char* column) {
  if (search.headerCondition.isEmpty()) return QString();
  return QStringLiteral(" AND ") + QLatin1String(column) + QStringLiteral(" IN (SELECT id FROM ") +
         search.headerSource + QStringLiteral(" WHERE (") + search.headerCondition + QStringLiteral("))");
}

QString paymentRestriction(const PaymentSearch& search) {
  if (search.paymentCondition.isEmpty()) return QString();
  return QStringLiteral(" AND (") + search.paymentCondition + QLatin1Char(')');
}

// The payments that stand for themselves.
QString basePayments(const PaymentSearch& search) {
  return QStringLiteral("SELECT id AS id_price_type FROM ") + search.paymentSource +
         QStringLiteral(" WHERE (parentid IS NULL OR parentid = 0)") + paymentRestriction(search) +
         headerRestriction(search, "orderid");
}

// The payments whose hanging rows reverse them: the hanging rows' sum and
// tips together are minus the payment's. Amounts are compared to a small
// tolerance, as binary fractions of cents rarely add up exactly.
QString reversedPayments(const PaymentSearch& search) {
  return QStringLiteral("SELECT id AS matching_id FROM ") + search.paymentSource +
         QStringLiteral(
             " JOIN (SELECT parentid AS agg_parent_ids, SUM(sum + tip_amount) AS total "
             "FROM t_order_price_type WHERE parentid != 0 GROUP BY parentid) ON id = agg_parent_ids "
             "WHERE abs(sum + tip_amount + total) < 0.000001") +
         headerRestriction(search, "orderid") + paymentRestriction(search);
}

struct Page {
  Rows rows;
  qint64 count = 0;
};

// Every payment row whose id or parentid is a matched payment, with the
// matched payment's id beside it. A join on "id = m OR parentid = m" compares
// every row with every matched payment; the two joins one after the other
// each look their rows up (by the table's key, and by an index SQLite makes
// of the matched ids), and the second leaves out what the first found, so
// each row comes as often as the joined condition holds for it. The matched
// payments are read once (the client's conditions written once), and the
// rows are named as the table, so that the client's sort terms read its
// columns as before.
QString pageRowsOf(const QString& matched, const QString& column) {
  const QString rows = QStringLiteral("SELECT t_order_price_type.*, matched.") + column +
                       QStringLiteral(" FROM t_order_price_type JOIN matched ON ");
  return QStringLiteral("WITH matched AS (SELECT DISTINCT ") + column + QStringLiteral(" FROM (") + matched +
         QStringLiteral(")) SELECT * FROM (") + rows + QStringLiteral("t_order_price_type.id = matched.") + column +
         QStringLiteral(" UNION ALL ") + rows + QStringLiteral("t_order_price_type.parentid = matched.") + column +
         QStringLiteral(" AND t_order_price_type.id IS NOT matched.") + column +
         QStringLiteral(") AS t_order_price_type");
}

QCoro::Task<Page> readPage(const LocalServerServices& services, const PaymentSearch& search, QString matched,
                           const char* column, QString caller) {
  const QString matchedColumn = QLatin1String(column);
  const QString joined = pageRowsOf(matched, matchedColumn);
  QString sql = joined;
  // Without the client's order, each payment comes first, the rows that
  // hang under it after it.
  sql += QStringLiteral(" ORDER BY ") +
         (search.sort.isEmpty() ? matchedColumn + QStringLiteral(", id IS NOT ") + matchedColumn : search.sort);
  Json args = Json::array();
  if (search.limit) {
    sql += QStringLiteral(" LIMIT ? OFFSET ?");
    args.push_back(*search.limit);
    args.push_back(CoreServerFunctions::pageOffset(*search.limit, search.page));
  }
  Page page;
  page.rows = co_await services.reader->read(sql, args, caller);
  const QString countSql = QStringLiteral("SELECT count(*) AS n FROM (") + joined + QLatin1Char(')');
  const Rows counted = co_await services.reader->read(countSql, Json::array(), caller);
  const Json count = counted.empty() ? Json() : counted.front().value("n", Json());
  page.count = count.is_number_integer() ? count.get<qint64>() : 0;
  co_return page;
}

// The header of each page row's order, looked up in chunks of bound ids.
// Each row carries its order's header: the whole answer, headers repeated,
// stays within the limit of a client's result.
QCoro::Task<QHash<QString, Json>> headersOf(LocalDB& db, const Rows& rows, qint64 limit) {
  QStringList ids;
  QSet<QString> seen;
  for (const Row& row : rows) {
    const QString id = json::textForm(row.value("orderid", Json()));
    if (!seen.contains(id)) {
      seen.insert(id);
      ids << id;
    }
  }
  QHash<QString, Json> headers;
  for (qsizetype start = 0; start < ids.size(); start += kIdsPerStatement) {
    const QStringList chunk = ids.mid(start, kIdsPerStatement);
    Json args = Json::array();
    QStringList marks;
    for (const QString& id : chunk) {
      args.push_back(json::utf8(id));
      marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("SELECT * FROM d_order WHERE id IN (") + marks.join(QLatin1Char(',')) +
                        QLatin1Char(')');
    const Rows found = co_await db.rawQuery(sql, args);
    for (const Row& header : found) {
      const QString id = json::textForm(header.value("id", Json()));
      if (!headers.contains(id)) headers.insert(id, header);
    }
  }
  QHash<QString, qint64> headerBytes;
  qint64 bytes = 0;
  for (const Row& row : rows) {
    const QString id = json::textForm(row.value("orderid", Json()));
    const auto header = headers.constFind(id);
    if (header == headers.constEnd())
      throw std::runtime_error("the payment " + json::utf8(json::text(row, "id")) + " has no order");
    auto known = headerBytes.find(id);
    if (known == headerBytes.end()) known = headerBytes.insert(id, AnswerLimits::bytesOf(*header));
    bytes += AnswerLimits::bytesOf(row) + *known + 12;
    AnswerLimits::require(bytes, limit);
  }
  co_return headers;
}

Json withHeaders(Rows rows, const QHash<QString, Json>& headers) {
  Json data = Json::array();
  for (Row& row : rows) {
    row["d_order"] = headers.value(json::textForm(row.value("orderid", Json())));
    data.push_back(std::move(row));
  }
  return data;
}

QCoro::Task<LocalServerReply> search(const LocalServerServices& services, LocalServerRequest request,
                                     bool voided) {
  PaymentSearch query = readSearch(request);
  const QDateTime now = Clock::instance().now();
  if (!services.db().isOpen())
    co_return badResponse(BadResponseType::badRequest, QStringLiteral("No data found"));
  if (!query.headerCondition.isEmpty()) {
    query.headerSource = AmountColumns::searchSource(*services.reader, query.headerSource);
  }
  if (!query.paymentCondition.isEmpty()) {
    query.paymentSource = AmountColumns::searchSource(*services.reader, query.paymentSource);
  }
  const QString matched = voided ? reversedPayments(query) : basePayments(query);
  Page page = co_await readPage(services, query, matched, voided ? "matching_id" : "id_price_type",
                                request.bearerToken());
  const qint64 count = page.count;
  const qint64 limit = services.reader->limits().maxBytes;
  QHash<QString, Json> headers = co_await headersOf(services.db(), page.rows, limit);
  const bool large = page.rows.size() > AnswerLimits::kLargeRows;
  const qint64 lastPage =
      query.limit ? static_cast<qint64>(std::ceil(static_cast<double>(count) / *query.limit)) : 0;
  co_return co_await AnswerLimits::built(
      [rows = std::move(page.rows), headers = std::move(headers), lastPage, now]() mutable {
        return CoreServerFunctions::pageReply(lastPage, now, withHeaders(std::move(rows), headers));
      },
      large, limit);
}

}  // namespace

QCoro::Task<LocalServerReply> OrdersPaymentsSearchHandler::handle(const LocalServerServices& services,
                                                                  LocalServerRequest request) {
  co_return co_await search(services, std::move(request), false);
}

QCoro::Task<LocalServerReply> OrdersPaymentsSearchVoidedHandler::handle(const LocalServerServices& services,
                                                                        LocalServerRequest request) {
  co_return co_await search(services, std::move(request), true);
}
