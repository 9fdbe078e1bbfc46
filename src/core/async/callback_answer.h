#pragma once

#include <QFuture>
#include <QPromise>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

// Awaits the one answer of an operation that reports through a callback
// (a state machine's event that carries its own "done"): `start` is handed
// the callback and begins the operation. Completes with the answer, or with
// none once the operation has dropped every copy of the callback without
// calling it; a later call is ignored.
template <typename T>
QCoro::Task<std::optional<T>> callbackAnswer(std::function<void(std::function<void(T)>)> start) {
  auto answer = std::make_shared<std::optional<T>>();
  auto promise = std::make_shared<QPromise<void>>();
  QFuture<void> answered = promise->future();
  promise->start();
  start([answer, promise](T value) {
    if (answer->has_value()) return;
    *answer = std::move(value);
    promise->finish();
  });
  // From here only the callback holds the promise: dropping it unanswered
  // cancels the wait.
  promise.reset();
  co_await answered;
  co_return *answer;
}
