#pragma once

#include <array>
#include <span>

#include "core/json/json.h"

// The pieces the receipt rows of a provider's or a fiscal service's answer
// are made of: where a value sits in the answer and how it is printed.
namespace ReceiptRows {

// How a value is printed.
Json asIs(const Json& value);
// An absent value as "".
Json orEmpty(const Json& value);
// The operation, "voidt" printed as "void"; an absent one as "".
Json operationText(const Json& operation);
// The operation, "voidt" printed as "void"; an absent one stays null.
Json operationAsIs(const Json& operation);
// A card-like value cut to "***" and its last four digits.
Json hidden(const Json& value);
// As `hidden`, an absent value staying null.
Json hiddenOrNull(const Json& value);
// The terminal id keeps its last four characters behind "***"; a shorter id
// shows whole.
Json terminalIdTail(const Json& value);

// One printed row: its label, where its value sits in the answer (up to
// three keys deep) and how the value is printed.
struct Field {
  const char* label;
  std::array<const char*, 3> path;
  Json (*shown)(const Json&);
};

// Appends the rows of `fields`, in order, to `block`.
Json withRows(const Json& answer, std::span<const Field> fields, Json block = Json::object());

}  // namespace ReceiptRows
