/*
 * Reads tax and fee types and their links to items, and writes the types back. The kind is stored
 * as a code, which fromJson maps to NdsType and toJson maps back through storedCode.
 */
#include "data/models/s_nds_type.h"

#include <stdexcept>

SNDSType SNDSType::fromJson(const Json& row) {
  SNDSType t;
  t.id = json::text(row, "id");
  t.name = json::text(row, "name");
  t.value = json::toDouble(json::text(row, "value"));
  const auto type = json::optText(row, "type");
  // A missing or NULL type counts as a tax, like "0". Any other text is a fee, so "2" reads as fee
  // and would be saved as "1".
  t.type = (!type || *type == QLatin1String("0")) ? NdsType::tax : NdsType::fee;
  t.included = json::text(row, "included");
  t.isDefault = json::text(row, "is_default");
  t.guid = json::optText(row, "guid");
  t.idout = json::optText(row, "idout");
  t.isGroup = json::optText(row, "isgroup");
  t.numInFR = json::optText(row, "NumInFR");
  t.updatedAt = json::optText(row, "dtedit");
  t.markDeleted = json::optText(row, "mark_deleted");
  t.dtedit = t.updatedAt;
  // A missing extra becomes empty text, not an absent value, so toJson writes the key for every
  // record read here.
  if (!row.contains("extra") || row["extra"].is_null()) {
    t.extra = QString();
  } else {
    if (!row["extra"].is_string()) throw std::invalid_argument("extra is not text");
    t.extra = json::qs(row["extra"].get<std::string>());
  }
  return t;
}

Json SNDSType::toJson() const {
  Json j = Json::object();
  j["id"] = json::utf8(id);
  j["name"] = json::utf8(name);
  j["value"] = value;
  j["is_default"] = json::utf8(isDefault);
  j["included"] = json::utf8(included);
  j["type"] = json::utf8(storedCode(type));
  // An absent optional is left out of the object, while an absent NumInFR below is written as
  // null.
  if (guid) j["guid"] = json::utf8(*guid);
  if (idout) j["idout"] = json::utf8(*idout);
  if (isGroup) j["isgroup"] = json::utf8(*isGroup);
  if (markDeleted) j["mark_deleted"] = json::utf8(*markDeleted);
  if (extra) j["extra"] = json::utf8(*extra);
  j["NumInFR"] = numInFR ? Json(json::utf8(*numInFR)) : Json();
  // The record's own dtedit and updatedAt are not used; this fixed text goes in their place.
  j["dtedit"] = "now()";
  return j;
}

TTax TTax::fromJson(const Json& row) {
  return TTax{json::text(row, "id"), json::text(row, "itemid"), json::text(row, "idtax")};
}
