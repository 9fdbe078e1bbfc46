#include "domain/settings/settings_update_queue.h"

#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

struct SettingsUpdateQueue::Entry {
  Job job;
  // Finished once the job has run; its failure, if any, beside it.
  QPromise<void> finished;
  std::exception_ptr failure;
};

QCoro::Task<> SettingsUpdateQueue::enqueue(Job job) {
  auto entry = std::make_shared<Entry>();
  entry->job = std::move(job);
  entry->finished.start();
  QFuture<void> finished = entry->finished.future();
  const bool runs = jobs_.empty();
  jobs_.push_back(entry);
  if (runs) {
    co_await processQueue();
  } else {
    co_await finished;
  }
  if (entry->failure) std::rethrow_exception(entry->failure);
}

QCoro::Task<> SettingsUpdateQueue::processQueue() {
  while (!jobs_.empty()) {
    const std::shared_ptr<Entry> front = jobs_.front();
    try {
      co_await front->job();
    } catch (...) {
      front->failure = std::current_exception();
    }
    jobs_.pop_front();
    front->finished.finish();
  }
}
