#pragma once

#include <memory>

#include "display/terminal/navigator_terminal_screen_shell.h"
#include "display/terminal/terminal_screen_route.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class Navigator;
class TerminalPrintCopyChoices;

// The terminal payment flow's side of the screens: opens the terminal route
// with its request as the route's arguments, raises the device selection
// and print-copy dialogs through the dialog host, and makes each terminal
// screen's ways out.
//
// Lives as long as the route table it serves: the terminal feature's
// registration makes one, which its route row and the payment entry share.
class TerminalScreenFlow : public TerminalScreenOpener,
                           public std::enable_shared_from_this<TerminalScreenFlow> {
 public:
  // `host` finds the dialog host of the moment; `exits` are what the screens'
  // ways out need beyond the navigator.
  TerminalScreenFlow(Navigator& navigator, KitDialogHostLookup host,
                     NavigatorTerminalScreenShell::Hooks exits = {});

  QCoro::Task<> open(TerminalRouteArgs request) override;
  QCoro::Task<> showDeviceDialog(std::shared_ptr<TerminalScreenDialog> dialog) override;

  // The print-copy dialog open now, or null.
  QObject* printCopyDialog() const;
  // Shows `dialog` in place of any other print-copy dialog until it closes;
  // without a window it is not shown.
  void showPrintCopyDialog(std::shared_ptr<TerminalPrintCopyChoices> dialog);
  // The ways out of one terminal screen.
  std::shared_ptr<TerminalScreenShell> screenShell();
  // True once for each terminal page that open() pushed, the first time
  // its screen is made. The shell makes a page's screen again when the page
  // shows again (a page above it closed), and the request must not run a
  // second time.
  bool firstShowing();

 private:
  Navigator& navigator_;
  KitDialogHostLookup host_;
  NavigatorTerminalScreenShell::Hooks exits_;
  std::weak_ptr<TerminalPrintCopyChoices> printCopyDialog_;
  // The openings pushed, and the newest one that has shown its screen (or
  // never will: its page did not open).
  int opened_ = 0;
  int shown_ = 0;
};
