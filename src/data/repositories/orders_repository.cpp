/*
 * Routes order work to one of two sources: stop lists, services and discounts are read from the
 * local one, while orders, messages and the shift check go to the remote one. Neither result is
 * copied into the other source here, and there is no fallback from remote to local. Exceptions are
 * not caught, and an Outcome is handed back unopened for the caller to inspect.
 */
#include "data/repositories/orders_repository.h"

#include "data/sources/remote/orders_remote_source_impl.h"

// Taken from the remote source's class, so the text is defined in one place for both layers.
QString OrdersRepository::timeoutText() { return OrdersRemoteSourceImpl::timeoutText(); }

OrdersRepositoryImpl::OrdersRepositoryImpl(std::shared_ptr<OrdersLocalSource> local,
                                           std::shared_ptr<OrdersRemoteSource> remote)
    : local_(std::move(local)), remote_(std::move(remote)) {}

QCoro::Task<RemoteOrderRead> OrdersRepositoryImpl::getOrder(QString id) {
  co_return co_await remote_->getOrder(std::move(id));
}

QCoro::Task<Outcome<AOrder>> OrdersRepositoryImpl::addOrder(AddOrderArgs args) {
  co_return co_await remote_->addOrder(std::move(args));
}

// The change set goes on unmerged and unchecked; inSync is passed along without altering the path
// taken here.
QCoro::Task<Outcome<AOrder>> OrdersRepositoryImpl::newUpdateOrder(Json changeSet, bool inSync) {
  co_return co_await remote_->updateOrder(std::move(changeSet), inSync);
}

QCoro::Task<Outcome<QString>> OrdersRepositoryImpl::sendEmail(QString email, QString message, QString subject,
                                                               QString type) {
  co_return co_await remote_->sendEmail(std::move(email), std::move(message), std::move(subject), std::move(type));
}

QCoro::Task<Json> OrdersRepositoryImpl::getOrderShortlink(QString id) {
  co_return co_await remote_->getOrderShortlink(std::move(id));
}

QCoro::Task<Outcome<QString>> OrdersRepositoryImpl::sendSMS(QString phone, QString text) {
  co_return co_await remote_->sendSMS(std::move(phone), std::move(text));
}

// An empty optional from the local source is returned as it is, without asking the remote one.
QCoro::Task<std::optional<SStopList>> OrdersRepositoryImpl::getStopList(QString menuItemId) {
  co_return co_await local_->getStopList(std::move(menuItemId));
}

QCoro::Task<QString> OrdersRepositoryImpl::getService(QString tableId) {
  co_return co_await local_->getService(std::move(tableId));
}

QCoro::Task<std::vector<SDiscount>> OrdersRepositoryImpl::getDiscounts() { co_return co_await local_->getDiscounts(); }

QCoro::Task<std::vector<AOrder>> OrdersRepositoryImpl::searchOrders(QString lineCondition) {
  co_return co_await remote_->searchOrders(std::move(lineCondition));
}

QCoro::Task<std::optional<AOrder>> OrdersRepositoryImpl::findOrderByGuid(QString guid) {
  co_return co_await remote_->findOrderByGuid(std::move(guid));
}

QCoro::Task<bool> OrdersRepositoryImpl::checkIsShiftOpen(QString wpId, bool shiftsPerWorkplace) {
  co_return co_await remote_->checkIsShiftOpen(std::move(wpId), shiftsPerWorkplace);
}

QCoro::Task<std::vector<AOrder>> OrdersRepositoryImpl::getOrders(GetOrdersArgs args) {
  co_return co_await remote_->getOrders(std::move(args));
}

// Goes to the remote source only; local_ is not touched by this or by markOrdersDeleted.
QCoro::Task<> OrdersRepositoryImpl::removeDeletedOrders() { co_await remote_->removeDeletedOrders(); }

QCoro::Task<> OrdersRepositoryImpl::markOrdersDeleted(QStringList ids) {
  co_await remote_->markOrdersDeleted(std::move(ids));
}
