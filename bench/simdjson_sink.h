#pragma once

// simdjson's own pass over a parsed document: every value of it read,
// nothing kept but a count of what was read, so that the reads stay in the
// program.
#include <simdjson.h>

#include <cstddef>

struct SimdjsonSink {
  std::size_t bytes = 0;
  void visit(simdjson::dom::element value) {
    switch (value.type()) {
      case simdjson::dom::element_type::ARRAY:
        for (simdjson::dom::element item : value.get_array().value_unsafe()) visit(item);
        break;
      case simdjson::dom::element_type::OBJECT:
        for (auto field : value.get_object().value_unsafe()) {
          bytes += field.key.size();
          visit(field.value);
        }
        break;
      case simdjson::dom::element_type::STRING:
        bytes += value.get_string().value_unsafe().size();
        break;
      default:
        ++bytes;
        break;
    }
  }
};
