#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "display/terminal/terminal_screen_request.h"
#include "display/terminal/terminal_screen_shell.h"

class AppRouter;
class TerminalPrintCopyChoices;

// The shell's side of the terminal payment flow: opens the terminal route
// with its request, hosts the device selection dialog over the current
// page, and carries out where the terminal screen goes next.
class ShellTerminalFlow : public QObject, public TerminalScreenOpener {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The root view's terminal flow: ShellRoot.terminalFlow")
  // The device dialog being shown, or null.
  Q_PROPERTY(QObject* deviceDialog READ deviceDialog NOTIFY deviceDialogChanged)
  // The print-copy dialog being shown over the current page, or null.
  Q_PROPERTY(QObject* printCopyDialog READ printCopyDialog NOTIFY printCopyDialogChanged)

 public:
  explicit ShellTerminalFlow(AppRouter& router, QObject* parent = nullptr);

  QCoro::Task<> open(TerminalScreenRequest request) override;
  QCoro::Task<> showDeviceDialog(std::shared_ptr<TerminalScreenDialog> dialog) override;

  QObject* deviceDialog() const;
  QObject* printCopyDialog() const;
  // Shows `dialog` in place of any other until it closes.
  void showPrintCopyDialog(std::shared_ptr<TerminalPrintCopyChoices> dialog);
  // The request of the terminal route being opened; it is handed to the
  // screen once.
  std::optional<TerminalScreenRequest> takePending();
  // The ways out of one terminal screen.
  std::shared_ptr<TerminalScreenShell> screenShell();
  // What the terminal screen reads of the settings and the interface state
  // when it opens.
  static TerminalScreenSettings screenSettings();

 signals:
  void deviceDialogChanged();
  void printCopyDialogChanged();

 private:
  AppRouter& router_;
  std::optional<TerminalScreenRequest> pending_;
  std::shared_ptr<TerminalScreenDialog> dialog_;
  std::shared_ptr<TerminalPrintCopyChoices> printCopyDialog_;
};
