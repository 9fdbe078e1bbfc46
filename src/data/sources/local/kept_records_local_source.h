#pragma once

#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"

// One piece of work the back office has not stored yet, kept on this
// terminal until it has: an order's unsent lines, a clock event.
struct KeptRecord {
  QString kind;   // what the body is, e.g. "order"
  QString id;     // the record's own id, unique within its kind
  QString scope;  // what it is looked up by besides its id (a table, an employee)
  QString body;   // the record as its owner wrote it
};

// The table `kept_record` of the local database. The terminal makes it
// itself: it is no table of the back office's schema and no pull empties it.
class KeptRecordsLocalSource {
 public:
  explicit KeptRecordsLocalSource(LocalDB& db = LocalDB::instance());

  // Stores the record, in place of one of the same kind and id.
  QCoro::Task<> keep(KeptRecord record);
  QCoro::Task<std::optional<KeptRecord>> ofId(QString kind, QString id);
  // The records of the kind and scope, oldest first.
  QCoro::Task<std::vector<KeptRecord>> ofScope(QString kind, QString scope);
  // Every record of the kind, oldest first.
  QCoro::Task<std::vector<KeptRecord>> all(QString kind);
  QCoro::Task<> drop(QString kind, QString id);

 private:
  QCoro::Task<> ensureTable();
  QCoro::Task<std::vector<KeptRecord>> select(QString where, Json args);

  LocalDB& db_;
};
