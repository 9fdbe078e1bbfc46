#pragma once

class PaymentProviderCatalogue;

// Valor terminals, whose own application takes the payment.
void registerValorProvider(PaymentProviderCatalogue& catalogue);
