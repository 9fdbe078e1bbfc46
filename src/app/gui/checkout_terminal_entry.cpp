#include "app/gui/checkout_terminal_entry.h"

#include <memory>

#include "app/registry/service_registry.h"
#include "core/async/guarded.h"
#include "display/terminal/terminal_screen_route.h"

void CheckoutTerminalEntry::handle(const TerminalPaymentInfo& request, bool isPayHere) {
  using terminal_flow::TerminalScreenRoute;
  const std::shared_ptr<TerminalScreenRoute::Services> services = registry_.get<TerminalScreenRoute::Services>();
  auto route = std::make_shared<TerminalScreenRoute>(*services, request, std::nullopt, isPayHere);
  spawnGuarded([route]() -> QCoro::Task<> { co_await route->handle(); }, QStringLiteral("CheckoutTerminal"),
               QStringLiteral("handle"));
}
