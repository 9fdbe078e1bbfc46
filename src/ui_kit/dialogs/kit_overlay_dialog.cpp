#include "ui_kit/dialogs/kit_overlay_dialog.h"

void KitOverlayDialog::close() {
  if (!open_) return;
  open_ = false;
  emit closed();
}
