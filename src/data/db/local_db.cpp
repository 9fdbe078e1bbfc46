#include "data/db/local_db.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QPromise>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QRunnable>
#include <QThreadPool>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>

#include "core/async/thread_sanitizer.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/l10n/app_localizations.h"
#include "core/paths.h"
#include "core/status/bottom_status_bar_stream.h"
#include "core/storage/preference_store.h"
#include "data/db/local_db_impl.h"
#include "data/db/shared_db.h"
#include "data/db/sqlite_row_reader.h"

namespace {

const QString kNotOpen = QStringLiteral("database is not open");

// The one thread that runs the connection's longest steps (a whole table's
// delete, a bulk transaction's commit) while the event loop serves. The
// connection is opened without its own mutex: the transaction that hands a
// step over holds the database, so no other statement runs meanwhile.
QThreadPool& localDbWorker() {
  static QThreadPool* const pool = [] {
    auto* threads = new QThreadPool;
    threads->setMaxThreadCount(1);
    threads->setExpiryTimeout(-1);
    return threads;
  }();
  return *pool;
}

// The steps handed to the worker thread and not yet back; only the event
// loop's thread hands steps over, so while it reads none here, none runs.
std::atomic<int> localDbStepsOffThread{0};
// Stamps given while a step ran there, each unlike any other.
std::atomic<quint64> localDbStampsWhileWriting{0};

// Runs `work` on the worker thread; its exception comes back to the caller.
QCoro::Task<> localDbOffThread(std::function<void()> work) {
  auto promise = std::make_shared<QPromise<std::exception_ptr>>();
  QFuture<std::exception_ptr> future = promise->future();
  promise->start();
  localDbStepsOffThread.fetch_add(1, std::memory_order_relaxed);
  // Made before the hand-off is marked: all the pool thread reads of it is
  // written by then.
  QRunnable* const task = QRunnable::create([promise, work = std::move(work)] {
    ThreadSanitizer::takesOver(&ThreadSanitizer::poolWork);
    std::exception_ptr error;
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    // What the step wrote is seen by whoever then finds no step away.
    localDbStepsOffThread.fetch_sub(1, std::memory_order_release);
    promise->addResult(error);
    ThreadSanitizer::handsOver(promise.get());
    promise->finish();
  });
  ThreadSanitizer::handsOver(&ThreadSanitizer::poolWork);
  localDbWorker().start(task);
  const std::exception_ptr error = co_await future;
  ThreadSanitizer::takesOver(promise.get());
  if (error) std::rethrow_exception(error);
}

// Moves a damaged database file, with the journal files SQLite would
// otherwise replay into its successor, to one new name beside it. Nothing is
// deleted: the file may still be worth reading by hand.
QString moveAside(const QString& path) {
  const QString stem = path + QStringLiteral(".damaged-") +
                       Clock::instance().now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = stem;
  for (int n = 2; QFile::exists(aside); ++n) aside = stem + QLatin1Char('-') + QString::number(n);
  if (!QFile::rename(path, aside)) {
    LocalDB::Impl::fail(
        QStringLiteral("The damaged database ") + path + QStringLiteral(" cannot be moved aside"),
        QStringLiteral("init"));
  }
  for (const QString& side : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    if (QFile::exists(path + side)) QFile::rename(path + side, aside + side);
  }
  return aside;
}

}  // namespace

// ---------------------------------------------------------------------------
// The connection (local_db_writes.cpp writes its rows)

void LocalDB::Impl::fail(const QString& message, const QString& operation) {
  throw LocalException(message, operation);
}

void LocalDB::Impl::checkTableName(const QString& table, const QString& operation) {
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!identifier.match(table).hasMatch()) fail(QStringLiteral("Invalid table name: ") + table, operation);
}

std::string LocalDB::Impl::quoteIdentifier(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 2);
  out.push_back('"');
  for (char c : name) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

QString LocalDB::Impl::lastError() const {
  return db ? QString::fromUtf8(sqlite3_errmsg(db)) : kNotOpen;
}

void LocalDB::Impl::followSchema(const QString& operation) {
  const Rows rows = select("PRAGMA schema_version", Json::array(), operation);
  const qint64 version = rows.empty() ? -1 : rows.front().begin().value().get<qint64>();
  if (version == schemaSeen) return;
  schemaSeen = version;
  knownTables.clear();
  knownColumns.clear();
}

void LocalDB::Impl::clearCache() {
  for (const Cached& cached : std::as_const(cache)) sqlite3_finalize(cached.stmt);
  cache.clear();
}

void LocalDB::Impl::close() {
  // A statement still running on the worker thread ends first.
  localDbWorker().waitForDone();
  clearCache();
  schemaSeen = -1;
  knownTables.clear();
  knownColumns.clear();
  if (db) sqlite3_close_v2(db);
  db = nullptr;
  path.clear();
}

std::optional<QString> LocalDB::Impl::damage() const {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  const QString message = lastError();
  sqlite3_finalize(stmt);
  const int primary = rc & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return message;
  return std::nullopt;
}

void LocalDB::Impl::open(const QString& file, const QString& operation) {
  // A new database file is made readable by this user alone, as the
  // preferences are; SQLite gives its journals the same mode.
  const QByteArray name = file.toLocal8Bit();
  const int made = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (made >= 0) ::close(made);
  // The connection is used by one thread only, each use behind the
  // coroutine lock of this class: SQLite's own lock per call (every bind
  // and every column read takes it) would buy nothing and costs a third of
  // a large read.
  sqlite3* handle = nullptr;
  const int rc = sqlite3_open_v2(file.toUtf8().constData(), &handle,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const QString message =
        handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(handle);
    fail(message, operation);
  }
  close();
  db = handle;
  path = file;
  ++openings;
  sqlite3_extended_result_codes(db, 1);
  // In WAL mode the local server's readers, each on a connection of its
  // own, never hold up a write of this connection: nothing but this
  // connection ever writes the file, so a write never has to wait for a
  // lock, and it must never wait on the event loop. The switch itself
  // waits a little for a reader that opened the file at this moment. A
  // file that cannot take WAL (a damaged one, one on a filesystem without
  // shared memory) stays in the mode it has, where a reader does hold up
  // a write: there the write waits rather than fails.
  sqlite3_busy_timeout(db, 2000);
  sqlite3_busy_timeout(db, journalMode("PRAGMA journal_mode=WAL") == "wal" ? 0 : 5000);
}

std::string LocalDB::Impl::journalMode(const char* pragma) const {
  sqlite3_stmt* stmt = nullptr;
  std::string mode;
  if (sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (text) mode = text;
  }
  sqlite3_finalize(stmt);
  std::transform(mode.begin(), mode.end(), mode.begin(), [](unsigned char c) { return std::tolower(c); });
  return mode;
}

sqlite3_stmt* LocalDB::Impl::prepare(const std::string& sql, const QString& operation, bool cacheIt) {
  if (cacheIt) {
    auto it = cache.find(sql);
    if (it != cache.end()) {
      it->lastUse = ++useCounter;
      sqlite3_reset(it->stmt);
      sqlite3_clear_bindings(it->stmt);
      return it->stmt;
    }
  }
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()),
                                    cacheIt ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, nullptr);
  if (rc != SQLITE_OK) fail(lastError(), operation);
  if (cacheIt) {
    if (cache.size() >= kMaxCached) evictLeastRecentlyUsed();
    cache.insert(sql, Cached{stmt, ++useCounter});
  }
  return stmt;
}

void LocalDB::Impl::evictLeastRecentlyUsed() {
  auto oldest = cache.begin();
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    if (it->lastUse < oldest->lastUse) oldest = it;
  }
  if (oldest == cache.end()) return;
  sqlite3_finalize(oldest->stmt);
  cache.erase(oldest);
}

void LocalDB::Impl::release(sqlite3_stmt* stmt) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
}

bool LocalDB::Impl::changesSchema(const std::string& sql) {
  size_t start = 0;
  while (start < sql.size() && std::isspace(static_cast<unsigned char>(sql[start]))) ++start;
  auto startsWith = [&](const char* word) {
    const size_t length = std::strlen(word);
    if (sql.size() - start < length) return false;
    for (size_t i = 0; i < length; ++i) {
      if (std::toupper(static_cast<unsigned char>(sql[start + i])) != word[i]) return false;
    }
    return sql.size() - start == length || !std::isalnum(static_cast<unsigned char>(sql[start + length]));
  };
  return startsWith("CREATE") || startsWith("DROP") || startsWith("ALTER");
}

Rows LocalDB::Impl::select(const std::string& sql, const Json& args, const QString& operation) {
  sqlite3_stmt* stmt = prepare(sql, operation, true);
  Rows rows;
  try {
    SqliteRowReader::bindAll(stmt, args, operation);
    rows = SqliteRowReader::readAll(stmt, operation);
  } catch (...) {
    release(stmt);
    throw;
  }
  release(stmt);
  return rows;
}

void LocalDB::Impl::readEach(const std::string& sql, const Json& args,
                             const std::function<void(const LocalRowView&)>& each, const QString& operation) {
  sqlite3_stmt* stmt = prepare(sql, operation, true);
  int rc = SQLITE_OK;
  try {
    SqliteRowReader::bindAll(stmt, args, operation);
    const LocalRowView row(stmt);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) each(row);
  } catch (...) {
    release(stmt);
    throw;
  }
  release(stmt);
  if (rc != SQLITE_DONE) fail(lastError(), operation);
}

void LocalDB::Impl::run(const std::string& sql, const Json& args, const QString& operation, bool cacheIt) {
  sqlite3_stmt* stmt = prepare(sql, operation, cacheIt);
  int rc = SQLITE_OK;
  try {
    SqliteRowReader::bindAll(stmt, args, operation);
    rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
  } catch (...) {
    if (cacheIt)
      release(stmt);
    else
      sqlite3_finalize(stmt);
    throw;
  }
  if (cacheIt)
    release(stmt);
  else
    sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) fail(lastError(), operation);
  if (changesSchema(sql)) clearCache();
}

void LocalDB::Impl::exec(const char* sql, const QString& operation) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const QString text = message ? QString::fromUtf8(message) : lastError();
    sqlite3_free(message);
    fail(text, operation);
  }
}

void LocalDB::Impl::begin(const QString& operation) {
  exec("BEGIN IMMEDIATE", operation);
  inTransaction = true;
}

void LocalDB::Impl::commit(const QString& operation) {
  exec("COMMIT", operation);
  inTransaction = false;
}

void LocalDB::Impl::rollback() {
  if (!inTransaction) return;
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  inTransaction = false;
}

// ---------------------------------------------------------------------------

LocalDB& LocalDB::instance() {
  static LocalDB db;
  return db;
}

LocalDB::LocalDB() : impl_(std::make_unique<Impl>()) {}

// A step still on the worker thread (a commit whose caller went, as at the
// process's exit) ends before the connection it writes through goes; what it
// wrote is seen here through the count of steps away.
LocalDB::~LocalDB() {
  localDbWorker().waitForDone();
  (void)localDbStepsOffThread.load(std::memory_order_acquire);
}

QString LocalDB::dataDir() {
  return Paths::documentsDir() + QStringLiteral("/MyAppData");
}

QString LocalDB::fileNameForLogin(const QString& login) {
  if (login.contains(QLatin1Char('/')) || login.contains(QLatin1Char('\\')) ||
      login.contains(QLatin1String("..")) || login.contains(QChar(0))) {
    throw LocalException(
        QStringLiteral("The login \"") + login + QStringLiteral("\" cannot name a database file"),
        QStringLiteral("init"));
  }
  const QStringList parts = login.split(QLatin1Char('.'));
  const QString stem = parts.size() == 1 ? login : parts.at(1);
  return stem + QStringLiteral(".db");
}

bool LocalDB::isOpen() const {
  return impl_->isOpen();
}

QString LocalDB::openPath() const {
  return impl_->path;
}

QByteArray LocalDB::changeStamp() const {
  // The connection has no mutex of its own: while a transaction's step runs
  // on the worker thread, its change counter is that thread's to write, and
  // all a reader may know is that rows are being written.
  if (localDbStepsOffThread.load(std::memory_order_acquire) > 0) {
    return QByteArray::number(impl_->openings) + ":writing:" +
           QByteArray::number(localDbStampsWhileWriting.fetch_add(1, std::memory_order_relaxed));
  }
  const qint64 written = impl_->db ? sqlite3_total_changes64(impl_->db) : -1;
  // The row count misses schema changes; the file's data version counts
  // every commit to it, of a table made or dropped too.
  unsigned int version = 0;
  if (impl_->db) sqlite3_file_control(impl_->db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
  return QByteArray::number(impl_->openings) + ':' + QByteArray::number(written) + ':' +
         QByteArray::number(version);
}

void LocalDB::closeForTests() {
  impl_->close();
}

QCoro::Task<> LocalDB::init(QString login) {
  const QString file = fileNameForLogin(login);
  std::optional<QString> damage;
  QString path;
  QString aside;
  {
    auto guard = co_await mutex_.lock();
    const QString dir = dataDir();
    if (!QDir().mkpath(dir))
      Impl::fail(QStringLiteral("Cannot create the folder ") + dir, QStringLiteral("init"));
    path = dir + QLatin1Char('/') + file;
    impl_->open(path, QStringLiteral("init"));
    // A damaged file would fail every statement of every later sign-in; a
    // fresh one is filled again by the full pull that follows.
    damage = impl_->damage();
    if (damage) {
      impl_->close();
      aside = moveAside(path);
      impl_->open(path, QStringLiteral("init"));
    }
    // The version read belongs to the open; it is reported as its own step.
    Rows rows;
    try {
      rows = impl_->select("SELECT sqlite_version()", Json::array(), QStringLiteral("getVersion"));
    } catch (const LocalException& e) {
      throw LocalException(e.message(), QStringLiteral("getVersion"));
    }
    if (rows.empty()) Impl::fail(QStringLiteral("No version returned"), QStringLiteral("getVersion"));
    const QString version = json::textForm(rows.front().begin().value());
    PreferenceStore::instance().set(QStringLiteral("sql_version"), json::utf8(version));
  }
  if (!damage) co_return;
  // The old pull time belongs to the file set aside; without it the next
  // pull fetches every table whole, as on a new terminal.
  co_await SharedDB::instance().remove(QStringLiteral("last_sync_time"));
  // Reported once the connection is free again: the error log writes
  // through this database.
  const QString text = QStringLiteral("The database ") + path + QStringLiteral(" was damaged (") + *damage +
                       QStringLiteral(") and was moved to ") + aside;
  qWarning().noquote() << text;
  BottomStatusBarStream::instance().addError(AppLocalizations::instance().text(u"authLocalDbDamaged"));
  co_await ExceptionUtils::logRuntime(text, QString(), QStringLiteral("LocalDb"), QStringLiteral("init"));
}

QCoro::Task<Rows> LocalDB::rawQuery(QString sql, Json args) {
  auto guard = co_await mutex_.lock();
  if (!impl_->isOpen()) co_return Rows{};
  co_return impl_->select(sql.toStdString(), args, QStringLiteral("rawQuery"));
}

int LocalRowView::columns() const {
  return sqlite3_column_count(stmt_);
}

std::string_view LocalRowView::name(int column) const {
  return sqlite3_column_name(stmt_, column);
}

bool LocalRowView::isNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

ColumnRow::Kind LocalRowView::kind(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
      return Kind::integer;
    case SQLITE_FLOAT:
      return Kind::real;
    case SQLITE_NULL:
      return Kind::null;
    default:
      return Kind::text;
  }
}

qint64 LocalRowView::integer(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

double LocalRowView::real(int column) const {
  return sqlite3_column_double(stmt_, column);
}

std::string_view LocalRowView::bytes(int column) const {
  // As SqliteRowReader reads it: every byte, a zero byte too.
  const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
  return {data ? data : "", static_cast<size_t>(sqlite3_column_bytes(stmt_, column))};
}

ColumnRow::Cell LocalRowView::cell(int column) const {
  // One call on the statement per column: each sqlite3_column_* call checks
  // the statement and its connection again, the value's own readers do not.
  // The connection is opened without SQLite's mutex and is used by one
  // caller at a time, so the value needs no more guarding than the columns.
  sqlite3_value* value = sqlite3_column_value(stmt_, column);
  Cell c;
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      c.kind = Kind::integer;
      c.integer = sqlite3_value_int64(value);
      break;
    case SQLITE_FLOAT:
      c.kind = Kind::real;
      c.real = sqlite3_value_double(value);
      break;
    case SQLITE_NULL:
      break;
    default: {
      // As SqliteRowReader reads it: every byte, a zero byte too.
      c.kind = Kind::text;
      const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
      c.bytes = {data ? data : "", static_cast<size_t>(sqlite3_value_bytes(value))};
      break;
    }
  }
  return c;
}

std::string_view LocalRowView::text(int column, std::string& scratch) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      scratch = json::utf8(json::textForm(SqliteRowReader::columnValue(stmt_, column)));
      return scratch;
    case SQLITE_NULL:
      return {};
    default: {
      // As SqliteRowReader reads it: every byte, a zero byte too.
      const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
      return {data ? data : "", static_cast<size_t>(sqlite3_column_bytes(stmt_, column))};
    }
  }
}

QCoro::Task<> LocalDB::readEach(QString sql, Json args, std::function<void(const LocalRowView&)> each) {
  auto guard = co_await mutex_.lock();
  if (!impl_->isOpen()) co_return;
  impl_->readEach(sql.toStdString(), args, each, QStringLiteral("rawQuery"));
}

QCoro::Task<> LocalDB::reads(std::function<void(const RowStepper&)> work) {
  auto guard = co_await mutex_.lock();
  if (!impl_->isOpen()) co_return;
  const RowStepper step = [this](const QString& sql, const Json& args,
                                 const std::function<void(const LocalRowView&)>& each) {
    impl_->readEach(sql.toStdString(), args, each, QStringLiteral("rawQuery"));
  };
  work(step);
}

QCoro::Task<Rows> LocalDB::query(QString table, QueryOptions options) {
  auto guard = co_await mutex_.lock();
  if (!impl_->isOpen()) co_return Rows{};
  const QString op = QStringLiteral("query");
  Impl::checkTableName(table, op);
  std::string sql = "SELECT ";
  if (options.columns.isEmpty()) {
    sql += "*";
  } else {
    for (int i = 0; i < options.columns.size(); ++i) {
      if (i) sql += ", ";
      sql += Impl::quoteIdentifier(options.columns.at(i).toStdString());
    }
  }
  sql += " FROM " + table.toStdString();
  if (!options.where.isEmpty()) sql += " WHERE " + options.where.toStdString();
  if (!options.orderBy.isEmpty()) sql += " ORDER BY " + options.orderBy.toStdString();
  Json args = options.whereArgs.is_array() ? options.whereArgs : Json::array();
  if (options.limit) {
    sql += " LIMIT ?";
    args.push_back(*options.limit);
  }
  if (options.offset) {
    if (!options.limit) sql += " LIMIT -1";
    sql += " OFFSET ?";
    args.push_back(*options.offset);
  }
  co_return impl_->select(sql, args, op);
}

QCoro::Task<std::optional<qint64>> LocalDB::insert(QString table, Row row,
                                                   std::optional<ConflictAlgorithm> conflict) {
  auto guard = co_await mutex_.lock();
  if (!impl_->isOpen()) co_return std::nullopt;
  co_return impl_->insert(table, row, conflict, QStringLiteral("insert"));
}

QCoro::Task<> LocalDB::insertManyBatch(QString table, Rows rows) {
  auto guard = co_await mutex_.lock();
  if (!impl_->isOpen()) co_return;
  impl_->insertMany(table, rows, QStringLiteral("insertManyBatch"));
}

QCoro::Task<> LocalDB::insertBatch(QString table, RowBatch rows, std::vector<bool> storedKeys) {
  if (!impl_->isOpen()) co_return;
  std::function<QCoro::Task<>(LocalTransaction&)> write = [&](LocalTransaction& txn) {
    return txn.insertBatchInSlices(table, rows, storedKeys, BatchInto::existingRows);
  };
  co_await transaction<void>(std::move(write));
}

QCoro::Task<> LocalDB::update(QString table, Row values, Json args) {
  auto guard = co_await mutex_.lock();
  if (!impl_->isOpen()) co_return;
  impl_->update(table, values, args, QStringLiteral("update"));
}

QCoro::Task<> LocalDB::rawUpdate(QString sql, Json args) {
  auto guard = co_await mutex_.lock();
  if (!impl_->isOpen()) co_return;
  const QString op = QStringLiteral("rawUpdate");
  impl_->inOwnTransaction(op, [&]() { impl_->run(sql.toStdString(), args, op); });
}

QCoro::Task<> LocalDB::deleteRows(QString table, QString where, Json whereArgs) {
  auto guard = co_await mutex_.lock();
  if (!impl_->isOpen()) co_return;
  impl_->deleteRows(table, where, whereArgs, QStringLiteral("delete"));
}

QCoro::Task<> LocalDB::execute() {
  auto guard = co_await mutex_.lock();
  if (!impl_->isOpen()) co_return;
  const QString op = QStringLiteral("execute");
  impl_->inOwnTransaction(op, [&]() {
    impl_->run(
        "CREATE TABLE IF NOT EXISTS s_structure (id integer PRIMARY KEY, version integer, request TEXT)",
        Json::array(), op);
  });
}

QCoro::Task<QSet<QString>> LocalDB::getTableColumns(QString table) {
  auto guard = co_await mutex_.lock();
  const QString op = QStringLiteral("getTableColumns");
  const QString notFound = QStringLiteral("Table ") + table + QStringLiteral(" not found or has no columns");
  if (!impl_->isOpen()) Impl::fail(notFound, op);
  Impl::checkTableName(table, op);
  impl_->followSchema(op);
  const auto known = impl_->knownColumns.constFind(table);
  if (known != impl_->knownColumns.constEnd()) co_return *known;
  const Rows rows = impl_->select("PRAGMA table_info(" + table.toStdString() + ")", Json::array(), op);
  QSet<QString> columns;
  for (const Row& row : rows) columns.insert(json::text(row, "name"));
  if (columns.isEmpty()) Impl::fail(notFound, op);
  impl_->knownColumns.insert(table, columns);
  co_return columns;
}

QCoro::Task<bool> LocalDB::checkTableIsExist(QString table) {
  auto guard = co_await mutex_.lock();
  if (!impl_->isOpen()) co_return false;
  const QString op = QStringLiteral("checkTableIsExist");
  impl_->followSchema(op);
  if (impl_->knownTables.contains(table)) co_return true;
  const Rows rows = impl_->select("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?",
                                  Json::array({json::utf8(table)}), op);
  if (rows.empty()) co_return false;
  impl_->knownTables.insert(table);
  co_return true;
}

QCoro::Task<> LocalDB::deleteDatabase(bool) {
  auto guard = co_await mutex_.lock();
  co_return;
}

QCoro::Task<> LocalDB::deleteAccountFile() {
  const QString op = QStringLiteral("deleteAccountFile");
  auto guard = co_await mutex_.lock();
  QString path = impl_->path;
  if (path.isEmpty()) {
    const QString login = PreferenceStore::instance().text(QStringLiteral("login"));
    if (login.isEmpty()) co_return;
    try {
      path = dataDir() + QLatin1Char('/') + fileNameForLogin(login);
    } catch (const LocalException& e) {
      throw LocalException(e.message(), op);
    }
  }
  impl_->close();
  for (const QString& file : {path, path + QStringLiteral("-journal"), path + QStringLiteral("-wal"),
                              path + QStringLiteral("-shm")}) {
    if (QFile::exists(file) && !QFile::remove(file)) Impl::fail(QStringLiteral("Cannot remove ") + file, op);
  }
}

QCoro::Task<std::optional<QByteArray>> LocalDB::sqliteDataBytes() {
  auto guard = co_await mutex_.lock();
  if (!impl_->isOpen()) co_return std::nullopt;
  // The image of the database as this connection sees it, the writes still
  // in the WAL file among them: the main file alone may lack them. It is
  // marked as a file of the rollback journal, so that it opens as one file
  // wherever it goes.
  sqlite3_int64 size = 0;
  unsigned char* image = sqlite3_serialize(impl_->db, "main", &size, 0);
  if (!image) Impl::fail(impl_->lastError(), QStringLiteral("sqliteDataBytes"));
  QByteArray bytes(reinterpret_cast<const char*>(image), static_cast<qsizetype>(size));
  sqlite3_free(image);
  if (bytes.size() >= 20) {
    bytes[18] = 1;
    bytes[19] = 1;
  }
  co_return bytes;
}

QCoro::Task<> LocalDB::createDbFromBytes(QByteArray bytes, std::optional<QString> restoredLogin) {
  const QString op = QStringLiteral("createDbFromBytes");
  // A file that is not a database would replace the account's data with
  // nothing usable: refuse it before anything is closed.
  static const QByteArray header("SQLite format 3\0", 16);
  if (!bytes.startsWith(header)) Impl::fail(QStringLiteral("The file is not an SQLite database"), op);
  const QString login = restoredLogin.value_or(PreferenceStore::instance().text(QStringLiteral("login")));
  QString file;
  try {
    file = fileNameForLogin(login);
  } catch (const LocalException& e) {
    throw LocalException(e.message(), op);
  }
  auto guard = co_await mutex_.lock();
  impl_->close();
  const QString dir = dataDir();
  if (!QDir().mkpath(dir)) Impl::fail(QStringLiteral("Cannot create the folder ") + dir, op);
  // Written under the name that init opens, so the next sign-in keeps it.
  const QString path = dir + QLatin1Char('/') + file;
  // The journals of the file replaced would be replayed into the new one.
  for (const char* side : {"-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(side));
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) Impl::fail(out.errorString(), op);
  out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  out.write(bytes);
  if (!out.commit()) Impl::fail(out.errorString(), op);
  impl_->open(path, op);
}

QCoro::Task<AsyncMutex::Guard> LocalDB::beginTransaction() {
  auto guard = co_await mutex_.lock();
  const QString op = QStringLiteral("transaction");
  if (!impl_->isOpen()) Impl::fail(kNotOpen, op);
  impl_->begin(op);
  co_return std::move(guard);
}

void LocalDB::commitTransaction() {
  try {
    impl_->commit(QStringLiteral("transaction"));
  } catch (...) {
    impl_->rollback();
    throw;
  }
}

QCoro::Task<> LocalDB::commitTransactionOffThread() {
  std::exception_ptr error;
  try {
    co_await localDbOffThread([impl = impl_.get()] { impl->commit(QStringLiteral("transaction")); });
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  impl_->rollback();
  std::rethrow_exception(error);
}

void LocalDB::rollbackTransaction() {
  impl_->rollback();
}

std::exception_ptr LocalDB::transactionError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const LocalException&) {
    return error;
  } catch (...) {
    return std::make_exception_ptr(
        LocalException(ExceptionUtils::describe(error), QStringLiteral("transaction")));
  }
}

// ---------------------------------------------------------------------------

Rows LocalTransaction::rawQuery(const QString& sql, const Json& args) {
  return db_->impl_->select(sql.toStdString(), args, QStringLiteral("rawQuery"));
}

std::optional<qint64> LocalTransaction::insert(const QString& table, const Row& row,
                                               std::optional<ConflictAlgorithm> conflict) {
  return db_->impl_->insert(table, row, conflict, QStringLiteral("insert"));
}

void LocalTransaction::rawUpdate(const QString& sql, const Json& args) {
  db_->impl_->run(sql.toStdString(), args, QStringLiteral("rawUpdate"));
}

void LocalTransaction::update(const QString& table, const Row& values, const Json& args) {
  db_->impl_->update(table, values, args, QStringLiteral("update"));
}

void LocalTransaction::deleteRows(const QString& table, const QString& where, const Json& whereArgs) {
  db_->impl_->deleteRows(table, where, whereArgs, QStringLiteral("delete"));
}

void LocalTransaction::insertManyBatch(const QString& table, const Rows& rows) {
  db_->impl_->insertMany(table, rows, QStringLiteral("insertManyBatch"));
}

void LocalTransaction::insertBatch(const QString& table, const RowBatch& rows,
                                   const std::vector<bool>& storedKeys) {
  db_->impl_->insertBatch(table, rows, storedKeys, QStringLiteral("insertManyBatch"));
}

namespace {

std::chrono::microseconds localDbWriteSlice{4000};

}  // namespace

void LocalDB::setWriteSliceForTests(std::chrono::microseconds slice) {
  localDbWriteSlice = slice;
}

QCoro::Task<> LocalTransaction::deleteAllRows(const QString& table) {
  bulk_ = true;
  co_await localDbOffThread([impl = db_->impl_.get(), table] {
    impl->deleteRows(table, QString(), Json::array(), QStringLiteral("deleteRows"));
  });
}

QCoro::Task<> LocalTransaction::insertBatchInSlices(const QString& table, const RowBatch& rows,
                                                    const std::vector<bool>& storedKeys, BatchInto into) {
  bulk_ = true;
  const QString operation = QStringLiteral("insertManyBatch");
  size_t next = 0;
  while (true) {
    const auto deadline = std::chrono::steady_clock::now() + localDbWriteSlice;
    next = db_->impl_->insertBatchRows(table, rows, storedKeys, into, next, deadline, operation);
    if (next >= rows.size()) break;
    // The event loop draws and takes input between the slices; every other
    // user of the database waits for the transaction, which holds it.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
  }
}
