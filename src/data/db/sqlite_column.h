#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "core/json/json.h"

// One column of the current result row as JSON: integers and reals keep
// their type, text and blobs become strings, NULL becomes null.
inline Json sqliteColumnValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return Json(static_cast<std::int64_t>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
      return Json(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
      const int size = sqlite3_column_bytes(stmt, column);
      return Json(std::string(data ? data : "", static_cast<size_t>(size)));
    }
    default:
      return Json();
  }
}
