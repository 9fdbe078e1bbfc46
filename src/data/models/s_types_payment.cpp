#include "data/models/s_types_payment.h"

#include "core/utils/old_utils.h"

STypesPayment STypesPayment::fromJson(const Json& row) {
  STypesPayment t;
  t.id = json::text(row, "id");
  t.name = json::text(row, "name");
  t.dtedit = json::text(row, "dtedit");
  t.markDeleted = json::text(row, "mark_deleted");
  return t;
}

STypesPayment STypesPayment::copyWith(const QString& newName) const {
  STypesPayment copy = *this;
  copy.name = newName;
  return copy;
}

SDiscount SDiscount::fromJson(const Json& row) {
  SDiscount d;
  d.id = json::text(row, "id");
  d.name = json::text(row, "name");
  d.percentvalue = json::text(row, "percentvalue");
  d.usesumdiscount = json::text(row, "usesumdiscount");
  d.sumvalue = json::text(row, "sumvalue");
  return d;
}

SNote SNote::fromJson(const Json& row) {
  SNote n;
  n.id = json::text(row, "id");
  n.name = json::text(row, "name");
  n.itemid = json::text(row, "itemid");
  n.parentid = json::text(row, "parentid");
  return n;
}

SNote SNote::empty() {
  SNote n;
  n.id = OldUtils::getUniqueID();
  n.name = QStringLiteral("Your reason");
  n.parentid = QStringLiteral("0");
  return n;
}
