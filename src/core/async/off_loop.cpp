/*
 * Runs a callable on the global thread pool while the calling coroutine waits on a future; a
 * failure comes back as that future's value and is rethrown in the coroutine.
 */
#include "core/async/off_loop.h"

#include <QFuture>
#include <QPromise>
#include <QRunnable>
#include <QThreadPool>

#include <qcoro/qcorofuture.h>

#include <exception>
#include <memory>

#include "core/async/thread_sanitizer.h"

QCoro::Task<> runOffLoop(std::function<void()> work) {
  auto promise = std::make_shared<QPromise<std::exception_ptr>>();
  QFuture<std::exception_ptr> future = promise->future();
  promise->start();
  // Made before the hand-off is marked: all the pool thread reads of it is
  // written by then.
  QRunnable* const task = QRunnable::create([promise, work = std::move(work)]() {
    ThreadSanitizer::takesOver(&ThreadSanitizer::poolWork);
    std::exception_ptr error;
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    promise->addResult(error);
    // Marked before finish(), which lets the waiter resume and call takesOver() on the same token.
    ThreadSanitizer::handsOver(promise.get());
    promise->finish();
  });
  ThreadSanitizer::handsOver(&ThreadSanitizer::poolWork);
  // The pool deletes the task after its run, so it must not be touched from here.
  QThreadPool::globalInstance()->start(task);
  const std::exception_ptr error = co_await future;
  ThreadSanitizer::takesOver(promise.get());
  if (error) std::rethrow_exception(error);
}
