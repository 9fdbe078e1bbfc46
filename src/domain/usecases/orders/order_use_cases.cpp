#include "domain/usecases/orders/order_use_cases.h"

#include "core/errors/logged.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/orders_repository.h"

QCoro::Task<std::optional<AOrder>> GetRemoteOrder::handle(QString orderId) {
  co_return co_await repository_->getOrder(std::move(orderId));
}

QCoro::Task<std::vector<AOrder>> GetRemoteOrders::handle(GetOrdersArgs args) {
  co_return co_await repository_->getOrders(std::move(args));
}

QCoro::Task<std::vector<AOrder>> SearchRemoteOrders::handle(QString lineCondition) {
  co_return co_await repository_->searchOrders(std::move(lineCondition));
}

QCoro::Task<Outcome<QString>> SendEmail::handle(QString email, QString message, QString subject) {
  co_return co_await repository_->sendEmail(std::move(email), std::move(message), std::move(subject),
                                            QStringLiteral("text"));
}

QCoro::Task<Outcome<QString>> SendSMS::handle(QString phone, QString text) {
  co_return co_await repository_->sendSMS(std::move(phone), std::move(text));
}

QCoro::Task<Json> GetOrderShortlink::handle(QString orderId) {
  co_return co_await repository_->getOrderShortlink(std::move(orderId));
}

QCoro::Task<std::optional<SStopList>> GetLocalStopList::handle(QString menuItemId) {
  co_return co_await repository_->getStopList(std::move(menuItemId));
}

QCoro::Task<QString> GetLocalOrderService::handle(QString tableId) {
  co_return co_await repository_->getService(std::move(tableId));
}

QCoro::Task<std::vector<SDiscount>> GetLocalDiscounts::handle() { co_return co_await repository_->getDiscounts(); }

QCoro::Task<bool> CheckShiftIsOpen::handle(QString wpId) {
  // None when the sales point cannot be read: the shift then counts as closed.
  const std::optional<bool> perWorkplace =
      co_await logged(QStringLiteral("OrdersRemoteSourceImpl"), QStringLiteral("checkIsShiftOpen"),
                      std::optional<bool>{}, [&]() -> QCoro::Task<std::optional<bool>> {
                        // The terminal's sales point is the first local row.
                        const Rows points = co_await settings_->getLocalTable(QStringLiteral("s_automated_point"));
                        co_return !points.empty() &&
                            json::text(points.front(), "divChangeWorkplace").trimmed().toInt() == 1;
                      });
  if (!perWorkplace) co_return false;
  co_return co_await repository_->checkIsShiftOpen(std::move(wpId), *perWorkplace);
}
