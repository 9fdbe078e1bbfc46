#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

class DBRepository;

// Pulls one synchronised table that exists locally, by its watermark, every
// page. Failures are logged and not passed on.
class SyncTable {
 public:
  explicit SyncTable(std::shared_ptr<DBRepository> repository);
  QCoro::Task<> handle(QString table);

 private:
  std::shared_ptr<DBRepository> repository_;
};
