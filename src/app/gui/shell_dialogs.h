#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/router/app_dialogs.h"

// The shared message dialog of the shell's QML root: shows one title and
// text over the current page until it is dismissed.
class ShellDialogs : public QObject, public AppDialogs {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The root view's one dialog: ShellRoot.dialogs")
  Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString text READ text NOTIFY changed)

 public:
  explicit ShellDialogs(QObject* parent = nullptr) : QObject(parent) {}

  void showMessage(const QString& title, const QString& text) override;
  Q_INVOKABLE void dismiss();

  bool isVisible() const { return visible_; }
  QString title() const { return title_; }
  QString text() const { return text_; }

 signals:
  void changed();

 private:
  bool visible_ = false;
  QString title_;
  QString text_;
};
