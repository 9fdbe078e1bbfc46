/*
 * Converts rows of menus, menu items, schedules and time prices into records, and time prices back
 * into rows. Most readers take each column through json::text, which gives the text "null" for a
 * missing one. STimePrice is the type here that is also written, so its reader turns missing
 * values into empty text and its toJson can store them again.
 */
#include "data/models/s_menu.h"

using json::text;
using json::utf8;

SMenu SMenu::fromJson(const Json& row) {
  // Values go to the members by position, so this list must follow the order in which SMenu
  // declares them. All are QString, so two swapped entries would still compile.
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
  // A column the row leaves empty (NULL) or out reads as the empty text, so
  // a save does not write it back as the text "null".
  const auto column = [](const Json& from, std::string_view key) {
    return json::optText(from, key).value_or(QString());
  };
  STimePrice t;
  t.id = column(row, "id");
  t.idout = column(row, "idout");
  t.idlink = column(row, "idlink");
  t.parentid = column(row, "parentid");
  t.isgroup = column(row, "isgroup");
  t.name = column(row, "name");
  t.timestart = column(row, "timestart");
  t.timeend = column(row, "timeend");
  t.datebegin = column(row, "datebegin");
  t.mark_deleted = column(row, "mark_deleted");
  t.dateend = column(row, "dateend");
  t.one = column(row, "one");
  t.two = column(row, "two");
  t.three = column(row, "three");
  t.four = column(row, "four");
  t.five = column(row, "five");
  t.six = column(row, "six");
  t.seven = column(row, "seven");
  t.dtedit = column(row, "dtedit");
  return t;
}

// Writes all nineteen members, the empty ones too. A record read from a row that lacked some
// columns therefore writes empty text to those columns.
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
  // Filled by position as well; the sales point's id comes last, as in the declaration.
  return TTimePriceAp{text(row, "id"), text(row, "parentid"), text(row, "name"), text(row, "idautomatedpoint")};
}
