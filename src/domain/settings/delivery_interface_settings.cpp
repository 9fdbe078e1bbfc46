#include "domain/settings/delivery_interface_settings.h"

#include <optional>

std::vector<int> DeliveryInterfaceSettings::requiredFields{0, 1, 3};
std::vector<int> DeliveryInterfaceSettings::delayOfCooking{5, 10, 20, 30};
QString DeliveryInterfaceSettings::newDeliverySound = QStringLiteral("notification1");
bool DeliveryInterfaceSettings::printNewDelivery = false;
QTime DeliveryInterfaceSettings::intervalNotification(0, 0, 15);

namespace {

struct DeliveryOptionError {
  QString text;
};

// The text of `key`, nothing when it is missing or null; any other value is
// an error.
std::optional<QString> deliveryOptionText(const Json& options, const char* key) {
  const auto it = options.find(key);
  if (it == options.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw DeliveryOptionError{QStringLiteral("%1 is not a text").arg(QLatin1String(key))};
  return json::qs(it->get<std::string>());
}

int deliveryWholeNumber(const QString& piece, const char* key) {
  bool ok = false;
  const int parsed = piece.trimmed().toInt(&ok);
  if (!ok)
    throw DeliveryOptionError{
        QStringLiteral("%1: \"%2\" is not a whole number").arg(QLatin1String(key), piece)};
  return parsed;
}

// Comma-separated whole numbers; the empty text is the empty list.
void applyDeliveryList(const Json& options, const char* key, std::vector<int>& into) {
  const std::optional<QString> value = deliveryOptionText(options, key);
  if (!value) return;
  into.clear();
  if (value->isEmpty()) return;
  for (const QString& piece : value->split(QLatin1Char(','))) into.push_back(deliveryWholeNumber(piece, key));
}

}  // namespace

Json DeliveryInterfaceSettings::getDeliveryInitSettings() {
  Json row = Json::object();
  row["requiredFields"] = "0,1,3";
  row["notification_sound"] = "notification1";
  row["new_delivery_sound"] = "notification1";
  row["interval_notification"] = "00:00:15";
  row["print_new_delivery_switch"] = "0";
  row["delay_of_cooking"] = "5,10,20,30";
  return row;
}

QString DeliveryInterfaceSettings::updateSettings(const Json& options) {
  if (!options.is_object()) return QStringLiteral("interface.delivery is not an object");
  try {
    applyDeliveryList(options, "requiredFields", requiredFields);
    applyDeliveryList(options, "delay_of_cooking", delayOfCooking);
    deliveryOptionText(options, "notification_sound");
    if (const auto sound = deliveryOptionText(options, "new_delivery_sound")) newDeliverySound = *sound;
    if (const auto it = options.find("print_new_delivery_switch"); it != options.end() && !it->is_null())
      printNewDelivery = !(it->is_string() && it->get<std::string>() == "0");
    if (const auto interval = deliveryOptionText(options, "interval_notification")) {
      if (interval->size() < 7)
        throw DeliveryOptionError{QStringLiteral("interval_notification \"%1\" is too short").arg(*interval)};
      const int hours = deliveryWholeNumber(interval->mid(0, 2), "interval_notification");
      const int minutes = deliveryWholeNumber(interval->mid(3, 2), "interval_notification");
      const int seconds = deliveryWholeNumber(interval->mid(6), "interval_notification");
      // QTime refuses out-of-range parts; keep the seconds of the sum instead.
      intervalNotification = QTime(0, 0).addSecs(hours * 3600 + minutes * 60 + seconds);
    }
  } catch (const DeliveryOptionError& error) {
    return error.text;
  }
  return {};
}

int DeliveryInterfaceSettings::reminderPeriodSeconds() {
  const QTime& t = intervalNotification;
  const int seconds = t.isValid() ? t.hour() * 3600 + t.minute() * 60 + t.second() : 15;
  return seconds < 1 ? 1 : seconds;
}

void DeliveryInterfaceSettings::resetForTests() {
  requiredFields = {0, 1, 3};
  delayOfCooking = {5, 10, 20, 30};
  newDeliverySound = QStringLiteral("notification1");
  printNewDelivery = false;
  intervalNotification = QTime(0, 0, 15);
}

Json AIInterfaceSettings::getAIInitSettings() {
  Json row = Json::object();
  row["api_key"] = "";
  return row;
}
