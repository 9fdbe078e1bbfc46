/*
 * Keeps the typed note and the refusal text, and lets yes() either refuse a blank note or close
 * the dialog and pass the note to the callback.
 */
#include "ui_kit/dialogs/kit_void_reason_dialog.h"

#include <utility>

#include "core/l10n/app_localizations.h"

KitVoidReasonDialog::KitVoidReasonDialog(bool portrait, std::function<void(QString)> confirmed, QObject* parent)
    : KitOverlayDialog(parent),
      title_(AppLocalizations::instance().text(portrait ? u"dravonVoidOrder" : u"dravonVoid")),
      confirmed_(std::move(confirmed)) {}

QUrl KitVoidReasonDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/UiKit/dialogs/KitVoidReasonPanel.qml"));
}

void KitVoidReasonDialog::setNote(const QString& note) {
  if (note == note_) return;
  note_ = note;
  emit changed();
}

void KitVoidReasonDialog::yes() {
  if (!isOpen()) return;
  if (note_.trimmed().isEmpty()) {
    refusal_ = AppLocalizations::instance().text(u"voidReasonCannotBeEmpty");
    emit changed();
    return;
  }
  // The callback is moved out and the note copied before close(), so the call below needs no
  // member afterwards and a repeated yes() finds an empty callback.
  const std::function<void(QString)> confirmed = std::exchange(confirmed_, {});
  const QString note = note_;
  close();
  if (confirmed) confirmed(note);
}

void KitVoidReasonDialog::dismissRefusal() {
  if (refusal_.isEmpty()) return;
  refusal_.clear();
  emit changed();
}
