#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

class InterfaceSettings;

// Decimal digits of amounts: the "input_decrimal_digits" entry of the
// workplace's "interface.order". Shown amounts and rounded amounts use the
// same digits: publish() hands them to MoneySettings for both.
class DecimalDigitsUtils {
 public:
  // The entry parsed as an integer (2 when it does not parse). Without
  // "interface.order" nothing is held, except 0 when the preference
  // "country" is "kz". Throws when the section exists but the entry is
  // missing or not a text.
  QCoro::Task<> init();
  // None: readers use 2.
  std::optional<int> decimalDigits() const { return digits_; }
  int digitsOrDefault() const { return digits_.value_or(2); }

  // The order settings whose section the rounding uses beside the digits.
  void setInterfaceSettings(const InterfaceSettings& interface) { interface_ = &interface; }

  // Fills MoneySettings from this holder and the order settings: the display
  // digits, and the section used for rounding with its digits entry set to
  // the same value.
  void publish() const;

 private:
  std::optional<int> digits_;
  const InterfaceSettings* interface_ = nullptr;
};
