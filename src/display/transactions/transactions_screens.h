#pragma once

#include <memory>

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

class CheckoutTerminal;
class TransactionPaymentFlows;

// The transactions page ("/transactions-history"): its list machine, made
// anew for each opening over the payments search and the local reference
// data, in the layout of the shown edition.
// `terminal` runs the Dravon details' refunds and voids; `flows` are the
// order list's guarded tip, refund and void flows of the Quenda layout.
void registerTransactionsScreens(ScreenRoutes& routes, ScreenPorts& ports,
                                 std::shared_ptr<CheckoutTerminal> terminal = nullptr,
                                 std::shared_ptr<TransactionPaymentFlows> flows = nullptr);
