#include "display/app_settings/app_settings_screens.h"

#include "display/app_settings/app_settings_provider_controller.h"

void registerAppSettingsScreens(AppSettingsScreenServices services) {
  AppSettingsProviderController::Services provider;
  provider.repository = std::move(services.repository);
  provider.orderSettings = std::move(services.orderSettings);
  AppSettingsProviderController::install(std::move(provider));
}
