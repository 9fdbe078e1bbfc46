/*
 * Turns a payment provider into its stored name and its display name. The stored name comes from a
 * table indexed by the enum's numeric value and the display name from a switch, so a new provider
 * has to be added to both.
 */
#include "core/utils/terminal_provider.h"

#include <array>

namespace {

// Position is the only link to the enum, so the order must follow the enumerators: noDevice is 1
// and gives "noDevice", virtualTerminal is 16 and gives "virtual".
constexpr std::array<const char*, 17> providerNames = {
    "none", "noDevice", "neteviaPinPad", "netevia", "chargeanywhere", "kaspi", "forteSunmiTerminal",
    "HalykPaxTerminal", "halykTap2Pay", "halykHttp", "halykQr", "FreedomPaxTerminal",
    "BankCenterPaxTerminal", "pax", "valorTerminal", "sunmiTsysTerminal", "virtual"};

}  // namespace

QString providerKey(AppTerminalTypeProvider provider) {
  // The index is not checked, so the value must be a declared enumerator.
  return QString::fromLatin1(providerNames[static_cast<std::size_t>(provider)]);
}

int terminalProviderCount() {
  return static_cast<int>(providerNames.size());
}

namespace ParseToString {

QString toName(AppTerminalTypeProvider provider) {
  using P = AppTerminalTypeProvider;
  switch (provider) {
    // A null string: this provider has a stored name but no display name.
    case P::none: return QString();
    case P::noDevice: return QStringLiteral("No device");
    case P::neteviaPinPad: return QStringLiteral("Netevia PinPad");
    case P::netevia: return QStringLiteral("Netevia");
    case P::chargeanywhere: return QStringLiteral("ChargeAnywhere");
    case P::kaspi: return QStringLiteral("Kaspi");
    case P::forteSunmiTerminal: return QStringLiteral("Forte Sunmi Terminal");
    case P::HalykPaxTerminal: return QStringLiteral("Halyk Pax Terminal");
    case P::halykTap2Pay: return QStringLiteral("Halyk POS Terminal (tap 2 pay)");
    case P::halykHttp: return QStringLiteral("Halyk POS Terminal (HTTP)");
    case P::halykQr: return QStringLiteral("Halyk POS Terminal (QR)");
    case P::FreedomPaxTerminal: return QStringLiteral("Freedom Pax Terminal");
    case P::BankCenterPaxTerminal: return QStringLiteral("BCC Pax Terminal");
    case P::pax: return QStringLiteral("Pax");
    case P::valorTerminal: return QStringLiteral("Valor Terminal");
    case P::sunmiTsysTerminal: return QStringLiteral("Sunmi Tsys Terminal");
    // Falls out to the return below, which also answers for a value outside the enum.
    case P::virtualTerminal: break;
  }
  return QStringLiteral("Virtual Terminal");
}

}  // namespace ParseToString
