#pragma once

#include <QString>

#include <exception>

#include <qcoro/qcorotask.h>

#include "core/errors/exception_utils.h"
#include "domain/order/order_states.h"

// Runs the body of an order-engine handler: an error is logged under the
// class and method given and ends the handler with one failure state.
template <typename Emit, typename Body>
QCoro::Task<> guardedHandler(QString className, QString method, Emit& out, Body body) {
  std::exception_ptr error;
  try {
    co_await body();
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  co_await ExceptionUtils::logRuntime(error, QString(), className, method);
  out(OrderFailure{ExceptionUtils::operatorText(error), CustomStatusType::failure});
}
