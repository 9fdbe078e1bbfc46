#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"

class SyncRepository;

// The local order rows that the upload and the hourly dump read, unchanged.
class GetLocalOrders {
 public:
  explicit GetLocalOrders(std::shared_ptr<SyncRepository> sync);

  // Headers new ("0") or changed ("-1") on this terminal and not yet uploaded.
  QCoro::Task<Rows> dOrdersSync();
  // The lines of one order.
  QCoro::Task<Rows> tOrdersSync(QString orderId);
  QCoro::Task<Rows> allDOrdersDump();
  QCoro::Task<Rows> allDChangesDump();

 private:
  std::shared_ptr<SyncRepository> sync_;
};
