#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

#include "data/db/local_db.h"

struct sqlite3;

// Runs the SQL that client terminals send (columns, conditions, orderings,
// whole queries) on a read-only connection of its own to the local database
// file, under an authorizer that lets through only reads: SELECT, reading
// columns and plain functions. Every write, ATTACH and DETACH, PRAGMA,
// transaction control, schema change and extension loading is refused when
// the statement is prepared, and the tokens (`cookie_key` of `s_employee` and
// `t_workplace`) read as null. Only one statement runs per call: text after
// the first statement is refused too.
class ClientSqlReader {
 public:
  // `databasePath` names the file open in the local database now; empty
  // when none is open. The reader follows it to another file, and to a new
  // file put in place of the one it had open.
  explicit ClientSqlReader(std::function<QString()> databasePath);
  ~ClientSqlReader();
  ClientSqlReader(const ClientSqlReader&) = delete;
  ClientSqlReader& operator=(const ClientSqlReader&) = delete;

  // The rows of the statement as column name -> value. Throws
  // LocalException with the operation "rawQuery" for a refused or failing
  // statement or when no database is open.
  Rows read(const QString& sql, const Json& args = Json::array());
  // The column names of a table in their order; throws as `read` does,
  // for a table that does not exist too.
  QStringList columns(const QString& table);

  // The reader of the file that `db` has open.
  static std::shared_ptr<ClientSqlReader> forLocalDb(LocalDB& db);

 private:
  // Opens the file the local database has open now, when this is another.
  void follow();
  void open(const QString& path);
  void close();

  std::function<QString()> databasePath_;
  sqlite3* db_ = nullptr;
  QString openPath_;
  std::pair<quint64, quint64> openFile_{0, 0};
};
