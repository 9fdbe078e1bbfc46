#pragma once

class PaymentProviderCatalogue;

// The banks' payment applications on a Pax terminal: Halyk, Freedom and
// Bank CenterCredit.
void registerPaxBankAppProviders(PaymentProviderCatalogue& catalogue);
