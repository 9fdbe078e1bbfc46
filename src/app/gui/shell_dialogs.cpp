/*
 * Shows one message dialog and one timed snack bar, independent of each other. A message is raised
 * through the host looked up for that call, and its closed signal clears visible_. The snack bar
 * is plain state that the timer hides again.
 */
#include "app/gui/shell_dialogs.h"

#include "app/gui/shell_dialog_host.h"
#include "core/l10n/app_localizations.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

ShellDialogs::ShellDialogs(KitDialogHostLookup host, QObject* parent)
    : QObject(parent), host_(std::move(host)) {
  if (!host_) host_ = [] { return ShellDialogHost::current(); };
  connect(&snackTimer_, &KitTimer::triggered, this, [this] {
    snackShown_ = false;
    emit snackChanged();
  });
}

ShellDialogs::~ShellDialogs() = default;

void ShellDialogs::showMessage(const QString& title, const QString& text) {
  const std::shared_ptr<KitAlertDialog> previous = shown_.lock();
  // Cleared before the close, so that the old dialog's closed handler finds no match and leaves
  // visible_ alone.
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
  // With no host, or one that refuses, title and text are still replaced but visible_ turns false.
  visible_ = host && host->raise(message);
  if (visible_) shown_ = message;
  emit changed();
}

void ShellDialogs::dismiss() {
  if (const std::shared_ptr<KitAlertDialog> shown = shown_.lock()) shown->close();
}

void ShellDialogs::showSnackBar(const QString& text, int milliseconds, SnackKind kind) {
  // Restarting drops the wait of the one it replaces.
  snackTimer_.stop();
  snackText_ = text;
  snackKind_ = kind;
  // Empty text or a time of 0 hides the bar at once and starts no timer.
  snackShown_ = !text.isEmpty() && milliseconds > 0;
  emit snackChanged();
  if (!snackShown_) return;
  snackTimer_.setInterval(milliseconds);
  snackTimer_.start();
}
