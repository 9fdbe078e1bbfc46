/*
 * Writes employee clock events and measures how long ago an order was last acted on. Both calls
 * select a target, post a JSON body and hand the optional reply to a checker: `checkWritten` turns
 * a failed write into an exception, while `secondsSince` separates an error, which throws, from
 * having no answer, which is `nullopt`. The elapsed time uses two times from the same database
 * row, so the terminal's own clock plays no part.
 */
#include "data/sources/remote/time_clock_sources.h"

#include <QDateTime>

#include <stdexcept>

#include "core/errors/logged.h"
#include "core/utils/old_utils.h"
#include "data/db/dio_client.h"
#include "data/db/sql_value.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/remote_target.h"
#include "data/sources/remote/request_bodies.h"

namespace {

// The row goes under "data" beside the name of the table it is meant for.
Json transactionBody(const DURVTransaction& event) {
  Json row = Json::object();
  // A row kept while the back office was away brings its own id, so that
  // sending it again can be told from a second event.
  row["id"] = json::utf8(event.id.isEmpty() ? OldUtils::getUniqueID() : event.id);
  row["id_employee"] = json::utf8(event.id_employee);
  row["state"] = json::utf8(event.state);
  row["name"] = json::utf8(event.name);
  row["dt"] = json::utf8(event.dt);
  row["roleid"] = json::utf8(event.roleid);
  row["event"] = json::utf8(event.event);
  Json body = Json::object();
  body["table"] = "d_urv_transactions";
  body["data"] = std::move(row);
  return body;
}

// A clock row that did not reach the server must not be taken for written:
// the time card would show a clock in that the back office never had.
void checkWritten(const std::optional<DioResponse>& reply) {
  if (!reply) throw std::runtime_error("The clock transaction was not written: the token was refused");
  const Json& body = reply->data;
  // An "error" key that holds null counts as success.
  if (body.is_object() && body.contains("error") && !body["error"].is_null()) {
    throw std::runtime_error(json::textForm(body.value("message", Json())).toStdString());
  }
}

// Tries the usual SQL form first, then ISO 8601, such as one with a "T" between date and time. A
// text without a zone is read as local time, in the same way for both columns. Text in neither
// form throws, so a bad value is not mistaken for a missing one.
QDateTime parseTimeTimeClockSources(const QString& text) {
  QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!time.isValid()) time = QDateTime::fromString(text, Qt::ISODate);
  if (!time.isValid()) throw std::invalid_argument("Not a time: " + text.toStdString());
  return time;
}

std::optional<qint64> secondsSince(const std::optional<DioResponse>& reply) {
  if (!reply) return std::nullopt;
  const Json& body = reply->data;
  // Must come before the array test below, which would otherwise turn an error object into a plain
  // "no answer".
  if (body.is_object() && body.contains("error")) {
    throw std::runtime_error(json::textForm(body.value("message", Json())).toStdString());
  }
  // A report answers with an array of rows; it is empty when no order has the id.
  if (!body.is_array() || body.empty() || !body.front().is_object()) return std::nullopt;
  const Json& row = body.front();
  const auto last = row.find("last_action_dt");
  const auto current = row.find("current_dt");
  // An order without a recorded action has a null time, and so no difference.
  if (last == row.end() || current == row.end() || last->is_null() || current->is_null()) return std::nullopt;
  const QDateTime lastAction = parseTimeTimeClockSources(json::textForm(*last));
  const QDateTime now = parseTimeTimeClockSources(json::textForm(*current));
  // Whole seconds, cut toward zero: 12:00:00 to 12:01:30 is 90000 ms and gives 90. The result is
  // negative when the last action lies after the server's current time.
  return (now.toMSecsSinceEpoch() - lastAction.toMSecsSinceEpoch()) / 1000;
}

}  // namespace

QCoro::Task<> DUrvTransactionsRemoteSourceImpl::createTransaction(DURVTransaction transaction) {
  // The lambda borrows `transaction` by reference; awaiting it here keeps that parameter alive
  // until the post is done.
  co_await loggedRethrow(QStringLiteral("TransactionsRemoteSourceImpl"), QStringLiteral("createTransaction"),
                         [&]() -> QCoro::Task<> {
                           const RemoteTarget target = co_await RemoteTarget::select();
                           auto reply = co_await RemoteDB::instance().post(
                               QStringLiteral("/create"), transactionBody(transaction), target.options());
                           checkWritten(reply);
                         });
}

QString TableServiceRemoteSourceImpl::lastActionQuery(const QString& orderId, bool mysql) {
  // The two dialects name the current time differently; SQLite's `datetime('now')` is in UTC. The
  // alias `current_dt` gives `secondsSince` one column name for both.
  return QStringLiteral("SELECT last_action_dt, ") +
         (mysql ? QStringLiteral("now()") : QStringLiteral("datetime('now')")) +
         QStringLiteral(" AS current_dt FROM d_order WHERE id = ") + SqlValue::id(orderId);
}

QCoro::Task<std::optional<qint64>> TableServiceRemoteSourceImpl::getLastActionDifference(QString orderId) {
  co_return co_await logged(
      QStringLiteral("TableServiceRemoteSourceImpl"), QStringLiteral("getLastActionDifference"), std::nullopt,
      [&]() -> QCoro::Task<std::optional<qint64>> {
        // The connection type is needed before the query is built, since the text must suit the
        // database that will run it.
        const ConnectionType type = co_await RemoteDB::setEndpoint();
        const QString query = lastActionQuery(orderId, type == ConnectionType::remoteMysql);
        const RemoteTarget target = co_await RemoteTarget::select();
        auto reply = co_await RemoteDB::instance().post(QStringLiteral("/getReport"),
                                                        RequestBodies::reportQuery(query), target.options());
        co_return secondsSince(reply);
      });
}
