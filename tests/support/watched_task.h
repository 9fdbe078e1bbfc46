#pragma once

#include <qcoro/qcorotask.h>

// Awaits `task`, then sets `done`, so that a loop driving the events can stop
// when it ends. A coroutine of its own rather than a capturing lambda invoked
// on the spot: such a lambda's captures live in its closure, which is gone
// when the task first resumes.
inline QCoro::Task<> settingDoneAfter(QCoro::Task<> task, bool& done) {
  co_await std::move(task);
  done = true;
}
