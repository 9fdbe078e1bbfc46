#pragma once

// Steps SQL statements bare on a connection, every column of every row read:
// the floor a benchmark sets the terminal's reads beside.
#include <sqlite3.h>

#include <string>
#include <vector>

namespace BareStatements {

// The bytes of every column read.
inline long long step(sqlite3* db, const std::vector<std::string>& statements) {
  long long bytes = 0;
  for (const std::string& sql : statements) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) continue;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) bytes += sqlite3_column_bytes(stmt, c);
    }
    sqlite3_finalize(stmt);
  }
  return bytes;
}

}  // namespace BareStatements
