#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <memory>

#include "app/router/app_dialogs.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class KitAlertDialog;

// The shell's shared message: one title and text in the kit's alert look
// over the current page, raised through the root view's dialog host, until
// its OK or a tap beside it dismisses it. A new message takes the place of
// one still shown.
class ShellDialogs : public QObject, public AppDialogs {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The root view's shared message: ShellRoot.dialogs")
  Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString text READ text NOTIFY changed)

 public:
  // `host` finds the dialog host of the moment; without one, the root
  // view's.
  explicit ShellDialogs(KitDialogHostLookup host = {}, QObject* parent = nullptr);
  ~ShellDialogs() override;

  void showMessage(const QString& title, const QString& text) override;
  Q_INVOKABLE void dismiss();

  bool isVisible() const { return visible_; }
  QString title() const { return title_; }
  QString text() const { return text_; }

 signals:
  void changed();

 private:
  KitDialogHostLookup host_;
  std::weak_ptr<KitAlertDialog> shown_;
  bool visible_ = false;
  QString title_;
  QString text_;
};
