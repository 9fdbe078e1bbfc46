#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <functional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The question before an order is voided: "Void" ("Void Order" where the
// portrait layout names the whole order) asking "Are you sure to void this
// order?" with a note field, "Yes" and "Cancel". "Yes" with an empty note,
// or one of blanks alone (the void stores its reason trimmed), says "Note
// cannot be empty" over it and keeps it open; with a note it closes and
// hands the note on as typed. "Cancel" closes it and hands nothing on.
// Whoever raises it has asked for the void's right first.
class KitVoidReasonDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the screens that void an order")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString note READ note WRITE setNote NOTIFY changed)
  // The refusal shown over the dialog; empty when none.
  Q_PROPERTY(QString refusal READ refusal NOTIFY changed)

 public:
  KitVoidReasonDialog(bool portrait, std::function<void(QString note)> confirmed, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  QString note() const { return note_; }
  void setNote(const QString& note);
  QString refusal() const { return refusal_; }

  Q_INVOKABLE void yes();
  Q_INVOKABLE void dismissRefusal();

 signals:
  void changed();

 private:
  QString title_;
  std::function<void(QString)> confirmed_;
  QString note_;
  QString refusal_;
};
