#pragma once

#include <exception>
#include <vector>

#include "core/json/json.h"
#include "data/models/s_item.h"

// What the catalogue pickers are handed and hand back: JSON lists of
// records. An entry that is no record of the kind is passed over.
namespace PickedRecords {

template <typename Record>
std::vector<Record> of(const Json& list) {
  std::vector<Record> records;
  if (!list.is_array()) return records;
  for (const Json& entry : list) {
    if (!entry.is_object()) continue;
    try {
      records.push_back(Record::fromJson(entry));
    } catch (const std::exception&) {
      continue;
    }
  }
  return records;
}

template <typename Record>
Json json(const std::vector<Record>& records) {
  Json list = Json::array();
  for (const Record& record : records) list.push_back(record.toJson());
  return list;
}

// The rows a category or item picker hands back: a category entry carries
// its row under "category", with the rows filed under it beside.
inline std::vector<SItem> rows(const Json& chosen) {
  Json list = Json::array();
  if (chosen.is_array()) {
    for (const Json& entry : chosen) {
      const bool category = entry.is_object() && entry.contains("category") && entry["category"].is_object();
      list.push_back(category ? entry["category"] : entry);
    }
  }
  return of<SItem>(list);
}

}  // namespace PickedRecords
