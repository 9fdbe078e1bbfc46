#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// A message in the kit's alert look, raised through the dialog host: a
// title, a message and one action. The action and a tap beside the alert
// both close it; it asks nothing, so closing is its whole answer.
class KitAlertDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString message READ message CONSTANT)
  Q_PROPERTY(QString actionText READ actionText CONSTANT)
  // Drawn in the weight of a default action.
  Q_PROPERTY(bool actionIsDefault READ actionIsDefault CONSTANT)

 public:
  KitAlertDialog(QString title, QString message, QString actionText, bool actionIsDefault,
                 QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  QString message() const { return message_; }
  QString actionText() const { return actionText_; }
  bool actionIsDefault() const { return actionIsDefault_; }

 private:
  QString title_;
  QString message_;
  QString actionText_;
  bool actionIsDefault_ = false;
};
