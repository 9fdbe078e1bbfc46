#pragma once

class PaymentProviderCatalogue;

// Pax terminals driven over POSLink.
void registerPaxProvider(PaymentProviderCatalogue& catalogue);
