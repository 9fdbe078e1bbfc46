/*
 * Stamps operation blocks and merges them into a payment's data map, and looks up a device's entry
 * in the local payment settings. The map is keyed by provider and then by operation, so several
 * operations of one payment can sit side by side.
 */
#include "hardware/terminal/payment_data.h"

#include <stdexcept>

#include "core/clock.h"
#include "domain/usecases/settings/get_local_settings.h"

QString TerminalFunctions::isoLocalNow() {
  const qint64 micros = Clock::instance().nowMicros();
  QString text = Clock::instance().now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  // Adds the three digits below the millisecond: a rest of 456 turns ".123" into ".123456", and a
  // rest of 7 is padded to "007".
  if (const qint64 rest = micros % 1000; rest != 0)
    text += QStringLiteral("%1").arg(rest, 3, 10, QLatin1Char('0'));
  return text;
}

namespace TerminalFunctions {

Json addPaymentData(TerminalData& data, const QString& providerKey, Json block) {
  const std::string operation = json::utf8(transactionTypeName(data.transactionType));
  // These three keys overwrite any of the same name in the caller's block. Without a device the id
  // is an empty text, not null.
  block["paymentDeviceId"] = json::utf8(data.paymentDevice ? data.paymentDevice->id : QString());
  block["operation"] = operation;
  block["date"] = json::utf8(TerminalFunctions::isoLocalNow());
  const std::string key = json::utf8(providerKey);
  // With nothing stored, the new map exists only in the return value; data.paymentData stays as it
  // was.
  if (!data.paymentData || !data.paymentData->is_object() || data.paymentData->empty()) {
    Json map = Json::object();
    map[key][operation] = std::move(block);
    return map;
  }
  Json& stored = *data.paymentData;
  if (!stored[key].is_object()) stored[key] = Json::object();
  stored[key][operation] = std::move(block);
  return stored;
}

QCoro::Task<std::optional<Json>> getPaymentDeviceSettings(GetLocalSettings& settings, QString deviceId) {
  const auto row = co_await settings.getSettingByNameConfig(QStringLiteral("payment.settings"));
  if (!row) co_return std::nullopt;
  const Json value = Json::parse(json::utf8(row->keyValue));
  const auto list = value.find("paymentSettings");
  if (list == value.end() || !list->is_array()) {
    throw std::invalid_argument("payment.settings has no paymentSettings list");
  }
  // Entries that are not objects are skipped, and the first one with a matching id wins.
  for (const Json& entry : *list) {
    if (entry.is_object() && json::text(entry, "payment_device_id") == deviceId) co_return entry;
  }
  co_return std::nullopt;
}

}  // namespace TerminalFunctions
