#pragma once

#include "display/reciept_options/reciept_options_screens.h"

class ServiceRegistry;

// What the receipt step is built from in the terminal: the one
// application-wide receipt-options state machine, with the shell's side of
// the page: printing, the customer display and the way out.
RecieptOptionsScreenServices recieptOptionsScreenServices(ServiceRegistry& registry);
