/*
 * Keeps a constant tree of key texts and resolves dotted paths in it. The tree is built on the
 * first request and shared by all later lookups. A lookup walks down one object level per path
 * part and gives a text only if it ends exactly on a leaf; every other outcome is the same
 * "undefined" text, so callers get no exception for a wrong path.
 */
#include "core/layout/ui_test_keys.h"

#include <QStringList>

namespace UiTestKeys {

namespace {

// A nested brace list becomes a JSON object when each of its items is a pair that starts with a
// text; otherwise it becomes an array, which getKey cannot descend into. Keep that shape when
// adding entries.
Json buildKeyMap() {
  Json keys = Json::object();
  keys["local_server"] = {{"ip_field", "field_to_ip_address"}, {"settigns", "settings_button"}};
  keys["price_checker"] = {{"done", "done_button"}};
  keys["login"] = {
      {"button", "login_button"}, {"login_field", "login_field"}, {"password_field", "password_field"}};
  keys["work_place"] = {{"scroll", "select_workplace_scroll"}, {"button", "select_workplace_button"}};
  keys["pin_pad"] = {
      {"button", "pin_log_in"}, {"alert", "custom_snack_bar_error_alert"}, {"eye", "pin_icon"}};
  keys["table_service"] = {{"tap_bar", "tap_bar_item"},
                           {"to_go", "to_go_button"},
                           {"quick_order", "quick_order_bitton"},
                           {"order_list", "order_list_button"},
                           {"exit", "exit_button"}};
  // Key texts are not unique across groups: "order_list_button" and "exit_button" also stand under
  // table_service, so only the path tells them apart.
  keys["drawer"] = {{"table_service", "table_service_button"},
                    {"quick_order", "quick_order_button"},
                    {"devlivery", "devlivery_button"},
                    {"kitchen_display", "kitchen_display_button"},
                    {"clock_time", "clock_time_button"},
                    {"order_list", "order_list_button"},
                    {"reports", "reports_button"},
                    {"order_ready", "order_ready_button"},
                    {"price_checker", "price_checker"},
                    {"settings", "settings"},
                    {"exit", "exit_button"}};
  // The inner groups are built first and then nested, which puts the field at
  // keys.settings.appearamce.order.cash_discount_dialog.cash_discount_field.
  Json cashDiscount = {{"cash_discount_field", "appearance_order_cash_discount_field"},
                       {"increase_percent_field", "appearance_order_increase_percent_field"}};
  Json appearanceOrder = {{"list_view", "appearance_order_list_view_key"},
                          {"cash_discount_dialog", cashDiscount}};
  keys["settings"] = {{"back", "back_button"},
                      {"test_printer", "test_printer"},
                      {"printer_name", "printer_name_field"},
                      {"appearamce", {{"order", appearanceOrder}}}};
  Json order = {{"save", "save_order"},
                {"total_price", "total_price_text"},
                {"add_client", "add_client_button"},
                {"out_of_stock", "out_of_stock"},
                {"home_clear", "head_to_home"},
                {"add_order", "add_order_button"}};
  order["checkout"] = {{"number", "key_number"}, {"total", "total_sum"}};
  order["order_item"] = {{"discount_button", "discount_button"},
                         {"remove_discount_button", "remove_discount_button"},
                         {"discount", {{"field", "discount_field"}, {"change_type", "change_type_button"}}}};
  order["stop_list"] = {{"scroll", "scroll_key"}, {"set_quantiti", "sq"}, {"out_of_stock", "oos"},
                        {"in_stock", "is"},       {"quantity", "qf"},     {"button", "next_button"}};
  // This is a leaf beside the custom_dish group, so the button and the fields need separate names
  // at this level.
  order["custom_dish_button"] = "cdib";
  order["custom_dish"] = {{"add", "add"},
                          {"name", "name_field"},
                          {"catalog", "catalog_drop_down"},
                          {"catalog_item", "catalog_item_to_select"}};
  // The name options is a text here and its entries live under options_alert:
  // keys.order.options_alert.note gives "options_note", while keys.order.options.note gives
  // "undefined".
  order["options"] = "order_options_button";
  order["to_add_client"] = "to_add_client_button";
  order["options_alert"] = {{"note_alert", {{"text_field", "note_alert_text_field"}}},
                            {"note", "options_note"},
                            {"discount", "options_discount"},
                            {"custom_items", "options_custom_items"},
                            {"split", "options_split"},
                            {"void_all", "options_void_all"},
                            {"move", "options_move"},
                            {"change_table", "options_change_table"},
                            {"change_employee", "options_change_employee"},
                            {"change_order_type", "options_change_order_type"},
                            {"tax_exempt", "options_tax_exempt"},
                            {"auto_gratuity", "options_auto_gratuity"},
                            {"log_operations", "options_log_operations"}};
  // The assignment copies the group, so entries added to the local order after this line would not
  // reach the map.
  keys["order"] = order;
  keys["quenda"] = {{"pin_pad", {{"button", "quenda_pin_pad_ok"}}}};
  Json map = Json::object();
  map["keys"] = keys;
  return map;
}

}  // namespace

const Json& keyMap() {
  static const Json map = buildKeyMap();
  return map;
}

// For "keys.login.button" the walk goes from the root to keys, to login and to "login_button".
// Without the leading "keys" the first step already fails, and "keys.login" ends on an object, so
// both give "undefined".
QString getKey(const QString& path) {
  const QString undefined = QStringLiteral("undefined");
  const Json* current = &keyMap();
  for (const QString& part : path.split(QLatin1Char('.'))) {
    // A path that continues past a leaf, such as "keys.login.button.x", stops here because the
    // current value is a text.
    if (!current->is_object()) return undefined;
    // The match is exact, including case and spelling. Using find leaves the shared constant map
    // untouched when a part is missing.
    auto it = current->find(json::utf8(part));
    if (it == current->end()) return undefined;
    // The pointer refers into the static map, so it stays valid through the walk and no subtree is
    // copied.
    current = &*it;
  }
  if (!current->is_string()) return undefined;
  return json::qs(current->get<std::string>());
}

QString testCatalog() {
  return QStringLiteral("ТОВАР ДЛЯ ТЕСТА");
}

}  // namespace UiTestKeys
