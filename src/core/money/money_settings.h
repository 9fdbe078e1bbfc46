#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"

// The settings that amounts are rounded and shown with. The setting holders
// fill these after each synchronisation; until then the defaults apply.
struct MoneySettings {
  // The "interface.order" section as loaded; null until it is.
  Json orderSettings;
  // Decimal digits of shown amounts; 2 when unset.
  std::optional<int> decimalDigits;
  // Currency symbol; "$" when unset.
  std::optional<QString> currencySymbol;
  // The sales point's "currency.position": absent or "0" puts the symbol first.
  std::optional<QString> currencyPosition;

  static MoneySettings& current();

  // The symbol amounts are shown with: `held`, or "$" while none is set.
  static QString symbolOf(const std::optional<QString>& held) { return held.value_or(QStringLiteral("$")); }
  // The current settings' symbol; what every screen, paper and field shows.
  static QString currentSymbol() { return symbolOf(current().currencySymbol); }
};
