#pragma once

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "data/repositories/db_repository.h"

struct CustomerScreenWorkplaceModel;
struct IAreaObject;
struct SAutomatedPoint;
struct SAutomatedPoints;
struct SLocation;
struct SObject;
struct SObjectWithOrderId;

// The venue: sales points, rooms, tables, floor plans and workplaces.
class VenueRepository : public virtual DBRepository {
 public:
  // Live sales points; an empty list when the read fails.
  virtual QCoro::Task<SAutomatedPoints> getAllSAPs() = 0;
  // The sales point with the id, deleted or not; none when missing or failed.
  virtual QCoro::Task<std::optional<SAutomatedPoint>> getSAPFromSAPId(QString id) = 0;
  // Rooms with the number of their live tables.
  virtual QCoro::Task<std::vector<SLocation>> getLocalLocationsWithTablesCount(QString condition,
                                                                               Json args = Json::array()) = 0;
  virtual QCoro::Task<std::optional<SObject>> getTableByObjectId(QString id) = 0;
  // Keyed by room id, so that two rooms of the same name keep their own plans.
  virtual QCoro::Task<std::map<QString, std::vector<IAreaObject>>> getAreaObjects(
      bool tableIdNotNull = true) = 0;
  virtual QCoro::Task<std::map<QString, std::pair<double, double>>> getAreasSize() = 0;
  virtual QCoro::Task<std::vector<SObjectWithOrderId>> getTablesWithLocationJoin() = 0;
  // Every live workplace once, whether its sales point exists or not.
  virtual QCoro::Task<std::vector<CustomerScreenWorkplaceModel>> getWorkplacesForCustomerScreen() = 0;
};
