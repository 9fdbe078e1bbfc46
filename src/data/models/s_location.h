#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"
#include "data/models/i_area.h"
#include "data/models/order_header.h"

// One room of a sales point.
struct SLocation {
  QString id;
  QString name;
  QString mark_deleted;
  QString pointid;
  QString parentid;
  std::optional<int> tables_count;

  static constexpr const char* table = "s_location";
  static SLocation fromJson(const Json& row);
  bool operator==(const SLocation&) const = default;
};
struct SLocations {
  std::vector<SLocation> list;
};

// One table or other object of a room. `parentid` is "0" while the table
// stands alone and the lead table's id while it is merged with others.
struct SObject {
  QString id, mark_deleted, name, locationid, parentid, idlink, capacity;

  static constexpr const char* table = "s_objects";
  static SObject fromJson(const Json& row);
  bool operator==(const SObject&) const = default;
};

// One table as the table service shows it, with its room and plan object.
struct SObjectWithOrderId {
  QString id, idout, idlink, parentid, mark_deleted, dtedit, name, locationid, isgroup, servicepercent, capacity,
      note, apid, location_name;
  std::optional<QString> order_id;
  std::optional<QString> creationdt;
  QString guestcount;
  std::optional<IAreaObject> obj;

  // Filled by the table service while it shows the table; no row carries them.
  std::optional<DOrder> orderHeader;
  std::optional<QString> orderEmployeeId;
  std::optional<QString> waiterName;
  std::optional<QString> orderLastActionDt;
  std::optional<QString> orderTotal;  // two decimals
  bool hasUnsentItems = false;        // a main line not yet sent to the kitchen
  bool isReady = false;               // every line ready in the kitchen
  std::optional<QString> groupColor;  // marks the table's merge group

  // The values given replace the record's; everything else, the filled
  // fields included, is copied.
  struct Changes {
    std::optional<QString> id;
    std::optional<QString> idlink;
    std::optional<QString> name;
    std::optional<IAreaObject> obj;
    std::optional<QString> parentid;
  };
  SObjectWithOrderId copyWith(const Changes& changes) const;

  static SObjectWithOrderId fromJson(const Json& row);
  // The no-filter entry of table filters ("All tables").
  static SObjectWithOrderId allTables();
};
