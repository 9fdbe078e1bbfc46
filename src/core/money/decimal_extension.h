#pragma once

#include <QHash>
#include <QString>

#include <optional>

// The money rounding of the terminal. Amounts are doubles; every step of a
// calculation rounds its result with correct().
namespace DecimalExtension {

// Rounds to `digits` decimal digits the way the whole system does: the exact
// binary value is rounded to the nearest, an exact tie away from zero
// (0.125 -> 0.13, 2.5 -> 3 with 0 digits, 1.005 -> 1.0 because its binary
// value lies below the tie). Throws std::range_error outside 0..20 digits.
double correctTo(double amount, int digits);

// Digits from "input_decrimal_digits" of the "interface.order" settings
// (2 when absent or not a whole number), one more with plusOne.
int configuredDigits(bool plusOne = false);

double correct(double amount, bool plusOne = false);

// `percent` per cent of `amount`, rounded as correct() rounds but on the
// decimal figures the two are shown with rather than on their binary
// values: 25 % of 12.94 is 3.235, which a guest works out as 3.24, where
// 12.94 * 25 / 100 lies just below that tie in binary and gives 3.23. For
// the amounts suggested as a percent of a bill (tips).
double percentOf(double amount, double percent, bool plusOne = false);

// Fixed-point text with the display digits, without rounding first.
QString correctDecimal(double amount);

// Plain price text: the amount rounded to the display digits and written
// with exactly that many ("12.60"; "13" with 0 digits), no symbol; a
// negative zero without its minus.
QString correctWithString(double amount);

// Money text: the rounded amount with the display digits, a negative zero
// without its minus, joined by one space to the currency symbol.
QString correctWithMark(double amount, std::optional<QString> secondCurrencySymbol = std::nullopt);

// The money texts of one pass over a list whose amounts repeat (an order's
// lines and their modifiers): each amount is written once. Kept for that
// pass only, as the currency settings may change between passes.
class MarkedAmounts {
 public:
  QString operator()(double amount);

 private:
  QHash<double, QString> texts_;
};

// A quantity as shown: a whole number without decimals, otherwise up to two
// decimals, or every decimal when its shortest form has more than five.
QString formatQuantityInt(double quantity);

}  // namespace DecimalExtension
