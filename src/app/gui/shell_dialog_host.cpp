#include "app/gui/shell_payment_dialogs.h"

#include <algorithm>

#include "app/registry/service_registry.h"
#include "display/terminal/instant_funding_prompt.h"
#include "display/terminal/terminal_qr_dialog.h"

namespace {

ShellPaymentDialogs* currentHost = nullptr;

KitDialogHost* currentDialogHost() {
  return ShellPaymentDialogs::current();
}

}  // namespace

ShellPaymentDialogs::ShellPaymentDialogs(std::function<bool()> hasWindow, QObject* parent)
    : QObject(parent), hasWindow_(std::move(hasWindow)) {
  currentHost = this;
}

ShellPaymentDialogs::~ShellPaymentDialogs() {
  if (currentHost == this) currentHost = nullptr;
  // Whoever waits for them hears from the event loop, not from inside
  // this destructor.
  for (const std::shared_ptr<KitOverlayDialog>& dialog : dialogs_) {
    QMetaObject::invokeMethod(
        dialog.get(), [dialog] { dialog->dismiss(); }, Qt::QueuedConnection);
  }
}

bool ShellPaymentDialogs::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  if (!dialog || (hasWindow_ && !hasWindow_())) return false;
  if (!dialog->isOpen()) return true;
  retired_.clear();
  KitOverlayDialog* raised = dialog.get();
  connect(raised, &KitOverlayDialog::closed, this, [this, raised] {
    const auto it =
        std::find_if(dialogs_.begin(), dialogs_.end(), [raised](const auto& d) { return d.get() == raised; });
    if (it == dialogs_.end()) return;
    // Kept until the next dialog: it may be closing from inside its own
    // QML, which still reads it while it goes.
    retired_.push_back(*it);
    dialogs_.erase(it);
    emit shownChanged();
  });
  dialogs_.push_back(std::move(dialog));
  emit shownChanged();
  return true;
}

QObject* ShellPaymentDialogs::shown() const {
  return dialogs_.empty() ? nullptr : dialogs_.back().get();
}

QUrl ShellPaymentDialogs::source() const {
  return dialogs_.empty() ? QUrl() : dialogs_.back()->source();
}

ShellPaymentDialogs* ShellPaymentDialogs::current() {
  return currentHost;
}

void ShellPaymentDialogs::registerDialogs(ServiceRegistry& registry) {
  if (!registry.isRegistered<QrPaymentDialog>()) {
    registry.registerSingleton<QrPaymentDialog>(std::make_shared<OverlayQrPaymentDialog>(currentDialogHost));
  }
  if (!registry.isRegistered<InstantFundingDialog>()) {
    registry.registerSingleton<InstantFundingDialog>(
        std::make_shared<OverlayInstantFundingDialog>(currentDialogHost));
  }
}
