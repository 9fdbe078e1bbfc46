#pragma once

#include <QFutureWatcher>
#include <QPromise>
#include <QString>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/async/guarded.h"
#include "core/async/signal_wait.h"
#include "core/bloc/bloc_answer.h"

// Work that runs on its own while the one that started it waits for it only
// so long: a back office that holds its answer frees the waiter at the
// bound, and the work goes on to its end, so that what it stores late is
// stored once. A waiter that starts the same work again waits for the last
// one first.
struct BoundedWork {
  QPromise<void> finished;
  bool done = false;
  // How the work failed; none while it runs and when it succeeded.
  std::exception_ptr error;
  // The waiter stopped waiting: a failure is logged where the work ends.
  bool abandoned = false;

  // Starts `steps` (a callable returning QCoro::Task<>) as `work`; a
  // failure the waiter no longer hears of is logged under the class and
  // method names.
  template <typename Steps>
  static void start(std::shared_ptr<BoundedWork> work, Steps steps, QString className, QString methodName) {
    work->finished.start();
    spawnGuarded(
        [work, steps = std::move(steps)]() mutable -> QCoro::Task<> {
          try {
            co_await steps();
          } catch (...) {
            work->error = std::current_exception();
          }
          work->done = true;
          work->finished.finish();
          if (work->abandoned && work->error) std::rethrow_exception(work->error);
        },
        std::move(className), std::move(methodName));
  }

  // Waits for `work` until it is done, `stop` is set (none never is) or
  // `deadline` passes; true when it is done.
  static QCoro::Task<bool> awaitUntil(std::shared_ptr<BoundedWork> work,
                                      std::chrono::steady_clock::time_point deadline,
                                      std::shared_ptr<const bool> stop = nullptr) {
    QFutureWatcher<void> watcher;
    watcher.setFuture(work->finished.future());
    while (!work->done) {
      if (stop && *stop) co_return false;
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) co_return false;
      co_await signalWait(&watcher, &QFutureWatcher<void>::finished, std::min(left, kBlocAnswerStopLook));
    }
    co_return true;
  }
};
