#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"

// The order searches of the delivery board and of the external order channel.
class DeliveriesRemoteSource {
 public:
  virtual ~DeliveriesRemoteSource() = default;
  // Delivery and pick-up orders of this sales point, newest first.
  virtual QCoro::Task<std::vector<AOrder>> getDeliveries() = 0;
  // Deliveries created strictly between the two times.
  virtual QCoro::Task<std::vector<AOrder>> getSearchDeliveries(QDateTime start, QDateTime end) = 0;
  virtual QCoro::Task<std::vector<AOrder>> getSearchDeliveriesByIdout(QString orderId) = 0;
};

// Every failure is logged and gives an empty list.
class DeliveriesRemoteSourceImpl : public DeliveriesRemoteSource {
 public:
  QCoro::Task<std::vector<AOrder>> getDeliveries() override;
  QCoro::Task<std::vector<AOrder>> getSearchDeliveries(QDateTime start, QDateTime end) override;
  QCoro::Task<std::vector<AOrder>> getSearchDeliveriesByIdout(QString orderId) override;
};

enum class KitchenSortType { asc, desc };

// The recently sent orders that the kitchen display shows.
class KitchenRemoteSource {
 public:
  virtual ~KitchenRemoteSource() = default;
  // Orders of this sales point with sent lines younger than `ageLimit`
  // ("HH:mm:ss"), every page of 50; empty on any failure.
  virtual QCoro::Task<std::vector<AOrder>> getOrders(KitchenSortType sort, QString ageLimit) = 0;
};

class KitchenRemoteSourceImpl : public KitchenRemoteSource {
 public:
  QCoro::Task<std::vector<AOrder>> getOrders(KitchenSortType sort, QString ageLimit) override;

  // The line condition for the server's dialect. Throws
  // std::invalid_argument for a limit that is not "HH:mm:ss".
  static QString ageCondition(const QString& ageLimit, bool mysql);
};
