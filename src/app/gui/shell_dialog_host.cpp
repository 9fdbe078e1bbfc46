#include "app/gui/shell_dialog_host.h"

#include <algorithm>

namespace {

ShellDialogHost* currentHost = nullptr;

}  // namespace

ShellDialogHost::ShellDialogHost(std::function<bool()> hasWindow, QObject* parent)
    : QObject(parent), hasWindow_(std::move(hasWindow)) {
  currentHost = this;
}

ShellDialogHost::~ShellDialogHost() {
  if (currentHost == this) currentHost = nullptr;
  // Whoever waits for them hears from the event loop, not from inside
  // this destructor.
  for (const std::shared_ptr<KitOverlayDialog>& dialog : dialogs_) {
    QMetaObject::invokeMethod(
        dialog.get(), [dialog] { dialog->dismiss(); }, Qt::QueuedConnection);
  }
}

bool ShellDialogHost::raise(std::shared_ptr<KitOverlayDialog> dialog) {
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

void ShellDialogHost::dismissAll() {
  // A dismissal that raises another dialog gets that one dismissed in the
  // next round; a dialog that will not close ends the rounds.
  for (int round = 0; round < 8 && !dialogs_.empty(); ++round) {
    const std::vector<std::shared_ptr<KitOverlayDialog>> open = dialogs_;
    for (const std::shared_ptr<KitOverlayDialog>& dialog : open) dialog->dismiss();
  }
}

QObject* ShellDialogHost::shown() const {
  return dialogs_.empty() ? nullptr : dialogs_.back().get();
}

QUrl ShellDialogHost::source() const {
  return dialogs_.empty() ? QUrl() : dialogs_.back()->source();
}

ShellDialogHost* ShellDialogHost::current() {
  return currentHost;
}
