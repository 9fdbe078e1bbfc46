#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include <qcoro/qcorotask.h>

class DBRepository;

// The schema statements newer than a local schema version, from
// "/getStructureSQLite". A failed fetch throws.
class GetStructure {
 public:
  explicit GetStructure(std::shared_ptr<DBRepository> repository);
  QCoro::Task<QStringList> handle(QString version);

 private:
  std::shared_ptr<DBRepository> repository_;
};
