#pragma once

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <functional>
#include <memory>

// Reads that answer late, for screens that close while a read is pending.
// After `closed` is set, a further call to any slowed read is counted: a
// load that went on after its screen closed makes one.
struct LateAnswers {
  bool closed = false;
  int calls = 0;
  int callsAfterClose = 0;

  template <typename R, typename... A>
  static QCoro::Task<R> later(std::function<QCoro::Task<R>(A...)> real, A... args) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    co_return co_await real(std::move(args)...);
  }

  // The real read goes into the waiting frame by value: the screen's copy of
  // the wrapper dies with the screen.
  template <typename R, typename... A>
  static void slow(std::function<QCoro::Task<R>(A...)>& read, const std::shared_ptr<LateAnswers>& probe) {
    if (!read) return;
    read = [real = read, probe](A... args) {
      ++probe->calls;
      if (probe->closed) ++probe->callsAfterClose;
      return later<R, A...>(real, std::move(args)...);
    };
  }
};
