/*
 * Holds the note and refusal behind the void question and runs the confirmation callback at most
 * once. The panel writes through setNote and calls yes, which either sets the refusal or closes
 * and calls back; changed() announces both properties.
 */
#include "display/order/dravon/register/dravon_album_void_dialog.h"

#include <utility>

#include "core/l10n/app_localizations.h"

DravonAlbumVoidDialog::DravonAlbumVoidDialog(bool portrait, std::function<void(QString)> confirmed,
                                             QObject* parent)
    : KitOverlayDialog(parent),
      title_(AppLocalizations::instance().text(portrait ? u"dravonAlbumVoidOrder" : u"dravonAlbumVoid")),
      confirmed_(std::move(confirmed)) {}

QUrl DravonAlbumVoidDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/dravon/register/DravonAlbumVoidPanel.qml"));
}

void DravonAlbumVoidDialog::setNote(const QString& note) {
  if (note == note_) return;
  note_ = note;
  emit changed();
}

void DravonAlbumVoidDialog::yes() {
  if (!isOpen()) return;
  // A note of blanks alone is no reason either: the void stores it trimmed.
  if (note_.trimmed().isEmpty()) {
    refusal_ = AppLocalizations::instance().text(u"voidReasonCannotBeEmpty");
    emit changed();
    return;
  }
  // Taking the callback out of the member and copying the note before close() means neither is
  // read from the dialog afterwards.
  const std::function<void(QString)> confirmed = std::exchange(confirmed_, {});
  const QString note = note_;
  close();
  if (confirmed) confirmed(note);
}

void DravonAlbumVoidDialog::dismissRefusal() {
  if (refusal_.isEmpty()) return;
  refusal_.clear();
  emit changed();
}
