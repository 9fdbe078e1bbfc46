#include "app/gui/shell_dialogs.h"

#include "app/gui/shell_dialog_host.h"
#include "core/l10n/app_localizations.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

ShellDialogs::ShellDialogs(KitDialogHostLookup host, QObject* parent)
    : QObject(parent), host_(std::move(host)) {
  if (!host_) host_ = [] { return ShellDialogHost::current(); };
}

ShellDialogs::~ShellDialogs() = default;

void ShellDialogs::showMessage(const QString& title, const QString& text) {
  const std::shared_ptr<KitAlertDialog> previous = shown_.lock();
  shown_.reset();
  if (previous) previous->close();
  title_ = title;
  text_ = text;
  auto message = std::make_shared<KitAlertDialog>(
      title, text, AppLocalizations::instance().text(u"orderListButtonsOk"), true);
  KitAlertDialog* raised = message.get();
  connect(raised, &KitOverlayDialog::closed, this, [this, raised] {
    if (shown_.lock().get() != raised) return;
    visible_ = false;
    emit changed();
  });
  KitDialogHost* host = host_();
  visible_ = host && host->raise(message);
  if (visible_) shown_ = message;
  emit changed();
}

void ShellDialogs::dismiss() {
  if (const std::shared_ptr<KitAlertDialog> shown = shown_.lock()) shown->close();
}
