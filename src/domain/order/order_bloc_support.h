#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "domain/order/order_bloc.h"
#include "domain/order/order_handler_guard.h"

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
  co_await guardedHandler(order_bloc::kClass, std::move(method), out, std::move(body));
}
