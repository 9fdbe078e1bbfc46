/*
 * Opens shifts, finds the newest one and reads where each employee stands on the time clock. Each
 * call selects a RemoteTarget, posts a JSON body with that target's options and turns the optional
 * reply into its result. The reply readers throw on a body they can't accept: getTimeCards then
 * answers an empty list, while getDChange throws on to its caller in readable form.
 */
#include "data/sources/remote/db_remote_source_impl.h"

#include <QStringList>

#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/errors/logged.h"
#include "core/utils/old_utils.h"
#include "data/db/dio_client.h"
#include "data/sources/remote/back_office_link.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/remote_target.h"
#include "data/sources/remote/request_bodies.h"

// Shifts and time clock.

namespace {

const QString kDbRemoteSourceImplShiftsClass = QStringLiteral("DBRemoteSourceImpl");

LogOptions quietDbRemoteSourceImplShifts() {
  LogOptions options;
  options.disableZLog = true;
  options.disableSentry = true;
  return options;
}

// All row values travel as text. The id is made on this side, and dtopen carries the literal text
// now() instead of a reading of this device's clock.
Json openShiftBody(const QString& apId, const QString& employeeId, const QString& wpId) {
  Json row = Json::object();
  row["id"] = json::utf8(OldUtils::getUniqueID());
  row["idlink"] = "0";
  row["idworkplace"] = json::utf8(wpId);
  row["dtopen"] = "now()";
  row["idautomated_point"] = json::utf8(apId);
  row["employeeid"] = json::utf8(employeeId);
  Json body = Json::object();
  body["table"] = "d_changes";
  body["data"] = std::move(row);
  return body;
}

// Keeps "no shift" apart from "lookup failed": a missing reply, a body that is no object, or data
// that is absent, empty or no array gives none, while a reported error throws.
std::optional<DChange> newestShift(const std::optional<DioResponse>& reply) {
  if (!reply) return std::nullopt;
  const Json& body = reply->data;
  // Tested before data is looked at, so a reply with both an error and rows counts as failed. An
  // error field holding null is no error.
  if (body.is_object() && body.contains("error") && !body["error"].is_null()) {
    throw std::runtime_error(json::textForm(body.value("message", Json())).toStdString());
  }
  if (!body.is_object()) return std::nullopt;
  const auto data = body.find("data");
  if (data == body.end() || !data->is_array() || data->empty()) return std::nullopt;
  // Only the first row is decoded, so the request has to put the newest shift first.
  return DChange::fromJson(data->front());
}

// A missing reply and a null or text body mean no cards. Any other body that is no array, such as
// an error object, throws with its dump, so the failure carries what was received.
std::vector<DURVTransaction> timeCards(const std::optional<DioResponse>& reply) {
  std::vector<DURVTransaction> cards;
  if (!reply || reply->data.is_string() || reply->data.is_null()) return cards;
  if (!reply->data.is_array()) throw std::runtime_error("Failed with: " + reply->data.dump());
  for (const Json& row : reply->data) cards.push_back(DURVTransaction::fromJson(row));
  return cards;
}

}  // namespace

QString DBRemoteSourceImpl::timeCardsQuery() {
  // The inner select finds each employee's latest dt up to now and the join fetches the full row
  // for it. At 12:00, rows of 08:00, 11:30 and 18:00 give the 11:30 one. Two rows sharing that
  // latest dt both come back, and an employee with later rows only is absent.
  return QStringList{QStringLiteral("SELECT id, dt, state, dut.id_employee, id_location, id_pointurv, idout, idlink, "
                                    "roleid, parentid, isgroup, name, event, dtedit"),
                     QStringLiteral("FROM d_urv_transactions dut"),
                     QStringLiteral("JOIN ("),
                     QStringLiteral("SELECT id_employee, MAX(dt) AS max_dt"),
                     QStringLiteral("FROM d_urv_transactions"),
                     QStringLiteral("WHERE dt <= NOW()"),
                     QStringLiteral("GROUP BY id_employee"),
                     QStringLiteral(") AS max_dt_subquery"),
                     QStringLiteral("ON dut.id_employee = max_dt_subquery.id_employee AND dut.dt = "
                                    "max_dt_subquery.max_dt;")}
      .join(QLatin1Char('\n'));
}

QCoro::Task<Json> DBRemoteSourceImpl::createDChanges(QString apId, QString employeeId, QString wpId) {
  co_return co_await logged(
      kDbRemoteSourceImplShiftsClass, QStringLiteral("createDChanges"), Json::object(),
      [&]() -> QCoro::Task<Json> {
        const RemoteTarget target = co_await RemoteTarget::select();
        RequestOptions options = target.options();
        // Set on this call's own copy of the options, so the target's stay as they were.
        options.timeoutMs = kShiftCreateMs;
        auto reply = co_await RemoteDB::instance().post(QStringLiteral("/create"),
                                                        openShiftBody(apId, employeeId, wpId), options);
        // An object is passed on unread, any error field included. The empty object stands for an
        // unusable reply and, as the fallback, for a failure too.
        co_return reply && reply->data.is_object() ? reply->data : Json::object();
      },
      quietDbRemoteSourceImplShifts());
}

QCoro::Task<std::optional<DChange>> DBRemoteSourceImpl::getDChange(QString condition) {
  std::exception_ptr error;
  try {
    co_return co_await loggedRethrow(
      kDbRemoteSourceImplShiftsClass, QStringLiteral("getDChanges"),
      [&]() -> QCoro::Task<std::optional<DChange>> {
        const RemoteTarget target = co_await RemoteTarget::select();
        auto reply = co_await RemoteDB::instance().post(
            QStringLiteral("/get"), RequestBodies::newestShift(condition), target.options());
        co_return newestShift(reply);
      },
      quietDbRemoteSourceImplShifts());
  } catch (...) {
    error = std::current_exception();
  }
  // Reached only after a failure, since success returns from inside the try. Callers get the
  // exception that readable() answers in place of the caught one.
  std::rethrow_exception(BackOfficeLink::instance().readable(error));
}

QCoro::Task<std::vector<DURVTransaction>> DBRemoteSourceImpl::getTimeCards() {
  co_return co_await logged(
      kDbRemoteSourceImplShiftsClass, QStringLiteral("getTimeCards"), std::vector<DURVTransaction>(),
      [&]() -> QCoro::Task<std::vector<DURVTransaction>> {
        const RemoteTarget target = co_await RemoteTarget::select();
        auto reply = co_await RemoteDB::instance().post(
            QStringLiteral("/getReport"), RequestBodies::reportQuery(timeCardsQuery()), target.options());
        // A throw from timeCards ends in the empty fallback, so callers can't tell a failure from
        // a time clock without rows.
        co_return timeCards(reply);
      },
      quietDbRemoteSourceImplShifts());
}
