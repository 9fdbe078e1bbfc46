#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>
#include <utility>

// Waits for the next emission of `signal` by `sender`, whatever its
// arguments, or for `timeout` to pass (none when negative). The waiter is
// resumed from the event loop, never inside the emission, so it may let
// the sender go at once.
//
// The wait's queued calls go to a receiver of its own, which goes with the
// wait: a second emission in the same turn of the event loop, still posted
// when the first one has resumed the waiter and ended the wait, is dropped
// with it instead of reaching a wait that is no longer there. A sender
// that is gone before the wait begins ends it at once, one that goes
// during the wait ends it once the event loop is back.
//
// co_await yields true when the signal came, false on the timeout or
// without a sender.
template <typename Sender, typename Signal>
class [[nodiscard]] SignalWait {
 public:
  SignalWait(Sender* sender, Signal signal, std::chrono::milliseconds timeout = std::chrono::milliseconds(-1))
      : sender_(sender), signal_(signal), timeout_(timeout) {}
  // The receiver's calls refer to this object: it stays where it was made.
  SignalWait(const SignalWait&) = delete;
  SignalWait& operator=(const SignalWait&) = delete;

  bool await_ready() const noexcept { return sender_.isNull(); }
  void await_suspend(std::coroutine_handle<> handle) {
    waiting_ = handle;
    receiver_ = std::make_unique<QObject>();
    connection_ = QObject::connect(
        sender_.data(), signal_, receiver_.get(), [this] { wake(true); }, Qt::QueuedConnection);
    QObject::connect(
        sender_.data(), &QObject::destroyed, receiver_.get(), [this] { wake(false); }, Qt::QueuedConnection);
    if (timeout_.count() >= 0) {
      timer_ = new QTimer(receiver_.get());
      timer_->setSingleShot(true);
      QObject::connect(timer_, &QTimer::timeout, receiver_.get(), [this] { wake(false); });
      timer_->start(timeout_);
    }
  }
  bool await_resume() const noexcept { return emitted_; }

 private:
  void wake(bool emitted) {
    // Only the first of the calls resumes; the wait may end inside it,
    // which deletes the receiver and so the calls still posted to it.
    if (!waiting_) return;
    emitted_ = emitted;
    QObject::disconnect(connection_);
    if (timer_) timer_->stop();
    std::exchange(waiting_, {}).resume();
  }

  QPointer<Sender> sender_;
  Signal signal_;
  std::chrono::milliseconds timeout_;
  std::coroutine_handle<> waiting_;
  std::unique_ptr<QObject> receiver_;
  QTimer* timer_ = nullptr;  // the receiver's child
  QMetaObject::Connection connection_;
  bool emitted_ = false;
};

template <typename Sender, typename Signal>
SignalWait<Sender, Signal> signalWait(Sender* sender, Signal signal,
                                      std::chrono::milliseconds timeout = std::chrono::milliseconds(-1)) {
  return SignalWait<Sender, Signal>(sender, signal, timeout);
}
