#include "display/terminal/terminal_overlay_dialog.h"

void TerminalOverlayDialog::close() {
  if (!open_) return;
  open_ = false;
  emit closed();
}
