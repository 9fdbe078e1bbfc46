#include "server/core/client_sql_reader.h"

#include <QFuture>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPromise>
#include <QRunnable>
#include <QThreadPool>

#include <qcoro/qcorofuture.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/async/thread_sanitizer.h"
#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "core/json/json_text_writer.h"
#include "data/db/sqlite_row_reader.h"
#include "server/core/client_sql_patterns.h"
#include "server/core/core_server_functions.h"
#include "server/core/secret_columns.h"

namespace {

const QString kClientSqlOperation = QStringLiteral("rawQuery");
// Reads of different clients run side by side, each on a connection of its
// own. The pulls of tables run on threads of their own, so that however many
// reports run, a client terminal's table reads never wait behind them.
constexpr int kClientSqlThreads = 4;
constexpr int kClientSqlTableThreads = 4;
// SQLite calls the time check after this many virtual machine steps.
constexpr int kClientSqlProgressSteps = 1000;
// What one value, a LIKE or GLOB pattern, an expression's depth and a
// compound select may be in a client's statement: far below what a whole
// answer may hold, so that no single function call runs long. A pull of a
// table and the server's own reads take the stored values as they are, up
// to the larger bound; the other statements of a client are held to the
// value limit of ClientSqlLimits.
constexpr int kClientSqlMaxValueBytes = 4 * 1024 * 1024;
constexpr int kClientSqlMaxPatternBytes = 256;
constexpr int kClientSqlMaxExpressionDepth = 100;
constexpr int kClientSqlMaxCompoundSelect = 50;

[[noreturn]] void clientSqlFail(const QString& message) {
  throw LocalException(message, kClientSqlOperation);
}

// What the statement being prepared on this thread may read, and the
// functions it calls so far: the authorizer's context. A connection runs one
// statement at a time, on the thread that prepares and steps it.
struct ClientSqlAuthority {
  bool pull = false;
  // Counted while the statement is prepared; a statement prepared again
  // after a schema change was counted already.
  bool counting = false;
  int functions = 0;
  int maxFunctions = 0;
  // The reader's own copy of the rows that may leave is being made.
  bool copying = false;
};
thread_local ClientSqlAuthority tClientSqlAuthority;

// The functions a client's statement may call: SQLite's own core, date,
// aggregate, window, math and JSON functions, none of which reaches outside
// the values it is given.
bool clientSqlPlainFunction(const char* name) {
  static const char* const allowed[] = {
      "abs", "char", "coalesce", "concat", "concat_ws", "format", "glob", "hex", "ifnull", "iif", "instr",
      "length", "like", "likelihood", "likely", "lower", "ltrim", "max", "min", "nullif", "octet_length",
      "printf", "quote", "random", "randomblob", "replace", "round", "rtrim", "sign", "soundex", "substr",
      "substring", "trim", "typeof", "unhex", "unicode", "unlikely", "upper", "zeroblob",
      // date and time
      "date", "time", "datetime", "julianday", "unixepoch", "strftime", "timediff", "current_date",
      "current_time", "current_timestamp",
      // aggregates
      "avg", "count", "group_concat", "string_agg", "sum", "total",
      // window functions
      "row_number", "rank", "dense_rank", "percent_rank", "cume_dist", "ntile", "lag", "lead", "first_value",
      "last_value", "nth_value",
      // math
      "acos", "acosh", "asin", "asinh", "atan", "atan2", "atanh", "ceil", "ceiling", "cos", "cosh", "degrees",
      "exp", "floor", "ln", "log", "log10", "log2", "mod", "pi", "pow", "power", "radians", "sin", "sinh",
      "sqrt", "tan", "tanh", "trunc",
      // JSON
      "json", "jsonb", "json_array", "json_array_length", "json_error_position", "json_extract", "json_insert",
      "json_object", "json_patch", "json_pretty", "json_remove", "json_replace", "json_set", "json_type",
      "json_valid", "json_quote", "json_group_array", "json_group_object", "json_each", "json_tree", "->",
      "->>"};
  if (!name) return false;
  return std::any_of(std::begin(allowed), std::end(allowed),
                     [name](const char* plain) { return sqlite3_stricmp(name, plain) == 0; });
}

// A table some of whose rows never leave is read only through the reader's
// temporary copy of the others (clientSqlCopySecretRows); the stored table,
// "main." named or by any other road, is refused.
bool clientSqlReadsSecretRows(const char* table, const char* database) {
  // A read of no column (count(*)) names the database as the statement
  // wrote it, none when it wrote none: the name then finds the copy first.
  if (!database || sqlite3_stricmp(database, "temp") == 0) return false;
  const auto& kept = SecretColumns::secretRows();
  return std::any_of(kept.begin(), kept.end(), [table](const SecretColumns::SecretRows& rows) {
    return sqlite3_stricmp(table, rows.table) == 0;
  });
}

int clientSqlAuthorize(void*, int action, const char* first, const char* second, const char* database,
                       const char*) {
  ClientSqlAuthority& authority = tClientSqlAuthority;
  if (authority.copying) return SQLITE_OK;
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    case SQLITE_READ:
      if (first && clientSqlReadsSecretRows(first, database)) return SQLITE_DENY;
      return SecretColumns::isSecret(first, second) ? SQLITE_IGNORE : SQLITE_OK;
    case SQLITE_FUNCTION:
      if (!clientSqlPlainFunction(second)) return SQLITE_DENY;
      // Each call may take a value of the length limit; a statement that
      // piles up calls in one row is refused before it runs.
      if (authority.counting && ++authority.functions > authority.maxFunctions) return SQLITE_DENY;
      return SQLITE_OK;
    default:
      return SQLITE_DENY;
  }
}

// The identity of the file at a path: a database imported in place of the
// old one has the same path but is another file.
std::pair<quint64, quint64> clientSqlFileIdentity(const QString& path) {
  struct stat info {};
  if (::stat(path.toLocal8Bit().constData(), &info) != 0) return {0, 0};
  return {static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
}

bool clientSqlOnlySpaceOrSemicolons(const char* tail) {
  for (; tail && *tail; ++tail) {
    if (*tail != ';' && !std::isspace(static_cast<unsigned char>(*tail))) return false;
  }
  return true;
}

struct ClientSqlStatementFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
// A prepared statement that is finalized whenever its owner goes, by a
// return or by an exception.
using ClientSqlStatement = std::unique_ptr<sqlite3_stmt, ClientSqlStatementFinalizer>;

ClientSqlStatement clientSqlPrepare(sqlite3* db, const QByteArray& text, const char** tail) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &raw, tail);
  ClientSqlStatement stmt(raw);
  if (rc != SQLITE_OK) clientSqlFail(QString::fromUtf8(sqlite3_errmsg(db)));
  if (!stmt) clientSqlFail(QStringLiteral("no statement"));
  return stmt;
}

// The deadline of the statement that runs on a connection.
struct ClientSqlDeadline {
  std::chrono::steady_clock::time_point at;
  bool passed = false;
};

// The deadline of the statement that runs on this thread, for the functions
// that look at it as they go.
thread_local const ClientSqlDeadline* tClientSqlDeadline = nullptr;

bool clientSqlDeadlinePassed() {
  const ClientSqlDeadline* deadline = tClientSqlDeadline;
  return deadline && std::chrono::steady_clock::now() >= deadline->at;
}

int clientSqlProgress(void* context) {
  auto* deadline = static_cast<ClientSqlDeadline*>(context);
  if (std::chrono::steady_clock::now() < deadline->at) return 0;
  deadline->passed = true;
  return 1;  // interrupts the statement
}

// Interrupts the statements that pass their deadline from a thread of its
// own, whatever step they are in: a registered connection is interrupted
// only while its statement runs.
class ClientSqlWatchdog {
 public:
  ClientSqlWatchdog() : thread_([this] { loop(); }) { thread_.detach(); }
  quint64 watch(sqlite3* db, std::chrono::steady_clock::time_point at) {
    std::lock_guard lock(mutex_);
    const quint64 id = ++next_;
    watched_.emplace(id, Entry{db, at});
    wake_.notify_one();
    return id;
  }
  void forget(quint64 id) {
    std::lock_guard lock(mutex_);
    watched_.erase(id);
  }

 private:
  struct Entry {
    sqlite3* db;
    std::chrono::steady_clock::time_point at;
  };
  void loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      const auto now = std::chrono::steady_clock::now();
      auto next = now + std::chrono::hours(1);
      for (auto it = watched_.begin(); it != watched_.end();) {
        if (it->second.at <= now) {
          sqlite3_interrupt(it->second.db);
          it = watched_.erase(it);
        } else {
          next = std::min(next, it->second.at);
          ++it;
        }
      }
      wake_.wait_until(lock, next);
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::map<quint64, Entry> watched_;
  quint64 next_ = 0;
  std::thread thread_;
};

// The statements of every reader share the one watchdog thread, as they share
// the thread pool they run on.
ClientSqlWatchdog& clientSqlWatchdog() {
  static ClientSqlWatchdog* const watchdog = new ClientSqlWatchdog;  // lives with the process
  return *watchdog;
}

std::string_view clientSqlTextArg(sqlite3_value* value) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  return {text ? text : "", static_cast<size_t>(sqlite3_value_bytes(value))};
}

// SQLite's own instr() and replace() compare the pattern at every position
// of the text: one call over a long text and a long pattern would run for
// many seconds in one step. These search in linear time and give the same
// results on text (instr counts characters; a blob argument counts bytes).
const char* clientSqlFind(std::string_view haystack, size_t from, std::string_view needle) {
  if (needle.empty()) return haystack.data() + from;
  if (from > haystack.size()) return nullptr;
  return static_cast<const char*>(
      memmem(haystack.data() + from, haystack.size() - from, needle.data(), needle.size()));
}

void clientSqlInstr(sqlite3_context* context, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) return;
  const bool bytes = sqlite3_value_type(argv[0]) == SQLITE_BLOB && sqlite3_value_type(argv[1]) == SQLITE_BLOB;
  if (bytes) {
    const auto* h = static_cast<const char*>(sqlite3_value_blob(argv[0]));
    const auto* n = static_cast<const char*>(sqlite3_value_blob(argv[1]));
    const std::string_view haystack(h ? h : "", static_cast<size_t>(sqlite3_value_bytes(argv[0])));
    const std::string_view needle(n ? n : "", static_cast<size_t>(sqlite3_value_bytes(argv[1])));
    const char* found = clientSqlFind(haystack, 0, needle);
    sqlite3_result_int64(context, found ? (found - haystack.data()) + 1 : 0);
    return;
  }
  const std::string_view haystack = clientSqlTextArg(argv[0]);
  const std::string_view needle = clientSqlTextArg(argv[1]);
  const char* found = clientSqlFind(haystack, 0, needle);
  if (!found) {
    sqlite3_result_int64(context, 0);
    return;
  }
  // Characters before the match: every byte that does not continue a UTF-8 sequence.
  qint64 characters = 1;
  for (const char* c = haystack.data(); c < found; ++c) {
    if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) ++characters;
  }
  sqlite3_result_int64(context, characters);
}

void clientSqlReplace(sqlite3_context* context, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL ||
      sqlite3_value_type(argv[2]) == SQLITE_NULL) {
    return;
  }
  const std::string_view text = clientSqlTextArg(argv[0]);
  const std::string_view pattern = clientSqlTextArg(argv[1]);
  if (pattern.empty()) {
    sqlite3_result_value(context, argv[0]);
    return;
  }
  const std::string_view with = clientSqlTextArg(argv[2]);
  const int limit = sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LENGTH, -1);
  std::string out;
  size_t at = 0;
  for (const char* found; (found = clientSqlFind(text, at, pattern));) {
    const size_t position = static_cast<size_t>(found - text.data());
    out.append(text.substr(at, position - at)).append(with);
    at = position + pattern.size();
    if (out.size() > static_cast<size_t>(limit)) {
      sqlite3_result_error_toobig(context);
      return;
    }
  }
  out.append(text.substr(at));
  if (out.size() > static_cast<size_t>(limit)) {
    sqlite3_result_error_toobig(context);
    return;
  }
  sqlite3_result_text64(context, out.data(), out.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The server's own statements prepared on one connection, kept for its next
// reads: a search steps the same few statements each time, and preparing
// them again was a tenth of its work. Only the statements that read none of
// the tables with rows kept back are kept (their copy is made anew for each
// statement). Past the bound, further ones are prepared for each read.
struct ClientSqlKeptStatements {
  static constexpr size_t kBound = 64;
  std::unordered_map<std::string, ClientSqlStatement> byText;
};

struct ClientSqlConnection {
  sqlite3* db = nullptr;
  QString path;
  std::pair<quint64, quint64> file{0, 0};
  // Shared by the copies of the connection; finalized before it closes.
  std::shared_ptr<ClientSqlKeptStatements> kept = std::make_shared<ClientSqlKeptStatements>();
};

// The kept statements of the connection leased to this thread's read.
thread_local ClientSqlKeptStatements* tClientSqlKept = nullptr;

void clientSqlClose(ClientSqlConnection& connection) {
  if (connection.kept) connection.kept->byText.clear();
  if (connection.db) sqlite3_close_v2(connection.db);
  connection.db = nullptr;
}

// The length of one value in a statement: the stored values as they are for
// a pull or a read of the server's own, the client's limit for the others.
int clientSqlValueLimit(const ClientSqlLimits& limits, bool storedValues) {
  const qint64 bound = std::min<qint64>(limits.maxBytes, kClientSqlMaxValueBytes);
  return static_cast<int>(
      std::clamp<qint64>(storedValues ? bound : std::min(bound, limits.maxValueBytes), 1, INT_MAX));
}

ClientSqlConnection clientSqlOpen(const QString& path, const ClientSqlLimits& limits) {
  ClientSqlConnection connection;
  // A connection is leased to one thread at a time, and the watchdog only
  // interrupts it, which SQLite allows from any thread: without SQLite's own
  // lock, each of the thousands of column reads of a large answer does not
  // take and give back a lock of its own.
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &connection.db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const QString message = connection.db ? QString::fromUtf8(sqlite3_errmsg(connection.db))
                                          : QString::fromUtf8(sqlite3_errstr(rc));
    clientSqlClose(connection);
    clientSqlFail(message);
  }
  // A read never waits for the terminal's own writes: it fails at once and
  // the client asks again.
  sqlite3_busy_timeout(connection.db, 0);
  sqlite3_db_config(connection.db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(connection.db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_set_authorizer(connection.db, &clientSqlAuthorize, nullptr);
  sqlite3_limit(connection.db, SQLITE_LIMIT_LENGTH, clientSqlValueLimit(limits, true));
  sqlite3_limit(connection.db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, kClientSqlMaxPatternBytes);
  sqlite3_limit(connection.db, SQLITE_LIMIT_EXPR_DEPTH, kClientSqlMaxExpressionDepth);
  sqlite3_limit(connection.db, SQLITE_LIMIT_COMPOUND_SELECT, kClientSqlMaxCompoundSelect);
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  sqlite3_create_function_v2(connection.db, "instr", 2, flags, nullptr, &clientSqlInstr, nullptr, nullptr,
                             nullptr);
  sqlite3_create_function_v2(connection.db, "replace", 3, flags, nullptr, &clientSqlReplace, nullptr, nullptr,
                             nullptr);
  ClientSqlPatterns::install(connection.db, &clientSqlDeadlinePassed);
  connection.path = path;
  connection.file = clientSqlFileIdentity(path);
  return connection;
}

QThreadPool& clientSqlThreads(bool tables) {
  static QThreadPool* const pool = [] {
    auto* threads = new QThreadPool;
    threads->setMaxThreadCount(kClientSqlThreads);
    return threads;
  }();
  static QThreadPool* const tablePool = [] {
    auto* threads = new QThreadPool;
    threads->setMaxThreadCount(kClientSqlTableThreads);
    return threads;
  }();
  return tables ? *tablePool : *pool;
}

// The time limit of the statement that runs on a connection: checked
// between steps, and by the watchdog within one.
struct ClientSqlTimeLimit {
  ClientSqlTimeLimit(sqlite3* connection, const ClientSqlLimits& limits)
      : db(connection),
        deadline{std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.timeLimitMs)} {
    sqlite3_progress_handler(db, kClientSqlProgressSteps, &clientSqlProgress, &deadline);
    watched = clientSqlWatchdog().watch(db, deadline.at);
    tClientSqlDeadline = &deadline;
  }
  ~ClientSqlTimeLimit() {
    tClientSqlDeadline = nullptr;
    clientSqlWatchdog().forget(watched);
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
  }
  ClientSqlTimeLimit(const ClientSqlTimeLimit&) = delete;
  ClientSqlTimeLimit& operator=(const ClientSqlTimeLimit&) = delete;
  bool passed() const { return deadline.passed || std::chrono::steady_clock::now() >= deadline.at; }

  sqlite3* db;
  ClientSqlDeadline deadline;
  quint64 watched = 0;
};

// What a statement is: a pull of a table (hashes read, stored values of any
// length), a read of the server's own (stored values of any length), or
// another statement of a client (values within the client's limit).
enum class ClientSqlKind { pull, own, client };

bool clientSqlMentions(const QByteArray& text, const char* name) {
  const qsizetype length = static_cast<qsizetype>(std::strlen(name));
  for (qsizetype at = 0; at + length <= text.size(); ++at) {
    if (sqlite3_strnicmp(text.constData() + at, name, static_cast<int>(length)) == 0) return true;
  }
  return false;
}

// Before a statement that names a table some of whose rows never leave (an
// identifier is always spelt out in the text, whatever its quotes or case),
// puts in its place a temporary copy of the other rows, which the name then
// reads: the statement never reaches the stored table itself (the authorizer
// refuses it), nor the rows kept back, whatever it does with them. The copy
// is made anew for each statement, from the table as it is then, its
// columns too. A table that does not exist has no copy, and the statement
// fails as it would.
void clientSqlCopySecretRows(sqlite3* db, const QByteArray& text) {
  for (const SecretColumns::SecretRows& rows : SecretColumns::secretRows()) {
    if (!clientSqlMentions(text, rows.table)) continue;
    const QByteArray name = CoreServerFunctions::quoted(QString::fromLatin1(rows.table)).toUtf8();
    const QByteArray copy = "DROP TABLE IF EXISTS temp." + name + "; CREATE TEMP TABLE " + name +
                            " AS SELECT * FROM main." + name + " WHERE " + rows.keep;
    ClientSqlAuthority& authority = tClientSqlAuthority;
    authority.copying = true;
    const int rc = sqlite3_exec(db, copy.constData(), nullptr, nullptr, nullptr);
    authority.copying = false;
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

// The one reading statement of the text, its arguments bound, read through
// the authorizer as `kind` says.
ClientSqlStatement clientSqlReading(sqlite3* db, const QByteArray& text, const Json& args, ClientSqlKind kind,
                                    const ClientSqlLimits& limits) {
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, clientSqlValueLimit(limits, true));
  clientSqlCopySecretRows(db, text);
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, clientSqlValueLimit(limits, kind != ClientSqlKind::client));
  ClientSqlAuthority& authority = tClientSqlAuthority;
  authority = {kind == ClientSqlKind::pull, true, 0, std::max(1, limits.maxFunctionCalls)};
  const char* tail = nullptr;
  ClientSqlStatement stmt;
  try {
    stmt = clientSqlPrepare(db, text, &tail);
  } catch (const LocalException&) {
    authority.counting = false;
    if (authority.functions > authority.maxFunctions)
      clientSqlFail(QStringLiteral("the query calls more than %1 functions").arg(authority.maxFunctions));
    throw;
  }
  authority.counting = false;
  if (!clientSqlOnlySpaceOrSemicolons(tail) || !sqlite3_stmt_readonly(stmt.get())) {
    clientSqlFail(QStringLiteral("only one reading statement is allowed"));
  }
  // Only a list binds here: a lone value is not taken for the first "?".
  if (args.is_array()) SqliteRowReader::bindAll(stmt.get(), args, kClientSqlOperation);
  return stmt;
}

bool clientSqlMentionsSecretRows(const QByteArray& text) {
  const auto& kept = SecretColumns::secretRows();
  return std::any_of(kept.begin(), kept.end(),
                     [&text](const SecretColumns::SecretRows& rows) { return clientSqlMentions(text, rows.table); });
}

// A kept statement made ready for its next read, whatever that read's
// stepping ends in: reset, so that it holds no read of the file, and its
// arguments cleared.
struct ClientSqlKeptReset {
  sqlite3_stmt* stmt;
  ~ClientSqlKeptReset() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

// The statement of the server's own for `text` on this connection: the kept
// one, its arguments bound, or one prepared now and kept when it may be.
sqlite3_stmt* clientSqlOwnStatement(sqlite3* db, const QByteArray& text, const Json& args,
                                    const ClientSqlLimits& limits, ClientSqlStatement& once) {
  ClientSqlKeptStatements* kept = tClientSqlKept;
  const std::string key(text.constData(), static_cast<size_t>(text.size()));
  if (kept) {
    const auto found = kept->byText.find(key);
    // One in use by a read that steps inside another's rows is not shared.
    if (found != kept->byText.end() && !sqlite3_stmt_busy(found->second.get())) {
      sqlite3_limit(db, SQLITE_LIMIT_LENGTH, clientSqlValueLimit(limits, true));
      // A statement prepared again after a change of the schema is read
      // through the authorizer as it was the first time.
      tClientSqlAuthority = {false, false, 0, std::max(1, limits.maxFunctionCalls)};
      if (args.is_array()) SqliteRowReader::bindAll(found->second.get(), args, kClientSqlOperation);
      return found->second.get();
    }
  }
  ClientSqlStatement stmt = clientSqlReading(db, text, args, ClientSqlKind::own, limits);
  // Past the bound, or with one of its text already kept, a statement is
  // used once: a kept one may be in use by the read this one runs inside.
  if (!kept || kept->byText.size() >= ClientSqlKeptStatements::kBound || kept->byText.contains(key) ||
      clientSqlMentionsSecretRows(text)) {
    once = std::move(stmt);
    return once.get();
  }
  return kept->byText.emplace(key, std::move(stmt)).first->second.get();
}

// One reading statement of the server's own, each row handed on as it is stepped.
void clientSqlStep(sqlite3* db, const QByteArray& text, const Json& args, const ClientSqlLimits& limits,
                   const std::function<void(const LocalRowView&)>& each) {
  ClientSqlStatement once;
  sqlite3_stmt* const stmt = clientSqlOwnStatement(db, text, args, limits, once);
  const ClientSqlKeptReset ready{stmt};
  const ClientSqlTimeLimit timed(db, limits);
  const LocalRowView row(stmt);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) each(row);
  if (rc == SQLITE_DONE) return;
  if (timed.passed())
    clientSqlFail(QStringLiteral("the query ran longer than %1 ms").arg(limits.timeLimitMs));
  clientSqlFail(QString::fromUtf8(sqlite3_errmsg(db)));
}

Rows clientSqlRun(sqlite3* db, const QByteArray& text, const Json& args, const ClientSqlLimits& limits,
                  bool pull) {
  const ClientSqlStatement stmt =
      clientSqlReading(db, text, args, pull ? ClientSqlKind::pull : ClientSqlKind::client, limits);
  const ClientSqlTimeLimit timed(db, limits);

  qint64 rows = 0;
  qint64 bytes = 0;
  const auto count = [&](sqlite3_stmt* row) {
    if (++rows > limits.maxRows)
      clientSqlFail(QStringLiteral("the result has more than %1 rows").arg(limits.maxRows));
    const int columns = sqlite3_column_count(row);
    for (int i = 0; i < columns; ++i) {
      const int type = sqlite3_column_type(row, i);
      bytes += type == SQLITE_TEXT || type == SQLITE_BLOB ? sqlite3_column_bytes(row, i) : 8;
    }
    if (bytes > limits.maxBytes)
      clientSqlFail(QStringLiteral("the result is larger than %1 bytes").arg(limits.maxBytes));
  };
  try {
    return SqliteRowReader::readAll(stmt.get(), kClientSqlOperation, count);
  } catch (const LocalException&) {
    if (timed.passed())
      clientSqlFail(QStringLiteral("the query ran longer than %1 ms").arg(limits.timeLimitMs));
    throw;
  }
}

// The rows of a statement as the JSON text of a list of objects, each value
// that is neither null nor text written as its text (as a server answer
// converts a Row), byte for byte as the dump of those Rows. A name that comes
// again keeps its first place and takes its last column's value, as a Row
// does. Stops with `tooLarge` once the text passes `maxText`.
ClientSqlText clientSqlRunAsText(sqlite3* db, const QByteArray& text, const Json& args,
                                 const ClientSqlLimits& limits, bool pull, qint64 maxText) {
  const ClientSqlStatement stmt =
      clientSqlReading(db, text, args, pull ? ClientSqlKind::pull : ClientSqlKind::client, limits);
  const ClientSqlTimeLimit timed(db, limits);
  sqlite3_stmt* row = stmt.get();

  const int columns = sqlite3_column_count(row);
  struct Place {
    std::string key;  // ,"name":
    int column;
  };
  std::vector<Place> places;
  std::vector<std::string> names;
  for (int c = 0; c < columns; ++c) {
    const std::string name(sqlite3_column_name(row, c));
    const auto known = std::find(names.begin(), names.end(), name);
    if (known != names.end()) {
      places[static_cast<size_t>(known - names.begin())].column = c;
      continue;
    }
    std::string key(places.empty() ? "{" : ",");
    json_text::appendString(key, name);
    key += ':';
    places.push_back({std::move(key), c});
    names.push_back(name);
  }

  ClientSqlText answer;
  std::string& out = answer.json;
  out += '[';
  qint64 bytes = 0;
  std::string scratch;
  int rc = SQLITE_OK;
  try {
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
      if (++answer.rows > limits.maxRows)
        clientSqlFail(QStringLiteral("the result has more than %1 rows").arg(limits.maxRows));
      for (int i = 0; i < columns; ++i) {
        const int type = sqlite3_column_type(row, i);
        bytes += type == SQLITE_TEXT || type == SQLITE_BLOB ? sqlite3_column_bytes(row, i) : 8;
      }
      if (bytes > limits.maxBytes)
        clientSqlFail(QStringLiteral("the result is larger than %1 bytes").arg(limits.maxBytes));
      if (answer.rows > 1) out += ',';
      if (places.empty()) out += '{';
      for (const Place& place : places) {
        out += place.key;
        switch (sqlite3_column_type(row, place.column)) {
          case SQLITE_NULL:
            out.append("null", 4);
            break;
          case SQLITE_INTEGER: {
            char digits[24];
            const auto written =
                std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(row, place.column));
            out += '"';
            out.append(digits, written.ptr);
            out += '"';
            break;
          }
          case SQLITE_FLOAT:
            json_text::appendString(out,
                                    json::utf8(json::doubleText(sqlite3_column_double(row, place.column))));
            break;
          default: {
            // Every byte of text and blobs alike, a zero byte too.
            const auto* data = static_cast<const char*>(sqlite3_column_blob(row, place.column));
            json_text::appendString(
                out, {data ? data : "", static_cast<size_t>(sqlite3_column_bytes(row, place.column))});
          }
        }
      }
      out += '}';
      if (static_cast<qint64>(out.size()) > maxText) {
        answer.tooLarge = true;
        return answer;
      }
    }
  } catch (const LocalException&) {
    if (timed.passed())
      clientSqlFail(QStringLiteral("the query ran longer than %1 ms").arg(limits.timeLimitMs));
    throw;
  }
  if (rc != SQLITE_DONE) {
    if (timed.passed())
      clientSqlFail(QStringLiteral("the query ran longer than %1 ms").arg(limits.timeLimitMs));
    clientSqlFail(QString::fromUtf8(sqlite3_errmsg(db)));
  }
  out += ']';
  return answer;
}

}  // namespace

// The idle connections, taken by one read at a time.
struct ClientSqlReader::Connections {
  mutable QMutex mutex;
  std::vector<ClientSqlConnection> idle;
  ClientSqlLimits limits;
  std::atomic<int> running{0};
  // The reads that run or wait, in all and per caller (main thread only).
  int pending = 0;
  QHash<QString, int> pendingByCaller;

  ~Connections() {
    for (ClientSqlConnection& connection : idle) clientSqlClose(connection);
  }

  ClientSqlLimits currentLimits() const {
    QMutexLocker lock(&mutex);
    return limits;
  }

  // A connection to the file now at `path`; the caller owns it until it
  // gives it back.
  ClientSqlConnection take(const QString& path, const ClientSqlLimits& given) {
    const std::pair<quint64, quint64> file = clientSqlFileIdentity(path);
    std::vector<ClientSqlConnection> stale;
    std::optional<ClientSqlConnection> found;
    {
      QMutexLocker lock(&mutex);
      for (auto it = idle.begin(); it != idle.end();) {
        if (it->path != path || it->file != file) {
          stale.push_back(*it);
          it = idle.erase(it);
        } else if (!found) {
          found = *it;
          it = idle.erase(it);
        } else {
          ++it;
        }
      }
    }
    for (ClientSqlConnection& old : stale) clientSqlClose(old);
    if (found) return *found;
    return clientSqlOpen(path, given);
  }

  void giveBack(ClientSqlConnection connection) {
    {
      QMutexLocker lock(&mutex);
      if (static_cast<int>(idle.size()) < kClientSqlThreads + kClientSqlTableThreads + 1) {
        idle.push_back(connection);
        return;
      }
    }
    clientSqlClose(connection);
  }
};

namespace {

// The kept statements of a leased connection, for as long as its read runs
// on this thread.
struct ClientSqlKeeping {
  explicit ClientSqlKeeping(ClientSqlKeptStatements* kept) { tClientSqlKept = kept; }
  ~ClientSqlKeeping() { tClientSqlKept = nullptr; }
  ClientSqlKeeping(const ClientSqlKeeping&) = delete;
  ClientSqlKeeping& operator=(const ClientSqlKeeping&) = delete;
};

// A connection taken for one read, given back whatever the read throws.
class ClientSqlLease {
 public:
  ClientSqlLease(ClientSqlReader::Connections& connections, const QString& path, const ClientSqlLimits& limits)
      : connections_(connections), connection_(connections.take(path, limits)) {}
  ~ClientSqlLease() { connections_.giveBack(connection_); }
  ClientSqlLease(const ClientSqlLease&) = delete;
  ClientSqlLease& operator=(const ClientSqlLease&) = delete;
  sqlite3* db() const { return connection_.db; }
  ClientSqlKeptStatements* kept() const { return connection_.kept.get(); }

 private:
  ClientSqlReader::Connections& connections_;
  ClientSqlConnection connection_;
};

}  // namespace

ClientSqlBusy::ClientSqlBusy() : LocalException(QStringLiteral("busy"), kClientSqlOperation) {}

ClientSqlReader::ClientSqlReader(std::function<QString()> databasePath, ClientSqlLimits limits)
    : databasePath_(std::move(databasePath)), connections_(std::make_shared<Connections>()) {
  connections_->limits = limits;
}

ClientSqlReader::~ClientSqlReader() = default;

std::shared_ptr<ClientSqlReader> ClientSqlReader::forLocalDb(LocalDB& db) {
  return std::make_shared<ClientSqlReader>([&db]() { return db.isOpen() ? db.openPath() : QString(); });
}

int ClientSqlReader::running() const {
  return connections_->running.load();
}

ClientSqlLimits ClientSqlReader::limits() const {
  return connections_->currentLimits();
}

void ClientSqlReader::setLimits(ClientSqlLimits limits) {
  std::vector<ClientSqlConnection> old;
  {
    QMutexLocker lock(&connections_->mutex);
    connections_->limits = limits;
    old.swap(connections_->idle);  // their length limit was the old one
  }
  for (ClientSqlConnection& connection : old) clientSqlClose(connection);
}

QString ClientSqlReader::currentPath() const {
  const QString path = databasePath_ ? databasePath_() : QString();
  if (path.isEmpty()) clientSqlFail(QStringLiteral("database is not open"));
  return path;
}

QStringList ClientSqlReader::columns(const QString& table) {
  const QString path = currentPath();
  const ClientSqlLimits limits = connections_->currentLimits();
  ClientSqlLease lease(*connections_, path, limits);
  const QByteArray text = (QStringLiteral("SELECT * FROM ") + CoreServerFunctions::quoted(table)).toUtf8();
  clientSqlCopySecretRows(lease.db(), text);
  const ClientSqlStatement stmt = clientSqlPrepare(lease.db(), text, nullptr);
  QStringList names;
  const int count = sqlite3_column_count(stmt.get());
  for (int i = 0; i < count; ++i) names << QString::fromUtf8(sqlite3_column_name(stmt.get(), i));
  return names;
}

int ClientSqlReader::pending() const {
  return connections_->pending;
}

namespace {

// One place among the pending reads, held for as long as the read is.
class ClientSqlPlace {
 public:
  ClientSqlPlace(std::shared_ptr<ClientSqlReader::Connections> connections, QString caller);
  ~ClientSqlPlace();
  ClientSqlPlace(const ClientSqlPlace&) = delete;
  ClientSqlPlace& operator=(const ClientSqlPlace&) = delete;

 private:
  std::shared_ptr<ClientSqlReader::Connections> connections_;
  QString caller_;
};

}  // namespace

ClientSqlPlace::ClientSqlPlace(std::shared_ptr<ClientSqlReader::Connections> connections, QString caller)
    : connections_(std::move(connections)), caller_(std::move(caller)) {
  const int mine = caller_.isEmpty() ? 0 : connections_->pendingByCaller.value(caller_);
  const ClientSqlLimits limits = connections_->currentLimits();
  if (connections_->pending >= limits.maxPending || mine >= limits.maxPendingPerCaller) throw ClientSqlBusy();
  ++connections_->pending;
  if (!caller_.isEmpty()) connections_->pendingByCaller[caller_] = mine + 1;
}

ClientSqlPlace::~ClientSqlPlace() {
  --connections_->pending;
  if (caller_.isEmpty()) return;
  const auto found = connections_->pendingByCaller.find(caller_);
  if (found == connections_->pendingByCaller.end()) return;
  if (--found.value() <= 0) connections_->pendingByCaller.erase(found);
}

QCoro::Task<> ClientSqlReader::onWorker(QString caller, bool tables,
                                        std::function<void(sqlite3*, const ClientSqlLimits&)> work) {
  const QString path = currentPath();
  const ClientSqlPlace place(connections_, std::move(caller));
  auto promise = std::make_shared<QPromise<std::exception_ptr>>();
  QFuture<std::exception_ptr> future = promise->future();
  promise->start();
  // Made before the hand-off is marked: all the pool thread reads of it is
  // written by then.
  QRunnable* const task = QRunnable::create([promise, connections = connections_, path, work = std::move(work)]() {
    ThreadSanitizer::takesOver(&ThreadSanitizer::poolWork);
    std::exception_ptr error;
    ++connections->running;
    try {
      const ClientSqlLimits limits = connections->currentLimits();
      ClientSqlLease lease(*connections, path, limits);
      const ClientSqlKeeping keeping(lease.kept());
      work(lease.db(), limits);
    } catch (...) {
      error = std::current_exception();
    }
    --connections->running;
    promise->addResult(error);
    ThreadSanitizer::handsOver(promise.get());
    promise->finish();
  });
  ThreadSanitizer::handsOver(&ThreadSanitizer::poolWork);
  clientSqlThreads(tables).start(task);
  const std::exception_ptr error = co_await future;
  ThreadSanitizer::takesOver(promise.get());
  if (error) std::rethrow_exception(error);
}

QCoro::Task<Rows> ClientSqlReader::read(QString sql, Json args, QString caller, bool pull) {
  // Filled on the worker thread; the read awaits it.
  auto rows = std::make_shared<Rows>();
  co_await onWorker(
      std::move(caller), pull,
      [rows, text = sql.toUtf8(), args = std::move(args), pull](sqlite3* db, const ClientSqlLimits& limits) {
        *rows = clientSqlRun(db, text, args, limits, pull);
      });
  co_return std::move(*rows);
}

QCoro::Task<ClientSqlText> ClientSqlReader::readAsText(QString sql, Json args, QString caller, bool pull,
                                                       qint64 maxText) {
  auto answer = std::make_shared<ClientSqlText>();
  co_await onWorker(std::move(caller), pull,
                    [answer, text = sql.toUtf8(), args = std::move(args), pull, maxText](
                        sqlite3* db, const ClientSqlLimits& limits) {
                      *answer = clientSqlRunAsText(db, text, args, limits, pull, maxText);
                    });
  co_return std::move(*answer);
}

QCoro::Task<> ClientSqlReader::session(std::function<void(const LocalDB::RowStepper&)> work, QString caller) {
  co_await sessionWithClientReads(
      [work = std::move(work)](const LocalDB::RowStepper& step, const ClientRows&) { work(step); },
      std::move(caller));
}

QCoro::Task<> ClientSqlReader::sessionWithClientReads(
    std::function<void(const LocalDB::RowStepper&, const ClientRows&)> work, QString caller) {
  co_await onWorker(
      std::move(caller), false, [work = std::move(work)](sqlite3* db, const ClientSqlLimits& limits) {
        const LocalDB::RowStepper step = [db, &limits](const QString& sql, const Json& args,
                                                       const std::function<void(const LocalRowView&)>& each) {
          clientSqlStep(db, sql.toUtf8(), args, limits, each);
        };
        const ClientRows clientRows = [db, &limits](const QString& sql, const Json& args) {
          return clientSqlRun(db, sql.toUtf8(), args, limits, false);
        };
        work(step, clientRows);
      });
}
