#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <functional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// A question raised through the dialog host: a title, a message and two
// actions. "confirm" runs the confirmed action and closes it; the other
// action, a tap beside it and a dismissal close it and change nothing.
// Whoever follows closed() reads the answer from confirmed().
class KitConfirmDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString message READ message CONSTANT)
  Q_PROPERTY(QString confirmText READ confirmText CONSTANT)
  Q_PROPERTY(QString cancelText READ cancelText CONSTANT)

 public:
  KitConfirmDialog(QString title, QString message, QString confirmText, QString cancelText,
                   std::function<void()> onConfirmed = {}, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { cancel(); }

  QString title() const { return title_; }
  QString message() const { return message_; }
  QString confirmText() const { return confirmText_; }
  QString cancelText() const { return cancelText_; }
  bool confirmed() const { return confirmed_; }

  Q_INVOKABLE void confirm();
  Q_INVOKABLE void cancel();

 private:
  QString title_;
  QString message_;
  QString confirmText_;
  QString cancelText_;
  std::function<void()> onConfirmed_;
  bool confirmed_ = false;
};
