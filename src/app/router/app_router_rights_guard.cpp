/*
 * Answers at once when the rights are already held; otherwise the navigation waits for the PIN
 * dialog's verdict.
 */
#include "app/router/app_router_rights_guard.h"

#include "app/rights/access_pin_utils.h"

QCoro::Task<GuardResult> AppRouterRightsGuard::onNavigation(NavigationRequest request) {
  if (ApplicationRights::allEdit(rights_)) co_return GuardResult::next();
  AccessPinUtils::Options options;
  // This matches "/pin" anywhere in the path, not just as a whole segment.
  options.logInEmployee = request.currentPath.contains(QLatin1String("/pin"));
  options.takesJustGranted = true;
  const bool granted = co_await AccessPinUtils::instance().showAccessToFeatureDialog(rights_, options);
  co_return granted ? GuardResult::next() : GuardResult::refuse();
}
