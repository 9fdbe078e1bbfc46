#include "data/repositories/db_repository.h"

#include "data/models/i_area.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_employee.h"
#include "data/models/s_location.h"
#include "data/models/t_workplace.h"
#include "data/sources/local/db_local_source_impl.h"

// The staff and venue reads.

QCoro::Task<std::vector<SEmployee>> DBRepository::getEmployeesWithWorkplaceAndRole(QString customCondition,
                                                                                    Json args) {
  return local_->getEmployeesWithWorkplaceAndRole(std::move(customCondition), std::move(args));
}

QCoro::Task<std::vector<SPosition>> DBRepository::getEmployeePositions() { return local_->getEmployeePositions(); }

QCoro::Task<SAutomatedPoints> DBRepository::getAllSAPs() { return local_->getAllSAPs(); }

QCoro::Task<std::optional<SAutomatedPoint>> DBRepository::getSAPFromSAPId(QString id) {
  return local_->getSAPBySAPID(std::move(id));
}

QCoro::Task<std::vector<SLocation>> DBRepository::getLocalLocationsWithTablesCount(QString condition, Json args) {
  return local_->getLocalLocationsWithTablesCount(std::move(condition), std::move(args));
}

QCoro::Task<std::optional<SObject>> DBRepository::getTableByObjectId(QString id) {
  return local_->getTableByObjectId(std::move(id));
}

QCoro::Task<std::map<QString, std::vector<IAreaObject>>> DBRepository::getAreaObjects(bool tableIdNotNull) {
  return local_->getAreaObjects(tableIdNotNull);
}

QCoro::Task<std::map<QString, std::pair<double, double>>> DBRepository::getAreasSize() {
  return local_->getAreasSize();
}

QCoro::Task<std::vector<SObjectWithOrderId>> DBRepository::getTablesWithLocationJoin() {
  return local_->getTablesWithLocationJoin();
}

QCoro::Task<std::vector<CustomerScreenWorkplaceModel>> DBRepository::getWorkplacesForCustomerScreen() {
  return local_->getWorkplacesForCustomerScreen();
}
