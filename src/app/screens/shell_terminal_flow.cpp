/*
 * Takes a terminal request to its page and holds the two dialogs that QML shows over the current
 * page. open() parks the request in pending_, pushes the route and stays suspended until that
 * route has left the router's stack; takePending() hands the parked request over and empties the
 * slot. Each dialog is held by a shared pointer, published as a QObject property with its own
 * change signal, and dropped on closing if it is still the current one.
 */
#include "app/screens/shell_terminal_flow.h"

#include "app/router/app_routes.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include "app/gui/interface_state.h"
#include "app/screens/router_terminal_screen_shell.h"
#include "app/router/app_router.h"
#include "core/json/json.h"
#include "data/db/shared_db.h"
#include "display/terminal/terminal_screen_dialog.h"
#include "display/terminal/terminal_print_copy_choices.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/settings/interface_settings.h"

namespace {

// The stack is searched by this name, so it must equal the name TerminalRoute is pushed under;
// with a mismatch open() would return right after a successful push.
const QString kTerminalRoute = QStringLiteral("TerminalRoute");

}  // namespace

ShellTerminalFlow::ShellTerminalFlow(AppRouter& router, QObject* parent) : QObject(parent), router_(router) {}

QCoro::Task<> ShellTerminalFlow::open(TerminalScreenRequest request) {
  TerminalRouteArgs args;
  args.isPayHere = request.isPayHere;
  // Parked before the push, so that a page built while the push runs can already take it.
  // isPayHere is copied first because the move empties the request.
  pending_ = std::move(request);
  const bool pushed = co_await router_.push(TerminalRoute(std::move(args)));
  if (!pushed) {
    pending_.reset();
    co_return;
  }
  // The router reports changes of other pages too, so the stack is checked again after each
  // signal: a page pushed on top of the terminal keeps this waiting.
  while (router_.stackContains(kTerminalRoute)) {
    auto changed = qCoro(&router_, &AppRouter::changed);
    co_await changed;
  }
}

QCoro::Task<> ShellTerminalFlow::showDeviceDialog(std::shared_ptr<TerminalScreenDialog> dialog) {
  if (!dialog->isOpen()) co_return;
  dialog_ = dialog;
  emit deviceDialogChanged();
  auto closed = qCoro(dialog.get(), &TerminalScreenDialog::closed);
  co_await closed;
  // A later call may have put its own dialog in the slot during the wait; that one must stay, with
  // no signal sent for it.
  if (dialog_ == dialog) {
    dialog_.reset();
    emit deviceDialogChanged();
  }
}

QObject* ShellTerminalFlow::deviceDialog() const { return dialog_.get(); }

std::optional<TerminalScreenRequest> ShellTerminalFlow::takePending() {
  std::optional<TerminalScreenRequest> taken = std::move(pending_);
  pending_.reset();
  return taken;
}

QObject* ShellTerminalFlow::printCopyDialog() const { return printCopyDialog_.get(); }

void ShellTerminalFlow::showPrintCopyDialog(std::shared_ptr<TerminalPrintCopyChoices> dialog) {
  if (!dialog || !dialog->isOpen()) return;
  if (printCopyDialog_) printCopyDialog_->close();
  printCopyDialog_ = dialog;
  TerminalPrintCopyChoices* shown = dialog.get();
  connect(shown, &TerminalPrintCopyChoices::closed, this, [this, shown] {
    if (printCopyDialog_.get() != shown) return;
    // Freed after the tap that closed it has been handled.
    std::shared_ptr<TerminalPrintCopyChoices> closing = std::move(printCopyDialog_);
    emit printCopyDialogChanged();
    QMetaObject::invokeMethod(this, [closing] {}, Qt::QueuedConnection);
  });
  emit printCopyDialogChanged();
}

std::shared_ptr<TerminalScreenShell> ShellTerminalFlow::screenShell() {
  // The hook may outlive this flow; the guarded pointer turns null then and the dialog is not
  // shown.
  QPointer<ShellTerminalFlow> flow(this);
  return std::make_shared<RouterTerminalScreenShell>(
      router_, RouterTerminalScreenShell::appHooks([flow](std::shared_ptr<TerminalPrintCopyChoices> dialog) {
        if (flow) flow->showPrintCopyDialog(std::move(dialog));
      }));
}

TerminalScreenSettings ShellTerminalFlow::screenSettings() {
  TerminalScreenSettings s;
  const Json& order = InterfaceSettings::instance().orderSettings();
  const auto option = [&](const char* key) {
    // Settings that are no object, or lack the key, give an empty option name instead of a failed
    // lookup.
    return receiptPrintOptionByName(order.is_object() && order.contains(key) ? json::textForm(order.at(key))
                                                                            : QString());
  };
  s.merchantCopy = option("print.merchant_copy");
  s.customerCopy = option("print.customer_copy");
  s.cardPaymentType = SharedDB::instance().read(QStringLiteral("slipid")).value_or(QString());
  s.yorvEdition = InterfaceState::instance().edition() == AppInterface::yorv;
  s.withCustomerDisplay = DeviceUtils::instance().isCustomerDisplay ||
                          !CustomerScreenUtils::instance().pairedCustomerScreen().isEmpty();
  return s;
}
