#pragma once

// Counts the SQL statements that the program runs on every SQLite
// connection it opens, the local database's and the client reader's alike:
// the program's own sqlite3_open_v2 opens through the library's and traces
// the start of each statement. Include it in one source of a benchmark.
#include <sqlite3.h>

#include <dlfcn.h>

#include <atomic>

namespace SqliteStatementCount {

inline std::atomic<long> started{0};

inline int onStatement(unsigned, void*, void*, void*) {
  started.fetch_add(1, std::memory_order_relaxed);
  return 0;
}

inline long now() { return started.load(std::memory_order_relaxed); }

}  // namespace SqliteStatementCount

extern "C" int sqlite3_open_v2(const char* filename, sqlite3** db, int flags, const char* vfs) {
  using Open = int (*)(const char*, sqlite3**, int, const char*);
  static const Open open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "sqlite3_open_v2"));
  const int rc = open(filename, db, flags, vfs);
  if (rc == SQLITE_OK && *db) sqlite3_trace_v2(*db, SQLITE_TRACE_STMT, &SqliteStatementCount::onStatement, nullptr);
  return rc;
}
