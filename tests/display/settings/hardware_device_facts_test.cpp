/*
 * Checks that one set of device facts decides both the printer kinds and the payment providers on
 * offer. Each block sets flags on a DeviceUtils, turns it into DeviceFacts and hands that same
 * value to both rule functions. Membership is asked through holds, so the order and the other
 * entries of the lists are left open.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "display/settings/settings_screens.h"
#include "hardware/settings/hardware_payment_rules.h"
#include "domain/settings/device_utils.h"

namespace {

template <typename T>
bool holds(const std::vector<T>& values, T value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The printer kinds and the payment providers of the hardware page follow
// the same facts of the device.
TEST(HardwareDeviceFactsTest, EachDeviceOffersItsOwnPrintersAndProviders) {
  using K = AppPrinterType;
  using P = AppTerminalTypeProvider;
  DeviceUtils valor;
  valor.isNewlandOrQti = true;
  const HardwareSettingsRules::DeviceFacts valorFacts = hardwareDeviceFacts(valor);
  const std::vector<K> valorKinds = HardwareSettingsRules::offeredKinds(valorFacts);
  EXPECT_TRUE(holds(valorKinds, K::ValorPrinter));
  EXPECT_FALSE(holds(valorKinds, K::Landi));
  EXPECT_TRUE(holds(HardwarePaymentRules::offeredProviders("us", valorFacts), P::valorTerminal));

  DeviceUtils sunmi;
  sunmi.isSunmi = true;
  sunmi.isP2A11 = true;
  const HardwareSettingsRules::DeviceFacts sunmiFacts = hardwareDeviceFacts(sunmi);
  EXPECT_TRUE(holds(HardwareSettingsRules::offeredKinds(sunmiFacts), K::OstrevanPrinter));
  EXPECT_TRUE(holds(HardwarePaymentRules::offeredProviders("us", sunmiFacts), P::forteSunmiTerminal));
  // The negative checks matter as much as the positive ones: a rule that offered everything on
  // every machine would still pass the positive ones.
  EXPECT_FALSE(holds(HardwarePaymentRules::offeredProviders("us", sunmiFacts), P::valorTerminal));

  DeviceUtils pax;
  pax.isPax = true;
  const HardwareSettingsRules::DeviceFacts paxFacts = hardwareDeviceFacts(pax);
  EXPECT_TRUE(holds(HardwareSettingsRules::offeredKinds(paxFacts), K::PaxPrinter));
  EXPECT_TRUE(holds(HardwarePaymentRules::offeredProviders("kz", paxFacts), P::HalykPaxTerminal));
}

}  // namespace
