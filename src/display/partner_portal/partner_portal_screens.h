#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "data/sources/remote/auth_session.h"
#include "display/partner_portal/partner_portal_controller.h"
#include "display/partner_portal/partner_portal_routes.h"
#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// What the portal reaches of the shell beyond its ports.
struct PartnerPortalShellLinks {
  // The account's sign-out, ending at the sign-in.
  std::function<QCoro::Task<>()> signOut;
  // The application's one language.
  std::function<void(QString)> setLanguage;
  std::function<QString()> appVersion;
  // Opens a session in a merchant account: the sign-in machine's, which the
  // shell holds, ending on the PIN screen.
  std::function<void(VelmarUserMerchant)> loginAsMerchant;
  // The router's pages below the portal's root (the navigator comes from
  // the ports).
  PartnerPortalRouting routing;
};

// What the portal's page is built from; asked each time the page opens.
struct PartnerPortalScreens {
  std::function<PartnerPortalController::Services()> services;
};

void registerPartnerPortalScreens(ScreenRoutes& routes, PartnerPortalScreens screens);

// The portal in the terminal: the container registered for the run, its
// sections and pages (partner_portal_screens.cpp lists them), the catalogue
// machine made with the shell's clock.
void registerPartnerPortalScreens(ScreenRoutes& routes, ScreenPorts& ports, PartnerPortalShellLinks links);
