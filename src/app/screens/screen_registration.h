#pragma once

#include <memory>

class AccessPinDialog;
class AppRouter;
class CheckoutTerminal;
class ServiceRegistry;

// Puts every feature's screens into the router's table, each with what it
// is built from: the one place where the shell meets the features. The
// services are looked up when a screen opens, since the root view exists
// before start-up has registered the use cases. Answers the way into the
// terminal payment flow on this router, which the screens that take money
// share.
std::shared_ptr<CheckoutTerminal> registerScreens(AppRouter& router, ServiceRegistry& registry);

// The card terminals' QR payment and instant funding dialogs, raised on the
// root view that is the dialog host of the moment. The providers take them
// when they are made: registered before their first lookup.
void registerProviderDialogs(ServiceRegistry& registry);

// The access-PIN dialog of a root view, raised on the dialog host of the
// moment; the root view installs it in the access-PIN check.
std::shared_ptr<AccessPinDialog> rootAccessPinDialog();
