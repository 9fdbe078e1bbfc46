#pragma once

class PaymentProviderCatalogue;

// Payments taken without a card terminal: every operation succeeds at once.
void registerNoDeviceProvider(PaymentProviderCatalogue& catalogue);
