#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <functional>
#include <memory>

#include "domain/settings/app_settings.h"

// The typed settings a provider loaded, for the views below it. Made, it
// hands its order settings to the terminal payment flow; gone, it closes its
// seven entries.
class AppSettingsScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by its AppSettingsProviderController")

 public:
  using OrderSettingsSink = std::function<void(std::shared_ptr<SettingsOrder>)>;

  // `salesPointId` and `workplaceId`: the workplace the settings were loaded
  // for, empty for this device's own.
  AppSettingsScope(std::shared_ptr<AppSettingsEntries> settings, const OrderSettingsSink& orderSettings,
                   QObject* parent = nullptr, QString salesPointId = {}, QString workplaceId = {});
  ~AppSettingsScope() override;

  const std::shared_ptr<AppSettingsEntries>& settings() const { return settings_; }
  const QString& salesPointId() const { return salesPointId_; }
  const QString& workplaceId() const { return workplaceId_; }

  // The scope of the nearest provider above `view` (its visual parents, then
  // its object parents). A view outside any scope is a programming error:
  // throws std::logic_error.
  static AppSettingsScope& of(const QObject* view);

 private:
  std::shared_ptr<AppSettingsEntries> settings_;
  QString salesPointId_;
  QString workplaceId_;
};
