#pragma once

class PaymentProviderCatalogue;

// Halyk's tap-to-pay application on the terminal itself.
void registerHalykTap2PayProvider(PaymentProviderCatalogue& catalogue);
