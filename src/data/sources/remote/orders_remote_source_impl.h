#pragma once

#include "data/sources/remote/orders_remote_source.h"

// The order calls over the shared DioClient. Holds no state.
class OrdersRemoteSourceImpl : public OrdersRemoteSource {
 public:
  // "/addOrder" is given this long as a whole.
  static constexpr qint64 kAddOrderTimeoutMs = 5'000;

  static QString timeoutText();  // "Cannot reach ...: the server did not answer in time."

  QCoro::Task<RemoteOrderRead> getOrder(QString id) override;
  QCoro::Task<Outcome<AOrder>> addOrder(AddOrderArgs args) override;
  QCoro::Task<Outcome<AOrder>> updateOrder(Json changeSet, bool inSync) override;
  QCoro::Task<Outcome<QString>> sendEmail(QString email, QString message, QString subject, QString type) override;
  QCoro::Task<Json> getOrderShortlink(QString id) override;
  QCoro::Task<Outcome<QString>> sendSMS(QString phone, QString text) override;
  QCoro::Task<std::vector<AOrder>> searchOrders(QString lineCondition) override;
  QCoro::Task<std::optional<AOrder>> findOrderByGuid(QString guid) override;
  QCoro::Task<bool> checkIsShiftOpen(QString wpId, bool shiftsPerWorkplace) override;
  QCoro::Task<std::vector<AOrder>> getOrders(GetOrdersArgs args) override;
  QCoro::Task<> removeDeletedOrders() override;
  QCoro::Task<> markOrdersDeleted(QStringList ids) override;

  // The "/addOrder" body (lines' taxes take the line id unless they are the
  // order's own, "0").
  static Json addOrderBody(AddOrderArgs& args);
  // The "/searchOrders" body of the paged list, page 0.
  static Json getOrdersBody(const GetOrdersArgs& args);
};
