#pragma once

#include "domain/payment/fiscal_types.h"
#include "domain/payment/terminal_operation.h"

// The card terminals and the fiscal service of this build, for a machine
// that takes a card payment on its own road (the self-service kiosk).
struct CardPaymentServices {
  TerminalOperations terminals;
  FiscalSend fiscal;
};
