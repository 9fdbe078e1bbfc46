#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>

#include <functional>

#include "core/values/reason_type.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The second edition's reason picker raised through the dialog host: the
// kit's picker (the iOS-style list of the kind's reasons with "Your reason"
// and "Cancel", or the field for an own reason with "Cancel" and "Add")
// over the reasons it is handed. The picker asks for a reload of the reasons
// when it opens; the owner feeds each newer list in through setNotes().
// A chosen or added reason closes it and is handed on once; "Cancel" or a
// dismissal closes it and hands nothing on.
class QuendaReasonDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  // ReasonType as the kit's picker takes it.
  Q_PROPERTY(int kind READ kind CONSTANT)
  // Note rows {id, name, itemid, parentid}.
  Q_PROPERTY(QVariantList notes READ notes NOTIFY notesChanged)

 public:
  QuendaReasonDialog(ReasonType kind, QVariantList notes, std::function<void()> reload,
                     std::function<void(QString reason)> chosen, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  int kind() const { return static_cast<int>(kind_); }
  const QVariantList& notes() const { return notes_; }
  void setNotes(QVariantList notes);

  // The picker has opened.
  Q_INVOKABLE void loadReasons();
  // The picker's chosen or added reason.
  Q_INVOKABLE void choose(const QString& reason);
  // The picker has closed itself: it reports a reason right after, so the
  // dialog closes once that report had its chance.
  Q_INVOKABLE void pickerClosed();

 signals:
  void notesChanged();

 private:
  ReasonType kind_;
  QVariantList notes_;
  std::function<void()> reload_;
  std::function<void(QString)> chosen_;
};
