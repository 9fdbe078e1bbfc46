#pragma once

#include <QObject>

#include <coroutine>

// Waits for the next emission of `signal` by `sender`, whatever its
// arguments. QCoro's signal awaiter keeps the arguments, and binds the
// private tag of Qt's own signals (QTimer::timeout, QObject::objectNameChanged)
// to a null reference, which is undefined; this one keeps none. A timer is
// waited for whether it runs yet or not, where awaiting the timer itself
// returns at once when it is stopped.
template <typename Sender, typename Signal>
class NextEmission {
 public:
  NextEmission(Sender* sender, Signal signal) : sender_(sender), signal_(signal) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    connection_ = QObject::connect(sender_, signal_, sender_, [this, handle] {
      QObject::disconnect(connection_);
      handle.resume();
    });
  }
  void await_resume() const noexcept {}

 private:
  Sender* sender_;
  Signal signal_;
  QMetaObject::Connection connection_;
};

template <typename Sender, typename Signal>
NextEmission<Sender, Signal> nextEmission(Sender* sender, Signal signal) {
  return NextEmission<Sender, Signal>(sender, signal);
}
