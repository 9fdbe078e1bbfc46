#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/errors/exception_utils.h"
#include "domain/order/order_bloc.h"

// What the handler files of the order engine share.

namespace order_bloc {

inline const QString kClass = QStringLiteral("OrderBloc");

// The first row of that key still in force.
inline std::optional<RTableDetail> liveDetail(const std::vector<RTableDetail>& details, const QString& keyName) {
  for (const RTableDetail& detail : details) {
    if (detail.key_name == keyName && detail.mark_deleted == QStringLiteral("0")) return detail;
  }
  return std::nullopt;
}

inline std::optional<RTableDetail> autoGratuityChange(const std::vector<RTableDetail>& details) {
  return liveDetail(details, QStringLiteral("change_autogratuity_tax"));
}

}  // namespace order_bloc

template <typename Body>
QCoro::Task<> OrderBloc::guarded(QString method, Emit& out, Body body) {
  std::exception_ptr error;
  try {
    co_await body();
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  co_await ExceptionUtils::logRuntime(error, QString(), order_bloc::kClass, method);
  out(OrderFailure{ExceptionUtils::describe(error), CustomStatusType::failure});
}
