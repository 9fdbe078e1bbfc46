#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/d_change.h"

// Writes the clock-in and clock-out events of the time clock.
class DUrvTransactionsRemoteSource {
 public:
  virtual ~DUrvTransactionsRemoteSource() = default;
  // A failure (no reply, an error reply) is logged and passed on.
  virtual QCoro::Task<> createTransaction(DURVTransaction transaction) = 0;
};

class DUrvTransactionsRemoteSourceImpl : public DUrvTransactionsRemoteSource {
 public:
  QCoro::Task<> createTransaction(DURVTransaction transaction) override;
};

// How long ago an order was last touched, by the server's clock.
class TableServiceRemoteSource {
 public:
  virtual ~TableServiceRemoteSource() = default;
  // Whole seconds since the order's `last_action_dt`; none when it has none
  // or on any failure (logged).
  virtual QCoro::Task<std::optional<qint64>> getLastActionDifference(QString orderId) = 0;
};

class TableServiceRemoteSourceImpl : public TableServiceRemoteSource {
 public:
  QCoro::Task<std::optional<qint64>> getLastActionDifference(QString orderId) override;

  // The report query for the server's dialect; throws std::invalid_argument
  // when `orderId` is not an id.
  static QString lastActionQuery(const QString& orderId, bool mysql);
};
