#pragma once

#include <QString>

#include <vector>

#include "core/json/json.h"

// The server's typed views of the delivery tables: each fixes the keys of
// its rows, in order, with the default taken for a missing or null key. A
// key of the text kind takes only a JSON text or null; anything else is a
// type failure (std::invalid_argument).
struct ServerRecordField {
  // How a present value is read besides the plain rule above.
  enum class Rule {
    plain,
    // A blank text, "null", an empty list or map also takes the default.
    blank,
    // The empty text also takes the default.
    emptyText,
    // The decimal integer of the value's text form (a whole-valued number
    // too); 0 when it has none.
    integer,
  };
  const char* key;
  bool text;
  Json fallback;
  Rule rule = Rule::plain;
};

namespace ServerRecord {
// The value of a field of the integer rule.
Json integerOf(const Json& value);
// The row in the fields' order with their defaults.
Json normalise(const std::vector<ServerRecordField>& fields, const Json& row, const char* record);
}  // namespace ServerRecord

// `df_request`, a delivery request: 39 keys.
namespace DfRequestRemote {
const std::vector<ServerRecordField>& fields();
inline Json fromJson(const Json& row) { return ServerRecord::normalise(fields(), row, "DfRequestRemote"); }
}  // namespace DfRequestRemote

// `tf_request`, one line of a request: 14 keys.
namespace TfRequestRemote {
const std::vector<ServerRecordField>& fields();
inline Json fromJson(const Json& row) { return ServerRecord::normalise(fields(), row, "TfRequestRemote"); }
}  // namespace TfRequestRemote

// `tf_request_tax`, one tax of a line: 12 keys.
namespace TfRequestTaxRemote {
const std::vector<ServerRecordField>& fields();
inline Json fromJson(const Json& row) { return ServerRecord::normalise(fields(), row, "TfRequestTaxRemote"); }
}  // namespace TfRequestTaxRemote
