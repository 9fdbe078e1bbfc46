/*
 * Stores clock rows as JSON records in a local repository and later replays them to the server.
 * Each record carries the row's id and is scoped by employee, so one employee's rows can be read
 * back alone. A send checks the newest server row, writes the kept row if it is still needed and
 * only then drops the record. Listeners hear of it once the loop has ended, even when a later row
 * failed.
 */
#include "domain/clock_time/kept_clock_events.h"

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/json/json.h"
#include "core/errors/server_unreachable.h"
#include "data/db/dio_client_errors.h"
#include "data/repositories/kept_records_repository.h"
#include "domain/clock_time/clock_time_action.h"
#include "domain/clock_time/clock_time_conditions.h"
#include "domain/clock_time/clock_time_logging.h"
#include "domain/usecases/shifts/get_remote_transactions.h"
#include "domain/usecases/shifts/shift_use_cases.h"

namespace {

const QString kKeptClockKind = QStringLiteral("clock");
const QString kKeptClockClass = QStringLiteral("KeptClockEvents");

QString keptClockBody(const DURVTransaction& row) {
  Json body = Json::object();
  body["id"] = json::utf8(row.id);
  body["id_employee"] = json::utf8(row.id_employee);
  body["name"] = json::utf8(row.name);
  body["dt"] = json::utf8(row.dt);
  body["roleid"] = json::utf8(row.roleid);
  body["state"] = json::utf8(row.state);
  body["event"] = json::utf8(row.event);
  return json::dump(body);
}

}  // namespace

KeptClockEvents::KeptClockEvents(Services services) : s_(std::move(services)) {}

// Rethrowing is how the type held by an exception_ptr is found. Of the DioException kinds only
// connectionError counts; a null pointer or any other exception gives false.
bool KeptClockEvents::unreachable(std::exception_ptr failure) {
  if (!failure) return false;
  try {
    std::rethrow_exception(failure);
  } catch (const ServerUnreachableException&) {
    return true;
  } catch (const RequestTimeoutException&) {
    return true;
  } catch (const DioException& e) {
    return e.kind() == DioException::Kind::connectionError;
  } catch (...) {
    return false;
  }
}

QCoro::Task<> KeptClockEvents::keep(DURVTransaction row) {
  KeptRecord record;
  record.kind = kKeptClockKind;
  record.id = row.id;
  record.scope = row.id_employee;
  record.body = keptClockBody(row);
  co_await s_.source->keep(std::move(record));
}

QCoro::Task<std::vector<DURVTransaction>> KeptClockEvents::ofEmployee(QString employeeId) {
  const std::vector<KeptRecord> records = co_await s_.source->ofScope(kKeptClockKind, employeeId);
  std::vector<DURVTransaction> rows;
  rows.reserve(records.size());
  for (const KeptRecord& record : records) rows.push_back(DURVTransaction::fromJson(json::parseOrNull(record.body)));
  co_return rows;
}

QCoro::Task<int> KeptClockEvents::send() {
  // The coroutine suspends at its awaits, so a second call can arrive midway; the flag keeps both
  // from writing the same records.
  if (sending_) co_return 0;
  sending_ = true;
  int sent = 0;
  std::exception_ptr failure;
  try {
    const std::vector<KeptRecord> records = co_await s_.source->all(kKeptClockKind);
    for (const KeptRecord& record : records) {
      const DURVTransaction row = DURVTransaction::fromJson(json::parseOrNull(record.body));
      const std::vector<DURVTransaction> newest =
          co_await s_.transactions->handle(ClockTimeConditions::guard(row.id_employee, Clock::instance().now()), 1);
      // Where the employee already stands (this very row stored, or the same
      // step taken on another terminal) nothing is written twice.
      const bool stored = !newest.empty() && newest.front().id == row.id;
      if (!stored && !ClockTimeActions::repeats(ClockTimeActions::actionOf(row), newest)) {
        co_await s_.createTransaction->handle(row);
      }
      // The drop comes after the write, so a row whose write throws stays kept. If the drop itself
      // fails, the next send finds this id as the newest row and just drops the record.
      co_await s_.source->drop(kKeptClockKind, record.id);
      // Counts rows that were already stored too, since they also leave the terminal.
      ++sent;
    }
  } catch (...) {
    // Catching outside the loop ends the run at the first failure, which keeps later rows from
    // overtaking an earlier one. It also lets the flag be cleared below.
    failure = std::current_exception();
  }
  sending_ = false;
  if (failure) {
    qCInfo(lcDisplayClockTime).noquote() << kKeptClockClass << "kept clock events wait:" << ExceptionUtils::describe(failure);
  }
  if (sent > 0) {
    std::erase_if(listeners_, [](const auto& weak) { return weak.expired(); });
    const auto snapshot = listeners_;  // a listener may add or drop listeners
    for (const auto& weak : snapshot) {
      // The locked pointer keeps the listener alive during its own call, even if its owner lets go
      // of the handle meanwhile.
      if (const auto listener = weak.lock()) (*listener)();
    }
  }
  co_return sent;
}

std::shared_ptr<std::function<void()>> KeptClockEvents::whenSent(std::function<void()> listener) {
  auto held = std::make_shared<std::function<void()>>(std::move(listener));
  // The list holds a weak pointer only, so a caller that discards the returned handle is not
  // called.
  listeners_.push_back(held);
  return held;
}
