#include "app/rights/right_utils.h"

#include <exception>
#include <optional>

#include "app/registry/service_registry.h"
#include "core/errors/exception_utils.h"
#include "data/repositories/db_repository.h"

namespace {

QStringList namesOf(const RightRefs& rights) {
  QStringList names;
  for (const ApplicationRightModel* right : rights) names << right->rightname;
  return names;
}

QCoro::Task<std::vector<ApplicationRightModel>> query(QString employeeId, QStringList names) {
  const Rows rows = co_await sl<DBRepository>()->getRightsByEmployeeId(std::move(employeeId), std::move(names));
  std::vector<ApplicationRightModel> models;
  models.reserve(rows.size());
  for (const Row& row : rows) models.push_back(ApplicationRightModel::fromJson(row));
  co_return models;
}

// The rights read, or none after the failure was logged under `method`.
QCoro::Task<std::optional<std::vector<ApplicationRightModel>>> readRights(QString employeeId, QStringList names,
                                                                          QString method) {
  std::exception_ptr error;
  std::optional<std::vector<ApplicationRightModel>> models;
  try {
    models = co_await query(std::move(employeeId), std::move(names));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("RightUtils"), method);
  co_return models;
}

}  // namespace

QCoro::Task<> RightUtils::setEmployeeRights(QString employeeId) {
  const RightRefs all(ApplicationRights::values().begin(), ApplicationRights::values().end());
  const std::optional<std::vector<ApplicationRightModel>> loaded =
      co_await readRights(std::move(employeeId), namesOf(all), QStringLiteral("setEmployeeRights"));
  for (ApplicationRightModel* right : ApplicationRights::values()) {
    right->clearFlags();
    if (!loaded) continue;
    for (const ApplicationRightModel& model : *loaded) {
      if (model.rightname == right->rightname) {
        right->copyFlags(model);
        break;
      }
    }
  }
}

QCoro::Task<std::vector<ApplicationRightModel>> RightUtils::getEmployeeRights(QString employeeId, RightRefs rights) {
  std::optional<std::vector<ApplicationRightModel>> loaded =
      co_await readRights(std::move(employeeId), namesOf(rights), QStringLiteral("getEmployeeRights"));
  co_return loaded.value_or(std::vector<ApplicationRightModel>{});
}
