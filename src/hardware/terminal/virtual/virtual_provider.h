#pragma once

class PaymentProviderCatalogue;

// The virtual terminal, which records the card the operator typed.
void registerVirtualProvider(PaymentProviderCatalogue& catalogue);
