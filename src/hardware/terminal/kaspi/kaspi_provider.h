#pragma once

class PaymentProviderCatalogue;

// Kaspi terminals on the venue's network.
void registerKaspiProvider(PaymentProviderCatalogue& catalogue);
