/*
 * Passes the amount reported by the QML overlay to the callback, then closes the dialog.
 */
#include "ui_kit/dialogs/quenda_amount_dialog.h"

QuendaAmountDialog::QuendaAmountDialog(QString title, QString hint, std::function<void(double)> entered,
                                       QObject* parent)
    : KitOverlayDialog(parent), title_(std::move(title)), hint_(std::move(hint)), entered_(std::move(entered)) {}

QUrl QuendaAmountDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/UiKit/dialogs/QuendaAmountOverlay.qml"));
}

void QuendaAmountDialog::enter(double amount) {
  // Drops an amount that arrives after the close; entered_ is not cleared by the call, so nothing
  // else here stops it.
  if (!isOpen()) return;
  // The answer is in place before whoever follows closed() reads it.
  if (entered_) entered_(amount);
  close();
}
