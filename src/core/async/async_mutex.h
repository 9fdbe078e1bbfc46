#pragma once

#include <coroutine>
#include <deque>

// A first-in-first-out lock for coroutines on the one UI thread. A holder may
// await while holding it; every other acquirer waits its turn, so the work
// that the lock guards is never interleaved.
class AsyncMutex {
 public:
  class Guard {
   public:
    explicit Guard(AsyncMutex* mutex) : mutex_(mutex) {}
    Guard(Guard&& other) noexcept : mutex_(other.mutex_) { other.mutex_ = nullptr; }
    Guard& operator=(Guard&&) = delete;
    Guard(const Guard&) = delete;
    ~Guard() {
      if (mutex_) mutex_->unlock();
    }

   private:
    AsyncMutex* mutex_;
  };

  struct LockAwaiter {
    AsyncMutex* mutex;
    bool await_ready() noexcept {
      if (mutex->locked_) return false;
      mutex->locked_ = true;
      return true;
    }
    void await_suspend(std::coroutine_handle<> handle) { mutex->waiters_.push_back(handle); }
    Guard await_resume() noexcept { return Guard(mutex); }
  };

  // co_await mutex.lock() gives a Guard; the lock is released when it dies.
  LockAwaiter lock() { return LockAwaiter{this}; }
  bool isLocked() const { return locked_; }

 private:
  void unlock();

  bool locked_ = false;
  std::deque<std::coroutine_handle<>> waiters_;
};
