#include "data/repositories/delivery_repository.h"

QCoro::Task<std::vector<AOrder>> DeliveryRepositoryImpl::getDeliveries() { co_return co_await remote_->getDeliveries(); }

QCoro::Task<std::vector<AOrder>> DeliveryRepositoryImpl::getSearchDeliveries(QDateTime start, QDateTime end) {
  co_return co_await remote_->getSearchDeliveries(std::move(start), std::move(end));
}

QCoro::Task<std::vector<AOrder>> DeliveryRepositoryImpl::getSearchDeliveriesByIdout(QString orderId) {
  co_return co_await remote_->getSearchDeliveriesByIdout(std::move(orderId));
}

QCoro::Task<std::vector<AOrder>> KitchenRepositoryImpl::getOrders(KitchenSortType sort, QString ageLimit) {
  co_return co_await remote_->getOrders(sort, std::move(ageLimit));
}
