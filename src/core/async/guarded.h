#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>
#include <utility>

#include <qcoro/qcorotask.h>

#include "core/errors/exception_utils.h"

// Starts a coroutine from an event, timer or signal. Exceptions never cross
// the event loop: whatever the work throws is handed to the error logger with
// the given class and method names.
template <typename Work>
void spawnGuarded(Work work, QString className, QString methodName) {
  [](Work work, QString className, QString methodName) -> QCoro::Task<> {
    std::exception_ptr error;
    try {
      co_await work();
    } catch (...) {
      error = std::current_exception();
    }
    if (error) co_await ExceptionUtils::logRuntime(error, QString(), className, methodName);
  }(std::move(work), std::move(className), std::move(methodName));
}

// The same for a feature with a logging category of its own: the failure is
// also written to `category`, so that the feature's log shows it beside its
// other messages.
template <typename Work>
void spawnGuarded(Work work, const QLoggingCategory& category, QString className, QString methodName) {
  [](Work work, const QLoggingCategory& category, QString className, QString methodName) -> QCoro::Task<> {
    std::exception_ptr error;
    try {
      co_await work();
    } catch (...) {
      error = std::current_exception();
    }
    if (!error) co_return;
    qCWarning(category).noquote() << className << methodName << ExceptionUtils::describe(error);
    co_await ExceptionUtils::logRuntime(error, QString(), className, methodName);
  }(std::move(work), category, std::move(className), std::move(methodName));
}
