/*
 * Opens and reads shifts and passes clock events on to their repositories. Opening is the only
 * multi-step path: look for an open shift, ask the server to create one, and look again if the
 * reply carries no id. The remaining calls are plain forwards, except that the current shift is
 * first resolved from a stored preference.
 */
#include "domain/usecases/shifts/shift_use_cases.h"

#include "data/db/shared_db.h"
#include "data/repositories/shifts_repository.h"
#include "data/repositories/time_clock_repositories.h"
#include "data/db/sql_value.h"
#include "data/repositories/db_repository.h"

#include <stdexcept>

#include "core/json/json.h"

QCoro::Task<QString> OpenShift::handle(QString apId, QString employeeId, QString wpId) {
  // The terminal's sales point is the first local row.
  const Rows points = co_await settings_->getLocalTable(QStringLiteral("s_automated_point"));
  // Without a local sales point, or with a value that is not a number, this is false and the whole
  // sales point shares one shift.
  const bool perWorkplace =
      !points.empty() && json::text(points.front(), "divChangeWorkplace").trimmed().toInt() == 1;
  // Built before the ids are moved into the create call, since the second lookup needs the same
  // condition.
  QString condition = QStringLiteral("idautomated_point = ") + SqlValue::id(apId);
  if (perWorkplace) condition += QStringLiteral(" AND idworkplace = ") + SqlValue::id(wpId);
  if (QString open = co_await openOne(condition); !open.isEmpty()) co_return open;

  const Json reply = co_await shifts_->createDChanges(std::move(apId), std::move(employeeId), std::move(wpId));
  // For a reply that is not an object, `data` equals end(), so the next check fails without
  // reading it.
  const auto data = reply.is_object() ? reply.find("data") : reply.end();
  if (data != reply.end() && data->is_object() && data->contains("id")) co_return json::textForm((*data)["id"]);
  // Another terminal may have opened it meanwhile, and the server refused a second one.
  if (QString open = co_await openOne(condition); !open.isEmpty()) co_return open;
  // A reply with no message throws nothing: the caller gets an empty id.
  const QString refusal = reply.is_object() ? json::text(reply, "message") : QString();
  if (!refusal.isEmpty()) throw std::runtime_error(refusal.toStdString());
  co_return QString();
}

QCoro::Task<QString> OpenShift::openOne(QString condition) {
  const std::optional<DChange> newest = co_await shifts_->getDChanges(std::move(condition));
  if (!newest) co_return QString();
  // A shift counts as open when its closing time is absent, empty or the text "null". Only the
  // newest match is judged, so an older open one behind a closed one is not found.
  const bool closed = newest->dtclosed && !newest->dtclosed->isEmpty() && *newest->dtclosed != QLatin1String("null");
  co_return closed ? QString() : newest->id;
}

QCoro::Task<Json> CreateDChanges::handle(QString apId, QString employeeId, QString wpId) {
  co_return co_await repository_->createDChanges(std::move(apId), std::move(employeeId), std::move(wpId));
}

QCoro::Task<std::optional<DChange>> GetDChanges::handle(QString condition) {
  co_return co_await repository_->getDChanges(std::move(condition));
}

QCoro::Task<std::optional<DChange>> GetDChanges::currentChange() {
  const QString changeId = SharedDB::instance().read(QStringLiteral("changeid")).value_or(QString());
  // Stops before an empty id could reach the condition.
  if (changeId.isEmpty()) co_return std::nullopt;
  co_return co_await handle(QStringLiteral("id = ") + SqlValue::id(changeId));
}

QCoro::Task<std::vector<DURVTransaction>> GetRemoteTimeCards::handle() { co_return co_await repository_->getTimeCards(); }

QCoro::Task<> CreateRemoteTransaction::handle(DURVTransaction transaction) {
  co_await repository_->createTransaction(std::move(transaction));
}
