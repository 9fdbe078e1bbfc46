/*
 * Maps settings rows between JSON and two record forms that share the same column names.
 * CBaseConfig holds plain texts and a real deletion flag, while ICBaseConfig keeps each field
 * optional and writes an unset one as null.
 */
#include "data/models/c_base_config.h"

using json::optText;
using json::text;
using json::utf8;

CBaseConfig CBaseConfig::fromJson(const Json& row) {
  CBaseConfig c;
  c.id = text(row, "id");
  c.keyName = text(row, "key_name");
  c.keyValue = text(row, "key_value");
  c.apId = text(row, "ap_id");
  c.wpId = text(row, "wp_id");
  c.dtedit = text(row, "dtedit");
  c.inputType = text(row, "input_type");
  c.name = text(row, "name");
  // Only the text "1" counts as deleted. Another value, such as "2", reads as false and is written
  // back by toJsonLocal as "0".
  c.markDeleted = text(row, "mark_deleted") == QLatin1String("1");
  return c;
}

Json CBaseConfig::toJsonLocal() const {
  Json j = Json::object();
  j["id"] = utf8(id);
  j["key_name"] = utf8(keyName);
  j["key_value"] = utf8(keyValue);
  j["ap_id"] = utf8(apId);
  j["wp_id"] = utf8(wpId);
  j["input_type"] = utf8(inputType);
  j["name"] = utf8(name);
  j["mark_deleted"] = markDeleted ? "1" : "0";
  j["dtedit"] = utf8(dtedit);
  return j;
}

// Every other field carries over, including id and dtedit, so the copy still shows the old change
// time.
CBaseConfig CBaseConfig::copyWith(const QString& newKeyValue) const {
  CBaseConfig copy = *this;
  copy.keyValue = newKeyValue;
  return copy;
}

ICBaseConfig ICBaseConfig::fromJson(const Json& row) {
  ICBaseConfig c;
  c.id = optText(row, "id");
  c.name = optText(row, "name");
  c.keyName = optText(row, "key_name");
  c.keyValue = optText(row, "key_value");
  c.dtedit = optText(row, "dtedit");
  c.apId = optText(row, "ap_id");
  c.wpId = optText(row, "wp_id");
  c.inputType = optText(row, "input_type");
  // Stays a text here instead of a flag, so toJson writes back what the field holds without
  // reducing it to "0" or "1".
  c.markDeleted = optText(row, "mark_deleted");
  return c;
}

Json ICBaseConfig::toJson() const {
  auto put = [](Json& j, const char* key, const std::optional<QString>& v) {
    // An unset field is stored as an explicit null, which keeps its key in the object.
    j[key] = v ? Json(utf8(*v)) : Json();
  };
  Json j = Json::object();
  put(j, "id", id);
  put(j, "name", name);
  put(j, "key_name", keyName);
  put(j, "key_value", keyValue);
  put(j, "dtedit", dtedit);
  put(j, "ap_id", apId);
  put(j, "wp_id", wpId);
  put(j, "input_type", inputType);
  put(j, "mark_deleted", markDeleted);
  return j;
}
