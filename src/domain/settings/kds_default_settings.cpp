#include "domain/settings/kds_default_settings.h"

Json kdsDefaultSettings() {
  Json s = Json::object();
  s["first_color"] = "#DCE775";
  s["first_interval"] = "00:01:00";
  s["second_color"] = "#FFD54F";
  s["second_interval"] = "00:05:00";
  s["new_order_sound"] = "notification1";
  s["third_color"] = "#4DD0E1";
  s["third_interval"] = "00:10:00";
  s["fourth_color"] = "#7986CB";
  s["fourth_interval"] = "00:20:00";
  s["fifth_color"] = "#F06292";
  s["order_types"] = "";
  s["subdivision_types"] = "";
  s["is_cooking_switch"] = "1";
  s["is_ready_switch"] = "1";
  s["is_send_sms"] = "0";
  s["sms_text"] = "Order #{d_order.idout} is ready. Pick it up!";
  s["is_play_sound"] = "1";
  s["send_notification"] = "1";
  return s;
}
