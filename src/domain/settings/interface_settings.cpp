#include "domain/settings/interface_settings.h"

#include <stdexcept>

#include "domain/settings/setting_access.h"

InterfaceSettings& InterfaceSettings::instance() {
  static InterfaceSettings settings;
  return settings;
}

Json InterfaceSettings::defaultOrderSettings() {
  Json section = Json::object();
  section["input_decrimal_digits"] = "2";
  section["menu_columns_number"] = "2";
  section["requiredFields"] = "0,1,2";
  section["print_kitchen_reciept_before_pay"] = "0";
  section["group_items"] = "1";
  section["show_quick_order_options"] = "0";
  section["tovel_menu_categories_grid"] = "0";
  return section;
}

Json InterfaceSettings::decodeSection(const QString& value, const char* key) {
  const Json decoded = json::parseOrNull(value);
  if (!decoded.is_object()) throw std::runtime_error(std::string(key) + " does not hold a JSON object");
  return decoded;
}

QCoro::Task<> InterfaceSettings::init() {
  const auto row = co_await SettingAccess::workplace(QStringLiteral("interface.order"));
  settings_ = row ? decodeSection(row->keyValue, "interface.order") : defaultOrderSettings();
  loaded_ = true;
  if (onLoaded_) onLoaded_();
}

void InterfaceSettings::resetForTests() {
  loaded_ = false;
  settings_ = defaultOrderSettings();
}
