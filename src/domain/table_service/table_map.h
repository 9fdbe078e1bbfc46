#pragma once

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "data/models/order_aggregate.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_employee.h"
#include "data/models/s_location.h"

// One room of the floor: its name and its tables, in query order.
struct TableRoom {
  QString name;
  std::vector<SObjectWithOrderId> tables;
};

// What the tables screens show, built from the local tables with their rooms
// and the open table orders of the shift.
struct TableMap {
  std::vector<TableRoom> rooms;  // in the order the rooms first appear
  std::map<QString, std::vector<AOrder>> tableOrdersMap;
};

namespace TableMapRules {

// "0", "null" and an empty parentid: the table stands alone.
bool isGrouped(const QString& parentid);

// The condition of the open table orders of the shift, or none when there is
// no shift ("changeid" missing) or, with shifts per workplace, no workplace.
// An id that is not a whole number enters as a quoted literal.
std::optional<QString> openOrderCondition(const std::optional<QString>& changeId, const std::optional<QString>& wpId,
                                          const std::optional<SAutomatedPoint>& salesPoint);

// Every kitchen line of the order ready: the newest cooking row of each main
// line has status 2. The order itself is not changed.
bool isReady(const AOrder& order, const QDateTime& now);

// Fills `table` with the summary of `order`.
void addOrderToTable(SObjectWithOrderId& table, const AOrder& order, const std::vector<SEmployee>& employees,
                     const QDateTime& now);

// The table map: each table (and its merge group) shows the first order that
// names it, groups get their colour from `groupColours` (ARGB texts, taken
// in turn in the order the groups are met; none without any), and the
// tables of deleted rooms and of other sales points are left out.
// `deviceApid` is this device's sales point.
TableMap build(std::vector<SObjectWithOrderId> tables, std::vector<AOrder> orders,
               const std::vector<SEmployee>& employees, const QString& deviceApid, const QDateTime& now,
               const std::vector<QString>& groupColours);

}  // namespace TableMapRules
