#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/t_workplace.h"

class VenueRepository;

// The workplace with the id, deleted or not.
class GetLocalWorkplace {
 public:
  explicit GetLocalWorkplace(std::shared_ptr<VenueRepository> repository);
  QCoro::Task<std::optional<TWorkplace>> handle(QString id);

 private:
  std::shared_ptr<VenueRepository> repository_;
};

// Registered for the settings screens; it reads nothing itself.
class GetLocalWorkplaces {
 public:
  explicit GetLocalWorkplaces(std::shared_ptr<VenueRepository> repository) : repository_(std::move(repository)) {}

 private:
  std::shared_ptr<VenueRepository> repository_;
};

class TWorkplacesOperations {
 public:
  explicit TWorkplacesOperations(std::shared_ptr<VenueRepository> repository);

  QCoro::Task<std::optional<TWorkplace>> getLocalWorkplaceById(QString id);
  // Without a condition every row, deleted ones included; the condition is
  // built from fixed column names, its values bound from `args`.
  QCoro::Task<std::vector<TWorkplace>> getLocalWorkplaces(QString customCondition = {}, Json args = Json::array());
  QCoro::Task<std::vector<CustomerScreenWorkplaceModel>> getWorkplacesForCustomerScreen();
  QCoro::Task<TWorkplace> createWorkplace(Row row);
  // True when the back office answered success.
  QCoro::Task<bool> updateWorkplace(Row values, QString id);
  // Marks the workplace deleted; the row stays.
  QCoro::Task<bool> deleteWorkplace(QString id);

 private:
  std::shared_ptr<VenueRepository> repository_;
};

// The back office's live workplaces by sales point and name (first page),
// for the workplace selection at sign-in.
class GetRemoteWorkplaces {
 public:
  explicit GetRemoteWorkplaces(std::shared_ptr<VenueRepository> repository);
  QCoro::Task<std::vector<TWorkplace>> handle();

 private:
  std::shared_ptr<VenueRepository> repository_;
};
