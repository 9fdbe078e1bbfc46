#include "app/screens/checkout_terminal_entry.h"

#include <memory>

#include "app/registry/service_registry.h"
#include "core/async/guarded.h"
#include "display/terminal/terminal_screen_route.h"

void CheckoutTerminalEntry::handle(const TerminalPaymentInfo& request, bool isPayHere) {
  using terminal_flow::TerminalScreenRoute;
  // The lookup fails when start-up has not registered the payment devices
  // or the root view is gone: logged like a failed payment start.
  ServiceRegistry* registry = &registry_;
  spawnGuarded(
      [registry, request, isPayHere]() -> QCoro::Task<> {
        const std::shared_ptr<TerminalScreenRoute::Services> services = registry->get<TerminalScreenRoute::Services>();
        auto route = std::make_shared<TerminalScreenRoute>(*services, request, std::nullopt, isPayHere);
        co_await route->handle();
      },
      QStringLiteral("CheckoutTerminal"), QStringLiteral("handle"));
}
