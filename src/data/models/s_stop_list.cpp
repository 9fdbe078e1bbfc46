/*
 * Converts stop list entries between rows and records. All columns are carried as text except the
 * stock quantity, which is an optional number so that an unknown quantity stays distinct from
 * zero.
 */
#include "data/models/s_stop_list.h"

using json::optText;
using json::text;
using json::utf8;

SStopList SStopList::fromJson(const Json& row) {
  SStopList s;
  s.id = text(row, "id");
  s.idout = text(row, "idout");
  s.employeeid = text(row, "employeeid");
  s.apid = text(row, "apid");
  s.menu_item_id = text(row, "menu_item_id");
  s.dtedit = text(row, "dtedit");
  s.mark_deleted = text(row, "mark_deleted");
  s.is_group = text(row, "is_group");
  s.parent_itemid = text(row, "parent_itemid");
  s.mon = text(row, "mon");
  s.tue = text(row, "tue");
  s.wed = text(row, "wed");
  s.thu = text(row, "thu");
  s.fri = text(row, "fri");
  s.sat = text(row, "sat");
  s.sun = text(row, "sun");
  s.source = text(row, "source");
  if (const auto q = optText(row, "stock_quantity")) {
    bool ok = false;
    const double v = q->trimmed().toDouble(&ok);
    if (ok) s.stock_quantity = v;
  }
  return s;
}

Json SStopList::toJson() const {
  Json j = Json::object();
  j["id"] = utf8(id);
  j["idout"] = utf8(idout);
  j["employeeid"] = utf8(employeeid);
  j["apid"] = utf8(apid);
  j["menu_item_id"] = utf8(menu_item_id);
  j["dtedit"] = utf8(dtedit);
  j["mark_deleted"] = utf8(mark_deleted);
  j["is_group"] = utf8(is_group);
  j["parent_itemid"] = utf8(parent_itemid);
  j["mon"] = utf8(mon);
  j["tue"] = utf8(tue);
  j["wed"] = utf8(wed);
  j["thu"] = utf8(thu);
  j["fri"] = utf8(fri);
  j["sat"] = utf8(sat);
  j["sun"] = utf8(sun);
  j["source"] = utf8(source);
  // An unset quantity is written as null and a quantity of 0 as the number 0.
  j["stock_quantity"] = stock_quantity ? Json(*stock_quantity) : Json();
  return j;
}
