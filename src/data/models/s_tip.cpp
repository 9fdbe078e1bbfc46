#include "data/models/s_tip.h"

#include "core/money/decimal_extension.h"

namespace {

Json commonKeys(const STip& t, Json percent) {
  Json j = Json::object();
  j["id"] = json::utf8(t.id);
  j["guid"] = json::utf8(t.guid);
  j["idout"] = json::utf8(t.idout);
  j["idlink"] = json::utf8(t.idlink);
  j["parentid"] = json::utf8(t.parentid);
  j["isgroup"] = json::utf8(t.isgroup);
  j["dtedit"] = json::utf8(t.dtedit);
  j["mark_deleted"] = json::utf8(t.markDeleted);
  j["name"] = json::utf8(t.name);
  j["percent"] = std::move(percent);
  j["sortnumber"] = json::utf8(t.sortnumber);
  return j;
}

}  // namespace

STip STip::fromJson(const Json& row) {
  STip t;
  t.id = json::text(row, "id");
  t.guid = json::text(row, "guid");
  t.idout = json::text(row, "idout");
  t.idlink = json::text(row, "idlink");
  t.parentid = json::text(row, "parentid");
  t.isgroup = json::text(row, "isgroup");
  t.dtedit = json::text(row, "dtedit");
  t.markDeleted = json::text(row, "mark_deleted");
  t.name = json::text(row, "name");
  t.percent = json::toDouble(json::text(row, "percent"));
  t.sortnumber = json::text(row, "sortnumber");
  return t;
}

Json STip::toJson() const { return commonKeys(*this, json::utf8(json::doubleText(percent))); }

Json STip::toJsonForPrint(double amount) const {
  Json j = commonKeys(*this, percent);
  j["totalSum"] = json::utf8(totalSum);
  bool ok = false;
  const double sum = totalSum.trimmed().toDouble(&ok);
  j["sum"] = ok ? Json(json::utf8(DecimalExtension::correctWithMark(sum + amount))) : Json("______");
  return j;
}
