#include "data/models/s_location.h"

#include "core/l10n/app_localizations.h"

using json::optText;
using json::text;

SLocation SLocation::fromJson(const Json& row) {
  SLocation l{text(row, "id"), text(row, "name"), text(row, "mark_deleted"), text(row, "pointid"),
              text(row, "parentid"), std::nullopt};
  auto it = row.find("tables_count");
  if (it != row.end() && it->is_number_integer()) l.tables_count = it->get<int>();
  return l;
}

SObjectWithOrderId SObjectWithOrderId::fromJson(const Json& row) {
  SObjectWithOrderId o;
  o.id = text(row, "id");
  o.idout = text(row, "idout");
  o.idlink = text(row, "idlink");
  o.parentid = text(row, "parentid");
  o.mark_deleted = text(row, "mark_deleted");
  o.dtedit = text(row, "dtedit");
  o.name = text(row, "name");
  o.locationid = text(row, "locationid");
  o.isgroup = text(row, "isgroup");
  o.servicepercent = text(row, "servicepercent");
  o.capacity = text(row, "capacity");
  o.note = text(row, "note");
  o.apid = text(row, "apid");
  o.location_name = text(row, "location_name");
  o.order_id = optText(row, "order_id");
  o.creationdt = optText(row, "creationdt");
  o.guestcount = optText(row, "guestcount").value_or(QStringLiteral("0"));
  return o;
}

SObjectWithOrderId SObjectWithOrderId::copyWith(const Changes& changes) const {
  SObjectWithOrderId copy = *this;
  if (changes.id) copy.id = *changes.id;
  if (changes.idlink) copy.idlink = *changes.idlink;
  if (changes.name) copy.name = *changes.name;
  if (changes.obj) copy.obj = changes.obj;
  if (changes.parentid) copy.parentid = *changes.parentid;
  return copy;
}

SObjectWithOrderId SObjectWithOrderId::allTables() {
  SObjectWithOrderId all;
  const QString zero = QStringLiteral("0");
  all.id = all.idout = all.idlink = all.mark_deleted = all.dtedit = zero;
  all.locationid = all.servicepercent = all.isgroup = all.parentid = zero;
  all.name = AppLocalizations::instance().text(u"orderListHintsAllTables");
  all.location_name = QLatin1String("");
  return all;
}

SObject SObject::fromJson(const Json& row) {
  return SObject{text(row, "id"),       text(row, "mark_deleted"), text(row, "name"),    text(row, "locationid"),
                 text(row, "parentid"), text(row, "idlink"),       text(row, "capacity")};
}
