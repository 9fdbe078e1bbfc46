#include "core/money/price_format.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/money/decimal_extension.h"
#include "core/utils/old_utils.h"

namespace {

QString priceFormatShortest(double x) { return QString::number(x, 'f', QLocale::FloatingPointShortest); }

// Every row and printed line asks for a price: the common case is written
// here, without Qt's locale machinery, to the same text. A rounded amount
// whose scaled value lies below 2^50 is within an eighth of a last digit of
// its decimal, so that decimal's digits are the scaled value's nearest whole
// number, and the exact fixed formatting of Qt gives the same digits.
// Answers the text's length in `out`, or -1 for an amount left to Qt.
constexpr int kPriceFastDigits = 10;
qsizetype priceFormatFixedFast(char (&out)[32], double rounded, int digits) {
  static constexpr double kPowers[kPriceFastDigits] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (digits < 0 || digits >= kPriceFastDigits) return -1;
  const double scaled = std::fabs(rounded) * kPowers[digits];
  if (!(scaled < 0x1p50)) return -1;
  unsigned long long whole = static_cast<unsigned long long>(std::llround(scaled));
  // A negative amount that rounds to zero is shown as zero.
  const bool negative = rounded < 0 && whole != 0;
  char reversed[24];
  int count = 0;
  do {
    reversed[count++] = char('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  while (count < digits + 1) reversed[count++] = '0';
  qsizetype size = 0;
  if (negative) out[size++] = '-';
  for (int i = count - 1; i >= digits; --i) out[size++] = reversed[i];
  if (digits > 0) {
    out[size++] = '.';
    for (int i = digits - 1; i >= 0; --i) out[size++] = reversed[i];
  }
  return size;
}

QString priceFormatFixed(double x, int digits) {
  const double rounded = DecimalExtension::correctTo(x, digits);
  char fast[32];
  const qsizetype size = priceFormatFixedFast(fast, rounded, digits);
  if (size >= 0) return QString::fromLatin1(fast, size);
  QString text = QString::number(rounded, 'f', digits);
  if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0) text.remove(0, 1);
  return text;
}

// A plain decimal ("-12.50", "3", "0.125"): no blank, sign but a minus,
// exponent or leading zero, which Qt's reading handles.
bool priceFormatPlainDecimal(const char* text, qsizetype size) {
  qsizetype i = text[0] == '-' ? 1 : 0;
  const qsizetype whole = i;
  while (i < size && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == whole || (text[whole] == '0' && i - whole > 1)) return false;
  if (i == size) return true;
  if (text[i] != '.') return false;
  const qsizetype fraction = ++i;
  while (i < size && text[i] >= '0' && text[i] <= '9') ++i;
  return i == size && i > fraction;
}

// The value's number as QString::toDouble reads it (both round correctly).
double priceFormatRead(const QString& value, bool* ok) {
  const qsizetype size = value.size();
  if (size > 0 && size < 32) {
    char text[32];
    bool plain = true;
    for (qsizetype i = 0; i < size && plain; ++i) {
      const char16_t c = value[i].unicode();
      plain = c < 0x80;
      text[i] = char(c);
    }
    double number = 0;
    if (plain && priceFormatPlainDecimal(text, size)) {
      const auto read = std::from_chars(text, text + size, number);
      if (read.ec == std::errc() && read.ptr == text + size) {
        *ok = true;
        return number;
      }
    }
  }
  return value.trimmed().toDouble(ok);
}

// A finite number's shortest text reads back to the number itself, so only
// the others take the way through the text.
double priceFormatReadBack(double x) {
  if (std::isfinite(x)) return x;
  bool ok = false;
  const double read = priceFormatShortest(x).toDouble(&ok);
  return ok ? read : 0;
}

double priceFormatPowerOfTen(int digits) {
  if (digits < 0 || digits > 15) throw std::range_error("decimal digits out of range");
  return std::pow(10.0, digits);
}

QString priceFormatFailed(const QString& message) {
  spawnGuarded(
      [message]() -> QCoro::Task<> {
        co_await ExceptionUtils::logRuntime(message, QString(), QStringLiteral("UIBloc"),
                                            QStringLiteral("_formatPrice"));
      },
      QStringLiteral("UIBloc"), QStringLiteral("_formatPrice"));
  return QString();
}

}  // namespace

namespace PriceFormat {

QString formatPrice(const QString& value, const Style& style, bool forPrinter) {
  bool isNumber = false;
  const double number = priceFormatRead(value, &isNumber);
  if (forPrinter) {
    if (value.isEmpty() || value == QLatin1String("0.00") || value == QLatin1String("0")) return QString();
    if (!isNumber) return priceFormatFailed(QStringLiteral("FormatException: not a number: ") + value);
    if (number < 0) return QString();
  }
  if (isNumber && !std::isfinite(number)) isNumber = false;
  if (style.digits < 0 || style.digits > 20) return priceFormatFailed(QStringLiteral("decimal digits out of range"));
  if (isNumber) {
    // The text and its symbol in one string made once.
    char fast[32];
    const qsizetype size = priceFormatFixedFast(fast, DecimalExtension::correctTo(number, style.digits), style.digits);
    if (size >= 0) {
      const QLatin1StringView text(fast, size);
      QString out;
      out.reserve(size + 1 + style.symbol.size());
      if (style.symbolAfter)
        out.append(text).append(QLatin1Char(' ')).append(style.symbol);
      else
        out.append(style.symbol).append(QLatin1Char(' ')).append(text);
      return out;
    }
  }
  const QString text = isNumber ? priceFormatFixed(number, style.digits) : QStringLiteral("0.00");
  return style.symbolAfter ? text + QLatin1Char(' ') + style.symbol : style.symbol + QLatin1Char(' ') + text;
}

double formatPriceNumber(double x, int digits) {
  return priceFormatFixed(priceFormatReadBack(x), digits).toDouble();
}

// The rounded number written again with the same digits is the text it was
// read from.
QString formatPriceText(double x, int digits) {
  if (std::isfinite(x)) return priceFormatFixed(x, digits);
  return priceFormatFixed(formatPriceNumber(x, digits), digits);
}

QString formatQuantityInt(double x) {
  if (std::isfinite(x) && x == std::floor(x) && std::abs(x) < 9e15) return QString::number(qint64(x));
  const QString shortest = priceFormatShortest(x);
  const qsizetype point = shortest.lastIndexOf(QLatin1Char('.'));
  const int decimals = point >= 0 && shortest.size() - point - 1 > 2 ? int(shortest.size() - point - 1) : 2;
  QString text = priceFormatFixed(x, decimals);
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  return text;
}

QString roundDoubleToString(int digits, double x) {
  const double scale = priceFormatPowerOfTen(digits);
  const double up = std::ceil(OldUtils::decimalMultiplyDivisionFunction(x, scale));
  QString text = priceFormatShortest(OldUtils::decimalMultiplyDivisionFunction(up, scale, false));
  if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
  return text;
}

}  // namespace PriceFormat
