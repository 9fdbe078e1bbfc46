#pragma once

#include "domain/payment/terminal_provider_facts.h"

// The payment flow's questions about a provider, answered from its
// description.
TerminalProviderFacts terminalProviderFacts();
