#include "app/registry/settings_back_office.h"

#include "app/registry/register_setting_holders.h"
#include "app/registry/service_registry.h"
#include "core/utils/employee_utils.h"
#include "domain/settings/settings_info.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/sync/sync_table.h"

namespace SettingsBackOffice {

namespace {

Json changed(const CBaseConfig& config) {
  Json row = Json::object();
  row["key_name"] = json::utf8(config.keyName);
  row["key_value"] = json::utf8(config.keyValue);
  return row;
}

QCoro::Task<> createSetting(QString key, QString value) {
  co_await sl<ScopedSettingWrite>()->handle(std::move(key), std::move(value));
}

QCoro::Task<> updateSetting(CBaseConfig config) {
  co_await sl<SettingRowChange>()->handle(changed(config), config.id);
}

QCoro::Task<> pullBaseConfig() {
  co_await sl<SyncTable>()->handle(QStringLiteral("c_base_config"));
}

}  // namespace

SettingAccess::BackOffice real() {
  SettingAccess::BackOffice services;
  services.createSetting = [](QString key, QString value) {
    return createSetting(std::move(key), std::move(value));
  };
  services.updateSetting = [](CBaseConfig row) { return updateSetting(std::move(row)); };
  services.pullBaseConfig = []() { return pullBaseConfig(); };
  return services;
}

void install() {
  SettingAccess::installBackOffice(real());
}

SettingsPulledHooks pulledHooks() {
  SettingsPulledHooks hooks;
  hooks.settingsInfo = []() { return SettingsInfo::init(settingHolders()); };
  hooks.employeeToReload = []() -> std::optional<QString> {
    const EmployeeUtils& employees = EmployeeUtils::instance();
    if (employees.employeeId() && employees.employee().is_null()) return employees.employeeId();
    return std::nullopt;
  };
  return hooks;
}

}  // namespace SettingsBackOffice
