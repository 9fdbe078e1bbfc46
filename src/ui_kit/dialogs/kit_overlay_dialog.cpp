#include "ui_kit/dialogs/kit_overlay_dialog.h"

void KitOverlayDialog::close() {
  if (!open_) return;
  open_ = false;
  emit closed();
}

namespace {

class DarkDialogHost : public KitDialogHost {
 public:
  explicit DarkDialogHost(KitDialogHostLookup host) : host_(std::move(host)) {}

  KitDialogHost* current() { return host_ ? host_() : nullptr; }

  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    KitDialogHost* host = current();
    if (!host) return false;
    if (dialog) dialog->setOverDark(true);
    return host->raise(std::move(dialog));
  }

 private:
  KitDialogHostLookup host_;
};

}  // namespace

KitDialogHostLookup darkDialogHost(KitDialogHostLookup host) {
  if (!host) return {};
  auto dark = std::make_shared<DarkDialogHost>(std::move(host));
  return [dark]() -> KitDialogHost* { return dark->current() ? dark.get() : nullptr; };
}
