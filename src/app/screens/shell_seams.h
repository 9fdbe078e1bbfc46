#pragma once

#include "display/partner_portal/partner_portal_screens.h"
#include "display/settings/settings_screens.h"

class AppRouter;
class ServiceRegistry;

// The account's sign-out as the account page and the drawers' "Log Out" run
// it, ending at the sign-in of `router`.
AccountSignOut::Steps accountSignOutSteps(ServiceRegistry& registry, AppRouter* router);

// What the settings reach of the shell beyond their ports, over `router`.
// (The hardware page's repository and payment services, which the settings
// declare, are defined beside these over the registry.)
SettingsShellLinks settingsShellLinks(ServiceRegistry& registry, AppRouter& router);

// The portal's root page's view of `router`: the pages open below it.
PartnerPortalRouting partnerPortalRouting(AppRouter& router);

// What the partner portal reaches of the shell: the account's sign-out
// (without the access PIN: no employee is signed in), the one language, the
// version line and the pages open below its root, over `router`.
PartnerPortalShellLinks partnerPortalShellLinks(ServiceRegistry& registry, AppRouter& router);
