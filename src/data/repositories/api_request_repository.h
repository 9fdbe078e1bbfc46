#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"

// The request log of the payment devices and services, read back.
class ApiRequestRepository {
 public:
  virtual ~ApiRequestRepository() = default;
  // Columns order_id and request of the rows that `apiName` wrote for
  // `function`, oldest first.
  virtual QCoro::Task<Rows> getRequestsByFunction(QString apiName, QString function) = 0;
};
