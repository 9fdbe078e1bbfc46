#pragma once

#include <memory>

#include "data/sources/remote/deliveries_remote_source.h"

// Forwards the delivery searches to their remote source.
class DeliveryRepositoryImpl {
 public:
  explicit DeliveryRepositoryImpl(std::shared_ptr<DeliveriesRemoteSource> remote)
      : remote_(std::move(remote)) {}

  QCoro::Task<std::vector<AOrder>> getDeliveries();
  QCoro::Task<std::vector<AOrder>> getSearchDeliveries(QDateTime start, QDateTime end);
  QCoro::Task<std::vector<AOrder>> getSearchDeliveriesByIdout(QString orderId);

 private:
  std::shared_ptr<DeliveriesRemoteSource> remote_;
};

// Forwards the kitchen display's search to its remote source.
class KitchenRepositoryImpl {
 public:
  explicit KitchenRepositoryImpl(std::shared_ptr<KitchenRemoteSource> remote) : remote_(std::move(remote)) {}

  QCoro::Task<std::vector<AOrder>> getOrders(KitchenSortType sort, QString ageLimit);

 private:
  std::shared_ptr<KitchenRemoteSource> remote_;
};
