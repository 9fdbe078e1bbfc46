/*
 * Answers the two read requests for orders: one order by id, or the orders that meet a client's
 * search. Both decode the body, insist on an object and leave building the orders to the order
 * data functions. The search turns its conditions and sort terms into one SELECT of order ids,
 * which is handed on together with the opening of the JSON answer. The text that comes back is
 * closed here and then measured against the reader's size limit.
 */
#include "server/order/order_read_handlers.h"

#include <stdexcept>

#include "core/clock.h"
#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "core/json/json_text_writer.h"
#include "data/db/local_db.h"
#include "server/core/amount_columns.h"
#include "server/core/answer_limits.h"
#include "server/core/client_sql_reader.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/order/order_data.h"

namespace {

// Gives an empty string when the conditions are no object, the table has no entry or its value is
// null or blank, so callers need only one test for "no condition".
QString conditionOf(const Json& conditions, const char* table) {
  if (!conditions.is_object()) return QString();
  const Json value = conditions.value(table, Json());
  return value.is_null() ? QString() : json::textForm(value).trimmed();
}

}  // namespace

QCoro::Task<LocalServerReply> GetOrderHandler::handle(const LocalServerServices& services,
                                                      LocalServerRequest request) {
  CoreServerFunctions::requireBody(request.body);
  const Json body = CoreServerFunctions::decode(request.body);
  if (!body.is_object()) throw std::invalid_argument("the body must be an object");
  const QString id = json::text(body, "id");
  const Json order = co_await getOrderData(services, id);
  co_return LocalServerReply::json(order);
}

QCoro::Task<LocalServerReply> SearchOrdersHandler::handle(const LocalServerServices& services,
                                                          LocalServerRequest request) {
  // The replacement works on the raw text before it is parsed, so it reaches the conditions and
  // the sort terms too.
  const Json body =
      CoreServerFunctions::decode(CoreServerFunctions::replaceNowToDate(QString::fromUtf8(request.body)));
  if (!body.is_object()) throw std::invalid_argument("the body must be an object");
  const Json conditions = body.value("condition", Json());
  if (!conditions.is_null() && !conditions.is_object())
    throw std::invalid_argument("condition must be an object");
  const Json filter = body.value("filter", Json());
  // A missing or null filter counts as false; a string such as "true" is refused.
  if (!filter.is_null() && !filter.is_boolean()) throw std::invalid_argument("filter must be true or false");
  const Json sort = body.value("sort", Json());
  if (!sort.is_null() && !sort.is_array()) throw std::invalid_argument("sort must be a list");
  // Read once, so that "datetime" and "timestamp" in the answer name the same moment.
  const QDateTime now = Clock::instance().now();

  const QString headerCondition = conditionOf(conditions, "d_order");
  const QString lineCondition = conditionOf(conditions, "t_order");
  const QString paymentCondition = conditionOf(conditions, "t_order_price_type");
  QStringList terms;
  if (sort.is_array()) {
    for (const Json& term : sort) {
      const QString text = json::textForm(term).trimmed();
      // A blank term would leave an empty place between commas in ORDER BY: ["a", " ", "b desc"]
      // becomes "a, b desc".
      if (!text.isEmpty()) terms << text;
    }
  }
  // Without a database there is nothing to find.
  QString choosing;
  if (services.db().isOpen()) {
    ClientSqlReader& reader = *services.reader;
    QStringList where;
    // The parentheses keep an OR inside the condition from mixing with the AND that joins the
    // parts.
    if (!headerCondition.isEmpty()) where << QLatin1Char('(') + headerCondition + QLatin1Char(')');
    // An order matches when at least one single line meets the whole condition; the subquery does
    // not repeat the order for several such lines.
    if (!lineCondition.isEmpty()) {
      where << QStringLiteral("id IN (SELECT orderid FROM ") +
                   AmountColumns::searchSource(reader, QStringLiteral("t_order")) +
                   QStringLiteral(" WHERE (") + lineCondition + QStringLiteral("))");
    }
    if (!paymentCondition.isEmpty()) {
      where << QStringLiteral("id IN (SELECT orderid FROM ") +
                   AmountColumns::searchSource(reader, QStringLiteral("t_order_price_type")) +
                   QStringLiteral(" WHERE (") + paymentCondition + QStringLiteral("))");
    }
    // Only a header condition or a sort term can name header columns; otherwise the plain table is
    // enough, as just the id is read.
    const bool readsHeaders = !headerCondition.isEmpty() || !terms.isEmpty();
    choosing = QStringLiteral("SELECT id FROM ") +
               (readsHeaders ? AmountColumns::searchSource(reader, QStringLiteral("d_order"))
                             : QStringLiteral("d_order"));
    // With only the line condition "x > 5" and the sort term "id", the text ends in "WHERE id IN
    // (SELECT orderid FROM ... WHERE (x > 5)) ORDER BY id".
    if (!where.isEmpty()) choosing += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!terms.isEmpty()) choosing += QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
  }

  const QString shownLines = filter == Json(true) ? lineCondition : QString();
  // Hundreds of orders of thousands of rows: the answer is written as text
  // in place of a tree of values that is dumped.
  std::string datetime;
  json_text::appendString(datetime, json::utf8(CoreServerFunctions::replyDateTime(now)));
  QByteArray head = "{\"lastPage\":0,\"datetime\":";
  head.append(datetime.data(), static_cast<qsizetype>(datetime.size()));
  head += ",\"timestamp\":";
  head += QByteArray::number(now.toSecsSinceEpoch());
  head += ",\"data\":[";
  LocalServerReply reply;
  // Each order once, however often the choice names it.
  reply.body = co_await getChosenOrdersText(services, std::move(choosing), shownLines, std::move(head),
                                            request.bearerToken());
  // Closes the "data" list and the object that were opened in head.
  reply.body += "]}";
  // The limit of a client's result holds for the whole answer.
  AnswerLimits::require(reply.body.size(), services.reader->limits().maxBytes);
  co_return reply;
}
