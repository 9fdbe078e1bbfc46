#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "display/terminal/terminal_screen_request.h"
#include "display/terminal/terminal_screen_shell.h"

class AppRouter;

// The shell's side of the terminal payment flow: opens the terminal route
// with its request, hosts the device selection dialog over the current
// page, and carries out where the terminal screen goes next.
class ShellTerminalFlow : public QObject, public TerminalScreenOpener {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The root view's terminal flow: ShellRoot.terminalFlow")
  // The device dialog being shown, or null.
  Q_PROPERTY(QObject* deviceDialog READ deviceDialog NOTIFY deviceDialogChanged)

 public:
  explicit ShellTerminalFlow(AppRouter& router, QObject* parent = nullptr);

  QCoro::Task<> open(TerminalScreenRequest request) override;
  QCoro::Task<> showDeviceDialog(std::shared_ptr<TerminalScreenDialog> dialog) override;

  QObject* deviceDialog() const;
  // The request of the terminal route being opened; it is handed to the
  // screen once.
  std::optional<TerminalScreenRequest> takePending();
  // The ways out of one terminal screen.
  std::shared_ptr<TerminalScreenShell> screenShell();

 signals:
  void deviceDialogChanged();

 private:
  AppRouter& router_;
  std::optional<TerminalScreenRequest> pending_;
  std::shared_ptr<TerminalScreenDialog> dialog_;
};
