#pragma once

#include <functional>
#include <memory>

#include "domain/settings/app_settings_in_view.h"

class SettingsRepository;
struct SettingsOrder;

// What every AppSettingsProvider of the screens loads from.
struct AppSettingsScreenServices {
  // The application's layered settings store; null while there is none.
  std::function<std::shared_ptr<SettingsRepository>()> repository;
  // Takes the order settings of the scope made last (the payment flow's).
  std::function<void(std::shared_ptr<SettingsOrder>)> orderSettings;
};

void registerAppSettingsScreens(AppSettingsScreenServices services);

// The settings of the AppSettingsProvider nearest above `view`, for the
// screens of other features that edit them.
std::optional<AppSettingsInView> appSettingsInView(const QObject* view);
