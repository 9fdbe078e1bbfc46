#pragma once

#include <QString>

#include <vector>

#include "data/db/local_db.h"

// Small helpers of the local reads.
namespace local_rows {

// The argument list of a statement with one "?".
inline Json oneArg(const QString& value) {
  Json args = Json::array();
  args.push_back(json::utf8(value));
  return args;
}

// Each row read by the record's reader, in row order.
template <typename Record>
std::vector<Record> recordsOf(const Rows& rows) {
  std::vector<Record> out;
  out.reserve(rows.size());
  for (const Row& row : rows) out.push_back(Record::fromJson(row));
  return out;
}

}  // namespace local_rows
