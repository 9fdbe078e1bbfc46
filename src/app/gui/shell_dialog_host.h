#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The root view's one dialog host: every overlay dialog over its window (the
// card terminals' QR code and instant deposit offer, the terminal entry's
// device choice, the print-copy choice, the checkout's notices, the shared
// message). The last one raised is shown; the one below it comes back when
// it closes. The root view that was made last is the host of the moment.
class ShellDialogHost : public QObject, public KitDialogHost {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The root view's dialog host: ShellRoot.dialogHost")
  // The dialog shown, or null, and the QML file that draws it.
  Q_PROPERTY(QObject* shown READ shown NOTIFY shownChanged)
  Q_PROPERTY(QUrl source READ source NOTIFY shownChanged)

 public:
  // `hasWindow` says whether the root view's window is up.
  explicit ShellDialogHost(std::function<bool()> hasWindow, QObject* parent = nullptr);
  ~ShellDialogHost() override;

  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override;
  // The terminal locks itself: every dialog of the signed-in pages ends as
  // the operator's dismissal would end it, one raised by such an end too,
  // so that none stays over the PIN screen.
  void dismissAll();

  QObject* shown() const;
  QUrl source() const;

  static ShellDialogHost* current();

 signals:
  void shownChanged();

 private:
  std::function<bool()> hasWindow_;
  std::vector<std::shared_ptr<KitOverlayDialog>> dialogs_;
  std::vector<std::shared_ptr<KitOverlayDialog>> retired_;
};
