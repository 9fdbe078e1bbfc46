#include "core/money/decimal_extension.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <iterator>
#include <stdexcept>

#include "core/money/money_settings.h"
#include "core/utils/old_utils.h"

MoneySettings& MoneySettings::current() {
  static MoneySettings settings;
  return settings;
}

namespace DecimalExtension {

namespace {

void checkDigits(int digits) {
  if (digits < 0 || digits > 20) {
    throw std::range_error("Invalid value: fraction digits must be between 0 and 20, got " +
                           std::to_string(digits));
  }
}

int displayDigits() { return MoneySettings::current().decimalDigits.value_or(2); }

}  // namespace

double correctTo(double amount, int digits) {
  checkDigits(digits);
  if (!std::isfinite(amount) || std::fabs(amount) >= 1e21) return amount;
  // Every tap recalculates thousands of amounts, so the common case avoids
  // text: the scaled product is off by at most half an ulp, and when it lies
  // clearly away from a tie its rounding is that of the exact value. The
  // quotient of two exact integers is then the nearest double to the
  // rounded decimal, just as parsing its text would give.
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (digits < static_cast<int>(std::size(kPowers))) {
    const double scale = kPowers[digits];
    const double magnitude = std::fabs(amount * scale);
    if (magnitude < 0x1p50) {
      const double whole = std::floor(magnitude);
      const double fraction = magnitude - whole;
      const double margin = 2 * (std::nextafter(magnitude, INFINITY) - magnitude);
      if (std::fabs(fraction - 0.5) > margin) {
        const double rounded = fraction > 0.5 ? whole + 1 : whole;
        return std::copysign(rounded / scale, amount);
      }
      // Near a tie the product's own rounding error decides: the power of
      // ten is exact, so magnitude + error is the exact scaled value, and
      // (fraction - 0.5), exact this close to the tie, plus the error has
      // that value's sign against the tie.
      const double error = std::fma(std::fabs(amount), scale, -magnitude);
      const double above = (fraction - 0.5) + error;
      const double rounded = above >= 0 ? whole + 1 : whole;
      return std::copysign(rounded / scale, amount);
    }
  }
  // Beyond the fast range: Qt's fixed formatting rounds the exact binary
  // value, ties away from zero.
  return QString::number(amount, 'f', digits).toDouble();
}

int configuredDigits(bool plusOne) {
  const Json& section = MoneySettings::current().orderSettings;
  int digits = 2;
  if (section.is_object()) {
    auto it = section.find("input_decrimal_digits");
    if (it != section.end() && !it->is_null()) {
      if (!it->is_string()) {
        throw std::invalid_argument("input_decrimal_digits is not a text");
      }
      bool ok = false;
      const int parsed = QString::fromStdString(it->get<std::string>()).toInt(&ok);
      if (ok) digits = parsed;
    }
  }
  return plusOne ? digits + 1 : digits;
}

double correct(double amount, bool plusOne) { return correctTo(amount, configuredDigits(plusOne)); }

double percentOf(double amount, double percent, bool plusOne) {
  const int digits = configuredDigits(plusOne);
  checkDigits(digits);
  return OldUtils::decimalPercentOf(amount, percent, digits).value_or(correctTo(amount * percent / 100, digits));
}

QString correctDecimal(double amount) {
  const int digits = displayDigits();
  checkDigits(digits);
  return QString::number(amount, 'f', digits);
}

QString correctWithString(double amount) {
  const int digits = displayDigits();
  const double rounded = correctTo(amount, digits);
  // A negative amount that rounds to zero is shown as zero.
  return QString::number(rounded == 0.0 ? 0.0 : rounded, 'f', digits);
}

QString correctWithMark(double amount, std::optional<QString> secondCurrencySymbol) {
  const MoneySettings& settings = MoneySettings::current();
  const int digits = displayDigits();
  checkDigits(digits);
  const QString symbol =
      secondCurrencySymbol ? *secondCurrencySymbol : MoneySettings::symbolOf(settings.currencySymbol);
  QString text = QString::number(correct(amount), 'f', digits);
  static const QRegularExpression negativeZero(QStringLiteral("^-0+(\\.0+)?$"));
  if (text.startsWith(QLatin1Char('-')) && negativeZero.match(text).hasMatch()) text.remove(0, 1);
  const QString position = settings.currencyPosition.value_or(QStringLiteral("0"));
  if (position == QLatin1String("0")) return symbol + QLatin1Char(' ') + text;
  return text + QLatin1Char(' ') + symbol;
}

QString MarkedAmounts::operator()(double amount) {
  // Not a number never equals itself: it would never be found again.
  if (amount != amount) return correctWithMark(amount);
  auto known = texts_.constFind(amount);
  if (known == texts_.constEnd()) known = texts_.insert(amount, correctWithMark(amount));
  return *known;
}

QString formatQuantityInt(double quantity) {
  if (std::isfinite(quantity) && quantity == std::trunc(quantity) && std::fabs(quantity) < 1e15) {
    return QString::number(static_cast<qint64>(quantity));
  }
  const QString shortest = QString::number(quantity, 'f', QLocale::FloatingPointShortest);
  const int point = shortest.indexOf(QLatin1Char('.'));
  const int decimals = point < 0 ? 0 : static_cast<int>(shortest.size() - point - 1);
  if (decimals > 5) return shortest;
  QString text = QString::number(quantity, 'f', 2);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

}  // namespace DecimalExtension
