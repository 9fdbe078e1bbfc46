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

KitConfirmDialog::KitConfirmDialog(QString title, QString message, QString confirmText, QString cancelText,
                                   Look look, std::function<void(bool)> answered, QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(title)),
      message_(std::move(message)),
      confirmText_(std::move(confirmText)),
      cancelText_(std::move(cancelText)),
      look_(look),
      answered_(std::move(answered)) {}

QUrl KitConfirmDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/UiKit/dialogs/KitConfirmOverlay.qml"));
}

void KitConfirmDialog::dismiss() {
  if (look_.beside == Beside::Cancels) {
    cancel();
    return;
  }
  close();
}

void KitConfirmDialog::confirm() {
  if (!isOpen()) return;
  confirmed_ = true;
  const std::function<void()> onConfirmed = std::exchange(onConfirmed_, {});
  const std::function<void(bool)> answered = std::exchange(answered_, {});
  close();
  if (onConfirmed) onConfirmed();
  if (answered) answered(true);
}

void KitConfirmDialog::cancel() {
  if (!isOpen()) return;
  const std::function<void(bool)> answered = std::exchange(answered_, {});
  onConfirmed_ = {};
  close();
  if (answered) answered(false);
}

void KitConfirmDialog::tapBeside() {
  switch (look_.beside) {
    case Beside::Cancels: cancel(); return;
    case Beside::Closes: close(); return;
    case Beside::Ignored: return;
  }
}
