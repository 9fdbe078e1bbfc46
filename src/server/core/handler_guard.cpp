/*
 * Wraps a route's handler so that what it throws becomes a reply. Both wrappers share one
 * coroutine and differ just in how they treat a busy reader. Expected refusals are answered
 * without a log entry; other failures are logged first.
 */
#include "server/core/handler_guard.h"

#include <exception>

#include "core/errors/exception_utils.h"
#include "server/core/bad_response.h"
#include "server/core/client_sql_reader.h"

namespace {

// The parameters are taken by value so that the coroutine's frame owns them while it is suspended,
// independent of the closure that started it.
QCoro::Task<LocalServerReply> runGuarded(QString className, LocalServerRoute::Handler handle,
                                         LocalServerRequest request, bool readsOnly) {
  std::exception_ptr error;
  try {
    co_return co_await handle(std::move(request));
  } catch (const ClientSqlBusy& busy) {
    if (readsOnly) co_return busyResponse(busy.toString());
    // A handler that may write gets the logged failure reply instead, since part of its work may
    // be done.
    error = std::current_exception();
  } catch (const BadResponseError& bad) {
    co_return badResponse(bad.type, bad.text);
  } catch (...) {
    error = std::current_exception();
  }
  const QString text = ExceptionUtils::describe(error);
  co_await ExceptionUtils::logRuntime(error, QString(), className, QStringLiteral("handle"));
  co_return badResponse(BadResponseType::exception, text);
}

}  // namespace

LocalServerRoute::Handler guardedHandler(QString className, LocalServerRoute::Handler handle) {
  return [className = std::move(className), handle = std::move(handle)](LocalServerRequest request) {
    return runGuarded(className, handle, std::move(request), false);
  };
}

LocalServerRoute::Handler guardedReadHandler(QString className, LocalServerRoute::Handler handle) {
  return [className = std::move(className), handle = std::move(handle)](LocalServerRequest request) {
    return runGuarded(className, handle, std::move(request), true);
  };
}
