/*
 * Turns one typed PIN into a grant or a refusal with a text to show. The public entry hands the
 * PIN to a private coroutine that looks up its owner, then loads that employee's rights and tests
 * them against the wanted list. Any exception on the way becomes a refusal, so a caller reads the
 * result and needs no handler for a failed check.
 */
#include "domain/rights/access_pin_check.h"

#include <algorithm>
#include <exception>

#include "core/errors/exception_utils.h"
#include "core/errors/logged.h"
#include "core/l10n/app_localizations.h"
#include "data/repositories/db_repository.h"
#include "domain/rights/employee_pin_lookup.h"
#include "domain/rights/right_utils.h"
#include "domain/rights/rights_access.h"

namespace {

AccessPinResult refused(const char* text) {
  return AccessPinResult{false, std::nullopt, QString::fromUtf8(text)};
}

// Pairs entries by `rightname`, because `granted` holds loaded copies while `wanted` points at the
// shared models. The flags of the shared models are not read here: they belong to the signed-in
// employee, not to the owner of the PIN.
bool grantsAll(const std::vector<ApplicationRightModel>& granted, const RightRefs& wanted, RightFlag flag) {
  if (granted.empty()) return false;
  return std::all_of(wanted.begin(), wanted.end(), [&granted, flag](const ApplicationRightModel* right) {
    return std::any_of(granted.begin(), granted.end(), [right, flag](const ApplicationRightModel& g) {
      return g.rightname == right->rightname && g.grants(flag);
    });
  });
}

QCoro::Task<AccessPinResult> decide(QString pin, RightRefs rights, bool settingsPasswordAlsoApplies, RightFlag flag) {
  // On a client terminal the venue's server checks the settings password:
  // its row never leaves the server.
  const PinMatch match = co_await RightsAccess::pinLookup().find(pin, settingsPasswordAlsoApplies);
  // Comes before the match kind and the rights are looked at, so the settings password grants even
  // when no employee, or several, match. An absent answer counts as no.
  if (match.settingsPassword.value_or(false)) co_return AccessPinResult{true, std::nullopt, QString()};
  if (match.kind == PinMatch::Kind::several) {
    co_return AccessPinResult{false, std::nullopt,
                              AppLocalizations::instance().text(u"authPinErrorPinShared")};
  }
  if (match.kind == PinMatch::Kind::none) co_return refused("Access denied. Employee doesn't exist.");
  const std::optional<QString> employeeId = match.employee->id;
  // `std::all_of` is true for an empty list, so a check without rights is refused here instead of
  // relying on `grantsAll`.
  if (rights.empty()) co_return refused("Access restricted. No rights passed.");
  const std::vector<ApplicationRightModel> granted =
      co_await RightUtils::getEmployeeRights(*employeeId, rights);
  if (!grantsAll(granted, rights, flag)) co_return refused("Access restricted for this employee.");
  co_return AccessPinResult{true, employeeId, QString()};
}

}  // namespace

QCoro::Task<AccessPinResult> AccessPinCheck::check(QString pin, RightRefs rights,
                                                   bool settingsPasswordAlsoApplies, RightFlag flag) {
  // A failed check refuses with the failure's own text.
  try {
    co_return co_await loggedRethrow(QStringLiteral("AccessPinBloc"), QStringLiteral("_pinSubmitted"),
                                     [&]() -> QCoro::Task<AccessPinResult> {
                                       co_return co_await decide(std::move(pin), std::move(rights),
                                                                 settingsPasswordAlsoApplies, flag);
                                     });
  } catch (...) {
    co_return AccessPinResult{false, std::nullopt, ExceptionUtils::describe(std::current_exception())};
  }
}
