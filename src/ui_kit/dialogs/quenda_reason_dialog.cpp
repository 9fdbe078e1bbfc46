/*
 * Relays between the QML reason picker and the owner's callbacks: loadReasons() asks for a reload,
 * setNotes() brings the newer rows to the picker, and choose() reports a reason and closes.
 */
#include "ui_kit/dialogs/quenda_reason_dialog.h"

#include <QTimer>

#include <utility>

QuendaReasonDialog::QuendaReasonDialog(ReasonType kind, QVariantList notes, std::function<void()> reload,
                                       std::function<void(QString)> chosen, QObject* parent)
    : KitOverlayDialog(parent),
      kind_(kind),
      notes_(std::move(notes)),
      reload_(std::move(reload)),
      chosen_(std::move(chosen)) {}

QUrl QuendaReasonDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/UiKit/dialogs/QuendaReasonPickerOverlay.qml"));
}

void QuendaReasonDialog::setNotes(QVariantList notes) {
  if (notes == notes_) return;
  notes_ = std::move(notes);
  emit notesChanged();
}

void QuendaReasonDialog::loadReasons() {
  if (isOpen() && reload_) reload_();
}

void QuendaReasonDialog::choose(const QString& reason) {
  if (!isOpen() || reason.trimmed().isEmpty()) return;
  // Handed on before the close, so that whoever waits for the close finds it.
  const std::function<void(QString)> chosen = std::exchange(chosen_, {});
  // The exchange has emptied chosen_, so a choose() re-entered from this callback hands nothing
  // on.
  if (chosen) chosen(reason);
  close();
}

void QuendaReasonDialog::pickerClosed() {
  if (!isOpen()) return;
  // The zero timer closes from the event loop, after a choose() made in the same turn; with `this`
  // as context it is dropped if the dialog is destroyed first.
  QTimer::singleShot(0, this, [this] { close(); });
}
