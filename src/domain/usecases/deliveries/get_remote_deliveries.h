#pragma once

#include <memory>

#include "data/repositories/delivery_repository.h"

// The delivery board's searches.
class GetRemoteDeliveries {
 public:
  explicit GetRemoteDeliveries(std::shared_ptr<DeliveryRepositoryImpl> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<std::vector<AOrder>> handle();
  QCoro::Task<std::vector<AOrder>> getSearchDeliveries(QDateTime start, QDateTime end);
  QCoro::Task<std::vector<AOrder>> getSearchDeliveriesByIdout(QString orderId);

 private:
  std::shared_ptr<DeliveryRepositoryImpl> repository_;
};

// The kitchen display's orders.
class GetRemoteKitchenOrders {
 public:
  explicit GetRemoteKitchenOrders(std::shared_ptr<KitchenRepositoryImpl> repository)
      : repository_(std::move(repository)) {}

  QCoro::Task<std::vector<AOrder>> handle(KitchenSortType sort, QString ageLimit);

 private:
  std::shared_ptr<KitchenRepositoryImpl> repository_;
};
