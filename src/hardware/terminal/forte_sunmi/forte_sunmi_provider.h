#pragma once

class PaymentProviderCatalogue;

// Forte's payment application on a Sunmi terminal.
void registerForteSunmiProvider(PaymentProviderCatalogue& catalogue);
