#include "domain/usecases/deliveries/get_remote_deliveries.h"

QCoro::Task<std::vector<AOrder>> GetRemoteDeliveries::handle() { co_return co_await repository_->getDeliveries(); }

QCoro::Task<std::vector<AOrder>> GetRemoteDeliveries::getSearchDeliveries(QDateTime start, QDateTime end) {
  co_return co_await repository_->getSearchDeliveries(std::move(start), std::move(end));
}

QCoro::Task<std::vector<AOrder>> GetRemoteDeliveries::getSearchDeliveriesByIdout(QString orderId) {
  co_return co_await repository_->getSearchDeliveriesByIdout(std::move(orderId));
}

QCoro::Task<std::vector<AOrder>> GetRemoteKitchenOrders::handle(KitchenSortType sort, QString ageLimit) {
  co_return co_await repository_->getOrders(sort, std::move(ageLimit));
}
