#pragma once

#include "display/support_screen/support_contacts_controller.h"

class AppRouter;
class Navigator;
class ServiceRegistry;

// The support contacts' services of the moment: the back office's contacts
// with the signed-in account's names, the platform's opener behind the
// link rule, and the shell's dialog host.
SupportScreenServices supportScreenServices(ServiceRegistry& registry, Navigator& navigator);

// The call-back, support, assistant, store and mini app pages.
void registerSupportFeatureScreens(AppRouter& router, ServiceRegistry& registry);
