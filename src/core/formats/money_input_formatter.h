#pragma once

#include <optional>

#include "core/formats/text_edit_value.h"

// Turns typing in an amount field into the keys of the on-screen keypads, so
// a physical keyboard and the calculator edit an amount the same way.
class MoneyInputFormatter {
 public:
  explicit MoneyInputFormatter(bool fixedDecimals = true, std::optional<double> max = std::nullopt,
                               std::optional<int> digits = std::nullopt)
      : fixedDecimals_(fixedDecimals), max_(max), digits_(digits) {}

  TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue) const;

 private:
  bool fixedDecimals_;
  std::optional<double> max_;
  // Unset: the configured amount digits at each edit.
  std::optional<int> digits_;
};
