#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"

// One settings row of `c_base_config`: a key with its value for one scope
// (account: ap_id "0" and wp_id "0"; sales point: wp_id "0"; workplace).
struct CBaseConfig {
  QString id;
  QString keyName;
  QString keyValue;  // a flat value or a whole section as JSON text
  QString apId;
  QString wpId;
  QString dtedit;
  QString inputType;
  QString name;
  bool markDeleted = false;

  static constexpr const char* table = "c_base_config";

  static CBaseConfig fromJson(const Json& row);
  // Keys: id, key_name, key_value, ap_id, wp_id, input_type, name, mark_deleted, dtedit.
  Json toJsonLocal() const;
  // The row as the table routes write it: the same columns, its change time
  // among them.
  Json toJson() const { return toJsonLocal(); }
  CBaseConfig copyWith(const QString& newKeyValue) const;

  bool operator==(const CBaseConfig&) const = default;
};

struct CBaseConfigs {
  std::vector<CBaseConfig> list;
};

// A `c_base_config` row that stores a floor-plan area; every field optional,
// written as it is (absent as null).
struct ICBaseConfig {
  std::optional<QString> id;
  std::optional<QString> name;
  std::optional<QString> keyName;
  std::optional<QString> keyValue;
  std::optional<QString> dtedit;
  std::optional<QString> apId;
  std::optional<QString> wpId;
  std::optional<QString> inputType;
  std::optional<QString> markDeleted;

  static ICBaseConfig fromJson(const Json& row);
  Json toJson() const;

  bool operator==(const ICBaseConfig&) const = default;
};
