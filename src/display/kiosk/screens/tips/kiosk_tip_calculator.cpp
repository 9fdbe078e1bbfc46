#include "display/kiosk/screens/tips/kiosk_tip_calculator.h"

#include <cmath>

#include "core/money/decimal_extension.h"

KioskTipCalculator::KioskTipCalculator(QString currencySymbol, QString mode, double base)
    : currency_(std::move(currencySymbol)), mode_(std::move(mode)), base_(base) {
  hint_ = currency_ + QStringLiteral("  0.0");
}

std::optional<double> KioskTipCalculator::parsed() const {
  bool ok = false;
  const double value = entry_.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

void KioskTipCalculator::resetHint() {
  hint_ = currency_ + QStringLiteral("  ");
}

void KioskTipCalculator::hintPercent(double percent) {
  hint_ = currency_ + QStringLiteral("  ") + QString::number(DecimalExtension::percentOf(base_, percent), 'f', 2);
}

void KioskTipCalculator::digit(int d) {
  if (d < 1 || d > 9) return;
  if (!percentMode() && fresh_) {
    entry_ = QStringLiteral("0.0") + QString::number(d);
    fresh_ = false;
  } else if (percentMode()) {
    entry_ += QString::number(d);
  } else {
    // Cents entry: the digits shift left, the point stays two from the end.
    QString digits = entry_;
    digits.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    digits += QString::number(d);
    digits.insert(digits.size() - 2, QLatin1Char('.'));
    entry_ = QString::number(digits.toDouble(), 'f', 2);
  }
  normalise();
}

void KioskTipCalculator::scale(double by) {
  if (const std::optional<double> value = parsed()) entry_ = QString::number(*value * by, 'f', 2);
  normalise();
}

void KioskTipCalculator::zero() {
  scale(10);
}

void KioskTipCalculator::hundred() {
  if (percentMode()) return;
  scale(100);
}

void KioskTipCalculator::clear() {
  entry_.clear();
  fresh_ = true;
  resetHint();
  normalise();
}

void KioskTipCalculator::chooseMode(const QString& symbol) {
  mode_ = symbol;
  entry_.clear();
  resetHint();
  fresh_ = true;
}

void KioskTipCalculator::backspace() {
  if (!entry_.isEmpty()) entry_.chop(1);
  if (const std::optional<double> value = parsed()) {
    hintPercent(*value);
  } else {
    resetHint();
    fresh_ = true;
  }
}

std::optional<KioskTipCalculator::Tip> KioskTipCalculator::next() const {
  if (entry_.isEmpty()) return std::nullopt;
  return Tip{parsed().value_or(0), !percentMode()};
}

void KioskTipCalculator::normalise() {
  const std::optional<double> value = parsed();
  if (!value) return;
  if (percentMode()) {
    const double whole = std::trunc(*value);
    entry_ = whole > 100 ? QStringLiteral("100") : QString::number(static_cast<qint64>(whole));
    hintPercent(entry_.toDouble());
  } else if (mode_ == QLatin1String("$")) {
    entry_ = QString::number(*value, 'f', 2);
  }
}
