#include "core/money/price_format.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/money/decimal_extension.h"
#include "core/utils/old_utils.h"

namespace {

QString priceFormatShortest(double x) { return QString::number(x, 'f', QLocale::FloatingPointShortest); }

QString priceFormatFixed(double x, int digits) {
  QString text = QString::number(DecimalExtension::correctTo(x, digits), 'f', digits);
  if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0) text.remove(0, 1);
  return text;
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
  const double number = value.trimmed().toDouble(&isNumber);
  if (forPrinter) {
    if (value.isEmpty() || value == QLatin1String("0.00") || value == QLatin1String("0")) return QString();
    if (!isNumber) return priceFormatFailed(QStringLiteral("FormatException: not a number: ") + value);
    if (number < 0) return QString();
  }
  if (isNumber && !std::isfinite(number)) isNumber = false;
  if (style.digits < 0 || style.digits > 20) return priceFormatFailed(QStringLiteral("decimal digits out of range"));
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
