#pragma once

class PaymentProviderCatalogue;

// Payments by a QR code scanned in Halyk's app.
void registerHalykQrProvider(PaymentProviderCatalogue& catalogue);
