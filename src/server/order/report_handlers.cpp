#include "server/order/report_handlers.h"

#include <stdexcept>

#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "data/db/local_db.h"
#include "server/core/answer_limits.h"
#include "server/core/bad_response.h"
#include "server/core/client_sql_reader.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/forward/forward_checks.h"

namespace {

// The report body with now() as the database's local time (orders store
// local time) in its queries, refused before anything runs when the word
// filter finds words in the queries as they decode (an escape such as
// "\u0064rop" is the word it spells).
Json reportBody(const LocalServerRequest& request, bool single) {
  CoreServerFunctions::requireBody(request.body);
  Json body = CoreServerFunctions::decode(request.body);
  if (!body.is_object()) throw std::invalid_argument("the body must be an object");
  // The names of the queries are filtered as well as their texts.
  QStringList queries;
  for (auto it = body.begin(); it != body.end(); ++it) {
    queries << json::qs(it.key());
    if (!it.value().is_string()) continue;
    QString text = json::qs(it.value().get<std::string>());
    for (const char* now : {"now()", "Now()", "NOW()"}) {
      text.replace(QLatin1String(now), QStringLiteral("datetime('now','localtime')"));
    }
    it.value() = json::utf8(text);
    queries << text;
  }
  const QStringList words = CoreServerFunctions::requestInjection(queries.join(QLatin1Char('\n')));
  if (!words.isEmpty()) {
    const QString list = QLatin1Char('[') + words.join(QStringLiteral(", ")) + QLatin1Char(']');
    throw BadResponseError{BadResponseType::badRequest,
                           single ? QStringLiteral("injection (") + list + QLatin1Char(')')
                                  : QStringLiteral("injection ") + list};
  }
  return body;
}

// The report body as reportBody() makes it, decoded and filtered on a
// worker thread: a large body does not hold the event loop.
QCoro::Task<Json> parsedReportBody(const LocalServerRequest& request, bool single) {
  Json body;
  co_await AnswerLimits::offLoop([&body, &request, single]() { body = reportBody(request, single); });
  co_return body;
}

// What the statements of one answer may still add, together: the limits of
// one statement apply to the whole answer.
struct ReportBudget {
  qint64 rows = 0;
  qint64 bytes = 0;
};

ReportBudget wholeAnswer(const LocalServerServices& services) {
  const ClientSqlLimits limits = services.reader->limits();
  return {limits.maxRows, limits.maxBytes};
}

// The rows of all statements of the answer together stay within its limits,
// their keys, repeated in every row, counted among its bytes.
void spend(ReportBudget& budget, const Rows& rows) {
  budget.rows -= static_cast<qint64>(rows.size());
  for (const Row& row : rows) budget.bytes -= AnswerLimits::bytesOf(row) + 1;
  if (budget.rows < 0 || budget.bytes < 0) AnswerLimits::refuse();
}

QCoro::Task<Rows> reportRows(const LocalServerServices& services, Json query, QString caller,
                             ReportBudget& budget) {
  if (!query.is_string()) throw std::invalid_argument("a report query must be a text");
  // Without a database a report has no rows.
  if (!services.db().isOpen()) co_return Rows{};
  Rows rows = co_await services.reader->read(json::qs(query.get<std::string>()), Json::array(), caller);
  spend(budget, rows);
  co_return rows;
}

Json reportList(Rows rows) {
  Json list = Json::array();
  for (Row& row : CoreServerFunctions::dataQueryConvert(std::move(rows))) list.push_back(std::move(row));
  return list;
}

}  // namespace

QCoro::Task<LocalServerReply> GetReportHandler::handle(const LocalServerServices& services,
                                                       LocalServerRequest request) {
  const Json body = co_await parsedReportBody(request, true);
  if (body.empty()) throw std::invalid_argument("the body holds no report query");
  ReportBudget budget = wholeAnswer(services);
  Rows rows = co_await reportRows(services, body.begin().value(), request.bearerToken(), budget);
  const bool large = rows.size() > AnswerLimits::kLargeRows;
  co_return co_await AnswerLimits::built(
      [rows = std::move(rows)]() mutable { return reportList(std::move(rows)); }, large,
      wholeAnswer(services).bytes);
}

QCoro::Task<LocalServerReply> GetReportsHandler::handle(const LocalServerServices& services,
                                                        LocalServerRequest request) {
  const Json body = co_await parsedReportBody(request, false);
  if (body.empty()) co_return LocalServerReply::json(Json::array());
  ReportBudget budget = wholeAnswer(services);
  std::vector<std::pair<std::string, Rows>> named;
  size_t total = 0;
  for (auto it = body.begin(); it != body.end(); ++it) {
    Rows rows = co_await reportRows(services, it.value(), request.bearerToken(), budget);
    total += rows.size();
    named.emplace_back(it.key(), std::move(rows));
  }
  co_return co_await AnswerLimits::built(
      [named = std::move(named)]() mutable {
        Json reply = Json::object();
        for (auto& [name, rows] : named) reply[name] = reportList(std::move(rows));
        return reply;
      },
      total > AnswerLimits::kLargeRows, wholeAnswer(services).bytes);
}

QCoro::Task<LocalServerReply> GetOrderShortLinkHandler::handle(const LocalServerServices& services,
                                                               LocalServerRequest request) {
  const Json body = CoreServerFunctions::decode(request.body);
  const Json id = body.is_object() ? body.value("id", Json()) : Json();
  if (!services.online || !services.online()) {
    Json offline = Json::object();
    offline["url"] = "no internet connection";
    co_return LocalServerReply::json(offline);
  }
  if (id.is_null()) co_return badResponse(BadResponseType::badRequest);
  Json sent = Json::object();
  sent["id"] = id;
  const std::optional<DioResponse> reply =
      co_await services.forward(QStringLiteral("/getOrderShortlink"), sent);
  // The link may go to the guest's own address by e-mail or text message.
  if (reply && reply->data.is_object() && services.receiptLinks) {
    for (const char* key : {"url", "link"}) {
      const auto link = reply->data.find(key);
      if (link != reply->data.end() && link->is_string()) services.receiptLinks->note(json::qs(link->get<std::string>()));
    }
  }
  co_return LocalServerReply::json(reply ? reply->data : Json());
}
