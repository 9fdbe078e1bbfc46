/*
 * Declares the database-backed venue reads, covering tables, areas, locations, automated points
 * and customer-screen workplaces, where each query is a coroutine task whose result the caller
 * awaits.
 */
#pragma once

#include "data/repositories/db_repository_impl.h"
#include "data/repositories/venue_repository.h"

/* Adds no state of its own: the inherited constructors take what DBRepositoryImpl takes, so a
   change there changes how this class is built. */
class VenueRepositoryImpl : public VenueRepository, public DBRepositoryImpl {
 public:
  using DBRepositoryImpl::DBRepositoryImpl;

  QCoro::Task<SAutomatedPoints> getAllSAPs() override;
  QCoro::Task<std::optional<SAutomatedPoint>> getSAPFromSAPId(QString id) override;
  QCoro::Task<std::vector<SLocation>> getLocalLocationsWithTablesCount(QString condition,
                                                                       Json args = Json::array()) override;
  QCoro::Task<std::optional<SObject>> getTableByObjectId(QString id) override;
  QCoro::Task<std::map<QString, std::vector<IAreaObject>>> getAreaObjects(
      bool tableIdNotNull = true) override;
  QCoro::Task<std::map<QString, std::pair<double, double>>> getAreasSize() override;
  QCoro::Task<std::vector<SObjectWithOrderId>> getTablesWithLocationJoin() override;
  QCoro::Task<std::vector<CustomerScreenWorkplaceModel>> getWorkplacesForCustomerScreen() override;
};
