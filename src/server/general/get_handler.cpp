#include "server/general/get_handler.h"

#include <QDebug>

#include <cmath>
#include <exception>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/json/json.h"
#include "server/core/answer_limits.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/general/back_office_shift.h"
#include "server/local_server_tokens.h"

namespace {

QString getHandlerText(const Json& body, const char* key) {
  const Json value = body.value(key, Json());
  return value.is_null() ? QString() : json::textForm(value);
}

// A terminal reads the shifts to learn whether one is open. A server that
// holds none open for its sales point (it started before the back office
// opened the day, or without its synchronisation token yet) takes the back
// office's open one first, so that the reader goes on with that shift
// instead of being offered a second. A back office that does not answer
// leaves the read to what the server holds.
QCoro::Task<> followBackOfficeShift(const LocalServerServices& services, const LocalServerRequest& request) {
  Row opening = Json::object();
  opening["idautomated_point"] = json::utf8(services.pref(QStringLiteral("apid")));
  opening["idworkplace"] = json::utf8(co_await LocalServerTokens::workplaceOf(services.db(), request.bearerToken()));
  std::exception_ptr failed;
  try {
    co_await BackOfficeShift::takeOpenOne(services, std::move(opening));
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) qWarning().noquote() << "the back office's open shift could not be read:" << ExceptionUtils::describe(failed);
}

}  // namespace

QCoro::Task<LocalServerReply> GetHandler::handle(const LocalServerServices& services,
                                                 LocalServerRequest request) {
  const Json body = CoreServerFunctions::decode(request.body);
  const QString asked = CoreServerFunctions::tableName(body);
  const QString table = co_await CoreServerFunctions::requireTable(services.db(), asked);
  if (table == QLatin1String("d_changes")) co_await followBackOfficeShift(services, request);
  const QDateTime now = Clock::instance().now();
  const QString field = getHandlerText(body, "field");
  const QString columns =
      field.isEmpty() ? QStringLiteral("*") : field.split(QLatin1Char(',')).join(QStringLiteral(", "));
  const QString condition = getHandlerText(body, "condition");
  const QString sort = getHandlerText(body, "sort");
  const std::optional<qint64> limit = CoreServerFunctions::wholeNumber(body.value("limit", Json()));
  const std::optional<qint64> page = CoreServerFunctions::wholeNumber(body.value("page", Json()));

  const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
  QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") +
                CoreServerFunctions::quoted(table) + where;
  if (!sort.isEmpty()) sql += QStringLiteral(" ORDER BY ") + sort;
  if (limit) {
    sql += QStringLiteral(" LIMIT ") + QString::number(*limit) + QStringLiteral(" OFFSET ") +
           QString::number(CoreServerFunctions::pageOffset(*limit, page.value_or(0)));
  }
  // The rows go out as text written on the reader's worker thread: a large
  // table is neither held as values nor dumped on the event loop. The limit
  // of a client's result holds for the whole answer.
  const qint64 answerLimit = services.reader->limits().maxBytes;
  ClientSqlText rows =
      co_await services.reader->readAsText(sql, Json::array(), request.bearerToken(), true, answerLimit);
  if (rows.tooLarge) AnswerLimits::refuse();

  // The pages are those of the rows the condition selects, counted as a
  // part of the pull: beside it, never behind the reports of other clients.
  const QString countSql = QStringLiteral("select count() as \"count\" from ") +
                           CoreServerFunctions::quoted(table) + where;
  const Rows counted = co_await services.reader->read(countSql, Json::array(), request.bearerToken(), true);
  const qint64 count = counted.empty() ? 0 : counted.front().value("count", 0);
  qint64 lastPage = 0;
  if (limit && *limit != 0) lastPage = static_cast<qint64>(std::ceil(static_cast<double>(count) / *limit));

  // The page's fields around the rows, in the order a dumped reply has them.
  std::string head = CoreServerFunctions::pageReply(lastPage, now, Json()).dump();
  constexpr std::string_view kNoData = "null}";
  head.resize(head.size() - kNoData.size());
  LocalServerReply reply;
  reply.body.reserve(static_cast<qsizetype>(head.size() + rows.json.size() + 1));
  reply.body.append(head.data(), static_cast<qsizetype>(head.size()));
  reply.body.append(rows.json.data(), static_cast<qsizetype>(rows.json.size()));
  reply.body.append('}');
  AnswerLimits::require(reply.body.size(), answerLimit);
  co_return reply;
}
