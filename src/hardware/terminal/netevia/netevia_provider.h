#pragma once

class PaymentProviderCatalogue;

// Netevia's cloud terminals, reached through the back office's gateway.
void registerNeteviaProvider(PaymentProviderCatalogue& catalogue);
