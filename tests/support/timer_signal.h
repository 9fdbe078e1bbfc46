#pragma once

#include <QTimer>

#include <coroutine>

// Waits for the next timeout of `timer`, started or not. QCoro's signal
// awaiter binds QTimer's private signal argument to a null reference, which
// the sanitizers report, and awaiting the timer itself returns at once when
// it is not running.
struct NextTimeout {
  QTimer* timer;
  QMetaObject::Connection connection;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    connection = QObject::connect(timer, &QTimer::timeout, timer, [this, handle] {
      QObject::disconnect(connection);
      handle.resume();
    });
  }
  void await_resume() const noexcept {}
};

inline NextTimeout nextTimeout(QTimer& timer) { return NextTimeout{&timer, {}}; }
