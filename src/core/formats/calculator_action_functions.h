#pragma once

#include <QString>

#include <functional>
#include <optional>

// The keys of every numeric keypad, declared in this order.
enum class CalculatorButtonAction { delete_, deleteAll, number, decimal };

// What a key does to the text of one amount field. The text is the only
// state; each call reads it and writes the new text back.
//
// Free-form entry grows the text as typed (quantities, guest counts, card
// digits); fixed-decimal entry keeps a number with a fixed count of decimals
// and shifts digits in from the right, as a cash register does.
namespace CalculatorActionFunctions {

// Amounts above this are refused in fixed-decimal entry; exactly this passes.
inline constexpr double kCeiling = 1e14;

struct NoFormattingOptions {
  bool allowZeroInStart = false;
  std::optional<int> lengthLimitDigits;
  std::optional<double> max;
  // The digit (or pasted number) of a `number` key.
  std::optional<double> value;
  // Decimal digits of amounts; unset reads the configured digits (2 when none).
  std::optional<int> digits;
};

struct DecimalFormattingOptions {
  // Three decimals instead of the amount digits.
  bool isWeight = false;
  std::optional<double> max;
  std::optional<double> value;
  std::optional<int> digits;
};

void onCalculatorButtonTappedNoFormatting(CalculatorButtonAction action, QString& text,
                                          const NoFormattingOptions& options = {});

// With `firstKey`, a `number` or `decimal` key first empties the field and
// calls `onFirstKey`, so that a pre-filled amount is replaced, not extended.
void onCalculatorButtonTappedDecimalFormatting(CalculatorButtonAction action, QString& text,
                                               const std::function<void()>& onFirstKey, bool firstKey,
                                               const DecimalFormattingOptions& options = {});

}  // namespace CalculatorActionFunctions
