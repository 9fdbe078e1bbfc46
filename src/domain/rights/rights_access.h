#pragma once

#include <functional>
#include <memory>

class DBRepository;
class EmployeePinLookup;

// Where the rights checks read the staff and rights tables. The composition
// root hands in the repository; a check run before that fails with a "not
// available" error instead of granting or refusing on nothing.
namespace RightsAccess {

void installRepository(std::function<std::shared_ptr<DBRepository>()> repository);
std::shared_ptr<DBRepository> repository();

// The terminal's one PIN lookup, which every PIN check shares, so that its
// count of wrong PINs covers them all.
EmployeePinLookup& pinLookup();

}  // namespace RightsAccess
