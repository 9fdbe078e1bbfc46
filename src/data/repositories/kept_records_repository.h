#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/sources/local/kept_records_local_source.h"

// The work kept on this terminal until the back office has stored it.
// Every member forwards to one source operation.
class KeptRecordsRepository {
 public:
  explicit KeptRecordsRepository(
      std::shared_ptr<KeptRecordsLocalSource> source = std::make_shared<KeptRecordsLocalSource>());

  QCoro::Task<> keep(KeptRecord record);
  QCoro::Task<std::optional<KeptRecord>> ofId(QString kind, QString id);
  QCoro::Task<std::vector<KeptRecord>> ofScope(QString kind, QString scope);
  QCoro::Task<std::vector<KeptRecord>> all(QString kind);
  QCoro::Task<> drop(QString kind, QString id);

 private:
  std::shared_ptr<KeptRecordsLocalSource> source_;
};
