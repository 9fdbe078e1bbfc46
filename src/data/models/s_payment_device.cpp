/*
 * Reads and writes payment devices and translates between the stored names of models and providers
 * and their enums. Reading keeps the names as plain text, so an unknown name survives a read and a
 * save; the lookups return nothing for it.
 */
#include "data/models/s_payment_device.h"

#include <array>
#include <stdexcept>

namespace {

// Indexed by the enum's value, so the order must match AppTerminalType: pax is 3 in both. A new
// model needs an entry in each and a larger array size.
constexpr std::array<const char*, 6> terminalTypeNames = {"none", "ingenico", "winPDC", "pax", "dejavoo", "m6Plus"};

// Only a null QString, one never given a value, takes the fallback. Text that is empty but not
// null is written as it is.
Json orText(const QString& value, const char* fallback) {
  return json::utf8(value.isNull() ? QString::fromLatin1(fallback) : value);
}

}  // namespace

QString terminalTypeName(AppTerminalType type) {
  return QString::fromLatin1(terminalTypeNames[static_cast<std::size_t>(type)]);
}

std::optional<AppTerminalType> terminalTypeByName(const QString& name) {
  for (std::size_t i = 0; i < terminalTypeNames.size(); ++i)
    if (name == QLatin1String(terminalTypeNames[i])) return static_cast<AppTerminalType>(i);
  return std::nullopt;
}

std::optional<AppTerminalTypeProvider> terminalProviderByName(const QString& name) {
  // Relies on the providers being numbered from 0 without gaps up to the count.
  for (int i = 0; i < terminalProviderCount(); ++i) {
    const auto provider = static_cast<AppTerminalTypeProvider>(i);
    if (name == providerKey(provider)) return provider;
  }
  return std::nullopt;
}

// The provider field stays unset here; resolveProvider must be called after reading before it can
// be used.
SPaymentDevice SPaymentDevice::fromJson(const Json& row) {
  SPaymentDevice d;
  d.id = json::text(row, "id");
  d.guid = json::text(row, "guid");
  d.idout = json::text(row, "idout");
  d.idlink = json::text(row, "idlink");
  d.parentid = json::text(row, "parentid");
  d.isgroup = json::text(row, "isgroup");
  d.name = json::text(row, "name");
  d.ip = json::text(row, "ip");
  d.mac = json::text(row, "mac");
  d.typeProvider = json::text(row, "type_provider");
  d.typeOfPaymentDevice = json::text(row, "type_of_payment_device");
  d.port = json::text(row, "port");
  const auto extra = json::optText(row, "extra");
  // A missing, NULL or empty extra leaves the field absent. The type is checked on the raw cell
  // because optText hands over text, which no longer shows whether the cell held a string.
  if (extra && !extra->isEmpty()) {
    if (!row["extra"].is_string()) throw std::invalid_argument("extra is not text");
    d.extra = extra;
  }
  d.dtedit = json::optText(row, "dtedit");
  d.markDeleted = json::text(row, "mark_deleted");
  return d;
}

Json SPaymentDevice::toJson() const {
  Json j = Json::object();
  j["id"] = json::utf8(id);
  j["guid"] = orText(guid, "");
  j["idout"] = orText(idout, "");
  j["idlink"] = orText(idlink, "");
  j["parentid"] = orText(parentid, "");
  j["isgroup"] = orText(isgroup, "");
  j["name"] = json::utf8(name);
  j["ip"] = json::utf8(ip);
  j["mac"] = json::utf8(mac);
  j["type_provider"] = json::utf8(typeProvider);
  j["type_of_payment_device"] = json::utf8(typeOfPaymentDevice);
  j["port"] = json::utf8(port);
  // An absent extra is written as empty text, so saving such a record clears the column, whereas
  // an absent dtedit is left out.
  j["extra"] = json::utf8(extra.value_or(QString()));
  if (dtedit) j["dtedit"] = json::utf8(*dtedit);
  j["mark_deleted"] = orText(markDeleted, "0");
  return j;
}
