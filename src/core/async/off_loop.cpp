#include "core/async/off_loop.h"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <qcoro/qcorofuture.h>

#include <exception>
#include <memory>

QCoro::Task<> runOffLoop(std::function<void()> work) {
  auto promise = std::make_shared<QPromise<std::exception_ptr>>();
  QFuture<std::exception_ptr> future = promise->future();
  promise->start();
  QThreadPool::globalInstance()->start([promise, work = std::move(work)]() {
    std::exception_ptr error;
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    promise->addResult(error);
    promise->finish();
  });
  const std::exception_ptr error = co_await future;
  if (error) std::rethrow_exception(error);
}
