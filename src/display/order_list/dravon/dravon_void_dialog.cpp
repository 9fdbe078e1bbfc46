/*
 * Asks for the reason of a void and passes it to its callback at most once, answering an empty
 * note with a refusal text that stays until dismissed.
 */
#include "display/order_list/dravon/dravon_void_dialog.h"

#include <utility>

#include "core/l10n/app_localizations.h"

DravonVoidDialog::DravonVoidDialog(bool portrait, std::function<void(QString)> confirmed, QObject* parent)
    : KitOverlayDialog(parent),
      title_(AppLocalizations::instance().text(portrait ? u"dravonVoidOrder" : u"dravonVoid")),
      confirmed_(std::move(confirmed)) {}

QUrl DravonVoidDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/OrderList/dravon/DravonVoidPanel.qml"));
}

void DravonVoidDialog::setNote(const QString& note) {
  if (note == note_) return;
  note_ = note;
  emit changed();
}

void DravonVoidDialog::yes() {
  if (!isOpen()) return;
  if (note_.isEmpty()) {
    refusal_ = AppLocalizations::instance().text(u"voidReasonCannotBeEmpty");
    emit changed();
    return;
  }
  // The callback and the note are taken into locals before close(), so neither depends on the
  // dialog afterwards, and a second yes() would find no callback left to run.
  const std::function<void(QString)> confirmed = std::exchange(confirmed_, {});
  const QString note = note_;
  close();
  if (confirmed) confirmed(note);
}

void DravonVoidDialog::dismissRefusal() {
  if (refusal_.isEmpty()) return;
  refusal_.clear();
  emit changed();
}
