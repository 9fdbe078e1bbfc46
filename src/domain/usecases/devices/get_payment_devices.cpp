#include "domain/usecases/devices/get_payment_devices.h"

#include <stdexcept>

#include "data/repositories/devices_repository.h"
#include "domain/usecases/settings/get_local_settings.h"

namespace {

QString idText(const Json& entry, const char* key) {
  const Json& v = entry[key];
  if (!v.is_string()) throw std::invalid_argument(std::string(key) + " is not text");
  return json::qs(v.get<std::string>());
}

Json entriesOf(const QString& value) {
  const Json parsed = Json::parse(json::utf8(value));
  const Json& entries = parsed.at("paymentSettings");
  if (!entries.is_array()) throw std::invalid_argument("paymentSettings is not a list");
  for (const Json& e : entries)
    if (!e.is_object()) throw std::invalid_argument("paymentSettings entry is not an object");
  return entries;
}

QCoro::Task<SPaymentDevices> liveDevices(DevicesRepository& repository) {
  const Rows rows = co_await repository.getLocalTable(QString::fromLatin1(SPaymentDevice::table));
  SPaymentDevices out;
  for (const Row& row : rows) out.list.push_back(SPaymentDevice::fromJson(row));
  co_return out;
}

}  // namespace

GetLocalPaymentDevices::GetLocalPaymentDevices(std::shared_ptr<DevicesRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<SPaymentDevices> GetLocalPaymentDevices::handle() { co_return co_await liveDevices(*repository_); }

QCoro::Task<std::optional<SPaymentDevice>> GetLocalPaymentDevices::getById(QString id) {
  co_return co_await repository_->getPaymentDeviceById(std::move(id));
}

GetPaymentDevices::GetPaymentDevices(std::shared_ptr<DevicesRepository> repository, std::shared_ptr<GetLocalSettings> settings)
    : repository_(std::move(repository)), settings_(std::move(settings)) {}

QCoro::Task<SPaymentDevices> GetPaymentDevices::getLocalDevices() { co_return co_await liveDevices(*repository_); }

QCoro::Task<std::optional<Json>> GetPaymentDevices::paymentEntries() {
  const auto row = co_await settings_->getSettingByNameConfig(QStringLiteral("payment.settings"));
  if (!row) co_return std::nullopt;
  co_return entriesOf(row->keyValue);
}

QCoro::Task<std::optional<SPaymentDevices>> GetPaymentDevices::getDeviceByPriceTypeId(QString priceTypeId) {
  const auto row = co_await settings_->getSettingByNameConfig(QStringLiteral("payment.settings"));
  if (priceTypeId.isEmpty()) throw std::runtime_error("priceTypeId is empty");
  if (!row) co_return std::nullopt;
  const Json entries = entriesOf(row->keyValue);
  const Json wanted = json::utf8(priceTypeId);
  SPaymentDevices out;
  for (const Json& entry : entries) {
    if (!entry.contains("type_of_payment_id") || entry["type_of_payment_id"] != wanted) continue;
    auto device = co_await repository_->getPaymentDeviceById(idText(entry, "payment_device_id"));
    if (!device) continue;
    device->resolveProvider();
    out.list.push_back(std::move(*device));
  }
  if (out.list.empty()) co_return std::nullopt;
  co_return out;
}

QCoro::Task<std::optional<SPaymentDevices>> GetPaymentDevices::getDefaultDevices() {
  const auto entries = co_await paymentEntries();
  if (!entries) co_return std::nullopt;
  SPaymentDevices out;
  for (const Json& entry : *entries) {
    if (!entry.contains("payment_device_id") || !entry.contains("type_of_payment_id")) continue;
    auto device = co_await repository_->getPaymentDeviceById(idText(entry, "payment_device_id"));
    if (!device) continue;
    if (json::textForm(entry["type_of_payment_id"]).isEmpty()) continue;
    if (device->typeProvider == QLatin1String("noDevice")) continue;
    device->resolveProvider();
    out.list.push_back(std::move(*device));
  }
  if (out.list.empty()) co_return std::nullopt;
  co_return out;
}

QCoro::Task<std::optional<SPaymentDevice>> GetPaymentDevices::getDefaultDeviceById(QString id) {
  const auto devices = co_await getDefaultDevices();
  if (!devices) co_return std::nullopt;
  for (const SPaymentDevice& d : devices->list)
    if (d.id == id) co_return d;
  co_return std::nullopt;
}

QCoro::Task<std::optional<SPaymentDevice>> GetPaymentDevices::getDeviceById(QString id) {
  auto device = co_await repository_->getPaymentDeviceById(std::move(id));
  if (device) device->resolveProvider();
  co_return device;
}

bool GetPaymentDevices::settingsUseDevice(const QString& settingsValue, const QString& deviceId) {
  if (deviceId.isEmpty()) return false;
  const Json parsed = json::parseOrNull(settingsValue);
  if (!parsed.is_object() || !parsed.contains("paymentSettings") || !parsed["paymentSettings"].is_array()) return false;
  for (const Json& entry : parsed["paymentSettings"]) {
    if (entry.is_object() && entry.contains("payment_device_id") &&
        json::textForm(entry["payment_device_id"]) == deviceId)
      return true;
  }
  return false;
}

QStringList GetPaymentDevices::workplaceNamesUsing(const Json& rows, const QString& deviceId) {
  if (!rows.is_array()) throw std::invalid_argument("The workplaces reply is not a list of rows");
  QStringList names;
  for (const Json& row : rows) {
    if (!row.is_object()) throw std::invalid_argument("The workplaces reply is not a list of rows");
    const Json value = row.value("key_value", Json());
    if (!value.is_string() || !settingsUseDevice(json::qs(value.get<std::string>()), deviceId)) continue;
    const Json name = row.value("name", Json());
    names << (name.is_null() ? QString() : json::textForm(name));
  }
  return names;
}

QCoro::Task<QStringList> GetPaymentDevices::getWorkplaceNameByPaymentDeviceId(QString id) {
  const auto reply = co_await repository_->getPaymentSettingsMentioning(id);
  if (!reply) co_return QStringList();
  co_return workplaceNamesUsing(*reply, id);
}
