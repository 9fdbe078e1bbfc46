#include "data/models/s_client.h"

namespace {

void putOptional(Json& j, const char* key, const std::optional<QString>& value) {
  if (value) j[key] = json::utf8(*value);
}

}  // namespace

SClient SClient::fromJson(const Json& row) {
  SClient c;
  c.id = json::text(row, "id");
  c.name = json::text(row, "name");
  c.fullname = json::text(row, "fullname");
  c.dtedit = json::text(row, "dtedit");
  c.phone = json::text(row, "phone");
  c.address = json::text(row, "address");
  c.email = json::text(row, "email");
  c.isgroup = json::text(row, "isgroup");
  c.birthday = json::text(row, "birthday");
  return c;
}

Json SClient::toJson() const {
  Json j = Json::object();
  j["id"] = json::utf8(id);
  j["name"] = json::utf8(name);
  j["fullname"] = json::utf8(fullname);
  j["dtedit"] = json::utf8(dtedit);
  j["phone"] = json::utf8(phone);
  j["address"] = json::utf8(address);
  j["email"] = json::utf8(email);
  j["isgroup"] = json::utf8(isgroup);
  j["birthday"] = json::utf8(birthday);
  return j;
}

SAddress SAddress::fromJson(const Json& row) {
  SAddress a;
  a.id = json::text(row, "id");
  a.idlink = json::text(row, "idlink");
  a.parentid = json::text(row, "parentid");
  a.tableRowId = json::text(row, "table_row_id");
  a.name = json::text(row, "name");
  a.country = json::optText(row, "country");
  a.state = json::optText(row, "state");
  a.city = json::optText(row, "city");
  a.street = json::optText(row, "street");
  a.postalZipCode = json::optText(row, "postal_zip_code");
  a.unit = json::optText(row, "unit");
  a.building = json::optText(row, "building");
  a.floor = json::optText(row, "floor");
  a.entryCode = json::optText(row, "entry_code");
  a.markDeleted = json::text(row, "mark_deleted");
  a.fullAddress = json::optText(row, "full_address");
  return a;
}

Json SAddress::toJson() const {
  Json j = Json::object();
  j["id"] = json::utf8(id);
  j["idlink"] = json::utf8(idlink);
  j["parentid"] = json::utf8(parentid);
  j["table_row_id"] = json::utf8(tableRowId);
  j["name"] = json::utf8(name);
  putOptional(j, "country", country);
  putOptional(j, "state", state);
  putOptional(j, "city", city);
  putOptional(j, "street", street);
  putOptional(j, "postal_zip_code", postalZipCode);
  putOptional(j, "unit", unit);
  putOptional(j, "building", building);
  putOptional(j, "floor", floor);
  putOptional(j, "entry_code", entryCode);
  j["mark_deleted"] = json::utf8(markDeleted);
  putOptional(j, "full_address", fullAddress);
  return j;
}
