#pragma once

#include <QString>

// The payment-device providers, in their stored order.
enum class AppTerminalTypeProvider {
  none,
  noDevice,
  neteviaPinPad,
  netevia,
  chargeanywhere,
  kaspi,
  forteSunmiTerminal,
  HalykPaxTerminal,
  halykTap2Pay,
  halykHttp,
  halykQr,
  FreedomPaxTerminal,
  BankCenterPaxTerminal,
  pax,
  valorTerminal,
  sunmiTsysTerminal,
  virtualTerminal,
};

// The provider's stored name ("noDevice", "virtual"), the first-level key of
// a payment's payment data.
QString providerKey(AppTerminalTypeProvider provider);
// How many providers have a stored name: every value of the enum.
int terminalProviderCount();

namespace ParseToString {
// The provider's display name, as payment error texts show it.
QString toName(AppTerminalTypeProvider provider);
}  // namespace ParseToString
