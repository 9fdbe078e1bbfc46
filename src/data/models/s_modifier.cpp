#include "data/models/s_modifier.h"

using json::optText;
using json::text;
using json::utf8;

SModifier SModifier::fromJson(const Json& row) {
  SModifier m;
  m.id = text(row, "id");
  m.idlink = text(row, "idlink");
  // The table column is id_note, which is also what toJson writes; the older
  // spelling is still accepted from rows that carry only it.
  m.idNote = row.contains("id_note") ? text(row, "id_note") : text(row, "idNote");
  m.mark_deleted = text(row, "mark_deleted");
  m.mincount = text(row, "mincount");
  m.maxcount = text(row, "maxcount");
  m.modifier_id = text(row, "modifier_id");
  m.name = text(row, "name");
  m.isgroup = text(row, "isgroup");
  m.picture = text(row, "picture");
  m.itemid = text(row, "itemid");
  m.parentid = text(row, "parentid");
  m.groupmin = text(row, "groupmin");
  m.groupmax = text(row, "groupmax");
  m.sortindex = text(row, "sortindex");
  m.groupid = text(row, "groupid");
  m.groupname = text(row, "groupname");
  m.price = json::toDouble(text(row, "price"), 0.0);
  m.groupprice = text(row, "groupprice");
  m.dtedit = text(row, "dtedit");
  m.is_default = text(row, "is_default");
  m.description = text(row, "description");
  return m;
}

Json SModifier::toJson() const {
  Json j = Json::object();
  j["id"] = utf8(id);
  j["idlink"] = utf8(idlink);
  j["mark_deleted"] = utf8(mark_deleted);
  j["mincount"] = utf8(mincount);
  j["modifier_id"] = utf8(modifier_id);
  j["maxcount"] = utf8(maxcount);
  j["isgroup"] = utf8(isgroup);
  j["parentid"] = utf8(parentid);
  j["id_note"] = utf8(idNote);
  j["name"] = utf8(name);
  j["price"] = price;
  j["dtedit"] = utf8(dtedit);
  j["sortindex"] = utf8(sortindex);
  j["is_default"] = is_default ? utf8(*is_default) : std::string("0");
  return j;
}

SModifierItem SModifierItem::fromJson(const Json& row) {
  return SModifierItem{text(row, "id"),     text(row, "itemid"),       text(row, "modifier_id"),
                       text(row, "dtedit"), text(row, "mark_deleted"), text(row, "sortindex")};
}

Json SModifierItem::toJson() const {
  Json j = Json::object();
  j["id"] = utf8(id);
  j["itemid"] = utf8(itemid);
  j["modifier_id"] = utf8(modifier_id);
  j["dtedit"] = utf8(dtedit);
  j["mark_deleted"] = utf8(mark_deleted);
  j["sortindex"] = utf8(sortindex);
  return j;
}
