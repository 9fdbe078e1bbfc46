#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <memory>

#include "app/router/app_dialogs.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/dialogs/kit_timer.h"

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
  Q_PROPERTY(bool snackShown READ snackShown NOTIFY snackChanged)
  Q_PROPERTY(QString snackText READ snackText NOTIFY snackChanged)
  // 0 a refusal, 1 a success, 2 a warning.
  Q_PROPERTY(int snackKind READ snackKindValue NOTIFY snackChanged)

 public:
  // `host` finds the dialog host of the moment; without one, the root
  // view's.
  explicit ShellDialogs(KitDialogHostLookup host = {}, QObject* parent = nullptr);
  ~ShellDialogs() override;

  void showMessage(const QString& title, const QString& text) override;
  Q_INVOKABLE void dismiss();
  void showSnackBar(const QString& text, int milliseconds, SnackKind kind) override;

  bool isVisible() const { return visible_; }
  QString title() const { return title_; }
  QString text() const { return text_; }
  bool snackShown() const { return snackShown_; }
  QString snackText() const { return snackText_; }
  SnackKind snackKind() const { return snackKind_; }
  int snackKindValue() const { return static_cast<int>(snackKind_); }

 signals:
  void changed();
  void snackChanged();

 private:
  KitDialogHostLookup host_;
  std::weak_ptr<KitAlertDialog> shown_;
  bool visible_ = false;
  QString title_;
  QString text_;
  KitTimer snackTimer_;
  bool snackShown_ = false;
  QString snackText_;
  SnackKind snackKind_ = SnackKind::refusal;
};
