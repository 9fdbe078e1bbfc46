#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

class DBRepository;

// Sets `mark_deleted` to "1" on one local row. A database failure is logged
// by the local source and not passed on.
class MarkLocalTableRowAsDeleted {
 public:
  explicit MarkLocalTableRowAsDeleted(std::shared_ptr<DBRepository> repository);
  QCoro::Task<> handle(QString id, QString table);

 private:
  std::shared_ptr<DBRepository> repository_;
};
