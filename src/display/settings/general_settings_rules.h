#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/layout/app_interface.h"
#include "data/models/c_base_config.h"
#include "display/settings/general_settings_bloc.h"

// What the general settings page offers and shows, without rendering: the
// option lists in their order, the row texts and the dialogs' checks. A row
// without a stored value shows the value in force: the one its setting
// holder uses and creates.
namespace GeneralSettingsRules {

// One choice of a drop-down or menu: the stored form and its label.
struct Option {
  QString value;
  QString label;
  bool operator==(const Option&) const = default;
};

// "MM/dd/yyyy", "dd.MM.yyyy", each labelled with itself.
std::vector<Option> dateFormats();
// "hh:mm a" and "HH:mm", labelled "12-hour clock" and "24-hour clock".
std::vector<Option> timeFormats();
// The editions by index; with the preference "country" "kz" the one option
// "velmarpos".
std::vector<Option> editions(const QString& country);
std::vector<Option> brightnesses();
// The six languages the terminal ships, by code.
std::vector<Option> languages();
// "USA", "KZ", "UZ" with their masks.
std::vector<Option> phoneFormats();
// "None" ("—"), then the currencies with their symbols ("kz": Tenge first).
std::vector<Option> currencies(const QString& country);

// The option of `options` whose value is the row's, or -1; `inForce` is what
// a missing row counts as.
int selected(const std::vector<Option>& options, const std::optional<CBaseConfig>& row, const QString& inForce);
// The edition index stored ("0" when none is or it is not a number).
int editionIndex(const std::optional<CBaseConfig>& row);

// What the holders hold while no row is stored.
inline const QString kDateInForce = QStringLiteral("dd.MM.yyyy");
inline const QString kTimeInForce = QStringLiteral("HH:mm");
inline const QString kSymbolInForce = QStringLiteral("₸");
inline const QString kPhoneInForce = QStringLiteral("+7 ### ### ## ##");
inline const QString kNoSymbol = QStringLiteral("—");
constexpr int kPingInForce = 1000;
constexpr int kInactivityInForce = 180;

// The row texts.
QString phoneText(const std::optional<CBaseConfig>& row);
// The stored symbol; "–" for an empty one.
QString symbolText(const std::optional<CBaseConfig>& row);
// The symbol dialog's field: the stored symbol, "—" for an empty one.
QString symbolField(const std::optional<CBaseConfig>& row);
struct SecondCurrency {
  QString symbol;
  QString ratio;
};
// The stored second currency; an unreadable text is none.
SecondCurrency secondCurrency(const std::optional<CBaseConfig>& row);
// "€ 1.05", or "-" without a symbol.
QString secondCurrencyText(const std::optional<CBaseConfig>& row);
QString pingText(const std::optional<CBaseConfig>& row);
QString inactivityText(const std::optional<CBaseConfig>& row);
bool switchOn(const std::optional<CBaseConfig>& row, bool inForce);

// The dialogs' Confirm: the event to send, or none.
std::optional<GeneralSettingsEvent> confirmPhone(const QString& text);
std::optional<GeneralSettingsEvent> confirmSymbol(const QString& text);
std::optional<GeneralSettingsEvent> confirmSecondCurrency(const QString& symbol, const QString& ratio);
std::optional<GeneralSettingsEvent> confirmPing(const QString& text);
struct InactivityAnswer {
  std::optional<GeneralSettingsEvent> event;
  bool tooSmall = false;  // "Value should be more than 0"
};
InactivityAnswer confirmInactivity(bool enabled, const QString& text);
// The inactivity field's first text: the stored seconds, "180" when none or "0".
QString inactivityField(const std::optional<CBaseConfig>& row);
// A text the digits-only fields take.
bool digitsOnly(const QString& text);

}  // namespace GeneralSettingsRules
