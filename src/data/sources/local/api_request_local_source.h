#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"

// Reads of the request log (`api_request`); its rows are written by the
// shell's request logger.
class ApiRequestLocalSource {
 public:
  explicit ApiRequestLocalSource(LocalDB& db = LocalDB::instance());

  // Columns order_id and request of the rows that `apiName` wrote for
  // `function`, oldest first; rows of one second in the order written.
  QCoro::Task<Rows> getRequestsByFunction(QString apiName, QString function);

 private:
  LocalDB& db_;
};
