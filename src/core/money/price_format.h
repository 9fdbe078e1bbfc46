#pragma once

#include <QString>

// Money and quantity texts of every screen and printout. Nothing here reads
// a database or a preference: the caller hands in what it holds.
namespace PriceFormat {

struct Style {
  int digits = 2;                   // decimal digits of prices
  QString symbol = QStringLiteral("$");
  bool symbolAfter = false;         // "12.50 $" in place of "$ 12.50"
};

// The value's text as a price with the symbol. A text that is no number
// shows "0.00". For the printer "0.00", "0", the empty text, negatives and
// texts that are no number give the empty text. Failures are logged under
// "UIBloc" / "_formatPrice" and give the empty text.
QString formatPrice(const QString& value, const Style& style, bool forPrinter = false);

// x rounded to the price digits.
double formatPriceNumber(double x, int digits);
// x rounded to the price digits and written with exactly that many.
QString formatPriceText(double x, int digits);
// A quantity: a whole number without a point, otherwise its decimals up to
// two, or all of them when its shortest text has more ("2", "2.5", "0.333").
QString formatQuantityInt(double x);
// x rounded up (towards positive infinity) at `digits` decimals in exact
// decimal arithmetic, in its shortest text that always has a point ("12.0").
QString roundDoubleToString(int digits, double x);

}  // namespace PriceFormat
