/*
 * Carries typed or one-touch input from the checkout's calculators to the callbacks their opener
 * supplied, with the number dialog's field as the single source of the text it hands over.
 */
#include "display/checkout/quenda/quenda_checkout_dialogs.h"

#include <utility>

QuendaNumberDialog::QuendaNumberDialog(Options options, QObject* parent)
    : KitOverlayDialog(parent), options_(std::move(options)) {
  // Set before the connection below, so the opening text does not pass through `typed`.
  field_.setText(options_.text);
  connect(&field_, &VelmarTextController::textChanged, this, [this] {
    if (rewriting_ || !options_.typed) return;
    const QString shown = options_.typed(field_.text());
    if (shown == field_.text()) return;
    // setText can emit textChanged again from inside this handler; the flag keeps `typed` from
    // running on its own answer.
    rewriting_ = true;
    field_.setText(shown);
    rewriting_ = false;
  });
}

QUrl QuendaNumberDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Checkout/quenda/QuendaNumberDialogView.qml"));
}

void QuendaNumberDialog::setHint(QString hint) {
  if (hint == options_.hint) return;
  options_.hint = std::move(hint);
  emit hintChanged();
}

void QuendaNumberDialog::setQuickCash(std::vector<double> amounts, QStringList labels) {
  quickCashAmounts_ = std::move(amounts);
  quickCashLabels_ = std::move(labels);
  emit quickCashChanged();
}

void QuendaNumberDialog::confirm() {
  // The dialog stays open here, since closing is left to the callback.
  if (!isOpen() || !options_.confirmed) return;
  options_.confirmed(*this, field_.text());
}

void QuendaNumberDialog::tapQuickCash(int index) {
  if (index < 0 || index >= static_cast<int>(quickCashAmounts_.size())) return;
  // A sum of 20 becomes "20.00", passes through `typed` like a keyed entry, and confirm() then
  // reads it back from the field.
  field_.setText(QString::number(quickCashAmounts_[static_cast<size_t>(index)], 'f', 2));
  confirm();
}

QuendaValueDialog::QuendaValueDialog(bool discount, QString title, std::function<void(double, bool)> chosen,
                                     QObject* parent)
    : KitOverlayDialog(parent), discount_(discount), title_(std::move(title)), chosen_(std::move(chosen)) {}

QUrl QuendaValueDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Checkout/quenda/QuendaValueDialogView.qml"));
}

void QuendaValueDialog::choose(double value, bool percent) {
  if (!isOpen()) return;
  // Closes before answering, so the callback runs after close().
  close();
  if (chosen_) chosen_(value, percent);
}
