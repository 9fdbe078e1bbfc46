#include "ui_kit/dialogs/dravon_keypad.h"

#include <algorithm>
#include <cmath>

#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"

namespace DravonKeypad {

namespace {

QString keypadDigits(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (c.isDigit()) digits.append(c);
  }
  return digits;
}

// A whole number with "," between its thousands.
QString keypadGrouped(qint64 whole) {
  QString plain = QString::number(whole);
  QString out;
  const int n = static_cast<int>(plain.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.append(QLatin1Char(','));
    out.append(plain.at(i));
  }
  return out;
}

// "$ 1,234.50" for the digits 123450: the last two are the cents.
QString keypadMoneyMask(const QString& digits) {
  const qint64 cents = digits.right(15).toLongLong();
  return QStringLiteral("$ ") + keypadGrouped(cents / 100) + QLatin1Char('.') +
         QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// Every change of the display: the mask writes the digits again in its own
// form, then the limit caps what they stand for.
void keypadSettle(Calculator& c) {
  const QString digits = keypadDigits(c.display);
  if (!digits.isEmpty()) {
    if (c.kind == Kind::price) c.display = keypadMoneyMask(digits);
    if (c.kind == Kind::percent) c.display = keypadGrouped(digits.right(15).toLongLong()) + QLatin1Char('%');
  }
  QString bare = c.display;
  bare.remove(QLatin1Char('%')).remove(QLatin1Char('$')).remove(QLatin1Char(','));
  bool ok = false;
  double value = bare.trimmed().toDouble(&ok);
  if (!ok) return;
  const double cap = c.kind == Kind::percent ? 99 : c.maxValue.value_or(kCalculatorMax);
  value = std::min(value, cap);
  QString shown;
  if (c.kind == Kind::percent) shown = QString::number(static_cast<qint64>(value)) + QLatin1Char('%');
  if (c.kind == Kind::price) shown = QStringLiteral("$") + QString::number(value, 'f', 2);
  if (c.kind == Kind::qty) shown = QString::number(static_cast<qint64>(value));
  if (shown != c.display) c.display = shown;
}

}  // namespace

Calculator openCalculator(Kind kind, std::optional<double> maxValue, std::optional<double> initialValue) {
  Calculator c;
  c.kind = kind;
  c.maxValue = maxValue;
  if (kind == Kind::price) {
    const qint64 cents = std::llround(std::max(initialValue.value_or(0), 0.0) * 100);
    c.display = keypadMoneyMask(QString::number(cents));
  } else if (kind == Kind::percent) {
    c.display = QStringLiteral("0%");
  }
  return c;
}

bool press(Calculator& c, const QString& key) {
  if (key == QLatin1String("OK")) return true;
  if (c.firstKey) {
    c.firstKey = false;
    c.display.clear();
  }
  if (key == QLatin1String("00")) {
    if (c.display.isEmpty() || c.display == QLatin1String("0")) {
      c.display = QStringLiteral("0");
    } else {
      c.display.append(key);
    }
  } else if (c.display == QLatin1String("0")) {
    c.display = key;
  } else {
    c.display.append(key);
  }
  if (c.kind == Kind::percent && !c.display.endsWith(QLatin1Char('%'))) c.display.append(QLatin1Char('%'));
  keypadSettle(c);
  return false;
}

void erase(Calculator& c) {
  if (c.display.isEmpty()) return;
  if (c.display.contains(QLatin1Char('%'))) {
    c.display.remove(QLatin1Char('%'));
    c.display.chop(1);
    c.display.append(QLatin1Char('%'));
  } else {
    c.display.chop(1);
  }
  keypadSettle(c);
}

std::optional<double> saved(const Calculator& c) {
  QString bare = c.display;
  bare.remove(QLatin1Char(','));
  if (c.kind != Kind::qty) bare.remove(QLatin1Char('%')).remove(QLatin1Char('$')).remove(QLatin1Char(' '));
  bool ok = false;
  const double value = bare.trimmed().toDouble(&ok);
  if (!ok || !(value > 0)) return std::nullopt;
  return value;
}

QString cashOpening() {
  return keypadMoneyMask(QStringLiteral("0"));
}

QString cashPress(const QString& field, const QString& key) {
  return keypadMoneyMask(keypadDigits(field + key));
}

QString cashErase(const QString& field) {
  QString shorter = field;
  shorter.chop(1);
  return keypadMoneyMask(keypadDigits(shorter));
}

double cashAmount(const QString& field) {
  const QString digits = keypadDigits(field);
  if (digits.isEmpty()) return 0;
  return static_cast<double>(digits.right(15).toLongLong()) / 100.0;
}

bool cashCovers(const QString& field, double due) {
  return cashAmount(field) >= due;
}

QString cashHanded(const QString& field) {
  QString text = field.trimmed();
  if (text.startsWith(QLatin1String("$"))) text = text.mid(1);
  return text.trimmed().remove(QLatin1Char(','));
}

QString dueLine(double due) {
  return AppLocalizations::instance().format(
      u"dravonPayDue", {{QStringLiteral("amount"), json::doubleText(DecimalExtension::correct(due))}});
}

}  // namespace DravonKeypad
