#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

// The first-in-first-out line the appearance settings write through, so that
// the section rows reach the back office one at a time and in the order they
// were changed. A job is an asynchronous operation without a result.
//
// A job's failure goes back to the write that enqueued it and only to it: the
// failed job leaves the line and the jobs behind it still run.
class SettingsUpdateQueue {
 public:
  using Job = std::function<QCoro::Task<>()>;

  // Appends `job` and completes once it has run. The call that finds the line
  // empty runs it, and every job appended meanwhile, until the line is empty
  // again; the others wait for their own job. Throws the job's failure.
  QCoro::Task<> enqueue(Job job);

  bool idle() const { return jobs_.empty(); }

 private:
  struct Entry;


  QCoro::Task<> processQueue();

  std::deque<std::shared_ptr<Entry>> jobs_;
};
