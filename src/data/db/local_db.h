#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/async/async_mutex.h"
#include "core/json/json.h"
#include "data/db/row_batch.h"
#include "data/models/column_row.h"

struct sqlite3;
struct sqlite3_stmt;

using Row = Json;               // one row: column name -> value, in column order
using Rows = std::vector<Json>;

enum class ConflictAlgorithm { rollback, abort, fail, ignore, replace };

// Where a batch of pulled rows goes: over the table's rows, each replacing
// the row of its key, or into a table just emptied in the same transaction,
// where a plain insert does (a key given twice still ends as its later row).
enum class BatchInto { existingRows, emptiedTable };

struct QueryOptions {
  QStringList columns;   // all columns when empty
  QString where;         // with "?" placeholders
  Json whereArgs = Json::array();
  QString orderBy;
  std::optional<int> limit;
  std::optional<int> offset;
};

class LocalDB;

// The current row of a statement as LocalDB::readEach steps it. Its names
// and texts point into SQLite's own buffers: they are valid only inside the
// call that receives the row.
class LocalRowView : public ColumnRow {
 public:
  explicit LocalRowView(sqlite3_stmt* stmt) : stmt_(stmt) {}
  int columns() const override;
  std::string_view name(int column) const override;
  Kind kind(int column) const override;
  qint64 integer(int column) const override;
  double real(int column) const override;
  std::string_view bytes(int column) const override;
  Cell cell(int column) const override;
  bool isNull(int column) const;
  // A text or blob column as its bytes; an integer or a real as its text
  // form (json::textForm), written into `scratch`.
  std::string_view text(int column, std::string& scratch) const;
  // The statement stepped, for a reader that takes its values itself.
  sqlite3_stmt* statement() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

// The statements of one caller's transaction. Use only inside the action
// given to LocalDB::transaction; everything commits or rolls back together.
class LocalTransaction {
 public:
  Rows rawQuery(const QString& sql, const Json& args = Json::array());
  std::optional<qint64> insert(const QString& table, const Row& row,
                               std::optional<ConflictAlgorithm> conflict = std::nullopt);
  void rawUpdate(const QString& sql, const Json& args = Json::array());
  void update(const QString& table, const Row& values, const Json& args);
  void deleteRows(const QString& table, const QString& where = {}, const Json& whereArgs = Json::array());
  void insertManyBatch(const QString& table, const Rows& rows);
  void insertBatch(const QString& table, const RowBatch& rows, const std::vector<bool>& storedKeys);
  // The same in slices of a few milliseconds, the event loop served between
  // them, so that a pull of thousands of rows never holds up a frame. The
  // transaction keeps the database throughout; the rows must live until
  // the task ends.
  QCoro::Task<> insertBatchInSlices(const QString& table, const RowBatch& rows,
                                    const std::vector<bool>& storedKeys, BatchInto into);
  // Every row of `table` deleted on a worker thread while the event loop
  // serves (a whole table's pages take longer than a frame to free); the
  // transaction keeps the database meanwhile. A transaction that writes in
  // slices or deletes a whole table commits on that thread too, the commit's
  // sync of a large journal being the longest step of all.
  QCoro::Task<> deleteAllRows(const QString& table);

 private:
  friend class LocalDB;
  explicit LocalTransaction(LocalDB* db) : db_(db) {}
  LocalDB* db_;
  bool bulk_ = false;
};

// The one access object of the terminal's local SQLite database: one file per
// account in <Documents>/MyAppData. Every statement runs with bound "?"
// arguments; statements run one at a time, and a caller's transaction holds
// the connection until its action is done, even across awaits.
class LocalDB {
 public:
  static LocalDB& instance();
  ~LocalDB();

  // The file a login opens: the whole login without ".", otherwise its second
  // "."-separated part, plus ".db". Throws LocalException for a login that
  // would leave the MyAppData folder.
  static QString fileNameForLogin(const QString& login);
  static QString dataDir();

  // A file that is not a database or is damaged is moved aside (never
  // deleted), logged and announced on the bottom status bar, and a new empty
  // file is opened in its place.
  QCoro::Task<> init(QString login);
  bool isOpen() const;
  QString openPath() const;
  // Changes with every row that the terminal writes, and with every file it
  // opens: a reader that sees the same stamp as before knows that nothing was
  // written in between. Read on the event loop's thread.
  QByteArray changeStamp() const;

  QCoro::Task<Rows> rawQuery(QString sql, Json args = Json::array());
  QCoro::Task<Rows> query(QString table, QueryOptions options = {});
  // Hands each row of the statement to `each` as it is stepped, without
  // building a Row of it; what `each` throws ends the reading.
  QCoro::Task<> readEach(QString sql, Json args, std::function<void(const LocalRowView&)> each);
  // Runs one statement and hands each of its rows on, as readEach does.
  using RowStepper = std::function<void(const QString& sql, const Json& args,
                                        const std::function<void(const LocalRowView&)>& each)>;
  // Runs `work` with the connection held for it alone, for reads that
  // belong together: no write comes between them. `work` reads only
  // through the stepper it is given; nothing is read when no database is
  // open.
  QCoro::Task<> reads(std::function<void(const RowStepper&)> work);
  QCoro::Task<std::optional<qint64>> insert(QString table, Row row,
                                            std::optional<ConflictAlgorithm> conflict = std::nullopt);
  // All rows as INSERT OR REPLACE in one transaction; nothing is written when
  // any row fails.
  QCoro::Task<> insertManyBatch(QString table, Rows rows);
  // The same for pulled rows, each with only the columns whose key is set
  // in `storedKeys` (by the batch's key numbers), written in slices as
  // LocalTransaction::insertBatchInSlices writes them.
  QCoro::Task<> insertBatch(QString table, RowBatch rows, std::vector<bool> storedKeys);
  // How long one slice of a sliced write may run (4 ms unless a test makes
  // it shorter, so that a few rows make several slices).
  static void setWriteSliceForTests(std::chrono::microseconds slice);
  // UPDATE table SET ... WHERE id = ?, the first argument being the id.
  QCoro::Task<> update(QString table, Row values, Json args);
  QCoro::Task<> rawUpdate(QString sql, Json args = Json::array());
  QCoro::Task<> deleteRows(QString table, QString where = {}, Json whereArgs = Json::array());
  // Creates the schema-version table s_structure when missing.
  QCoro::Task<> execute();

  // Runs `action` inside one transaction: it commits when the action returns
  // and rolls back when it throws. Throws LocalException when no database is
  // open, so that a caller's write is never silently lost. Inside the action
  // use only the given LocalTransaction: other LocalDB calls wait for the
  // transaction to end.
  template <typename R>
  QCoro::Task<R> transaction(std::function<QCoro::Task<R>(LocalTransaction&)> action);

  QCoro::Task<QSet<QString>> getTableColumns(QString table);
  QCoro::Task<bool> checkTableIsExist(QString table);
  // The SQLite library of this platform keeps no default database folder of
  // its own, so there is nothing to delete there; the account's file stays.
  QCoro::Task<> deleteDatabase(bool initAgain = false);
  // Closes the connection and removes the account's database file (the
  // open one, else the stored login's) with its journal; throws
  // LocalException when a file stays. Nothing is open afterwards.
  QCoro::Task<> deleteAccountFile();
  // The whole database as one file's bytes, the latest writes included.
  QCoro::Task<std::optional<QByteArray>> sqliteDataBytes();
  // Replaces the database of the stored login (or of `login` when given) by
  // an imported file.
  QCoro::Task<> createDbFromBytes(QByteArray bytes, std::optional<QString> login = std::nullopt);

  // Closes the connection (tests; the terminal keeps it for the process).
  void closeForTests();

  class Impl;

 private:
  friend class LocalTransaction;
  LocalDB();

  // Non-template halves of transaction().
  QCoro::Task<AsyncMutex::Guard> beginTransaction();
  void commitTransaction();
  QCoro::Task<> commitTransactionOffThread();
  void rollbackTransaction();
  // The error of a failed action as the caller sees it: a LocalException as
  // it is, any other error as a LocalException of "transaction".
  static std::exception_ptr transactionError(std::exception_ptr error);

  std::unique_ptr<Impl> impl_;
  AsyncMutex mutex_;
};

template <typename R>
QCoro::Task<R> LocalDB::transaction(std::function<QCoro::Task<R>(LocalTransaction&)> action) {
  auto guard = co_await beginTransaction();
  LocalTransaction txn(this);
  std::exception_ptr error;
  if constexpr (std::is_void_v<R>) {
    try {
      co_await action(txn);
    } catch (...) {
      error = std::current_exception();
    }
    if (error) {
      rollbackTransaction();
      std::rethrow_exception(transactionError(error));
    }
    if (txn.bulk_)
      co_await commitTransactionOffThread();
    else
      commitTransaction();
  } else {
    std::optional<R> result;
    try {
      result.emplace(co_await action(txn));
    } catch (...) {
      error = std::current_exception();
    }
    if (error) {
      rollbackTransaction();
      std::rethrow_exception(transactionError(error));
    }
    if (txn.bulk_)
      co_await commitTransactionOffThread();
    else
      commitTransaction();
    co_return std::move(*result);
  }
}
