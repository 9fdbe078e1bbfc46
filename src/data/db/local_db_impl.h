#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/db/local_db.h"

// The connection behind LocalDB, shared by its two files: local_db.cpp opens
// it, reads and runs statements, and local_db_writes.cpp writes rows. Only
// these two include it.
class LocalDB::Impl {
 public:
  // Throws the LocalException of `operation`.
  [[noreturn]] static void fail(const QString& message, const QString& operation);
  // Table names enter SQL text, so only plain identifiers are accepted.
  static void checkTableName(const QString& table, const QString& operation);
  // Column names from row maps are quoted, so no name can change the statement.
  static std::string quoteIdentifier(std::string_view name);

  ~Impl() { close(); }

  // Statements kept for reuse, keyed by their SQL text. The number kept is
  // bounded: the least recently used one is finalized to make room.
  struct Cached {
    sqlite3_stmt* stmt = nullptr;
    quint64 lastUse = 0;
  };
  static constexpr int kMaxCached = 64;

  sqlite3* db = nullptr;
  QString path;
  quint64 openings = 0;
  QHash<std::string, Cached> cache;
  quint64 useCounter = 0;
  bool inTransaction = false;
  // The tables known to exist and their columns, as of the schema cookie
  // `schemaSeen`: every request of a client terminal asks about them.
  // Only what exists is kept, so names a client makes up never fill it.
  qint64 schemaSeen = -1;
  QSet<QString> knownTables;
  QHash<QString, QSet<QString>> knownColumns;

  // Empties what is known of the schema when the schema cookie moved since
  // it was learned (a table made, changed or dropped, also in a transaction
  // not yet committed, or another file opened).
  void followSchema(const QString& operation);

  bool isOpen() const { return db != nullptr; }

  void clearCache();

  void close();

  QString lastError() const;

  // SQLite's own text when the open file is not a database or is damaged
  // (a garbage file, a truncated copy). Other failures, a busy file for
  // one, say nothing about the file itself.
  std::optional<QString> damage() const;

  void open(const QString& file, const QString& operation);

  // The journal mode that the pragma leaves, in lower case; empty when it fails.
  std::string journalMode(const char* pragma) const;

  // A prepared statement, kept for reuse when `cacheIt`. A reused one comes
  // back reset and without bindings.
  sqlite3_stmt* prepare(const std::string& sql, const QString& operation, bool cacheIt);

  void evictLeastRecentlyUsed();

  // A kept statement after its use: no open read, no bindings that point at
  // the caller's values.
  static void release(sqlite3_stmt* stmt);

  // Statements that change the schema. Kept statements are dropped after one
  // of them runs, so that none outlives the tables and columns it was built on.
  static bool changesSchema(const std::string& sql);

  Rows select(const std::string& sql, const Json& args, const QString& operation);

  void readEach(const std::string& sql, const Json& args,
                const std::function<void(const LocalRowView&)>& each, const QString& operation);

  void run(const std::string& sql, const Json& args, const QString& operation, bool cacheIt = false);

  void exec(const char* sql, const QString& operation);

  void begin(const QString& operation);
  void commit(const QString& operation);
  void rollback();

  // Runs `body` in its own transaction unless a caller's transaction is open.
  template <typename F>
  auto inOwnTransaction(const QString& operation, F body) {
    if (inTransaction) return body();
    begin(operation);
    try {
      if constexpr (std::is_void_v<decltype(body())>) {
        body();
        commit(operation);
      } else {
        auto result = body();
        commit(operation);
        return result;
      }
    } catch (...) {
      rollback();
      throw;
    }
  }

  std::optional<qint64> insert(const QString& table, const Row& row,
                               std::optional<ConflictAlgorithm> conflict, const QString& operation);

  void insertMany(const QString& table, const Rows& rows, const QString& operation);

  // As insertMany, binding the cells where they lie.
  void insertBatch(const QString& table, const RowBatch& rows, const std::vector<bool>& storedKeys,
                   const QString& operation);

  // Writes the batch's rows from `from` on, inside the caller's transaction,
  // until they are done or `deadline` has passed; returns the next row to
  // write.
  size_t insertBatchRows(const QString& table, const RowBatch& rows, const std::vector<bool>& storedKeys,
                         BatchInto into, size_t from, std::chrono::steady_clock::time_point deadline,
                         const QString& operation);

  void bindCells(sqlite3_stmt* stmt, const RowBatch& rows, const std::vector<const RowBatch::Cell*>& bound,
                 const QString& operation);

  void update(const QString& table, const Row& values, const Json& args, const QString& operation);

  void deleteRows(const QString& table, const QString& where, const Json& whereArgs,
                  const QString& operation);
};
