/*
 * Builds INSERT, UPDATE and DELETE text around a checked table name and passes the row values as
 * bound parameters. Single writes collect their values in a JSON array and hand it to run, while
 * the bulk paths prepare a statement once and step it for row after row. insertBatchRows is the
 * one that opens no transaction itself: insertBatch wraps it, and another caller has to provide
 * one if the rows are to stand or fall together.
 */
#include "data/db/local_db_impl.h"

#include <sqlite3.h>

#include "data/db/sqlite_row_reader.h"

// The row writes of LocalDB's connection: inserts, batches, updates and
// deletes, each in its own transaction unless the caller holds one.

namespace {

// Each clause starts with a space because it is appended straight after INSERT, as in "INSERT OR
// IGNORE INTO".
const char* conflictClause(ConflictAlgorithm algorithm) {
  switch (algorithm) {
    case ConflictAlgorithm::rollback: return " OR ROLLBACK";
    case ConflictAlgorithm::abort: return " OR ABORT";
    case ConflictAlgorithm::fail: return " OR FAIL";
    case ConflictAlgorithm::ignore: return " OR IGNORE";
    case ConflictAlgorithm::replace: return " OR REPLACE";
  }
  return "";
}

}  // namespace

std::optional<qint64> LocalDB::Impl::insert(const QString& table, const Row& row,
                                            std::optional<ConflictAlgorithm> conflict,
                                            const QString& operation) {
  // The name goes into the SQL text unquoted, so this check has to come before any text is built.
  checkTableName(table, operation);
  if (!row.is_object() || row.empty()) fail(QStringLiteral("Empty row for table ") + table, operation);
  std::string sql = "INSERT";
  if (conflict) sql += conflictClause(*conflict);
  sql += " INTO " + table.toStdString() + " (";
  std::string values;
  Json args = Json::array();
  bool first = true;
  for (auto it = row.begin(); it != row.end(); ++it) {
    if (!first) {
      sql += ", ";
      values += ", ";
    }
    first = false;
    sql += quoteIdentifier(it.key());
    values += "?";
    // Names, placeholders and arguments grow in the same pass, so the nth argument belongs to the
    // nth column: keys id and name give VALUES (?, ?) with two arguments.
    args.push_back(*it);
  }
  sql += ") VALUES (" + values + ")";
  return inOwnTransaction(operation, [&]() -> std::optional<qint64> {
    run(sql, args, operation);
    // Read inside the transaction body, because a later insert on this connection would change the
    // value.
    return static_cast<qint64>(sqlite3_last_insert_rowid(db));
  });
}

void LocalDB::Impl::insertMany(const QString& table, const Rows& rows, const QString& operation) {
  checkTableName(table, operation);
  const std::string prefix = "INSERT OR REPLACE INTO " + table.toStdString() + " (";
  auto write = [&]() {
    // Rows of one sync call nearly always share one column list: the
    // statement is rebuilt only when the list changes.
    std::vector<std::string_view> lastColumns;
    sqlite3_stmt* stmt = nullptr;
    for (const Row& row : rows) {
      if (!row.is_object() || row.empty()) {
        fail(QStringLiteral("A row for table ") + table + QStringLiteral(" has no columns"), operation);
      }
      // Without a statement yet, or with a different number of columns, the names need no
      // comparing. Order counts as well, since values are bound by position.
      bool same = stmt && lastColumns.size() == row.size();
      if (same) {
        size_t i = 0;
        for (auto it = row.begin(); it != row.end(); ++it, ++i) {
          if (lastColumns[i] != it.key()) {
            same = false;
            break;
          }
        }
      }
      if (!same) {
        lastColumns.clear();
        std::string sql = prefix;
        std::string values;
        for (auto it = row.begin(); it != row.end(); ++it) {
          if (!lastColumns.empty()) {
            sql += ", ";
            values += ", ";
          }
          sql += quoteIdentifier(it.key());
          values += "?";
          // The views borrow the key text of the row, which stays valid because rows outlives the
          // whole loop.
          lastColumns.emplace_back(it.key());
        }
        sql += ") VALUES (" + values + ")";
        stmt = prepare(sql, operation, true);
      }
      int index = 1;
      for (auto it = row.begin(); it != row.end(); ++it) SqliteRowReader::bind(stmt, index++, *it, operation);
      const int rc = sqlite3_step(stmt);
      // Reset comes before the result is checked, so a failed step does not leave the statement
      // mid-run; without it the next row could not be bound either.
      sqlite3_reset(stmt);
      if (rc != SQLITE_DONE) fail(lastError(), operation);
    }
    if (stmt) sqlite3_clear_bindings(stmt);
  };
  inOwnTransaction(operation, write);
}

void LocalDB::Impl::insertBatch(const QString& table, const RowBatch& rows,
                                const std::vector<bool>& storedKeys, const QString& operation) {
  // The furthest possible deadline means the loop runs to the last row, so the returned position
  // is of no interest here.
  inOwnTransaction(operation, [&]() {
    insertBatchRows(table, rows, storedKeys, BatchInto::existingRows, 0,
                    std::chrono::steady_clock::time_point::max(), operation);
  });
}

// Writes rows starting at from and returns the index of the first row not written, which is
// rows.size() when all are done. A caller with a deadline continues by passing that index as the
// next from.
size_t LocalDB::Impl::insertBatchRows(const QString& table, const RowBatch& rows,
                                      const std::vector<bool>& storedKeys, BatchInto into, size_t from,
                                      std::chrono::steady_clock::time_point deadline,
                                      const QString& operation) {
  checkTableName(table, operation);
  const std::string tableName = table.toStdString();
  std::vector<std::uint32_t> lastColumns;
  std::vector<std::uint32_t> columns;
  std::vector<const RowBatch::Cell*> bound;
  sqlite3_stmt* stmt = nullptr;
  std::string replaceSql;
  size_t row = from;
  for (; row < rows.size(); ++row) {
    // The clock is read now and then: a row takes a few microseconds.
    if ((row - from) % 16 == 15 && std::chrono::steady_clock::now() >= deadline) break;
    columns.clear();
    bound.clear();
    if (rows.isObject(row)) {
      for (const RowBatch::Cell* cell = rows.begin(row); cell != rows.end(row); ++cell) {
        // storedKeys is indexed by the batch's key number and must cover every key the rows use;
        // cells of other keys are left out of the statement.
        if (!storedKeys[cell->key]) continue;
        columns.push_back(cell->key);
        bound.push_back(cell);
      }
    }
    if (columns.empty()) {
      fail(QStringLiteral("A row for table ") + table + QStringLiteral(" has no columns"), operation);
    }
    if (!stmt || columns != lastColumns) {
      std::string names;
      std::string values;
      for (size_t i = 0; i < columns.size(); ++i) {
        if (i) {
          names += ", ";
          values += ", ";
        }
        names += quoteIdentifier(rows.keyName(columns[i]));
        values += "?";
      }
      const std::string rest = " INTO " + tableName + " (" + names + ") VALUES (" + values + ")";
      replaceSql = "INSERT OR REPLACE" + rest;
      // An emptied table starts with the plain INSERT and needs the replacing form only on a
      // conflict. replaceSql is rebuilt along with it, so both always name the same columns in the
      // same order.
      stmt = prepare(into == BatchInto::emptiedTable ? "INSERT" + rest : replaceSql, operation, true);
      lastColumns = columns;
    }
    bindCells(stmt, rows, bound, operation);
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    // The low byte holds the primary result code, so extended codes match too: 1555, a primary key
    // conflict, gives 19. A plain INSERT that hits a constraint undoes only itself and leaves the
    // transaction open for the second attempt.
    if ((rc & 0xff) == SQLITE_CONSTRAINT && into == BatchInto::emptiedTable) {
      // A key the pull brought twice (or a null for a column with a
      // default): written as over existing rows, the later row in place
      // of the earlier one.
      sqlite3_stmt* replace = prepare(replaceSql, operation, true);
      bindCells(replace, rows, bound, operation);
      rc = sqlite3_step(replace);
      release(replace);
    }
    if (rc != SQLITE_DONE) fail(lastError(), operation);
  }
  // The last row's texts were bound without a copy; clearing them leaves this statement no
  // pointers into the batch.
  if (stmt) sqlite3_clear_bindings(stmt);
  return row;
}

void LocalDB::Impl::bindCells(sqlite3_stmt* stmt, const RowBatch& rows,
                              const std::vector<const RowBatch::Cell*>& bound, const QString& operation) {
  // SQLite numbers parameters from 1.
  int index = 1;
  for (const RowBatch::Cell* cell : bound) {
    int rc = SQLITE_OK;
    switch (cell->kind) {
      case RowBatch::Kind::null:
        rc = sqlite3_bind_null(stmt, index);
        break;
      case RowBatch::Kind::integer:
        rc = sqlite3_bind_int64(stmt, index, cell->integer);
        break;
      case RowBatch::Kind::real:
        rc = sqlite3_bind_double(stmt, index, cell->real);
        break;
      case RowBatch::Kind::text: {
        const std::string_view text = rows.text(*cell);
        // SQLITE_STATIC makes SQLite use the batch's own bytes, so the batch must stay unchanged
        // until the statement has been stepped.
        rc = sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        break;
      }
    }
    if (rc != SQLITE_OK) fail(lastError(), operation);
    ++index;
  }
}

void LocalDB::Impl::update(const QString& table, const Row& values, const Json& args,
                           const QString& operation) {
  checkTableName(table, operation);
  if (!values.is_object() || values.empty()) fail(QStringLiteral("No columns to update"), operation);
  std::string sql = "UPDATE " + table.toStdString() + " SET ";
  Json bound = Json::array();
  bool first = true;
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (!first) sql += ", ";
    first = false;
    sql += quoteIdentifier(it.key()) + " = ?";
    bound.push_back(*it);
  }
  // This placeholder comes last in the text, so the id is bound after the column values: two
  // columns set to 1 and 2 for id 5 bind as 1, 2, 5.
  sql += " WHERE id = ?";
  if (args.is_array()) {
    for (const Json& a : args) bound.push_back(a);
  } else {
    bound.push_back(args);
  }
  inOwnTransaction(operation, [&]() { run(sql, bound, operation); });
}

void LocalDB::Impl::deleteRows(const QString& table, const QString& where, const Json& whereArgs,
                               const QString& operation) {
  checkTableName(table, operation);
  std::string sql = "DELETE FROM " + table.toStdString();
  // The condition is inserted as given, with whereArgs filling its placeholders in order. An empty
  // condition deletes every row of the table.
  if (!where.isEmpty()) sql += " WHERE " + where.toStdString();
  inOwnTransaction(operation, [&]() { run(sql, whereArgs, operation); });
}
