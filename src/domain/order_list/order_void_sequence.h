#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"

// The whole-order void's first half, shared by the order detail and the
// register: each payment is voided on the card terminal and checked on the
// stored order before the next, so a refused or failed void leaves the
// order as it was and the order itself is voided only once none is left.
namespace OrderVoidSequence {

struct Ports {
  // The terminal payment flow's void of one payment; waited for.
  std::function<QCoro::Task<>(AOrder order, TOrderPriceType payment, QString note)> voidPayment;
  // The order as the back office stores it now; none when it cannot be read.
  std::function<QCoro::Task<std::optional<AOrder>>(QString orderId)> readOrder;
};

// True when every payment that needed it was voided: the caller then voids
// the order with the reason.
QCoro::Task<bool> voidPayments(AOrder order, QString reason, Ports ports);

}  // namespace OrderVoidSequence
