#include "display/auth/update_prompt_dialog.h"

QUrl UpdatePromptDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Auth/UpdatePromptPanel.qml"));
}

void UpdatePromptDialog::answerWith(bool value) {
  if (!isOpen()) return;
  answer_ = value;
  close();
}
