#include "data/repositories/venue_repository_impl.h"

#include "data/models/i_area.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_location.h"
#include "data/models/t_workplace.h"
#include "data/sources/local/db_local_source_impl.h"

QCoro::Task<SAutomatedPoints> VenueRepositoryImpl::getAllSAPs() {
  return local_->getAllSAPs();
}

QCoro::Task<std::optional<SAutomatedPoint>> VenueRepositoryImpl::getSAPFromSAPId(QString id) {
  return local_->getSAPBySAPID(std::move(id));
}

QCoro::Task<std::vector<SLocation>> VenueRepositoryImpl::getLocalLocationsWithTablesCount(QString condition,
                                                                                          Json args) {
  return local_->getLocalLocationsWithTablesCount(std::move(condition), std::move(args));
}

QCoro::Task<std::optional<SObject>> VenueRepositoryImpl::getTableByObjectId(QString id) {
  return local_->getTableByObjectId(std::move(id));
}

QCoro::Task<std::map<QString, std::vector<IAreaObject>>> VenueRepositoryImpl::getAreaObjects(
    bool tableIdNotNull) {
  return local_->getAreaObjects(tableIdNotNull);
}

QCoro::Task<std::map<QString, std::pair<double, double>>> VenueRepositoryImpl::getAreasSize() {
  return local_->getAreasSize();
}

QCoro::Task<std::vector<SObjectWithOrderId>> VenueRepositoryImpl::getTablesWithLocationJoin() {
  return local_->getTablesWithLocationJoin();
}

QCoro::Task<std::vector<CustomerScreenWorkplaceModel>> VenueRepositoryImpl::getWorkplacesForCustomerScreen() {
  return local_->getWorkplacesForCustomerScreen();
}
