#include "domain/settings/interface_settings.h"

#include <stdexcept>

#include "domain/settings/setting_access.h"

Json InterfaceSettings::defaultOrderSettings() {
  static const char* const kDefaults[][2] = {
      {"auto_print_check", "0"},
      {"merchant", "0"},
      {"customer_copy", "0"},
      {"orderout_id", ""},
      {"timeout_interval", "03:00:00"},
      {"input_decrimal_digits", "2"},
      {"tips_deduction", "0"},
      {"print_kitchen_reciept_before_pay", "0"},
      {"print_item_count", "0"},
      {"print_modifier_count", "0"},
      {"print_notes", "1"},
      {"print_notes_items", "1"},
      {"print_divider", "0"},
      {"group_seats_kitchen", "1"},
      {"group_items_kitchen", "1"},
      {"highlight_modifiers_kitchen", "0"},
      {"prefix_weight_default", "22"},
      {"prefix_piece_default", "21"},
      {"barcode_parse_by_plu", "0"},
      {"root_items_category", "0"},
      {"tovel_menu_categories_grid", "0"},
      {"group_items", "1"},
      {"print_zero_modifiers", "1"},
      {"requiredFields", "0,1,2"},
      {"menu_columns_number", "2"},
      {"show_quick_order_options", "0"},
  };
  Json section = Json::object();
  for (const auto& [key, value] : kDefaults) section[key] = value;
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
