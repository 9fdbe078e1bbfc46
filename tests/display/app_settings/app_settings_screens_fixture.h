#pragma once

#include <QTimer>

#include <memory>
#include <utility>

#include "core/async/next_emission.h"
#include "data/repositories/settings_repository.h"
#include "display/app_settings/app_settings_provider_controller.h"

// The store, with every lookup held until the gate opens.
class GatedSettingsRepository : public SettingsRepository {
 public:
  explicit GatedSettingsRepository(std::shared_ptr<SettingsRepository> inner) : inner_(std::move(inner)) {
    gate_.setSingleShot(true);
  }

  // Lets every held lookup and all later ones through.
  void open() {
    isOpen_ = true;
    gate_.start(0);
  }

  QCoro::Task<std::optional<CBaseConfig>> getSettingByKeyName(QString keyName, std::optional<QString> apId,
                                                              std::optional<QString> wpId) override {
    if (!isOpen_) co_await nextEmission(&gate_, &QTimer::timeout);
    co_return co_await inner_->getSettingByKeyName(std::move(keyName), std::move(apId), std::move(wpId));
  }
  QCoro::Task<CBaseConfig> getSettingById(QString id) override { return inner_->getSettingById(std::move(id)); }
  QCoro::Task<CBaseConfig> createSetting(CreateSettingsDto dto) override {
    return inner_->createSetting(std::move(dto));
  }
  QCoro::Task<CBaseConfig> updateSettings(QString id, UpdateSettingsDto dto) override {
    return inner_->updateSettings(std::move(id), std::move(dto));
  }
  QCoro::Task<CBaseConfig> changeSettingsLevel(QString id, QString keyName, SettingsLevel level) override {
    return inner_->changeSettingsLevel(std::move(id), std::move(keyName), std::move(level));
  }
  std::unique_ptr<SettingsKeyWatch> watch(QString keyName) override { return inner_->watch(std::move(keyName)); }

 private:
  std::shared_ptr<SettingsRepository> inner_;
  QTimer gate_;
  bool isOpen_ = false;
};

// What the providers a screen's QML makes load from while it lives: the
// store `repository` gives (none: the load fails), each new scope's order
// settings handed to `handed`.
class InstalledAppSettings {
 public:
  InstalledAppSettings(std::function<std::shared_ptr<SettingsRepository>()> repository,
                       AppSettingsScope::OrderSettingsSink handed) {
    AppSettingsProviderController::install({std::move(repository), std::move(handed)});
  }
  ~InstalledAppSettings() { AppSettingsProviderController::install({}); }
  InstalledAppSettings(const InstalledAppSettings&) = delete;
  InstalledAppSettings& operator=(const InstalledAppSettings&) = delete;
};
