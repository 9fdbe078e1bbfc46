/*
 * Keeps the installed repository function and the one PIN lookup in function-local statics, which
 * are built at first use and so depend on no initialisation order between source files.
 */
#include "domain/rights/rights_access.h"

#include <stdexcept>

#include "domain/rights/employee_pin_lookup.h"

namespace RightsAccess {

namespace {

std::function<std::shared_ptr<DBRepository>()>& slot() {
  static std::function<std::shared_ptr<DBRepository>()> installed;
  return installed;
}

}  // namespace

void installRepository(std::function<std::shared_ptr<DBRepository>()> repository) {
  slot() = std::move(repository);
}

std::shared_ptr<DBRepository> repository() {
  if (!slot()) throw std::runtime_error("DBRepository is not available");
  // The installed function runs on each call; its result is not kept here.
  return slot()();
}

EmployeePinLookup& pinLookup() {
  static EmployeePinLookup lookup;
  return lookup;
}

}  // namespace RightsAccess
