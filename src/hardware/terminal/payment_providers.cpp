/*
 * Builds the one catalogue of payment providers that the rest of the program reads. The first call
 * to paymentProviders() fills it by passing a local catalogue through the register functions;
 * later calls return the same object. Callers get it as const, so its contents stay fixed once it
 * is built.
 */
#include "hardware/terminal/chargeanywhere/chargeanywhere_provider.h"
#include "hardware/terminal/forte_sunmi/forte_sunmi_provider.h"
#include "hardware/terminal/halyk_http/halyk_http_provider.h"
#include "hardware/terminal/halyk_qr/halyk_qr_provider.h"
#include "hardware/terminal/halyk_tap2pay/halyk_tap2pay_provider.h"
#include "hardware/terminal/kaspi/kaspi_provider.h"
#include "hardware/terminal/netevia/netevia_provider.h"
#include "hardware/terminal/netevia_pin_pad/netevia_pin_pad_provider.h"
#include "hardware/terminal/no_device/no_device_provider.h"
#include "hardware/terminal/pax/pax_provider.h"
#include "hardware/terminal/pax_bank_app/pax_bank_app_provider.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/sunmi_tsys/sunmi_tsys_provider.h"
#include "hardware/terminal/valor/valor_provider.h"
#include "hardware/terminal/virtual/virtual_provider.h"

// A provider is its folder and its line here.
const PaymentProviderCatalogue& paymentProviders() {
  // The lambda runs once, when the static is initialised, and C++ makes concurrent first callers
  // wait for it. A register function must therefore not call paymentProviders() itself, as that
  // would re-enter the unfinished initialisation.
  static const PaymentProviderCatalogue catalogue = [] {
    PaymentProviderCatalogue c;
    registerNoDeviceProvider(c);
    registerNeteviaPinPadProvider(c);
    registerNeteviaProvider(c);
    registerChargeAnywhereProvider(c);
    registerKaspiProvider(c);
    registerForteSunmiProvider(c);
    registerPaxBankAppProviders(c);
    registerHalykTap2PayProvider(c);
    registerHalykHttpProvider(c);
    registerHalykQrProvider(c);
    registerPaxProvider(c);
    registerValorProvider(c);
    registerSunmiTsysProvider(c);
    registerVirtualProvider(c);
    return c;
  }();
  return catalogue;
}
