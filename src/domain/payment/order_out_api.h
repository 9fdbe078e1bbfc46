#pragma once

#include <QString>

#include <memory>

#include "domain/payment/terminal_ports.h"

class CreateOrderForOrderout;

// The external order channel of the terminal flow and the tips screen over
// the order-out use case. The order it forwards is stored already, so the
// channel's refusal or failure is logged under the caller's class and never
// reaches the caller.
class OrderOutApi : public OrderOutChannel {
 public:
  OrderOutApi(std::shared_ptr<CreateOrderForOrderout> createOrder, QString className);

  QCoro::Task<> create(AOrder order, std::optional<SClient> client) override;

 private:
  std::shared_ptr<CreateOrderForOrderout> createOrder_;
  QString className_;
};
