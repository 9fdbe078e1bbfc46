#pragma once

#include <QString>

// The level a settings row of `c_base_config` holds its key for, and the
// level an operator picks in a row's level menu. A larger levelIndex is a
// more specific level.
enum class SettingsLevelType { account, salesPoint, workplace };

int settingsLevelIndex(SettingsLevelType type);
// For logs: "account", "salesPoint", "workplace".
QString settingsLevelTypeName(SettingsLevelType type);

// The level of one row: the account ("0"/"0"), one sales point (workplace
// "0") or one workplace of a sales point.
class SettingsLevel {
 public:
  static SettingsLevel account();
  static SettingsLevel salesPoint(QString apId);
  static SettingsLevel workplace(QString apId, QString wpId);

  // From a row's ids; a workplace without its sales point throws
  // std::invalid_argument "Invalid SettingsLevel: apid=<ap>, wpid=<wp>".
  static SettingsLevel fromData(const QString& apId, const QString& wpId);
  // The level of `type` for the workplace (apId, wpId) that a screen edits.
  static SettingsLevel fromLevel(SettingsLevelType type, const QString& apId, const QString& wpId);

  SettingsLevelType type() const { return type_; }
  int levelIndex() const { return settingsLevelIndex(type_); }
  const QString& apId() const { return apId_; }
  const QString& wpId() const { return wpId_; }
  // "SettingsLevel$Workplace(wpId: 12, apId: 7)".
  QString toString() const;

  bool operator==(const SettingsLevel&) const = default;

 private:
  SettingsLevel(SettingsLevelType type, QString apId, QString wpId)
      : type_(type), apId_(std::move(apId)), wpId_(std::move(wpId)) {}

  SettingsLevelType type_;
  QString apId_;
  QString wpId_;
};
