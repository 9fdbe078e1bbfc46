#include "app/screens/shell_terminal_flow.h"

#include "app/router/app_routes.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include "app/gui/interface_state.h"
#include "app/gui/shell_payment_dialogs.h"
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

const QString kTerminalRoute = QStringLiteral("TerminalRoute");

}  // namespace

ShellTerminalFlow::ShellTerminalFlow(AppRouter& router, KitDialogHostLookup host, QObject* parent)
    : QObject(parent), router_(router), host_(std::move(host)) {
  if (!host_) host_ = [] { return ShellPaymentDialogs::current(); };
}

QCoro::Task<> ShellTerminalFlow::open(TerminalScreenRequest request) {
  TerminalRouteArgs args;
  args.isPayHere = request.isPayHere;
  pending_ = std::move(request);
  const bool pushed = co_await router_.push(TerminalRoute(std::move(args)));
  if (!pushed) {
    pending_.reset();
    co_return;
  }
  while (router_.stackContains(kTerminalRoute)) {
    auto changed = qCoro(&router_, &AppRouter::changed);
    co_await changed;
  }
}

QCoro::Task<> ShellTerminalFlow::showDeviceDialog(std::shared_ptr<TerminalScreenDialog> dialog) {
  if (!dialog->isOpen()) co_return;
  KitDialogHost* host = host_();
  // Without a window nobody can choose: the request ends unstarted.
  if (!host || !host->raise(dialog)) {
    dialog->close();
    co_return;
  }
  if (!dialog->isOpen()) co_return;
  auto closed = qCoro(dialog.get(), &KitOverlayDialog::closed);
  co_await closed;
}

std::optional<TerminalScreenRequest> ShellTerminalFlow::takePending() {
  std::optional<TerminalScreenRequest> taken = std::move(pending_);
  pending_.reset();
  return taken;
}

QObject* ShellTerminalFlow::printCopyDialog() const {
  const std::shared_ptr<TerminalPrintCopyChoices> shown = printCopyDialog_.lock();
  return shown && shown->isOpen() ? shown.get() : nullptr;
}

void ShellTerminalFlow::showPrintCopyDialog(std::shared_ptr<TerminalPrintCopyChoices> dialog) {
  if (!dialog || !dialog->isOpen()) return;
  if (const std::shared_ptr<TerminalPrintCopyChoices> shown = printCopyDialog_.lock()) shown->close();
  KitDialogHost* host = host_();
  if (!host || !host->raise(dialog)) return;
  printCopyDialog_ = dialog;
}

std::shared_ptr<TerminalScreenShell> ShellTerminalFlow::screenShell() {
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
