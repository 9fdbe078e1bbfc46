#include "data/models/settings_dto.h"

#include "core/utils/old_utils.h"

CreateSettingsDto::CreateSettingsDto(QString keyName, QString keyValue, QString apId, QString wpId)
    : id(OldUtils::getUniqueID()),
      keyName(std::move(keyName)),
      keyValue(std::move(keyValue)),
      apId(std::move(apId)),
      wpId(std::move(wpId)) {}

Json CreateSettingsDto::toJson() const {
  Json row = Json::object();
  row["id"] = json::utf8(id);
  row["key_name"] = json::utf8(keyName);
  row["key_value"] = json::utf8(keyValue);
  row["ap_id"] = json::utf8(apId);
  row["wp_id"] = json::utf8(wpId);
  row["mark_deleted"] = "0";
  row["dtedit"] = "now()";
  return row;
}

Json UpdateSettingsDto::toJson() const {
  Json row = Json::object();
  row["key_value"] = json::utf8(keyValue);
  if (apId) row["ap_id"] = json::utf8(*apId);
  if (wpId) row["wp_id"] = json::utf8(*wpId);
  if (markDeleted) row["mark_deleted"] = *markDeleted ? "1" : "0";
  row["dtedit"] = "now()";
  return row;
}
