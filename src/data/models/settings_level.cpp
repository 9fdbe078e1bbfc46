#include "data/models/settings_level.h"

#include <stdexcept>

namespace {

const QString kSettingsLevelAll = QStringLiteral("0");

}  // namespace

int settingsLevelIndex(SettingsLevelType type) {
  switch (type) {
    case SettingsLevelType::account: return 1;
    case SettingsLevelType::salesPoint: return 2;
    case SettingsLevelType::workplace: return 3;
  }
  return 1;
}

QString settingsLevelTypeName(SettingsLevelType type) {
  switch (type) {
    case SettingsLevelType::account: return QStringLiteral("account");
    case SettingsLevelType::salesPoint: return QStringLiteral("salesPoint");
    case SettingsLevelType::workplace: return QStringLiteral("workplace");
  }
  return QStringLiteral("account");
}

SettingsLevel SettingsLevel::account() { return {SettingsLevelType::account, kSettingsLevelAll, kSettingsLevelAll}; }

SettingsLevel SettingsLevel::salesPoint(QString apId) {
  return {SettingsLevelType::salesPoint, std::move(apId), kSettingsLevelAll};
}

SettingsLevel SettingsLevel::workplace(QString apId, QString wpId) {
  return {SettingsLevelType::workplace, std::move(apId), std::move(wpId)};
}

SettingsLevel SettingsLevel::fromData(const QString& apId, const QString& wpId) {
  const bool allPoints = apId == kSettingsLevelAll;
  const bool allPlaces = wpId == kSettingsLevelAll;
  if (allPoints && allPlaces) return account();
  if (allPlaces) return salesPoint(apId);
  if (!allPoints) return workplace(apId, wpId);
  throw std::invalid_argument(
      QStringLiteral("Invalid SettingsLevel: apid=%1, wpid=%2").arg(apId, wpId).toStdString());
}

SettingsLevel SettingsLevel::fromLevel(SettingsLevelType type, const QString& apId, const QString& wpId) {
  switch (type) {
    case SettingsLevelType::account: return account();
    case SettingsLevelType::salesPoint: return salesPoint(apId);
    case SettingsLevelType::workplace: return workplace(apId, wpId);
  }
  return account();
}

QString SettingsLevel::toString() const {
  static const char* const names[] = {"Account", "SalesPoint", "Workplace"};
  return QStringLiteral("SettingsLevel$%1(wpId: %2, apId: %3)")
      .arg(QLatin1String(names[settingsLevelIndex(type_) - 1]), wpId_, apId_);
}
