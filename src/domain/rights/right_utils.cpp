/*
 * Reads an employee's rights by right name and either copies their flags into the shared catalogue
 * or returns them as separate models. Both ways go through readRights, which turns a failed query
 * into an empty optional after logging it, so callers tell "failed" from "no rows" without
 * catching anything.
 */
#include "domain/rights/right_utils.h"

#include <optional>

#include "core/errors/logged.h"
#include "data/repositories/db_repository.h"
#include "domain/rights/rights_access.h"

namespace {

QStringList namesOf(const RightRefs& rights) {
  QStringList names;
  for (const ApplicationRightModel* right : rights) names << right->rightname;
  return names;
}

QCoro::Task<std::vector<ApplicationRightModel>> query(QString employeeId, QStringList names) {
  const Rows rows = co_await RightsAccess::repository()->getRightsByEmployeeId(std::move(employeeId), std::move(names));
  std::vector<ApplicationRightModel> models;
  models.reserve(rows.size());
  for (const Row& row : rows) models.push_back(ApplicationRightModel::fromJson(row));
  co_return models;
}

// The rights read, or none after the failure was logged under `method`.
QCoro::Task<std::optional<std::vector<ApplicationRightModel>>> readRights(QString employeeId, QStringList names,
                                                                          QString method) {
  using Loaded = std::optional<std::vector<ApplicationRightModel>>;
  // The lambda refers to this coroutine's frame, which stays alive while the co_await is pending.
  // It moves the arguments out, so it must not be run a second time.
  co_return co_await logged(QStringLiteral("RightUtils"), method, Loaded(), [&]() -> QCoro::Task<Loaded> {
    co_return co_await query(std::move(employeeId), std::move(names));
  });
}

}  // namespace

QCoro::Task<> RightUtils::setEmployeeRights(QString employeeId) {
  const RightRefs all(ApplicationRights::values().begin(), ApplicationRights::values().end());
  const std::optional<std::vector<ApplicationRightModel>> loaded =
      co_await readRights(std::move(employeeId), namesOf(all), QStringLiteral("setEmployeeRights"));
  for (ApplicationRightModel* right : ApplicationRights::values()) {
    // Flags are cleared before the search, so a right without a loaded model, or any right after a
    // failed load, ends with none. The loop has no co_await, so no other coroutine of this thread
    // sees a half-changed catalogue.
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
