#pragma once

#include <memory>

#include "data/repositories/orders_repository.h"

class OrdersRepository;

// Sends a new order through "/addOrder". A create that timed out may still
// have been stored by the server: its guid is remembered, and a retry of the
// same order (same id, or the same guid) first asks the server for that guid
// and answers the stored order instead of creating a second one.
class CreateRemoteOrder {
 public:
  explicit CreateRemoteOrder(std::shared_ptr<OrdersRepository> repository);

  QCoro::Task<Outcome<AOrder>> handle(AddOrderArgs args);

  // Forgets the creates that timed out (tests).
  static void resetForTests();

 private:
  std::shared_ptr<OrdersRepository> repository_;
};
