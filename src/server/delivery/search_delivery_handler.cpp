#include "server/delivery/search_delivery_handler.h"

#include <cmath>
#include <stdexcept>

#include "core/clock.h"
#include "core/json/json.h"
#include "server/core/amount_columns.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/delivery/delivery_data.h"

namespace {

QString ordering(const Json& sort) {
  if (!sort.is_array()) throw std::invalid_argument("sort must be a list of orderings");
  QStringList terms;
  for (const Json& term : sort) terms << json::textForm(term);
  return terms.isEmpty() ? QStringLiteral("true") : terms.join(QStringLiteral(", "));
}

}  // namespace

QCoro::Task<LocalServerReply> SearchDeliveryHandler::handle(const LocalServerServices& services,
                                                            LocalServerRequest request) {
  const Json body = CoreServerFunctions::decode(request.body);
  if (!body.is_object()) throw std::invalid_argument("the body must be an object");
  const Json condition = body.value("condition", Json::object());
  const Json requestCondition = condition.is_object() ? condition.value("df_request", Json()) : Json();
  const QString where =
      requestCondition.is_null() ? QStringLiteral("true") : json::textForm(requestCondition);
  if (!body.contains("sort")) throw std::invalid_argument("sort is missing");
  const QString order = ordering(body["sort"]);
  const bool limited = body.contains("limit") && !body["limit"].is_null();
  const std::optional<qint64> limit = CoreServerFunctions::wholeNumber(body.value("limit", Json()));
  const std::optional<qint64> page = CoreServerFunctions::wholeNumber(body.value("page", Json()));
  if (limited && (!limit || *limit == 0))
    throw std::invalid_argument("limit must be a whole number other than 0");

  const QDateTime now = Clock::instance().now();
  const QString requests = AmountColumns::searchSource(*services.reader, QStringLiteral("df_request"));
  QString sql = QStringLiteral("SELECT id FROM ") + requests + QStringLiteral(" WHERE ") + where +
                QStringLiteral(" ORDER BY ") + order;
  if (limit) {
    sql += QStringLiteral(" LIMIT ") + QString::number(*limit) + QStringLiteral(" OFFSET ") +
           QString::number(CoreServerFunctions::pageOffset(*limit, page.value_or(0)));
  }
  const Rows ids = co_await services.reader->read(sql);
  // The pages are those of the requests the condition selects.
  const QString countSql =
      QStringLiteral("select count() as \"count\" from ") + requests + QStringLiteral(" WHERE ") + where;
  const Rows counted = co_await services.reader->read(countSql);
  const qint64 count = counted.empty() ? 0 : counted.front().value("count", 0);
  const qint64 lastPage = limit ? static_cast<qint64>(std::ceil(static_cast<double>(count) / *limit)) : 1;

  Json data = Json::array();
  for (const Row& row : ids) {
    const QString id = json::textForm(row.value("id", Json()));
    data.push_back(co_await getDeliveryData(services.db(), id));
  }
  Json reply = Json::object();
  reply["lastPage"] = lastPage;
  reply["datetime"] = json::utf8(CoreServerFunctions::replyDateTime(now));
  reply["timestamp"] = now.toSecsSinceEpoch();
  reply["data"] = std::move(data);
  co_return LocalServerReply::json(reply);
}
