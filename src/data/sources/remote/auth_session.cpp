#include "data/sources/remote/auth_session.h"

#include <stdexcept>

namespace {

[[noreturn]] void readError(const char* key) {
  throw std::runtime_error(std::string("Invalid value for \"") + key + "\": expected a text");
}

QString requiredText(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) readError(key);
  return json::qs(it->get<std::string>());
}

std::optional<QString> optionalTextAuthSession(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) readError(key);
  return json::qs(it->get<std::string>());
}

std::vector<UserAccessListDto::Entry> entries(const Json& json, const char* key) {
  const auto list = json.find(key);
  if (list == json.end() || !list->is_array()) {
    throw std::runtime_error(std::string("Invalid value for \"") + key + "\": expected a list");
  }
  std::vector<UserAccessListDto::Entry> result;
  for (const Json& entry : *list) {
    if (!entry.is_object()) throw std::runtime_error(std::string("Invalid entry in \"") + key + "\"");
    result.push_back({requiredText(entry, "hash"), requiredText(entry, "name"), requiredText(entry, "username")});
  }
  return result;
}

}  // namespace

AuthSessionDto AuthSessionDto::fromJson(const Json& json) {
  if (!json.is_object()) throw std::runtime_error("Invalid AuthSessionDto: not an object");
  AuthSessionDto dto;
  dto.token = requiredText(json, "token");
  dto.accid = optionalTextAuthSession(json, "accid");
  dto.wpid = optionalTextAuthSession(json, "wpid");
  dto.apid = optionalTextAuthSession(json, "apid");
  dto.employeeid = optionalTextAuthSession(json, "employeeid");
  return dto;
}

Json AuthSessionDto::toJson() const {
  auto text = [](const std::optional<QString>& value) { return value ? Json(json::utf8(*value)) : Json(); };
  Json json = Json::object();
  json["token"] = json::utf8(token);
  json["accid"] = text(accid);
  json["wpid"] = text(wpid);
  json["apid"] = text(apid);
  json["employeeid"] = text(employeeid);
  return json;
}

UserAccessListDto UserAccessListDto::fromJson(const Json& json) {
  if (!json.is_object()) throw std::runtime_error("Invalid access list: not an object");
  UserAccessListDto dto;
  dto.account = entries(json, "account");
  dto.partner = entries(json, "partner");
  return dto;
}

QString toString(const VelmarUser& user) {
  if (const auto* merchant = std::get_if<VelmarUserMerchant>(&user)) {
    return QStringLiteral("VelmarUser$Merchant(id: ") + QString::number(merchant->accountId) +
           QStringLiteral(", name: ") + merchant->name + QStringLiteral(", username: ") + merchant->username +
           QLatin1Char(')');
  }
  const bool partner = std::holds_alternative<VelmarUserPartner>(user);
  const QString& name = partner ? std::get<VelmarUserPartner>(user).name : std::get<VelmarUserAccount>(user).name;
  const QString& username =
      partner ? std::get<VelmarUserPartner>(user).username : std::get<VelmarUserAccount>(user).username;
  return (partner ? QStringLiteral("VelmarUser$Partner(name: ") : QStringLiteral("VelmarUser$Account(name: ")) + name +
         QStringLiteral(", username: ") + username + QStringLiteral(", hash: ***)");
}
