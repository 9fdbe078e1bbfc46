#include "ui_kit/dialogs/kit_confirm_dialog.h"

#include <utility>

KitConfirmDialog::KitConfirmDialog(QString title, QString message, QString confirmText, QString cancelText,
                                   std::function<void()> onConfirmed, QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(title)),
      message_(std::move(message)),
      confirmText_(std::move(confirmText)),
      cancelText_(std::move(cancelText)),
      onConfirmed_(std::move(onConfirmed)) {}

QUrl KitConfirmDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/UiKit/dialogs/KitConfirmOverlay.qml"));
}

void KitConfirmDialog::confirm() {
  if (!isOpen()) return;
  confirmed_ = true;
  if (onConfirmed_) onConfirmed_();
  close();
}

void KitConfirmDialog::cancel() {
  if (!isOpen()) return;
  close();
}
