#include "display/terminal/terminal_screen_flow.h"

#include <algorithm>
#include <exception>

#include <qcoro/qcorosignal.h>

#include "display/terminal/terminal_print_copy_choices.h"
#include "display/terminal/terminal_screen_dialog.h"
#include "domain/navigation/navigator.h"

TerminalScreenFlow::TerminalScreenFlow(Navigator& navigator, KitDialogHostLookup host,
                                       NavigatorTerminalScreenShell::Hooks exits)
    : navigator_(navigator), host_(std::move(host)), exits_(std::move(exits)) {}

QCoro::Task<> TerminalScreenFlow::open(TerminalRouteArgs request) {
  const int opening = ++opened_;
  bool pushed = false;
  std::exception_ptr error;
  try {
    pushed = co_await navigator_.open(routeTo(std::move(request)));
  } catch (...) {
    error = std::current_exception();
  }
  if (!pushed) {
    shown_ = std::max(shown_, opening);
    if (error) std::rethrow_exception(error);
    co_return;
  }
  co_await navigator_.closed(QString::fromLatin1(TerminalRouteArgs::kRoute));
}

bool TerminalScreenFlow::firstShowing() {
  if (shown_ >= opened_) return false;
  shown_ = opened_;
  return true;
}

QCoro::Task<> TerminalScreenFlow::showDeviceDialog(std::shared_ptr<TerminalScreenDialog> dialog) {
  if (!dialog->isOpen()) co_return;
  KitDialogHost* host = host_ ? host_() : nullptr;
  // Without a window nobody can choose: the request ends unstarted.
  if (!host || !host->raise(dialog)) {
    dialog->close();
    co_return;
  }
  if (!dialog->isOpen()) co_return;
  auto closed = qCoro(dialog.get(), &KitOverlayDialog::closed);
  co_await closed;
}

QObject* TerminalScreenFlow::printCopyDialog() const {
  const std::shared_ptr<TerminalPrintCopyChoices> shown = printCopyDialog_.lock();
  return shown && shown->isOpen() ? shown.get() : nullptr;
}

void TerminalScreenFlow::showPrintCopyDialog(std::shared_ptr<TerminalPrintCopyChoices> dialog) {
  if (!dialog || !dialog->isOpen()) return;
  if (const std::shared_ptr<TerminalPrintCopyChoices> shown = printCopyDialog_.lock()) shown->close();
  KitDialogHost* host = host_ ? host_() : nullptr;
  if (!host || !host->raise(dialog)) return;
  printCopyDialog_ = dialog;
}

std::shared_ptr<TerminalScreenShell> TerminalScreenFlow::screenShell() {
  NavigatorTerminalScreenShell::Hooks hooks = exits_;
  std::weak_ptr<TerminalScreenFlow> flow = weak_from_this();
  hooks.showPrintCopy = [flow](std::shared_ptr<TerminalPrintCopyChoices> dialog) {
    if (const std::shared_ptr<TerminalScreenFlow> held = flow.lock())
      held->showPrintCopyDialog(std::move(dialog));
  };
  return std::make_shared<NavigatorTerminalScreenShell>(navigator_, std::move(hooks));
}
