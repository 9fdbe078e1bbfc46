/*
 * Turns stored configuration rows into the option lists, row texts and field texts of the general
 * settings page, and turns what a dialog's Confirm passes in into an event. The functions keep no
 * state: the caller hands over the row, and a missing one is replaced by a default. Showing and
 * confirming mirror each other, so an empty currency symbol appears in its field as a dash, and
 * that dash becomes an empty symbol again in the event. The confirm functions send nothing
 * themselves; they return the event, or none when the input is refused.
 */
#include "display/settings/general_settings_rules.h"

#include "core/json/json.h"
#include "core/l10n/app_localizations.h"

namespace GeneralSettingsRules {

namespace {

QString rulesTr(const char* key) {
  return AppLocalizations::instance().format(QString::fromLatin1(key), {});
}

// Falls back only when the row itself is missing. A row with an empty text counts as stored and
// comes back empty, which is why the symbol functions test for empty afterwards.
QString storedOr(const std::optional<CBaseConfig>& row, const QString& inForce) {
  return row ? row->keyValue : inForce;
}

}  // namespace

std::vector<Option> dateFormats() {
  return {{QStringLiteral("MM/dd/yyyy"), QStringLiteral("MM/dd/yyyy")},
          {QStringLiteral("dd.MM.yyyy"), QStringLiteral("dd.MM.yyyy")}};
}

std::vector<Option> timeFormats() {
  return {{QStringLiteral("hh:mm a"), rulesTr("settingsTimeFormat12Hour")},
          {QStringLiteral("HH:mm"), rulesTr("settingsTimeFormat24Hour")}};
}

// Each value is the edition's index as text. editionIndex accepts the same range, 0 to 3, so the
// two must change together.
std::vector<Option> editions(const QString& country) {
  if (country == QLatin1String("kz")) return {{QStringLiteral("0"), QStringLiteral("velmarpos")}};
  return {{QStringLiteral("0"), QStringLiteral("VelmarPOS")},
          {QStringLiteral("1"), QStringLiteral("Theme 1")},
          {QStringLiteral("2"), QStringLiteral("Theme 2")},
          {QStringLiteral("3"), QStringLiteral("Theme 3")}};
}

std::vector<Option> brightnesses() {
  return {{QStringLiteral("light"), rulesTr("settingsGeneralSettingsBrightnessLight")},
          {QStringLiteral("dark"), rulesTr("settingsGeneralSettingsBrightnessDark")}};
}

std::vector<Option> languages() {
  return {{QStringLiteral("en"), QStringLiteral("English")}, {QStringLiteral("ru"), QStringLiteral("Русский")},
          {QStringLiteral("es"), QStringLiteral("Español")}, {QStringLiteral("kk"), QStringLiteral("Қазақша")},
          {QStringLiteral("uz"), QStringLiteral("O‘zbekcha")}, {QStringLiteral("zh"), QStringLiteral("中文")}};
}

std::vector<Option> phoneFormats() {
  return {{QStringLiteral("+1 ### ### ####"), QStringLiteral("USA")},
          {QStringLiteral("+7 ### ### ## ##"), QStringLiteral("KZ")},
          {QStringLiteral("+998 ## ### ## ##"), QStringLiteral("UZ")}};
}

std::vector<Option> currencies(const QString& country) {
  const Option dollar{QStringLiteral("$"), QStringLiteral("Dollar")};
  const Option tenge{QStringLiteral("₸"), QStringLiteral("Tenge")};
  // The order depends on the country: index 1 is Tenge for "kz" and Dollar otherwise. A position
  // therefore has to be read against the list built for the same country.
  std::vector<Option> list{{kNoSymbol, QStringLiteral("None")}};
  if (country == QLatin1String("kz")) {
    list.push_back(tenge);
    list.push_back(dollar);
  } else {
    list.push_back(dollar);
    list.push_back(tenge);
  }
  list.push_back({QStringLiteral("₽"), QStringLiteral("Rouble")});
  list.push_back({QStringLiteral("€"), QStringLiteral("Euro")});
  list.push_back({QStringLiteral("₾"), QStringLiteral("Lari")});
  list.push_back({QStringLiteral("uzs"), QStringLiteral("Sum")});
  return list;
}

// Compares the whole text exactly, without trimming or folding case, and takes the first match. A
// phone mask that is none of the options gives -1.
int selected(const std::vector<Option>& options, const std::optional<CBaseConfig>& row, const QString& inForce) {
  const QString value = storedOr(row, inForce);
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i].value == value) return static_cast<int>(i);
  }
  return -1;
}

int editionIndex(const std::optional<CBaseConfig>& row) {
  bool ok = false;
  const int index = row ? row->keyValue.trimmed().toInt(&ok) : 0;
  // `ok` stays false without a row as well as for text that is no number, so both end at 0. " 2 "
  // gives 2, while "7" and "-1" give 0.
  return ok && index >= 0 && index <= 3 ? index : 0;
}

QString phoneText(const std::optional<CBaseConfig>& row) { return storedOr(row, kPhoneInForce); }

QString symbolText(const std::optional<CBaseConfig>& row) {
  const QString symbol = storedOr(row, kSymbolInForce);
  // This shorter dash is for display only. confirmSymbol recognises just the longer kNoSymbol,
  // which symbolField supplies.
  return symbol.isEmpty() ? QStringLiteral("–") : symbol;
}

QString symbolField(const std::optional<CBaseConfig>& row) {
  const QString symbol = storedOr(row, kSymbolInForce);
  return symbol.isEmpty() ? kNoSymbol : symbol;
}

SecondCurrency secondCurrency(const std::optional<CBaseConfig>& row) {
  if (!row) return {};
  const Json stored = json::parseOrNull(row->keyValue);
  // Valid JSON of another kind, such as a bare number, also counts as no second currency.
  if (!stored.is_object()) return {};
  return {json::optText(stored, "symbol").value_or(QString()), json::optText(stored, "ratio").value_or(QString())};
}

QString secondCurrencyText(const std::optional<CBaseConfig>& row) {
  const SecondCurrency second = secondCurrency(row);
  if (second.symbol.isEmpty()) return QStringLiteral("-");
  return second.symbol + QLatin1Char(' ') + second.ratio;
}

QString pingText(const std::optional<CBaseConfig>& row) {
  return storedOr(row, QString::number(kPingInForce)) + QStringLiteral(" ms");
}

QString inactivityText(const std::optional<CBaseConfig>& row) {
  return storedOr(row, QString::number(kInactivityInForce)) + QStringLiteral(" s");
}

bool switchOn(const std::optional<CBaseConfig>& row, bool inForce) {
  // Just the exact text "1" is on. A stored "true" or empty text is off, whatever `inForce` says.
  return row ? row->keyValue == QLatin1String("1") : inForce;
}

std::optional<GeneralSettingsEvent> confirmPhone(const QString& text) {
  const QString mask = text.trimmed();
  if (mask.isEmpty()) return std::nullopt;
  return GeneralSettingsPhoneFormatChange{mask};
}

std::optional<GeneralSettingsEvent> confirmSymbol(const QString& text) {
  const QString symbol = text.trimmed();
  if (symbol.isEmpty()) return std::nullopt;
  // A blank field was refused above, so having no symbol takes the explicit dash, which goes out
  // as an empty text.
  return GeneralSettingsCurrencySymbolChange{symbol == kNoSymbol ? QString() : symbol};
}

std::optional<GeneralSettingsEvent> confirmSecondCurrency(const QString& symbol, const QString& ratio) {
  const QString trimmed = symbol.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return GeneralSettingsCurrencySymbolSecondChange{trimmed == kNoSymbol ? QString() : trimmed, ratio};
}

// Takes ASCII digits only, so "+5" is refused although toInt would read it. An empty text passes,
// so callers test for that themselves.
bool digitsOnly(const QString& text) {
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

std::optional<GeneralSettingsEvent> confirmPing(const QString& text) {
  bool ok = false;
  const int ms = text.trimmed().toInt(&ok);
  // `ok` catches overflow: "2147483648" is all digits but does not fit an int. Zero is accepted
  // here, unlike in confirmInactivity.
  if (!ok || !digitsOnly(text.trimmed()) || text.trimmed().isEmpty()) return std::nullopt;
  return GeneralSettingsServerPingChange{ms};
}

InactivityAnswer confirmInactivity(bool enabled, const QString& text) {
  const QString seconds = text.trimmed();
  // Comes before the check of `enabled`, so a blank field gives neither event nor warning even
  // when the timer is being switched off.
  if (seconds.isEmpty()) return {};
  if (!enabled) return {GeneralSettingsInactivityTimer{QStringLiteral("0")}, false};
  // The countdown reads whole seconds: the field takes digits only.
  bool ok = false;
  const int value = seconds.toInt(&ok);
  if (!ok || !digitsOnly(seconds) || value <= 0) return {std::nullopt, true};
  // Sent from the parsed number, not the typed text, so "0090" goes out as "90".
  return {GeneralSettingsInactivityTimer{QString::number(value)}, false};
}

QString inactivityField(const std::optional<CBaseConfig>& row) {
  // "0" is what confirmInactivity sends for a disabled timer. The field offers the default
  // instead, since confirming "0" with the timer enabled would be refused.
  if (!row || row->keyValue == QLatin1String("0")) return QString::number(kInactivityInForce);
  return row->keyValue;
}

}  // namespace GeneralSettingsRules
