#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "core/money/money_settings.h"

// The sales point's currency symbol ("currency.symbol"). Amounts are shown
// with it (MoneySettings).
class CurrencyUtils {
 public:
  // Reads the setting; a missing one is created as "₸" and held.
  QCoro::Task<> init();
  // The held symbol, "$" while none is held.
  QString currency() const { return MoneySettings::symbolOf(symbol_); }

 private:
  void hold(const QString& symbol);

  std::optional<QString> symbol_;
};
