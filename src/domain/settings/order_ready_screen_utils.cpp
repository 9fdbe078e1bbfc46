/*
 * Interprets the options of the order-ready board and the length of its time window. The static
 * functions work only on the JSON or text handed to them; init is the one that reads the store,
 * passing the row through decode and showsInDrawer and keeping just the resulting flag. Malformed
 * input throws instead of silently becoming a default.
 */
#include "domain/settings/order_ready_screen_utils.h"

#include <QStringList>

#include <stdexcept>

#include "domain/usecases/settings/get_local_settings.h"

Json OrderReadyScreenUtils::getOrderReadyDefaultSettings() {
  Json options = Json::object();
  options["background_in_progress_color"] = "#FFA500";
  options["background_in_progress_box_color"] = "#f3b84c";
  options["background_done_color"] = "#355E3B";
  options["background_done_box_color"] = "#90ee90";
  options["text_to_speak"] = "Данные обновлены успешно";
  options["order_types"] = "";
  options["show_in_drawer"] = "0";
  return options;
}

// Defaults stand in only for a missing row, and they are not merged into a stored object, so a
// reader must cope with absent keys as showsInDrawer does.
Json OrderReadyScreenUtils::decode(const std::optional<QString>& stored) {
  if (!stored) return getOrderReadyDefaultSettings();
  const Json options = json::parseOrNull(*stored);
  if (!options.is_object()) throw std::runtime_error("interface.orderready does not hold a JSON object");
  return options;
}

bool OrderReadyScreenUtils::showsInDrawer(const Json& options) {
  const Json defaults = getOrderReadyDefaultSettings();
  // The key is checked first because indexing a const Json object needs an existing key.
  const Json& source = options.is_object() && options.contains("show_in_drawer") ? options : defaults;
  return json::textForm(source["show_in_drawer"]) == QLatin1String("1");
}

qint64 OrderReadyScreenUtils::windowSeconds(const Json& orderSettings) {
  const Json value = orderSettings.is_object() ? orderSettings.value("timeout_interval", Json()) : Json();
  // A missing key, a JSON null or settings that are no object all mean three hours, 10800 seconds.
  const QString text = value.is_null() ? QStringLiteral("03:00:00") : json::textForm(value);
  const QStringList parts = text.split(QLatin1Char(':'));
  if (parts.size() != 3) throw std::runtime_error("timeout_interval is not HH:mm:ss");
  qint64 seconds = 0;
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    const qint64 part = parts[i].trimmed().toLongLong(&ok);
    if (!ok || part < 0) throw std::runtime_error("timeout_interval is not HH:mm:ss");
    // Each step shifts the sum by one base-60 place: "01:30:00" goes 1, 90, 5400. Parts have no
    // upper limit, so "00:90:00" also gives 5400 and "25:00:00" gives 90000.
    seconds = seconds * 60 + part;
  }
  // A time-out of a day or more keeps that long on the board, as the
  // kitchen display keeps it: wrapping it at 24 h emptied a "24:00:00" board.
  return seconds;
}

QCoro::Task<> OrderReadyScreenUtils::init(std::shared_ptr<GetLocalSettings> settings) {
  const std::optional<CBaseConfig> row =
      co_await settings->getSettingByNameConfig(QStringLiteral("interface.orderready"));
  // If the read or decode throws, the assignment is not reached and the earlier flag stays.
  showInDrawer_ = showsInDrawer(decode(row ? std::optional<QString>(row->keyValue) : std::nullopt));
}
