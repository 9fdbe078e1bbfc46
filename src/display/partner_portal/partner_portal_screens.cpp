#include "display/partner_portal/partner_portal_screens.h"

#include "data/repositories/partner_portal_container.h"
#include "display/partner_portal/merchants/partner_reassign_ownership_dialog.h"
#include "display/partner_portal/partner_portal_logging.h"
#include "display/partner_portal/partner_portal_pages.h"

void registerPartnerPortalScreens(ScreenRoutes& routes, PartnerPortalScreens screens) {
  routes.attach(screenRoute<PartnerPortalPage>(
      "qrc:/qt/qml/Velmar/Display/PartnerPortal/PartnerPortalRootScreen.qml", RecordRule::required, {},
      [screens] { return std::make_unique<PartnerPortalController>(screens.services()); }));
}

void registerPartnerPortalScreens(ScreenRoutes& routes, ScreenPorts& ports, PartnerPortalShellLinks links) {
  PartnerPortalScreens screens;
  screens.services = [&ports, links] {
    PartnerPortalController::Services s;
    s.routing = links.routing;
    if (!s.routing.navigator) s.routing.navigator = &ports.navigator();
    PartnerPortalPageDeps deps;
    deps.container = ports.use<PartnerPortalContainer>();
    deps.catalogue = std::make_shared<PartnerCatalogBloc>(deps.container->partners, Clock::shared());
    // The one re-assign dialog serves both catalogues.
    PartnerReassignOwnershipDialog::Services reassign;
    reassign.partners = deps.container->partners;
    reassign.merchants = deps.container->merchants;
    reassign.snack = [&ports](const QString& text) { ports.showSnackBar(text, 4000); };
    KitDialogHostLookup dialogs = ports.dialogHostLookup();
    deps.reassign = [reassign, dialogs](PartnerOwnership ownership) {
      return PartnerReassignOwnershipDialog::show(dialogs ? dialogs() : nullptr, reassign, ownership);
    };
    deps.navigator = s.routing.navigator;
    deps.reassignMerchant = [reassign, dialogs](MerchantOwnership ownership) {
      return PartnerReassignOwnershipDialog::show(dialogs ? dialogs() : nullptr, reassign, ownership);
    };
    deps.loginAsMerchant = links.loginAsMerchant;
    deps.snack = [&ports](const QString& text) { ports.showSnackBar(text, 4000); };
    deps.dialogs = ports.dialogHostLookup();
    addPartnerPortalPages(s, deps);
    s.signOut = links.signOut;
    s.setLanguage = links.setLanguage;
    s.versionText = links.appVersion ? links.appVersion() : QString();
    s.knowledgeAddress = deps.container->knowledgeAddress;
    return s;
  };
  registerPartnerPortalScreens(routes, std::move(screens));
}
