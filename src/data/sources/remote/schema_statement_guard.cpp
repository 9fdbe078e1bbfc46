/*
 * Compiles delivered SQL in a throwaway in-memory SQLite database, so that refused or uncompilable
 * text is found before the real one is involved. `check` first replays the existing schema with
 * the authorizer passive, then takes each text apart statement by statement: compile under
 * enforcement, keep the text, run it. The `Verdict` is shared between `check` and the authorizer
 * callback; one side switches enforcement, the other leaves the reason for a refusal.
 */
#include "data/sources/remote/schema_statement_guard.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>

#include "core/errors/exceptions.h"

namespace {

const QString kOperation = QStringLiteral("transaction");

// `enforce` is on only while a delivered statement is being compiled, so replaying the schema and
// stepping a statement are never refused.
struct Verdict {
  bool enforce = false;
  QString refusal;  // why the last statement was refused
};

bool isSchemaReadPragma(const char* name) {
  for (const char* allowed : {"table_info", "table_xinfo", "index_info", "index_xinfo", "index_list",
                              "foreign_key_list"}) {
    if (sqlite3_stricmp(name, allowed) == 0) return true;
  }
  return false;
}

// SQLite calls this while compiling, once for each action a statement needs; one `SQLITE_DENY`
// makes the whole prepare fail.
int authorize(void* data, int action, const char* arg1, const char* arg2, const char* database, const char*) {
  auto* verdict = static_cast<Verdict*>(data);
  if (!verdict->enforce) return SQLITE_OK;
  auto refuse = [&](const QString& why) {
    verdict->refusal = why;
    return SQLITE_DENY;
  };
  switch (action) {
    case SQLITE_ATTACH: return refuse(QStringLiteral("ATTACH is not allowed"));
    case SQLITE_DETACH: return refuse(QStringLiteral("DETACH is not allowed"));
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT: return refuse(QStringLiteral("transaction control is not allowed"));
    case SQLITE_PRAGMA:
      if (arg2 && !isSchemaReadPragma(arg1)) {
        return refuse(QStringLiteral("PRAGMA ") + QString::fromUtf8(arg1) + QStringLiteral(" with a value is not allowed"));
      }
      break;
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW: return refuse(QStringLiteral("temporary objects are not allowed"));
    default: break;
  }
  // `database` is null for actions tied to no database, and those pass.
  if (database && std::strcmp(database, "main") != 0) {
    return refuse(QStringLiteral("the database \"") + QString::fromUtf8(database) + QStringLiteral("\" is not allowed"));
  }
  return SQLITE_OK;
}

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

[[noreturn]] void refuse(const QString& statement, const QString& why) {
  throw LocalException(QStringLiteral("Schema statement refused (") + why + QStringLiteral("): ") + statement,
                       kOperation);
}

// Recreates the local objects; an object that depends on one made later
// is retried until no more succeed.
void replay(sqlite3* db, QStringList pending) {
  bool progress = true;
  // Each further pass needs a success in the one before, so the loop ends. With an index listed
  // before its table, pass one makes the table and pass two the index. What still fails is left
  // out without an error.
  while (!pending.isEmpty() && progress) {
    progress = false;
    QStringList failed;
    for (const QString& sql : pending) {
      if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK) progress = true;
      else failed << sql;
    }
    pending = failed;
  }
}

}  // namespace

QList<QStringList> SchemaStatementGuard::check(const QStringList& existingSchema, const QStringList& statements) {
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails, and it must be closed too.
    sqlite3_close_v2(raw);
    throw LocalException(QStringLiteral("Cannot check the schema statements"), kOperation);
  }
  std::unique_ptr<sqlite3, Closer> db(raw);
  Verdict verdict;
  sqlite3_set_authorizer(raw, authorize, &verdict);
  replay(raw, existingSchema);

  QList<QStringList> result;
  for (const QString& statement : statements) {
    // `cursor`, `end` and `tail` point into these bytes, so `text` must stay alive and unchanged
    // through the loop.
    const QByteArray text = statement.toUtf8();
    const char* cursor = text.constData();
    const char* end = cursor + text.size();
    QStringList parts;
    while (cursor < end) {
      sqlite3_stmt* stmt = nullptr;
      const char* tail = nullptr;
      verdict.enforce = true;
      verdict.refusal.clear();
      const int rc = sqlite3_prepare_v2(raw, cursor, static_cast<int>(end - cursor), &stmt, &tail);
      verdict.enforce = false;
      if (rc != SQLITE_OK) {
        // The authorizer's reason comes first, as SQLite's own message for a denial does not say
        // which rule was broken.
        const QString why = verdict.refusal.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(raw)) : verdict.refusal;
        sqlite3_finalize(stmt);
        refuse(statement, why);
      }
      // Blank or comment-only text compiles to a null statement and adds no part.
      if (stmt) {
        parts << QString::fromUtf8(cursor, static_cast<int>(tail - cursor)).trimmed();
        // Run it here too, so that the statements after it compile against
        // what it makes; the local database decides whether it succeeds.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
        }
        sqlite3_finalize(stmt);
      }
      if (!tail || tail <= cursor) break;
      cursor = tail;
    }
    // Added even when `parts` is empty, so that result n belongs to statement n.
    result << parts;
  }
  return result;
}
