#include "hardware/settings/hardware_payment_rules.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <algorithm>

#include "hardware/settings/hardware_settings_rules.h"

namespace HardwarePaymentRules {

namespace {

using P = AppTerminalTypeProvider;
using C = PaymentControl;

// The text fields of the sheet. Titles and hints with a key come from the
// message tables; the others are the same in every language.
const std::vector<PaymentField>& fields() {
  static const std::vector<PaymentField> table = {
      {C::name, "name", "hardwarePaymentsTerminalName", "", "hardwarePaymentsTerminalName", "", false, false, ""},
      {C::address, "address", "settingsHardwareSettingsLabelsTerminalAddress", "",
       "settingsHardwareSettingsLabelsTerminalAddress", "", false, false, ""},
      {C::port, "port", "settingsHardwareSettingsLabelsPort", "", "settingsHardwareSettingsLabelsPort", "", false, false,
       ""},
      {C::login, "login", "hardwarePaymentsLogin", "", "hardwarePaymentsLoginHint", "", false, false, ""},
      {C::sysLogin, "sysLogin", "hardwarePaymentsSystemLogin", "", "hardwarePaymentsSystemLoginHint", "", false, false,
       ""},
      {C::sysPassword, "sysPassword", "hardwarePaymentsPassword", "", "hardwarePaymentsPasswordHint", "", true, false,
       "sysPassword"},
      {C::clientId, "clientId", "settingsHardwareSettingsLabelsTerminalIdClient", "", "", "", false, false, ""},
      {C::clientSecret, "clientSecret", "settingsHardwareSettingsLabelsTerminalSecretKey", "", "", "", true, false,
       "clientSecret"},
      {C::terminalId, "terminalId", "settingsHardwareSettingsLabelsTerminalTerminalId", "", "", "", false, false, ""},
      {C::pointOfSale, "pointOfSale", "settingsHardwareSettingsLabelsTerminalPointOfSale", "", "", "", false, false,
       ""},
      {C::merchantName, "merchantName", "settingsHardwareSettingsLabelsTerminalMerchantName", "", "", "", false, false,
       ""},
      {C::merchantId, "merchantId", "", "Merchant Id", "", "", true, false, "MerchantId"},
      {C::identification, "identification", "", "Identification", "", "", true, false, "Identification"},
      {C::gmid, "gmid", "", kGmidKey, "", kGmidKey, false, true, ""},
      {C::gtid, "gtid", "", kGtidKey, "", kGtidKey, false, true, ""},
      {C::gmpw, "gmpw", "", kGmpwKey, "", kGmpwKey, true, true, kGmpwKey},
      {C::epId, "epId", "", "EPI ID", "authPinSelectEpiId", "", false, false, ""},
  };
  return table;
}

bool isHostName(const QString& text) {
  static const QRegularExpression label(QStringLiteral("^(?!-)[A-Za-z0-9-]{1,63}(?<!-)$"));
  if (text.size() > 253) return false;
  const QStringList parts = text.split(QLatin1Char('.'));
  // All-digit dotted texts are addresses or nothing, never names.
  bool allDigits = true;
  for (const QString& part : parts) {
    if (!label.match(part).hasMatch()) return false;
    for (QChar c : part) allDigits = allDigits && c.isDigit();
  }
  return !allDigits;
}

bool isIPv4(const QString& text) {
  static const QRegularExpression dotted(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$"));
  if (!dotted.match(text).hasMatch()) return false;
  QHostAddress address;
  return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv4Protocol;
}

}  // namespace

std::vector<AppTerminalTypeProvider> offeredProviders(const QString& country, DeviceFacts facts) {
  std::vector<P> offered;
  for (const PaymentProviderDescription& d : paymentProviders().all()) {
    if (d.hiddenInCountries.contains(country)) continue;
    if (!PaymentProviderDescription::runsOn(d.listedOn, facts.sunmi, facts.pax, facts.valor)) continue;
    offered.push_back(d.id);
  }
  return offered;
}

QString providerLabel(AppTerminalTypeProvider provider) { return ParseToString::toName(provider); }

AppTerminalTypeProvider providerOf(const QString& storedName) {
  return terminalProviderByName(storedName).value_or(P::none);
}

QString capitalized(const QString& text) {
  if (text.size() < 2) return text.toUpper();
  return text.left(1).toUpper() + text.mid(1);
}

std::vector<Choice> terminalTypeChoices() {
  std::vector<Choice> choices;
  for (AppTerminalType t : {AppTerminalType::ingenico, AppTerminalType::winPDC, AppTerminalType::pax,
                            AppTerminalType::dejavoo, AppTerminalType::m6Plus}) {
    choices.push_back({terminalTypeName(t), capitalized(terminalTypeName(t))});
  }
  return choices;
}

std::vector<Choice> qrModeChoices() {
  return {{QStringLiteral("0"), QStringLiteral("hardwarePaymentsQrVelmar")},
          {QStringLiteral("1"), QStringLiteral("hardwarePaymentsQrHalyk")}};
}

std::vector<Choice> profileTypeChoices() {
  return {{QStringLiteral("0"), QStringLiteral("authPinProfileTraditional")},
          {QStringLiteral("1"), QStringLiteral("authPinProfileSurcharge")}};
}

std::vector<Choice> paymentTypeChoices(const std::vector<STypesPayment>& rows, const QString& chosenId) {
  std::vector<Choice> choices;
  for (const STypesPayment& row : rows) {
    const bool deleted = row.markDeleted == QLatin1String("1");
    if (deleted && (chosenId.isEmpty() || row.id != chosenId)) continue;
    choices.push_back({row.id, capitalized(row.name)});
  }
  return choices;
}

std::vector<PaymentControl> layoutOf(AppTerminalTypeProvider provider) {
  std::vector<C> controls = {C::name, C::typeOfPayment, C::provider};
  if (const PaymentProviderDescription* d = paymentProviders().find(provider))
    controls.insert(controls.end(), d->settings.begin(), d->settings.end());
  return controls;
}

std::optional<PaymentField> fieldOf(PaymentControl control) {
  for (const PaymentField& f : fields()) {
    if (f.control == control) return f;
  }
  return std::nullopt;
}

std::optional<PaymentField> fieldNamed(const QString& name) {
  for (const PaymentField& f : fields()) {
    if (f.name == name) return f;
  }
  return std::nullopt;
}

const QStringList& secretKeys() {
  static const QStringList keys = [] {
    QStringList all;
    for (const PaymentField& f : fields()) {
      if (!f.secretKey.isEmpty()) all << f.secretKey;
    }
    return all;
  }();
  return keys;
}

std::optional<QString> validate(PaymentControl control, const QString& typed, bool stored) {
  const bool blank = typed.trimmed().isEmpty();
  switch (control) {
    case C::name:
      if (blank) return QStringLiteral("hardwarePaymentsNameEmpty");
      break;
    // A credential of blanks would be stored empty, as the change trims it.
    case C::login:
      if (blank) return QStringLiteral("hardwarePaymentsLoginEmpty");
      break;
    case C::sysLogin:
      if (blank) return QStringLiteral("hardwarePaymentsSysLoginEmpty");
      break;
    case C::sysPassword:
      if (typed.isEmpty() && stored) break;
      if (blank) return QStringLiteral("hardwarePaymentsSysPasswordEmpty");
      break;
    case C::epId:
      if (typed.size() != 10) return QStringLiteral("hardwarePaymentsInvalidFormat");
      break;
    case C::address: {
      const QString text = typed.trimmed();
      if (!isIPv4(text) && !isHostName(text)) return QStringLiteral("hardwarePaymentsInvalidAddress");
      break;
    }
    case C::port: {
      bool ok = false;
      const QString text = typed.trimmed();
      const int port = text.toInt(&ok);
      static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
      if (!ok || !digits.match(text).hasMatch() || port < 1 || port > 65535)
        return QStringLiteral("hardwarePaymentsInvalidPort");
      break;
    }
    default: break;
  }
  return std::nullopt;
}

QString withoutBlanks(const QString& text) {
  QString kept;
  for (QChar c : text) {
    if (!c.isSpace()) kept += c;
  }
  return kept;
}

QStringList portPresets() { return {QStringLiteral("13000"), QStringLiteral("8080")}; }

std::optional<Json> entryOf(const std::optional<Json>& paymentSettings, const QString& deviceId) {
  if (!paymentSettings || !paymentSettings->is_object() || !paymentSettings->contains("paymentSettings")) return {};
  const Json& list = (*paymentSettings)["paymentSettings"];
  if (!list.is_array()) return {};
  for (const Json& entry : list) {
    if (entry.is_object() && entry.contains("payment_device_id") &&
        json::textForm(entry["payment_device_id"]) == deviceId)
      return entry;
  }
  return {};
}

bool isLinked(const std::optional<Json>& paymentSettings, const QString& deviceId) {
  const std::optional<Json> entry = entryOf(paymentSettings, deviceId);
  return entry && !json::optText(*entry, "type_of_payment_name").value_or(QString()).isEmpty();
}

QString deviceTitle(const SPaymentDevice& device) {
  const std::optional<P> provider = terminalProviderByName(device.typeProvider);
  const QString name = provider ? providerLabel(*provider) : device.typeProvider;
  return capitalized(name) + QLatin1Char(' ') + device.name;
}

std::optional<QStringList> deviceSubtitle(const SPaymentDevice& device, const std::optional<Json>& paymentSettings) {
  const std::optional<P> provider = terminalProviderByName(device.typeProvider);
  const QString providerName = provider ? providerLabel(*provider) : device.typeProvider;
  if (device.ip.isEmpty() && device.port.isEmpty() && !providerName.isEmpty()) return std::nullopt;
  const QString first = HardwareSettingsRules::hostAndPort(device.ip, device.port);
  const std::optional<Json> entry = entryOf(paymentSettings, device.id);
  const QString second = entry ? json::optText(*entry, "type_of_payment_name").value_or(QString()) : QString();
  return QStringList{first, second};
}

double testSaleAmount(AppTerminalTypeProvider provider) {
  const PaymentProviderDescription* d = paymentProviders().find(provider);
  return d ? d->testSaleAmount : 0.01;
}

std::vector<AppTerminalTypeProvider> searchedProviders(const std::vector<AppTerminalTypeProvider>& offered) {
  std::vector<const PaymentProviderDescription*> searched;
  for (P id : offered) {
    const PaymentProviderDescription* d = paymentProviders().find(id);
    if (d && d->search) searched.push_back(d);
  }
  std::stable_sort(searched.begin(), searched.end(),
                   [](const auto* a, const auto* b) { return a->search->place < b->search->place; });
  std::vector<P> ids;
  for (const PaymentProviderDescription* d : searched) ids.push_back(d->id);
  return ids;
}

}  // namespace HardwarePaymentRules
