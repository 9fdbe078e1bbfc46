#include "app/gui/shell_dialogs.h"

void ShellDialogs::showMessage(const QString& title, const QString& text) {
  title_ = title;
  text_ = text;
  visible_ = true;
  emit changed();
}

void ShellDialogs::dismiss() {
  if (!visible_) return;
  visible_ = false;
  emit changed();
}
