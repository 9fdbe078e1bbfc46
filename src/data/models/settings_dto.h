#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

#include "core/json/json.h"

// A new settings row for the back office. The id is made when the record is.
struct CreateSettingsDto {
  CreateSettingsDto(QString keyName, QString keyValue, QString apId = QStringLiteral("0"),
                    QString wpId = QStringLiteral("0"));

  QString id;
  QString keyName;
  QString keyValue;
  QString apId;
  QString wpId;

  // "id", "key_name", "key_value", "ap_id", "wp_id", "mark_deleted" "0",
  // "dtedit" "now()", in this order.
  Json toJson() const;
};

// A change of one settings row: the value, and the ids and the deleted flag
// only when given.
struct UpdateSettingsDto {
  QString keyValue;
  std::optional<QString> apId;
  std::optional<QString> wpId;
  std::optional<bool> markDeleted;

  Json toJson() const;
};

// A lookup asked without the field it needs.
class FieldCannotBeEmpty : public std::runtime_error {
 public:
  explicit FieldCannotBeEmpty(QString field)
      : std::runtime_error("Fields cannot be empty exception"), field_(std::move(field)) {}
  const QString& field() const { return field_; }

 private:
  QString field_;
};
