/*
 * Keeps records as text bodies in one table, found by kind and id or by kind and scope. Every
 * operation first awaits ensureTable, since a statement on a fresh database would fail without the
 * table. The reads share select and differ only in their condition. Failures are not caught here
 * and go to the caller.
 */
#include "data/sources/local/kept_records_local_source.h"

namespace {

// The order of the values must follow the order of the placeholders in the statement.
Json keptRecordArgs(std::initializer_list<QString> values) {
  Json args = Json::array();
  for (const QString& value : values) args.push_back(json::utf8(value));
  return args;
}

}  // namespace

KeptRecordsLocalSource::KeptRecordsLocalSource(LocalDB& db) : db_(db) {}

QCoro::Task<> KeptRecordsLocalSource::ensureTable() {
  // Asked each time: a new account or a database made again starts without it.
  co_await db_.rawUpdate(QStringLiteral(
      "CREATE TABLE IF NOT EXISTS kept_record (kind TEXT NOT NULL, id TEXT NOT NULL, scope TEXT NOT NULL, "
      "body TEXT NOT NULL, PRIMARY KEY (kind, id))"));
}

QCoro::Task<> KeptRecordsLocalSource::keep(KeptRecord record) {
  co_await ensureTable();
  // The key is kind and id, so keeping a record again replaces its scope and body. The replaced
  // row gets a new rowid and moves to the end: after A, B and A again, reads give B, then A.
  co_await db_.rawUpdate(QStringLiteral("INSERT OR REPLACE INTO kept_record (kind, id, scope, body) VALUES (?, ?, ?, ?)"),
                         keptRecordArgs({record.kind, record.id, record.scope, record.body}));
}

// The condition is pasted into the SQL, so callers pass fixed text and put the values in args.
QCoro::Task<std::vector<KeptRecord>> KeptRecordsLocalSource::select(QString where, Json args) {
  co_await ensureTable();
  const Rows rows = co_await db_.rawQuery(
      QStringLiteral("SELECT kind, id, scope, body FROM kept_record WHERE ") + where + QStringLiteral(" ORDER BY rowid"),
      std::move(args));
  std::vector<KeptRecord> records;
  records.reserve(rows.size());
  for (const Row& row : rows) {
    // The values are given by position, so their order must match that of KeptRecord.
    records.push_back({json::text(row, "kind"), json::text(row, "id"), json::text(row, "scope"), json::text(row, "body")});
  }
  co_return records;
}

QCoro::Task<std::optional<KeptRecord>> KeptRecordsLocalSource::ofId(QString kind, QString id) {
  std::vector<KeptRecord> found = co_await select(QStringLiteral("kind = ? AND id = ?"), keptRecordArgs({kind, id}));
  if (found.empty()) co_return std::nullopt;
  // The key allows one row at most for a kind and id, so the first is the only one.
  co_return std::move(found.front());
}

QCoro::Task<std::vector<KeptRecord>> KeptRecordsLocalSource::ofScope(QString kind, QString scope) {
  co_return co_await select(QStringLiteral("kind = ? AND scope = ?"), keptRecordArgs({kind, scope}));
}

QCoro::Task<std::vector<KeptRecord>> KeptRecordsLocalSource::all(QString kind) {
  co_return co_await select(QStringLiteral("kind = ?"), keptRecordArgs({kind}));
}

QCoro::Task<> KeptRecordsLocalSource::drop(QString kind, QString id) {
  co_await ensureTable();
  // An id that is not kept deletes nothing and is no error.
  co_await db_.rawUpdate(QStringLiteral("DELETE FROM kept_record WHERE kind = ? AND id = ?"), keptRecordArgs({kind, id}));
}
