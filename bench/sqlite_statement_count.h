#pragma once

// Counts the SQL statements that the program runs on every SQLite
// connection it opens, the local database's and the client reader's alike:
// the program's own sqlite3_open_v2 opens through the library's and traces
// the start of each statement. While keeping, each statement is kept too,
// with its bound values written in, so that a benchmark can step the same
// statements bare. Include it in one source of a benchmark.
#include <sqlite3.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "bare_statements.h"

namespace SqliteStatementCount {

inline std::atomic<long> started{0};
inline std::atomic<bool> keeping{false};
inline std::mutex keptLock;
inline std::vector<std::string> kept;

inline int onStatement(unsigned, void*, void* stmt, void*) {
  started.fetch_add(1, std::memory_order_relaxed);
  if (!keeping.load(std::memory_order_relaxed)) return 0;
  if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt))) {
    const std::lock_guard<std::mutex> hold(keptLock);
    kept.emplace_back(sql);
    sqlite3_free(sql);
  }
  return 0;
}

inline long now() { return started.load(std::memory_order_relaxed); }

// Starts keeping the statements afresh; `stopKeeping` gives what was kept.
inline void startKeeping() {
  const std::lock_guard<std::mutex> hold(keptLock);
  kept.clear();
  keeping = true;
}
inline std::vector<std::string> stopKeeping() {
  keeping = false;
  const std::lock_guard<std::mutex> hold(keptLock);
  return std::move(kept);
}

// The statements stepped bare on a connection of their own to `file`, every
// column of every row read, in microseconds.
inline double bareUs(const std::string& file, const std::vector<std::string>& statements) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  const auto start = std::chrono::steady_clock::now();
  const long long bytes = BareStatements::step(db, statements);
  const auto end = std::chrono::steady_clock::now();
  sqlite3_close_v2(db);
  if (bytes == 0) return 0;
  return std::chrono::duration<double, std::micro>(end - start).count();
}

}  // namespace SqliteStatementCount

extern "C" int sqlite3_open_v2(const char* filename, sqlite3** db, int flags, const char* vfs) {
  using Open = int (*)(const char*, sqlite3**, int, const char*);
  static const Open open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "sqlite3_open_v2"));
  const int rc = open(filename, db, flags, vfs);
  if (rc == SQLITE_OK && *db) sqlite3_trace_v2(*db, SQLITE_TRACE_STMT, &SqliteStatementCount::onStatement, nullptr);
  return rc;
}
