/*
 * Decides whether a settings write may run by awaiting the access PIN dialog for one right,
 * refusing when there is no port.
 */
#include "display/settings/settings_access.h"

#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"

QCoro::Task<bool> settingsWriteGranted(std::shared_ptr<AccessPinPort> pin, bool fromLogin) {
  if (!pin) co_return false;
  AccessPinOptions options;
  options.askPassowrd = fromLogin;
  co_return co_await pin->showAccessToFeatureDialog({&ApplicationRights::posInterfaceSettings}, options);
}
