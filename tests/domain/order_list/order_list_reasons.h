/*
 * Copies each audit request into a vector in the order received and answers with an empty result,
 * storing nothing else.
 */
#pragma once

#include <vector>

#include "domain/order/order_reasons_writer.h"

// Keeps the audit rows asked for.
class OrderListReasons : public OrderReasonsWriter {
 public:
  QCoro::Task<std::optional<QString>> createRTableRecord(OrderReasonCreateRTableDetail request) override {
    requests.push_back(request);
    co_return std::nullopt;
  }
  std::vector<OrderReasonCreateRTableDetail> requests;
};
