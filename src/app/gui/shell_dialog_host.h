#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

class ServiceRegistry;

// The root view's one dialog host: every overlay dialog over its window (the
// card terminals' QR code and instant deposit offer, the terminal entry's
// device choice, the print-copy choice, the checkout's notices, the shared
// message). The last one raised is shown; the one below it comes back when
// it closes. The root view that was made last is the host of the moment.
class ShellPaymentDialogs : public QObject, public KitDialogHost {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The root view's dialog host: ShellRoot.paymentDialogs")
  // The dialog shown, or null, and the QML file that draws it.
  Q_PROPERTY(QObject* shown READ shown NOTIFY shownChanged)
  Q_PROPERTY(QUrl source READ source NOTIFY shownChanged)

 public:
  // `hasWindow` says whether the root view's window is up.
  explicit ShellPaymentDialogs(std::function<bool()> hasWindow, QObject* parent = nullptr);
  ~ShellPaymentDialogs() override;

  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override;

  QObject* shown() const;
  QUrl source() const;

  static ShellPaymentDialogs* current();
  // The QR payment and instant funding dialogs for the card terminals'
  // providers, which take them when they are made: registered before the
  // first lookup of the providers. Each raises its dialog on the current
  // host when it is asked.
  static void registerDialogs(ServiceRegistry& registry);

 signals:
  void shownChanged();

 private:
  std::function<bool()> hasWindow_;
  std::vector<std::shared_ptr<KitOverlayDialog>> dialogs_;
  std::vector<std::shared_ptr<KitOverlayDialog>> retired_;
};
