#pragma once

class PaymentProviderCatalogue;

// The TSYS application on a Sunmi terminal.
void registerSunmiTsysProvider(PaymentProviderCatalogue& catalogue);
