#pragma once

class PaymentProviderCatalogue;

// ChargeAnywhere terminals, reached through the back office's gateway.
void registerChargeAnywhereProvider(PaymentProviderCatalogue& catalogue);
