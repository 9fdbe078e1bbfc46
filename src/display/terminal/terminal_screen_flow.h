#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "display/terminal/terminal_screen_request.h"
#include "display/terminal/terminal_screen_shell.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class AppRouter;
class TerminalPrintCopyChoices;

// The shell's side of the terminal payment flow: opens the terminal route
// with its request, raises the device selection and print-copy dialogs
// through the dialog host, and carries out where the terminal screen goes
// next.
class ShellTerminalFlow : public QObject, public TerminalScreenOpener {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The root view's terminal flow: ShellRoot.terminalFlow")

 public:
  // `host` finds the dialog host of the moment; without one, the root
  // view's.
  explicit ShellTerminalFlow(AppRouter& router, KitDialogHostLookup host = {}, QObject* parent = nullptr);

  QCoro::Task<> open(TerminalScreenRequest request) override;
  QCoro::Task<> showDeviceDialog(std::shared_ptr<TerminalScreenDialog> dialog) override;

  // The print-copy dialog open now, or null.
  QObject* printCopyDialog() const;
  // Shows `dialog` in place of any other print-copy dialog until it closes;
  // without a window it is not shown.
  void showPrintCopyDialog(std::shared_ptr<TerminalPrintCopyChoices> dialog);
  // The request of the terminal route being opened; it is handed to the
  // screen once.
  std::optional<TerminalScreenRequest> takePending();
  // The ways out of one terminal screen.
  std::shared_ptr<TerminalScreenShell> screenShell();
  // What the terminal screen reads of the settings and the interface state
  // when it opens.
  static TerminalScreenSettings screenSettings();

 private:
  AppRouter& router_;
  KitDialogHostLookup host_;
  std::optional<TerminalScreenRequest> pending_;
  std::weak_ptr<TerminalPrintCopyChoices> printCopyDialog_;
};
