#pragma once

class PaymentProviderCatalogue;

// Halyk card terminals on the venue's network, driven over HTTP.
void registerHalykHttpProvider(PaymentProviderCatalogue& catalogue);
