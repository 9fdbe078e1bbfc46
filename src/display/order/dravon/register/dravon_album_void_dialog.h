#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <functional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The register's void question: "Void" (portrait "Void Order") asking "Are
// you sure to void this order?" with a note field, "Yes" and "Cancel".
// "Yes" with an empty note says "Note cannot be empty" over it and keeps it
// open; with a note it closes and hands the note on.
class DravonAlbumVoidDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Dravon register")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString note READ note WRITE setNote NOTIFY changed)
  Q_PROPERTY(QString refusal READ refusal NOTIFY changed)

 public:
  DravonAlbumVoidDialog(bool portrait, std::function<void(QString note)> confirmed,
                        QObject* parent = nullptr);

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
