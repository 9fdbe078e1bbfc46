#include "data/sources/socket/mes_socket.h"

#include <stdexcept>
#include <utility>

Json MesSocket::toJson() const & {
  return MesSocket(*this).toJson();
}

Json MesSocket::toJson() && {
  Json map = Json::object();
  map["accid"] = json::utf8(accid);
  map["apid"] = json::utf8(apid);
  map["wpid"] = json::utf8(wpid);
  map["employeeid"] = json::utf8(employeeid);
  map["data"] = std::move(data);
  map["details"] = std::move(details);
  map["status"] = json::utf8(status);
  return map;
}

MesSocket MesSocket::fromJson(const Json& map) {
  if (!map.is_object()) throw std::invalid_argument("A socket message must be an object");
  const auto data = map.find("data");
  if (data == map.end() || !data->is_array()) throw std::invalid_argument("A socket message without a data list");
  MesSocket message;
  message.accid = json::text(map, "accid");
  message.apid = json::text(map, "apid");
  message.wpid = json::text(map, "wpid");
  message.employeeid = json::text(map, "employeeid");
  message.data = *data;
  message.details = map.contains("details") ? map["details"] : Json();
  message.status = json::text(map, "status");
  return message;
}

QStringList MesSocket::dataTexts() const {
  QStringList texts;
  for (const Json& item : data) texts << json::textForm(item);
  return texts;
}

bool MesSocket::holds(const QString& item) const { return dataTexts().contains(item); }
