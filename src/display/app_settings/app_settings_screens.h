#pragma once

#include <functional>
#include <memory>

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
