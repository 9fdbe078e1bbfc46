#include "display/kiosk/screens/tips/kiosk_tip_calculator_dialog.h"

#include <QUrl>

KioskTipCalculatorDialog::KioskTipCalculatorDialog(KioskTipCalculator calculator, Hooks hooks,
                                                   QObject* parent)
    : KitOverlayDialog(parent), calculator_(std::move(calculator)), hooks_(std::move(hooks)) {
  currency_ = calculator_.currency();
}

QUrl KioskTipCalculatorDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Kiosk/screens/tips/KioskTipCalculator.qml"));
}

void KioskTipCalculatorDialog::kept() {
  if (hooks_.modeKept) hooks_.modeKept(calculator_.mode());
  emit entryChanged();
}

void KioskTipCalculatorDialog::press(const QString& key) {
  if (!isOpen()) return;
  if (key == QLatin1String("clear")) {
    calculator_.clear();
    kept();
    return;
  }
  if (hooks_.touched) hooks_.touched();
  if (key == QLatin1String("0")) {
    calculator_.zero();
  } else if (key == QLatin1String(".00")) {
    calculator_.hundred();
  } else {
    bool ok = false;
    const int d = key.toInt(&ok);
    if (!ok) return;
    calculator_.digit(d);
  }
  kept();
}

void KioskTipCalculatorDialog::chooseMode(const QString& symbol) {
  if (!isOpen()) return;
  calculator_.chooseMode(symbol);
  emit entryChanged();
}

void KioskTipCalculatorDialog::backspace() {
  if (!isOpen()) return;
  calculator_.backspace();
  emit entryChanged();
}

void KioskTipCalculatorDialog::next() {
  if (!isOpen()) return;
  if (hooks_.modeKept) hooks_.modeKept(calculator_.mode());
  const std::optional<KioskTipCalculator::Tip> tip = calculator_.next();
  close();
  if (tip && hooks_.chosen) hooks_.chosen(*tip);
}

bool KioskTipCalculatorDialog::typed(int key, const QString& text) {
  if (!isOpen()) return false;
  if (key == Qt::Key_Backspace) {
    backspace();
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    next();
    return true;
  }
  if (text.size() != 1 || text.at(0) < QLatin1Char('0') || text.at(0) > QLatin1Char('9')) return false;
  press(text);
  return true;
}
