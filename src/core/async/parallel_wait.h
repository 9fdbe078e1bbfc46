#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"

// Reads that ran at the same time, one or more of which failed: the failure
// of every read that failed, in the order the reads were started (a read
// that succeeded leaves a null entry), so that no failure is lost behind the
// first.
class ParallelWaitFailure : public AppException {
 public:
  explicit ParallelWaitFailure(std::vector<std::exception_ptr> errors) : errors_(std::move(errors)) {}

  const std::vector<std::exception_ptr>& errors() const { return errors_; }
  QString toString() const override {
    QStringList failed;
    for (const std::exception_ptr& error : errors_) {
      if (error) failed << ExceptionUtils::describe(error);
    }
    return QStringLiteral("ParallelWaitError(%1 of %2 failed): ").arg(failed.size()).arg(errors_.size()) +
           failed.join(QStringLiteral("; "));
  }
  QString typeName() const override { return QStringLiteral("ParallelWaitError"); }

 private:
  std::vector<std::exception_ptr> errors_;
};

namespace parallel_wait_detail {
template <typename T>
QCoro::Task<> settle(QCoro::Task<T>& task, std::optional<T>& value, std::exception_ptr& error) {
  try {
    value.emplace(co_await task);
  } catch (...) {
    error = std::current_exception();
  }
}
}  // namespace parallel_wait_detail

// Waits for tasks that are already running (a task starts when it is
// called) and gives their results; when any failed, throws one
// ParallelWaitFailure after every task has ended.
template <typename A, typename B>
QCoro::Task<std::pair<A, B>> waitBoth(QCoro::Task<A> first, QCoro::Task<B> second) {
  std::optional<A> a;
  std::optional<B> b;
  std::vector<std::exception_ptr> errors(2);
  co_await parallel_wait_detail::settle(first, a, errors[0]);
  co_await parallel_wait_detail::settle(second, b, errors[1]);
  if (errors[0] || errors[1]) throw ParallelWaitFailure(std::move(errors));
  co_return std::pair<A, B>(std::move(*a), std::move(*b));
}
