#include "data/models/s_device_data.h"

SDeviceData SDeviceData::fromMap(const Json& map) {
  SDeviceData d;
  d.id = json::text(map, "id");
  d.dt = json::text(map, "dt");
  d.deviceId = json::text(map, "deviceId");
  d.typeData = json::text(map, "typeData");
  d.data = json::text(map, "data");
  return d;
}

Json SDeviceData::toMap() const {
  Json j = Json::object();
  j["id"] = json::utf8(id);
  j["dt"] = json::utf8(dt);
  j["deviceId"] = json::utf8(deviceId);
  j["typeData"] = json::utf8(typeData);
  j["data"] = json::utf8(data);
  return j;
}

QString SDeviceData::toJson() const { return json::dump(toMap()); }

QString SDeviceData::toString() const {
  return QStringLiteral("SDeviceData(id: ") + id + QStringLiteral(", dt: ") + dt + QStringLiteral(", deviceId: ") +
         deviceId + QStringLiteral(", typeData: ") + typeData + QStringLiteral(", data: ") + data + QLatin1Char(')');
}

Json Dump::toMap() const {
  Json j = Json::object();
  j["data"] = json::utf8(data);
  return j;
}

QString Dump::toJson() const { return json::dump(toMap()); }
