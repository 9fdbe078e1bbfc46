#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "display/terminal/terminal_screen_shell.h"

class Navigator;
class TerminalPrintCopyChoices;

// The terminal screen's ways out on the navigator: the screens a finished
// payment goes to, with the order as their route arguments carry it, the
// checkout's reload and the print-copy dialog. A screen that does not open
// is logged and told to the operator, and the terminal screen, which has no
// way out of its own, is left.
//
// Lives per screen: the terminal flow makes one for each terminal screen,
// which holds it; a navigation under way holds it until it ends.
class NavigatorTerminalScreenShell : public TerminalScreenShell,
                                     public std::enable_shared_from_this<NavigatorTerminalScreenShell> {
 public:
  // What lies outside the navigator; the shell fills them (see
  // TerminalScreenServices).
  struct Hooks {
    // The checkout engine reloads the order.
    std::function<void(QString orderId)> reloadCheckout;
    // The receipt step's finish without a receipt.
    std::function<void(NavigateTo navigateTo, AOrder order)> noReceipt;
    // One copy of the order's last payment.
    std::function<QCoro::Task<>(AOrder order, bool customerCopy)> printCopy;
    // Raises the dialog over whatever page is shown then.
    std::function<void(std::shared_ptr<TerminalPrintCopyChoices> dialog)> showPrintCopy;
    std::function<QCoro::Task<bool>(RightRefs rights)> askAccess;
    // Tells the operator that the next screen did not open.
    std::function<void(QString text)> showFailure;
  };

  NavigatorTerminalScreenShell(Navigator& navigator, Hooks hooks);

  void leave() override;
  void reloadCheckout(QString orderId) override;
  void go(TerminalScreenExit exit) override;
  QCoro::Task<> printCopy(AOrder order, bool customerCopy) override;
  void askPrintCopy(AOrder order, ReceiptPrintOption merchant, ReceiptPrintOption customer) override;
  QCoro::Task<bool> askAccess(RightRefs rights) override;

 private:
  QCoro::Task<> finish(TerminalScreenExit exit);
  // True when the exit's screen opened.
  QCoro::Task<bool> navigate(TerminalScreenExit exit);
  bool terminalOnTop() const;

  Navigator& navigator_;
  Hooks hooks_;
};
