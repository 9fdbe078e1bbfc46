#include "data/models/s_menu.h"

using json::text;
using json::utf8;

SMenu SMenu::fromJson(const Json& row) {
  return SMenu{text(row, "id"),        text(row, "parentid"),  text(row, "name"),
               text(row, "mark_deleted"), text(row, "timestart"), text(row, "timeend"),
               text(row, "datebegin"), text(row, "dateend")};
}

TMenuItem TMenuItem::fromJson(const Json& row) {
  return TMenuItem{text(row, "id"), text(row, "parentid"), text(row, "name"), text(row, "price")};
}

TMenuShedule TMenuShedule::fromJson(const Json& row) {
  return TMenuShedule{text(row, "id"), text(row, "s_time_price_id"), text(row, "parentid")};
}

STimePrice STimePrice::fromJson(const Json& row) {
  STimePrice t;
  t.id = text(row, "id");
  t.idout = text(row, "idout");
  t.idlink = text(row, "idlink");
  t.parentid = text(row, "parentid");
  t.isgroup = text(row, "isgroup");
  t.name = text(row, "name");
  t.timestart = text(row, "timestart");
  t.timeend = text(row, "timeend");
  t.datebegin = text(row, "datebegin");
  t.mark_deleted = text(row, "mark_deleted");
  t.dateend = text(row, "dateend");
  t.one = text(row, "one");
  t.two = text(row, "two");
  t.three = text(row, "three");
  t.four = text(row, "four");
  t.five = text(row, "five");
  t.six = text(row, "six");
  t.seven = text(row, "seven");
  t.dtedit = text(row, "dtedit");
  return t;
}

Json STimePrice::toJson() const {
  Json j = Json::object();
  j["id"] = utf8(id);
  j["parentid"] = utf8(parentid);
  j["isgroup"] = utf8(isgroup);
  j["name"] = utf8(name);
  j["idout"] = utf8(idout);
  j["idlink"] = utf8(idlink);
  j["timestart"] = utf8(timestart);
  j["timeend"] = utf8(timeend);
  j["datebegin"] = utf8(datebegin);
  j["dateend"] = utf8(dateend);
  j["one"] = utf8(one);
  j["two"] = utf8(two);
  j["three"] = utf8(three);
  j["four"] = utf8(four);
  j["five"] = utf8(five);
  j["six"] = utf8(six);
  j["seven"] = utf8(seven);
  j["mark_deleted"] = utf8(mark_deleted);
  j["dtedit"] = utf8(dtedit);
  return j;
}

TTimePriceAp TTimePriceAp::fromJson(const Json& row) {
  return TTimePriceAp{text(row, "id"), text(row, "parentid"), text(row, "name"), text(row, "idautomatedpoint")};
}
