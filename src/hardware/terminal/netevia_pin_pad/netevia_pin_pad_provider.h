#pragma once

class PaymentProviderCatalogue;

// Netevia pin pads on the venue's network.
void registerNeteviaPinPadProvider(PaymentProviderCatalogue& catalogue);
