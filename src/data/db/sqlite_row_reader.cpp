#include "data/db/sqlite_row_reader.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/errors/exceptions.h"

namespace {

[[noreturn]] void failStatement(sqlite3_stmt* stmt, const QString& operation) {
  throw LocalException(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt))), operation);
}

}  // namespace

void SqliteRowReader::bind(sqlite3_stmt* stmt, int index, const Json& value, const QString& operation) {
  int rc = SQLITE_OK;
  switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
      rc = sqlite3_bind_null(stmt, index);
      break;
    case Json::value_t::boolean:
      rc = sqlite3_bind_int(stmt, index, value.get<bool>() ? 1 : 0);
      break;
    case Json::value_t::number_integer:
      rc = sqlite3_bind_int64(stmt, index, value.get<std::int64_t>());
      break;
    case Json::value_t::number_unsigned:
      rc = sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(value.get<std::uint64_t>()));
      break;
    case Json::value_t::number_float:
      rc = sqlite3_bind_double(stmt, index, value.get<double>());
      break;
    case Json::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
      rc = sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      break;
    }
    default: {
      const std::string text = value.dump();
      rc = sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
  }
  if (rc != SQLITE_OK) failStatement(stmt, operation);
}

void SqliteRowReader::bindAll(sqlite3_stmt* stmt, const Json& args, const QString& operation) {
  if (!args.is_array()) {
    if (!args.is_null()) bind(stmt, 1, args, operation);
    return;
  }
  const int expected = sqlite3_bind_parameter_count(stmt);
  if (static_cast<int>(args.size()) > expected) {
    throw LocalException(
        QStringLiteral("Too many arguments: %1 given, the statement takes %2").arg(args.size()).arg(expected),
        operation);
  }
  int index = 1;
  for (const Json& arg : args) bind(stmt, index++, arg, operation);
}

Json SqliteRowReader::columnValue(sqlite3_stmt* stmt, int column) {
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

Rows SqliteRowReader::readAll(sqlite3_stmt* stmt, const QString& operation,
                              const std::function<void(sqlite3_stmt*)>& eachRow) {
  const int columns = sqlite3_column_count(stmt);
  std::vector<std::string> names;
  names.reserve(columns);
  std::vector<bool> repeated(columns, false);
  for (int i = 0; i < columns; ++i) {
    names.emplace_back(sqlite3_column_name(stmt, i));
    repeated[i] = std::find(names.begin(), names.end() - 1, names.back()) != names.end() - 1;
  }
  Rows rows;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (eachRow) eachRow(stmt);
    Row row = Json::object();
    auto& object = row.get_ref<Json::object_t&>();
    object.reserve(columns);
    for (int i = 0; i < columns; ++i) {
      if (repeated[i])
        row[names[i]] = columnValue(stmt, i);
      else
        object.emplace_back(names[i], columnValue(stmt, i));
    }
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) failStatement(stmt, operation);
  return rows;
}
