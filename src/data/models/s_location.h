#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"
#include "data/models/i_area.h"

// One room of a sales point.
struct SLocation {
  QString id;
  QString name;
  QString mark_deleted;
  QString pointid;
  QString parentid;
  std::optional<int> tables_count;

  static SLocation fromJson(const Json& row);
  bool operator==(const SLocation&) const = default;
};

// One table as the table service shows it, with its room and plan object.
struct SObjectWithOrderId {
  QString id, idout, idlink, parentid, mark_deleted, dtedit, name, locationid, isgroup, servicepercent, capacity,
      note, apid, location_name;
  std::optional<QString> order_id;
  std::optional<QString> creationdt;
  QString guestcount;
  std::optional<IAreaObject> obj;

  static SObjectWithOrderId fromJson(const Json& row);
};
