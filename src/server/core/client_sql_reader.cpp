#include "server/core/client_sql_reader.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>

#include "core/errors/exceptions.h"
#include "data/db/sqlite_row_reader.h"
#include "server/core/core_server_functions.h"

namespace {

const QString kOperation = QStringLiteral("rawQuery");

[[noreturn]] void fail(const QString& message) {
  throw LocalException(message, kOperation);
}

bool tokenColumn(const char* table, const char* column) {
  if (!table || !column) return false;
  return sqlite3_stricmp(column, "cookie_key") == 0 &&
         (sqlite3_stricmp(table, "s_employee") == 0 || sqlite3_stricmp(table, "t_workplace") == 0);
}

int authorize(void*, int action, const char* first, const char* second, const char*, const char*) {
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    case SQLITE_READ:
      return tokenColumn(first, second) ? SQLITE_IGNORE : SQLITE_OK;
    case SQLITE_FUNCTION:
      // The one function that reaches outside the database.
      return second && sqlite3_stricmp(second, "load_extension") == 0 ? SQLITE_DENY : SQLITE_OK;
    default:
      return SQLITE_DENY;
  }
}

// The identity of the file at a path: a database imported in place of the
// old one has the same path but is another file.
std::pair<quint64, quint64> fileIdentity(const QString& path) {
  struct stat info {};
  if (::stat(path.toLocal8Bit().constData(), &info) != 0) return {0, 0};
  return {static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
}

bool onlySpaceOrSemicolons(const char* tail) {
  for (; tail && *tail; ++tail) {
    if (*tail != ';' && !std::isspace(static_cast<unsigned char>(*tail))) return false;
  }
  return true;
}

}  // namespace

ClientSqlReader::ClientSqlReader(std::function<QString()> databasePath)
    : databasePath_(std::move(databasePath)) {}

ClientSqlReader::~ClientSqlReader() {
  close();
}

std::shared_ptr<ClientSqlReader> ClientSqlReader::forLocalDb(LocalDB& db) {
  return std::make_shared<ClientSqlReader>([&db]() { return db.isOpen() ? db.openPath() : QString(); });
}

void ClientSqlReader::close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  openPath_.clear();
  openFile_ = {0, 0};
}

void ClientSqlReader::open(const QString& path) {
  close();
  sqlite3* handle = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(handle);
    fail(message);
  }
  // The writes of the terminal itself run on the other connection, on the
  // same thread: waiting for them here would only stall them.
  sqlite3_busy_timeout(handle, 0);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_set_authorizer(handle, &authorize, nullptr);
  db_ = handle;
  openPath_ = path;
  openFile_ = fileIdentity(path);
}

void ClientSqlReader::follow() {
  const QString path = databasePath_ ? databasePath_() : QString();
  if (path.isEmpty()) fail(QStringLiteral("database is not open"));
  if (!db_ || path != openPath_ || fileIdentity(path) != openFile_) open(path);
}

QStringList ClientSqlReader::columns(const QString& table) {
  follow();
  const QByteArray text = (QStringLiteral("SELECT * FROM ") + CoreServerFunctions::quoted(table)).toUtf8();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &stmt, nullptr) != SQLITE_OK ||
      !stmt) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    fail(message);
  }
  QStringList names;
  const int count = sqlite3_column_count(stmt);
  for (int i = 0; i < count; ++i) names << QString::fromUtf8(sqlite3_column_name(stmt, i));
  sqlite3_finalize(stmt);
  return names;
}

Rows ClientSqlReader::read(const QString& sql, const Json& args) {
  follow();

  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &stmt, &tail) != SQLITE_OK) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    fail(message);
  }
  if (!stmt) fail(QStringLiteral("no statement"));
  if (!onlySpaceOrSemicolons(tail) || !sqlite3_stmt_readonly(stmt)) {
    sqlite3_finalize(stmt);
    fail(QStringLiteral("only one reading statement is allowed"));
  }
  Rows rows;
  try {
    // Only a list binds here: a lone value is not taken for the first "?".
    if (args.is_array()) SqliteRowReader::bindAll(stmt, args, kOperation);
    rows = SqliteRowReader::readAll(stmt, kOperation);
  } catch (...) {
    sqlite3_finalize(stmt);
    throw;
  }
  sqlite3_finalize(stmt);
  return rows;
}
