#pragma once

// For the few sources that read replies with simdjson; each of them is
// compiled alone (its header is large and defines macros of its own).
#include <QByteArray>

#include <simdjson.h>

#include "core/json/json_fwd.h"

namespace simddocument {

// Parses a body with the thread's parser, whose buffers serve every body
// of the thread; `root` then holds until the thread's next parse. A body with
// room for the parser's padding after its bytes (as a reply read from the
// network mostly has) is parsed where it lies; any other is copied into the
// parser's own padded buffer first.
bool parse(const QByteArray& body, simdjson::dom::element& root);

// The value as nlohmann's lexer decodes it: an object keeps its keys in
// their first order, a repeated key taking the later value. False where
// the two could read it apart (a negative zero, which the lexer keeps as
// the integer 0 when written "-0").
bool toJson(simdjson::dom::element value, Json& out);

}  // namespace simddocument
