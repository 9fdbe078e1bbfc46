#pragma once

#include <QString>

#include <optional>

// No calculator passes a percent above this.
inline constexpr double kPercentCeiling = 100;

// The number a calculator's field holds: its text without surrounding
// blanks, read as a number; nothing when it is empty or no number.
inline std::optional<double> calculatorAmount(const QString& text) {
  bool ok = false;
  const double amount = text.trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return amount;
}
