#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/json/json.h"
#include "core/utils/terminal_provider.h"
#include "data/models/s_payment_device.h"
#include "data/models/s_types_payment.h"
#include "hardware/settings/hardware_settings_rules.h"
#include "hardware/terminal/provider_description.h"

// What the payment-device sheet offers and shows, and what it refuses, as
// tables the sheet and the state machine share.
namespace HardwarePaymentRules {

using DeviceFacts = HardwareSettingsRules::DeviceFacts;

// The credential keys of the Netevia cloud provider: also the members of
// "terminal.netevia" and the literal titles of their fields.
inline constexpr const char* kGmidKey = "GMID";
inline constexpr const char* kGtidKey = "GTID";
inline constexpr const char* kGmpwKey = "GMPW";

struct Choice {
  QString value;
  QString label;
};

// The providers offered, in their declaration order.
std::vector<AppTerminalTypeProvider> offeredProviders(const QString& country, DeviceFacts facts);
QString providerLabel(AppTerminalTypeProvider provider);
// The provider of a stored name; none for a name no provider has.
AppTerminalTypeProvider providerOf(const QString& storedName);

// The first character upper-cased; a text shorter than two characters wholly.
QString capitalized(const QString& text);
// Every device type but none, labelled by its capitalized name.
std::vector<Choice> terminalTypeChoices();
// "QR Velmar" (0), "QR Halyk" (1); labels are message keys.
std::vector<Choice> qrModeChoices();
// "Traditional" ("0"), "Surcharge" ("1"); labels are message keys.
std::vector<Choice> profileTypeChoices();
// The live payment types, capitalized; a deleted type only when it is the
// chosen one, so that a device linked to it still shows its name.
std::vector<Choice> paymentTypeChoices(const std::vector<STypesPayment>& rows, const QString& chosenId);

// Every control of the device sheet, as the providers name them.
using PaymentControl = ProviderSetting;

// The controls of the sheet for a provider, in order: name, payment type and
// provider for every one, then the provider's own.
std::vector<PaymentControl> layoutOf(AppTerminalTypeProvider provider);

// One text field of the sheet.
struct PaymentField {
  PaymentControl control;
  QString name;        // the field's name in QML and in the state events
  QString titleKey;    // a message key, or empty when `title` is a literal
  QString title;       // the literal title
  QString hintKey;     // a message key, or empty
  QString hint;        // the literal hint
  bool hidden = false;
  bool noBlanks = false;  // blanks typed or pasted are dropped
  // The credential key whose stored value an empty hidden field keeps.
  QString secretKey;
};
// The text field of a control; none for the choices and switches.
std::optional<PaymentField> fieldOf(PaymentControl control);
std::optional<PaymentField> fieldNamed(const QString& name);

// The credential keys of the hidden fields, whose stored values never go
// back into a field.
const QStringList& secretKeys();

// The message key of what is wrong with the text as typed; none when it
// passes. `stored`: a hidden field whose stored value an empty text keeps.
std::optional<QString> validate(PaymentControl control, const QString& typed, bool stored = false);
// The texts without the blanks that GMID, GTID and GMPW drop.
QString withoutBlanks(const QString& text);
// The port presets of the port menu.
QStringList portPresets();

// The "payment.settings" entry of a device; none when it has none.
std::optional<Json> entryOf(const std::optional<Json>& paymentSettings, const QString& deviceId);
// Linked: its entry has a non-empty "type_of_payment_name".
bool isLinked(const std::optional<Json>& paymentSettings, const QString& deviceId);
// "<Provider> <name>": the provider's display name, or the stored name when
// it names none, capitalized.
QString deviceTitle(const SPaymentDevice& device);
// The two subtitle lines ("<ip> :<port>", the linked type's name); none when
// address and port are empty and the provider is known.
std::optional<QStringList> deviceSubtitle(const SPaymentDevice& device, const std::optional<Json>& paymentSettings);

// The amount of the provider's test sale.
double testSaleAmount(AppTerminalTypeProvider provider);

// The providers whose terminals can be searched for on the network, in the
// order the search offers them, among `offered`.
std::vector<AppTerminalTypeProvider> searchedProviders(const std::vector<AppTerminalTypeProvider>& offered);

}  // namespace HardwarePaymentRules
