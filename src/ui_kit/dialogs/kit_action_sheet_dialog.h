#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// An iOS-style action sheet raised through the dialog host: a title, one
// row per action in the order given and a cancel button under them. A tap
// on an action closes the sheet and then runs it; the cancel button or a tap
// beside the sheet only closes it.
class KitActionSheetDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QStringList labels READ labels CONSTANT)
  Q_PROPERTY(QString cancelText READ cancelText CONSTANT)

 public:
  struct Action {
    QString label;
    std::function<void()> run;
  };

  KitActionSheetDialog(QString title, QList<Action> actions, QString cancelText, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  QStringList labels() const;
  QString cancelText() const { return cancelText_; }

  Q_INVOKABLE void trigger(int index);

 private:
  QString title_;
  QList<Action> actions_;
  QString cancelText_;
};
