#pragma once

#include <QString>

#include <exception>
#include <type_traits>
#include <utility>

#include <qcoro/qcorotask.h>

#include "core/errors/exception_utils.h"

// The one way to say "run this; a failure is logged under this class and
// method; answer the fallback". C++ forbids co_await inside a catch block, so
// every caller that logs a failure would otherwise capture it by hand.
//
//   co_return co_await logged(kClass, "getItems", std::vector<SItem>{},
//                             [&]() -> QCoro::Task<std::vector<SItem>> { ... });
//
// `work` is a callable returning QCoro::Task<T>; it is awaited before
// logged() returns, so it may capture by reference.

namespace logged_detail {
template <typename Task>
struct TaskValue;
template <typename T>
struct TaskValue<QCoro::Task<T>> {
  using type = T;
};
template <typename Work>
using ValueOf = typename TaskValue<std::invoke_result_t<Work&>>::type;
}  // namespace logged_detail

// Answers what `work` answers, or `fallback` after logging its failure.
template <typename Work, typename T = logged_detail::ValueOf<Work>>
  requires(!std::is_void_v<T>)
QCoro::Task<T> logged(QString className, QString methodName, std::type_identity_t<T> fallback, Work work,
                      LogOptions options = {}) {
  std::exception_ptr error;
  try {
    co_return co_await work();
  } catch (...) {
    error = std::current_exception();
  }
  co_await ExceptionUtils::logRuntime(error, QString(), className, methodName, options);
  co_return fallback;
}

// Runs `work`; its failure is logged and swallowed.
template <typename Work>
  requires std::is_void_v<logged_detail::ValueOf<Work>>
QCoro::Task<> logged(QString className, QString methodName, Work work, LogOptions options = {}) {
  std::exception_ptr error;
  try {
    co_await work();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), className, methodName, options);
}

// Answers what `work` answers; its failure is logged and then thrown on to
// the caller unchanged.
template <typename Work, typename T = logged_detail::ValueOf<Work>>
QCoro::Task<T> loggedRethrow(QString className, QString methodName, Work work, LogOptions options = {}) {
  std::exception_ptr error;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await work();
      co_return;
    } else {
      co_return co_await work();
    }
  } catch (...) {
    error = std::current_exception();
  }
  co_await ExceptionUtils::logRuntime(error, QString(), className, methodName, options);
  std::rethrow_exception(error);
}
