#include "ui_kit/dialogs/dravon_amount_dialog.h"

#include <utility>

#include "core/l10n/app_localizations.h"

DravonAmountDialog::DravonAmountDialog(Calculator calculator, QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(calculator.title)),
      hint_(std::move(calculator.hint)),
      boldTitle_(calculator.boldTitle),
      calculator_(
          DravonKeypad::openCalculator(calculator.kind, calculator.maxValue, calculator.initialValue)),
      saved_(std::move(calculator.saved)) {}

DravonAmountDialog::DravonAmountDialog(CashReceived cash, QObject* parent)
    : KitOverlayDialog(parent),
      title_(AppLocalizations::instance().text(u"dravonPayEnterCashReceived")),
      hint_(AppLocalizations::instance().text(u"dravonPayAmountHint")),
      cash_(std::move(cash)),
      field_(DravonKeypad::cashOpening()) {}

QUrl DravonAmountDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/UiKit/dialogs/DravonAmountDialogView.qml"));
}

QString DravonAmountDialog::display() const {
  return cash_ ? field_ : calculator_.display;
}

QString DravonAmountDialog::dueText() const {
  return cash_ ? DravonKeypad::dueLine(cash_->due) : QString();
}

bool DravonAmountDialog::canPay() const {
  if (cash_) return DravonKeypad::cashCovers(field_, cash_->due);
  return DravonKeypad::saved(calculator_).has_value();
}

void DravonAmountDialog::key(const QString& key) {
  if (!isOpen()) return;
  if (cash_) {
    if (key == QLatin1String("OK")) {
      save();
      return;
    }
    field_ = DravonKeypad::cashPress(field_, key);
    emit displayChanged();
    return;
  }
  if (DravonKeypad::press(calculator_, key)) {
    save();
    return;
  }
  emit displayChanged();
}

void DravonAmountDialog::erase() {
  if (!isOpen()) return;
  if (cash_) {
    field_ = DravonKeypad::cashErase(field_);
  } else {
    DravonKeypad::erase(calculator_);
  }
  emit displayChanged();
}

void DravonAmountDialog::save() {
  if (!isOpen()) return;
  if (cash_) {
    if (!canPay() || !cash_->paid) return;
    cash_->paid(*this, DravonKeypad::cashHanded(field_));
    return;
  }
  const std::optional<double> value = DravonKeypad::saved(calculator_);
  if (value && saved_) saved_(*this, *value);
}
